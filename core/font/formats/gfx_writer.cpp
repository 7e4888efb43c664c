// Adafruit GFX fonts written: fresh, as fontconvert writes them, and changed in place in a file,
// glyphs that keep their length where they are and the bitmaps written anew when one grows.

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/font/formats/c_formats.h"
#include "core/font/formats/c_tables.h"
#include "core/font/internal/font_errors.h"

namespace dotforge {
namespace font_internal {
namespace {

// A glyph's pixels as GFX keeps them: one stream of bits, row after row, the first the most
// significant bit of its byte, the last byte padded with zeros.
std::vector<std::int64_t> StreamOf(const GlyphBitmap& bitmap) {
    // The pixels are rounded up to whole bytes: 5 by 7 is 35 bits, so 5 bytes. They are held as
    // 64-bit numbers to compare with the numbers of the source and to go into NumberLines as they
    // are.
    std::vector<std::int64_t> bytes(
        (static_cast<std::size_t>(bitmap.width()) * static_cast<std::size_t>(bitmap.height()) + 7) /
        8);
    std::size_t bit = 0;
    for (int row = 0; row < bitmap.height(); ++row)
        for (int column = 0; column < bitmap.width(); ++column, ++bit)
            if (bitmap.at(column, row)) bytes[bit / 8] |= 0x80 >> (bit % 8);
    return bytes;
}

// "{   149,   5,   9,   6,    0,   -9 }", in columns as fontconvert writes them.
std::string EntryText(const GfxEntry& entry) {
    // Callers check the field ranges and the offset limit first, so the text is far shorter than
    // the buffer and snprintf cuts nothing off.
    char text[96];
    std::snprintf(text, sizeof text, "{ %5lld, %3lld, %3lld, %3lld, %4lld, %4lld }",
                  static_cast<long long>(entry.offset), static_cast<long long>(entry.width),
                  static_cast<long long>(entry.height), static_cast<long long>(entry.advance),
                  static_cast<long long>(entry.xOffset), static_cast<long long>(entry.yOffset));
    return text;
}

// The inverse of what ReadGfx does to the vertical offset: a glyph 9 high that stands on the
// baseline, yOffset 0, is written with -9.
GfxEntry EntryOf(const TableGlyph& glyph, std::int64_t offset) {
    return {offset,        glyph.bitmap.width(), glyph.bitmap.height(),
            glyph.advance, glyph.xOffset,        -(glyph.yOffset + glyph.bitmap.height())};
}

// Checks that the fields fit GFXglyph's: bytes for the size and advance, signed bytes for the
// offsets.
Status CheckFields(const GfxEntry& entry, std::uint32_t code) {
    // The names are indexed as GfxEntry::field numbers its fields, so the two orders must stay the
    // same.
    static constexpr const char* kNames[] = {"bitmap offset", "width",   "height",
                                             "xAdvance",      "xOffset", "yOffset"};
    // The bitmap offset, field 0, is left out: in GfxEdits it is not final yet at this point, and
    // both writers test it against its own limit.
    for (int i = 1; i < kGfxFieldsPerGlyph; ++i) {
        const std::int64_t value = entry.field(i);
        // Fields 1 to 3 are unsigned bytes and 4 and 5 signed ones: a width of 200 fits, an
        // xOffset of 200 does not.
        const bool fits = i <= 3 ? value >= 0 && value <= 255 : value >= -128 && value <= 127;
        if (!fits)
            return CannotHold(FontFormat::Gfx, FormatLimit::FieldRange, kNames[i], code,
                              i <= 3 ? 255 : 127);
    }
    return {};
}

}  // namespace

// Works out the new entries and bytes first, decides whether the bitmaps can be changed in place,
// and then collects edits for the numbers that differ, so the rest of the source keeps its text.
// Glyphs are matched with the old entries by position, not by code.
Result<std::vector<CEdit>> GfxEdits(std::string_view text, const GfxParts& parts,
                                    const GlyphTable& edited) {
    const CDeclaration& bitmaps = *parts.bitmaps;
    const CDeclaration& glyphs = *parts.glyphs;
    const auto oldEntries = GfxEntriesOf(glyphs);
    // An empty bitmaps array is refused because the style of new numbers is copied from its first
    // one.
    if (!oldEntries || !bitmaps.numeric || bitmaps.numbers.empty())
        return GfxArrayFault(text, glyphs);
    // These are dereferenced unchecked, so the parts must be ones that ReadGfx accepts. That also
    // guarantees an entry for each old code and old offsets that lie inside the bitmaps.
    const std::int64_t first = parts.font->elements[2].number->value;
    const std::int64_t oldLast = parts.font->elements[3].number->value;
    const auto oldCount = static_cast<std::size_t>(oldLast - first + 1);
    const std::size_t count = edited.glyphs.size();

    // The new entries and bitmaps, each glyph where it was while its length stays.
    std::vector<GfxEntry> entries(count);
    std::vector<std::vector<std::int64_t>> streams(count);
    bool rebuild = false;
    for (std::size_t i = 0; i < count; ++i) {
        const TableGlyph& glyph = edited.glyphs[i];
        streams[i] = StreamOf(glyph.bitmap);
        // An added glyph has 0 as its offset until the bitmaps are laid out below.
        entries[i] = EntryOf(glyph, i < oldCount ? (*oldEntries)[i].offset : 0);
        if (Status fits = CheckFields(entries[i], glyph.code.value_or(0)); !fits.ok())
            return fits.error();
        // An added glyph has no old bytes to compare, and by itself does not force a rebuild.
        if (i >= oldCount) continue;
        const GfxEntry& old = (*oldEntries)[i];
        // Bytes are compared, not sides: a glyph that goes from 5 by 7 to 8 by 5 still takes 5
        // bytes and can stay where it is.
        if (streams[i].size() != old.bytes()) {
            rebuild = true;
            continue;
        }
        const auto begin = static_cast<std::size_t>(old.offset);
        // The search for sharing is made just for glyphs whose bytes changed, so its cost of one
        // pass over the entries is not paid for the others.
        if (!std::equal(streams[i].begin(), streams[i].end(),
                        bitmaps.numbers.begin() + static_cast<long>(begin),
                        [](std::int64_t a, const CNumber& b) { return a == b.value; })) {
            // Bytes that another glyph shares cannot change in place.
            for (std::size_t j = 0; j < oldCount; ++j) {
                const GfxEntry& other = (*oldEntries)[j];
                const auto otherBegin = static_cast<std::size_t>(other.offset);
                // The ranges are half open: bytes 0 to 5 and 5 to 9 touch but do not overlap.
                // Glyphs without bytes share nothing. An overlap forces a rebuild even when both
                // glyphs were changed alike.
                if (j != i && other.bytes() > 0 && otherBegin < begin + old.bytes() &&
                    begin < otherBegin + other.bytes())
                    rebuild = true;
            }
        }
    }

    // Positions in the edits refer to the text as it was given, not to the text after earlier
    // edits.
    std::vector<CEdit> edits;
    // The first bitmap number serves as the pattern for how new ones are written.
    const std::string_view like = text.substr(
        bitmaps.numbers.front().begin, bitmaps.numbers.front().end - bitmaps.numbers.front().begin);
    std::size_t total = bitmaps.numbers.size();
    // A rebuild packs the streams in glyph order and gives new offsets, so shared bytes are
    // written out once for each glyph. Streams of 5, 0 and 7 bytes get the offsets 0, 5 and 5.
    if (rebuild) {
        std::vector<std::int64_t> all;
        for (std::size_t i = 0; i < count; ++i) {
            entries[i].offset = static_cast<std::int64_t>(all.size());
            all.insert(all.end(), streams[i].begin(), streams[i].end());
        }
        if (all.empty()) all.push_back(0);  // C has no empty initialisers
        total = all.size();
        // The replaced range includes both braces, which is why the new text brings its own.
        edits.push_back({bitmaps.initBegin, bitmaps.initEnd + 1,
                         "{\n" + NumberLines(all, like, 12, "  ") + " }"});
    } else {
        // Without a rebuild the lengths match the old ones, so each byte has its old number to
        // stand in for it.
        for (std::size_t i = 0; i < std::min(count, oldCount); ++i)
            for (std::size_t b = 0; b < streams[i].size(); ++b) {
                const CNumber& old =
                    bitmaps.numbers[static_cast<std::size_t>(entries[i].offset) + b];
                if (old.value != streams[i][b])
                    edits.push_back(
                        {old.begin, old.end,
                         FormatLike(text.substr(old.begin, old.end - old.begin), streams[i][b])});
            }
        // Glyphs added after the last: their bytes after the last byte.
        std::vector<std::int64_t> added;
        // With 100 bytes in the array, added glyphs of 5 and 9 bytes get the offsets 100 and 105.
        // Counting from the whole array, not from the last glyph's end, keeps unused bytes where
        // they are.
        for (std::size_t i = oldCount; i < count; ++i) {
            entries[i].offset = static_cast<std::int64_t>(total + added.size());
            added.insert(added.end(), streams[i].begin(), streams[i].end());
        }
        // Added glyphs without pixels leave the bitmaps as they are. Otherwise the text is
        // inserted, its range being empty, after the last number, hence the comma in front.
        if (!added.empty()) {
            edits.push_back({bitmaps.numbers.back().end, bitmaps.numbers.back().end,
                             ",\n" + NumberLines(added, like, 12, "  ")});
            total += added.size();
        }
    }
    // The limit is tested here because the offsets are final at this point. It applies to where a
    // glyph starts, so the last one's bytes may run past it.
    for (const GfxEntry& entry : entries)
        if (entry.offset > kGfxMostBitmapOffset)
            return CannotHold(FontFormat::Gfx, FormatLimit::BitmapsSize, {},
                              static_cast<std::uint64_t>(entry.offset), kGfxMostBitmapOffset);

    // The entries: each number that changed, then those added.
    for (std::size_t i = 0; i < std::min(count, oldCount); ++i)
        for (int f = 0; f < kGfxFieldsPerGlyph; ++f) {
            const CNumber& old =
                glyphs.numbers[i * kGfxFieldsPerGlyph + static_cast<std::size_t>(f)];
            // Offsets moved by a rebuild are written by this same comparison, so it has to come
            // after the bitmaps are laid out.
            if (old.value != entries[i].field(f))
                edits.push_back(
                    {old.begin, old.end,
                     FormatLike(text.substr(old.begin, old.end - old.begin), entries[i].field(f))});
        }
    if (count > oldCount) {
        std::vector<CEntry> added;
        for (std::size_t i = oldCount; i < count; ++i) {
            // Codes run on from the first without gaps, so an added glyph's code follows from its
            // index and not from the code the glyph carries.
            added.push_back({EntryText(entries[i]), CodeComment(static_cast<std::uint32_t>(first) +
                                                                static_cast<std::uint32_t>(i))});
        }
        // When the entries are braced, the new ones must follow the last closing brace; in a flat
        // list they follow the last number.
        const std::size_t after =
            glyphs.groups.empty() ? glyphs.numbers.back().end : glyphs.groups.back().end;
        for (CEdit& edit : AppendEntries(text, after, added, "  "))
            edits.push_back(std::move(edit));
        // The struct's last code has to grow with the array: a first of 0x20 and 96 glyphs give
        // 0x7F.
        const CNumber& last = *parts.font->elements[3].number;
        edits.push_back({last.begin, last.end,
                         FormatLike(text.substr(last.begin, last.end - last.begin),
                                    first + static_cast<std::int64_t>(count) - 1)});
    }
    // Sizes written in the brackets follow.
    const auto resize = [&](const CDeclaration& declaration, std::size_t size) {
        // Brackets without a number are left alone, as C then counts the elements itself.
        const auto& number = declaration.dimensions.front().number;
        if (number && static_cast<std::size_t>(number->value) != size)
            edits.push_back({number->begin, number->end,
                             FormatLike(text.substr(number->begin, number->end - number->begin),
                                        static_cast<std::int64_t>(size))});
    };
    resize(bitmaps, total);
    // Entries are not removed from the source when the edited table has fewer glyphs, so the size
    // does not drop below what the array holds.
    resize(glyphs, std::max(count, glyphs.numbers.size() / kGfxFieldsPerGlyph));
    return edits;
}

}  // namespace font_internal

// Builds the whole source: glyphs ordered by code, then the bitmaps and entries side by side, then
// the text with the arrays ahead of the struct that names them. Glyphs without a code are left
// out, and an error leaves no partial text.
Result<std::string> WriteGfxFont(const GlyphTable& table, std::string_view name, bool progmem) {
    using namespace font_internal;
    // The map sorts by code, and emplace keeps the first glyph of a code given twice. It points
    // into the table, which stays unchanged here.
    std::map<std::uint32_t, const TableGlyph*> byCode;
    for (const TableGlyph& glyph : table.glyphs)
        if (glyph.code) byCode.emplace(*glyph.code, &glyph);
    if (byCode.empty()) return CannotHold(FontFormat::Gfx, FormatLimit::NoCodes, {}, 0, 0);
    const std::uint32_t first = byCode.begin()->first, last = byCode.rbegin()->first;
    if (last > 0xFFFF) return CannotHold(FontFormat::Gfx, FormatLimit::CodeRange, {}, last, 0xFFFF);
    const int lineHeight = LineHeight(table);
    // The line height is held to one unsigned byte, like the sizes in an entry.
    if (lineHeight < 0 || lineHeight > 255)
        return CannotHold(FontFormat::Gfx, FormatLimit::FieldRange, "yAdvance", first, 255);

    std::vector<std::int64_t> bytes;
    std::string entries;
    // GFX finds a glyph by its code less the first, so gaps need entries too: a table with 0x41
    // and 0x43 gets a blank one for 0x42.
    const TableGlyph blank;
    for (std::uint32_t code = first; code <= last; ++code) {
        const auto found = byCode.find(code);
        // Each glyph cut to its ink, as GFX fonts keep them.
        const TableGlyph glyph = Trimmed(found == byCode.end() ? blank : *found->second);
        // The offset is the number of bytes gathered so far, so it must be taken before this
        // glyph's stream is appended.
        const GfxEntry entry = EntryOf(glyph, static_cast<std::int64_t>(bytes.size()));
        if (Status fits = CheckFields(entry, code); !fits.ok()) return fits.error();
        if (entry.offset > kGfxMostBitmapOffset)
            return CannotHold(FontFormat::Gfx, FormatLimit::BitmapsSize, {},
                              static_cast<std::uint64_t>(entry.offset), kGfxMostBitmapOffset);
        const std::vector<std::int64_t> stream = StreamOf(glyph.bitmap);
        bytes.insert(bytes.end(), stream.begin(), stream.end());
        // The last entry has spaces in place of the comma, as wide as the others' separator, so
        // that the comments line up.
        entries += "  " + EntryText(entry) + (code == last ? "   " : ",  ") + CodeComment(code);
        entries += '\n';
    }
    // As in GfxEdits, a font of nothing but blank glyphs still needs one number between the
    // braces.
    if (bytes.empty()) bytes.push_back(0);

    const std::string memory = progmem ? " PROGMEM" : "";
    const std::string id(name);
    std::string out;
    // Dropping three characters takes the comment signs off CodeComment's text, leaving the code
    // and its character.
    out += "// " + id + ": a GFX font of " + std::to_string(last - first + 1) + " glyphs, " +
           CodeComment(first).substr(3) + " to " + CodeComment(last).substr(3) + "\n\n";
    out += "const uint8_t " + id + "Bitmaps[]" + memory + " = {\n";
    out += NumberLines(bytes, "0x00", 12, "  ");
    out += " };\n\n";
    out += "const GFXglyph " + id + "Glyphs[]" + memory + " = {\n";
    out += entries;
    out += "};\n\n";
    char codes[64];
    // The codes get at least two hex digits and more when needed: 0x20 but 0x20AC. They were
    // limited above, so the buffer is ample.
    std::snprintf(codes, sizeof codes, "0x%02X, 0x%02X, %d", first, last, lineHeight);
    out += "const GFXfont " + id + memory + " = {\n  (uint8_t  *)" + id +
           "Bitmaps,\n  (GFXglyph *)" + id + "Glyphs,\n  " + codes + " };\n";
    return out;
}

}  // namespace dotforge
