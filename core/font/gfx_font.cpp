/*
 * Reads, edits and writes GFX fonts kept as C source: an array of bitmap bytes, an array of glyph
 * entries with six numbers each, and a GFXfont struct that names both. GfxPartsOf finds the three
 * declarations and ReadGfx checks them and builds a GlyphTable. GfxEdits compares an edited table
 * with the same source and gives replacements for ranges of its text, leaving the rest as written;
 * it relies on what ReadGfx has checked, so the parts must have been read successfully before.
 * WriteGfxFont needs no source and builds a whole new text. Both ways of writing share the same
 * packing, field conversion and range checks.
 */
#include <algorithm>
#include <cstdio>
#include <map>

#include "core/font/c_file.h"
#include "core/font/internal/c_tables.h"
#include "core/font/internal/font_errors.h"

namespace dotforge {
namespace font_internal {
namespace {

constexpr FontFormat kGfx = FontFormat::Gfx;
constexpr int kFieldsPerGlyph = 6;  // bitmapOffset, width, height, xAdvance, xOffset, yOffset
// GFXglyph keeps the offset in 16 bits. Only a glyph's start must stay within this; its bytes may
// run past it.
constexpr std::int64_t kMostBitmapOffset = 0xFFFF;

// A glyph's pixels as GFX keeps them: one stream of bits, row after row, the first the most
// significant bit of its byte, the last byte padded with zeros.
std::vector<std::int64_t> StreamOf(const GlyphBitmap& bitmap) {
    // Rows follow each other without padding, so a 5 x 9 glyph takes (45 + 7) / 8 = 6 bytes here,
    // against 9 in a GlyphBitmap, where each row starts a new byte.
    std::vector<std::int64_t> bytes(
        (static_cast<std::size_t>(bitmap.width()) * static_cast<std::size_t>(bitmap.height()) + 7) / 8);
    std::size_t bit = 0;
    for (int row = 0; row < bitmap.height(); ++row)
        for (int column = 0; column < bitmap.width(); ++column, ++bit)
            if (bitmap.at(column, row)) bytes[bit / 8] |= 0x80 >> (bit % 8);
    return bytes;
}

// The fields of a GFX glyph entry.
struct Entry {
    // Wide enough to hold numbers from the source as they stand, so that ranges are checked before
    // anything is narrowed to int.
    std::int64_t offset = 0, width = 0, height = 0, advance = 0, xOffset = 0, yOffset = 0;

    // The order is that of the numbers in the source; EntriesOf, CheckFields and GfxEdits all
    // depend on it.
    std::int64_t field(int i) const {
        const std::int64_t fields[] = {offset, width, height, advance, xOffset, yOffset};
        return fields[i];
    }
    // Meaningful only once the sizes are known to be in range, since negative or huge ones would
    // give a wrong length.
    std::size_t bytes() const { return static_cast<std::size_t>((width * height + 7) / 8); }
};

// "{   149,   5,   9,   6,    0,   -9 }", in columns as fontconvert writes them.
std::string EntryText(const Entry& entry) {
    // The callers check all ranges first, so each number fits its column and the text takes 36
    // characters.
    char text[96];
    std::snprintf(text, sizeof text, "{ %5lld, %3lld, %3lld, %3lld, %4lld, %4lld }", static_cast<long long>(entry.offset),
                  static_cast<long long>(entry.width), static_cast<long long>(entry.height),
                  static_cast<long long>(entry.advance), static_cast<long long>(entry.xOffset),
                  static_cast<long long>(entry.yOffset));
    return text;
}

// GFX measures yOffset downwards from the baseline to the glyph's top, the table upwards from the
// baseline to its bottom. A glyph 9 high with its bottom at -2 gives -(-2 + 9) = -7, and ReadGfx
// turns that back with -(-7 + 9) = -2.
Entry EntryOf(const TableGlyph& glyph, std::int64_t offset) {
    return {offset,        glyph.bitmap.width(), glyph.bitmap.height(), glyph.advance,
            glyph.xOffset, -(glyph.yOffset + glyph.bitmap.height())};
}

// Checks that the fields fit GFXglyph's: bytes for the size and advance, signed bytes for the
// offsets.
Status CheckFields(const Entry& entry, std::uint32_t code) {
    static constexpr const char* kNames[] = {"bitmap offset", "width", "height", "xAdvance", "xOffset", "yOffset"};
    // Starts at 1 because GfxEdits may still move the glyph's bytes after this check; callers
    // compare the offset with kMostBitmapOffset themselves.
    for (int i = 1; i < kFieldsPerGlyph; ++i) {
        const std::int64_t value = entry.field(i);
        const bool fits = i <= 3 ? value >= 0 && value <= 255 : value >= -128 && value <= 127;
        if (!fits) return CannotHold(kGfx, FormatLimit::FieldRange, kNames[i], code, i <= 3 ? 255 : 127);
    }
    return {};
}

Error BadArray(std::string_view text, const CDeclaration& declaration) {
    return Damaged(kGfx, FontFault::BadNumbers, LineOf(text, declaration.begin), declaration.name);
}

// The entries of a glyph array, six numbers each.
std::optional<std::vector<Entry>> EntriesOf(const CDeclaration& glyphs) {
    // A count that is no multiple of six would shift the fields of later entries. An array of no
    // numbers passes and gives no entries.
    if (!glyphs.numeric || glyphs.numbers.size() % kFieldsPerGlyph != 0) return std::nullopt;
    std::vector<Entry> entries(glyphs.numbers.size() / kFieldsPerGlyph);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CNumber* n = &glyphs.numbers[i * kFieldsPerGlyph];
        entries[i] = {n[0].value, n[1].value, n[2].value, n[3].value, n[4].value, n[5].value};
    }
    return entries;
}

}  // namespace

// Needs five elements: the two arrays' names, the first and last code, and the line height. The
// result points at the declarations instead of copying them, so they must outlive it.
std::optional<GfxParts> GfxPartsOf(const CSource& source, const CDeclaration& font) {
    if (font.isArray() || font.elements.size() < 5 ||
        std::find(font.typeWords.begin(), font.typeWords.end(), "GFXfont") == font.typeWords.end())
        return std::nullopt;
    GfxParts parts{&font, source.find(font.elements[0].name), source.find(font.elements[1].name)};
    if (parts.bitmaps == nullptr || parts.glyphs == nullptr || !parts.bitmaps->isArray() ||
        !parts.glyphs->isArray())
        return std::nullopt;
    return parts;
}

Result<GlyphTable> ReadGfx(std::string_view text, const GfxParts& parts) {
    const CDeclaration& font = *parts.font;
    const std::uint64_t line = LineOf(text, font.begin);
    if (!font.elements[2].number || !font.elements[3].number || !font.elements[4].number)
        return Damaged(kGfx, FontFault::BadStruct, line, font.name);
    const std::int64_t first = font.elements[2].number->value, last = font.elements[3].number->value;
    // A last code one below the first is accepted and means a font of no glyphs.
    if (first < 0 || last > 0xFFFF || last < first - 1 || !IsMetric(font.elements[4].number->value))
        return Damaged(kGfx, FontFault::BadStruct, line, font.name);
    const auto entries = EntriesOf(*parts.glyphs);
    if (!entries) return BadArray(text, *parts.glyphs);
    const CDeclaration& bitmaps = *parts.bitmaps;
    if (!bitmaps.numeric) return BadArray(text, bitmaps);
    // Checked once for the whole array, so the pixel loop below can take bits from each number
    // without looking at its range.
    for (const CNumber& byte : bitmaps.numbers)
        if (byte.value < 0 || byte.value > 255) return BadArray(text, bitmaps);

    const auto count = static_cast<std::size_t>(last - first + 1);
    // More entries than the codes call for are allowed and ignored; fewer would leave codes
    // without a glyph.
    if (entries->size() < count)
        return Damaged(kGfx, FontFault::GlyphCount, LineOf(text, parts.glyphs->begin), {}, entries->size(), count);

    // Glyphs may share their bytes; all of them together may not take much more than the
    // bitmaps hold.
    std::size_t allocated = 0;
    // Sizes out of range are left out of the sum, as the loop below reports them with their own
    // line.
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = (*entries)[i];
        if (entry.width >= 0 && entry.height >= 0 && entry.width <= kMaxGlyphSide && entry.height <= kMaxGlyphSide)
            allocated += RowBytesOf(static_cast<int>(entry.width)) * static_cast<std::size_t>(entry.height);
    }
    // Padding rows to whole bytes can take eight times the stream: a glyph 1 x 8 is one byte there
    // and eight here. The factor of 16 leaves room for that and some sharing, and the extra 1 MiB
    // lets small fonts share freely.
    if (allocated > 16 * bitmaps.numbers.size() + (std::size_t{1} << 20)) return BadArray(text, *parts.glyphs);

    GlyphTable table;
    table.name = font.name;
    table.lineHeight = static_cast<int>(font.elements[4].number->value);
    table.glyphs.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = (*entries)[i];
        const std::uint64_t entryLine = LineOf(text, parts.glyphs->numbers[i * kFieldsPerGlyph].begin);
        if (entry.width < 0 || entry.height < 0 || entry.width > kMaxGlyphSide || entry.height > kMaxGlyphSide)
            return Damaged(kGfx, FontFault::BadSize, entryLine, {},
                           static_cast<std::uint64_t>(entry.width), static_cast<std::uint64_t>(entry.height));
        if (!IsMetric(entry.advance) || !IsMetric(entry.xOffset) || !IsMetric(entry.yOffset + entry.height))
            return Damaged(kGfx, FontFault::BadNumbers, entryLine, parts.glyphs->name);
        // The end may equal the array's size, so a glyph without pixels can have an offset just
        // past the last byte.
        if (entry.offset < 0 || static_cast<std::size_t>(entry.offset) + entry.bytes() > bitmaps.numbers.size())
            return Damaged(kGfx, FontFault::GlyphOutside, entryLine, {}, i);
        TableGlyph& glyph = table.glyphs[i];
        // Entries hold no code; the position gives it. With a first code of 0x20, entry 33 is
        // 0x41.
        glyph.code = static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(i);
        glyph.bitmap = GlyphBitmap(static_cast<int>(entry.width), static_cast<int>(entry.height));
        std::size_t bit = 0;
        for (int row = 0; row < glyph.bitmap.height(); ++row)
            for (int column = 0; column < glyph.bitmap.width(); ++column, ++bit) {
                // The bit count runs on over row ends, as in StreamOf: in a glyph 5 wide, row 1
                // starts at bit 5 of the first byte, not at a new byte.
                const std::int64_t byte = bitmaps.numbers[static_cast<std::size_t>(entry.offset) + bit / 8].value;
                if ((byte >> (7 - bit % 8) & 1) != 0) glyph.bitmap.set(column, row, true);
            }
        glyph.advance = static_cast<int>(entry.advance);
        glyph.xOffset = static_cast<int>(entry.xOffset);
        glyph.yOffset = static_cast<int>(-(entry.yOffset + entry.height));
        // Glyphs without pixels, such as a space, have no ink to raise or lower the line. A glyph
        // 9 high at -2 asks for ascent 7 and descent 2; with a line height of 12 the ascent then
        // becomes 12 - 2 = 10.
        if (!glyph.bitmap.empty()) {
            table.ascent = std::max(table.ascent, glyph.yOffset + glyph.bitmap.height());
            table.descent = std::max(table.descent, -glyph.yOffset);
        }
    }
    // The line's top is where the line height puts it over the lowest descender, unless ink
    // reaches higher.
    table.ascent = std::max(table.ascent, table.lineHeight - table.descent);
    table.bounds = BoundingBox(table);
    return table;
}

// Glyphs are matched by position: glyph i belongs to entry i, and those from oldCount on are new.
// The struct's numbers and the old offsets are used here without a check, so the parts must be
// ones that ReadGfx accepted.
Result<std::vector<CEdit>> GfxEdits(std::string_view text, const GfxParts& parts, const GlyphTable& edited) {
    const CDeclaration& bitmaps = *parts.bitmaps;
    const CDeclaration& glyphs = *parts.glyphs;
    const auto oldEntries = EntriesOf(glyphs);
    // At least one bitmap number is needed: its text is the model for new numbers, and added bytes
    // go after the last one.
    if (!oldEntries || !bitmaps.numeric || bitmaps.numbers.empty()) return BadArray(text, glyphs);
    const std::int64_t first = parts.font->elements[2].number->value;
    const std::int64_t oldLast = parts.font->elements[3].number->value;
    const auto oldCount = static_cast<std::size_t>(oldLast - first + 1);
    const std::size_t count = edited.glyphs.size();

    // The new entries and bitmaps, each glyph where it was while its length stays.
    std::vector<Entry> entries(count);
    std::vector<std::vector<std::int64_t>> streams(count);
    bool rebuild = false;
    for (std::size_t i = 0; i < count; ++i) {
        const TableGlyph& glyph = edited.glyphs[i];
        streams[i] = StreamOf(glyph.bitmap);
        // An added glyph has no place yet; its 0 is replaced below, when the end of the bitmaps is
        // known.
        entries[i] = EntryOf(glyph, i < oldCount ? (*oldEntries)[i].offset : 0);
        if (Status fits = CheckFields(entries[i], glyph.code.value_or(0)); !fits.ok()) return fits.error();
        if (i >= oldCount) continue;
        const Entry& old = (*oldEntries)[i];
        // What counts is the length in bytes, not the size: 5 x 9 and 6 x 8 both take 6 bytes and
        // can change places, while 5 x 8 takes 5 and forces a rebuild.
        if (streams[i].size() != old.bytes()) {
            rebuild = true;
            continue;
        }
        const auto begin = static_cast<std::size_t>(old.offset);
        // Compares values, not their spelling, so 0x0F and 15 count as equal.
        if (!std::equal(streams[i].begin(), streams[i].end(), bitmaps.numbers.begin() + static_cast<long>(begin),
                        [](std::int64_t a, const CNumber& b) { return a == b.value; })) {
            // Bytes that another glyph shares cannot change in place.
            for (std::size_t j = 0; j < oldCount; ++j) {
                const Entry& other = (*oldEntries)[j];
                const auto otherBegin = static_cast<std::size_t>(other.offset);
                // Two ranges overlap when each starts before the other ends: 10 to 16 meets 15 to
                // 20 but not 16 to 20, the ends being exclusive. Entries of no bytes share
                // nothing.
                if (j != i && other.bytes() > 0 && otherBegin < begin + old.bytes() && begin < otherBegin + other.bytes())
                    rebuild = true;
            }
        }
    }

    // All positions refer to the text as passed in, and the edits are not in the order of their
    // positions: the sizes in the brackets come last though they stand before the numbers.
    // Applying one must not shift the others.
    std::vector<CEdit> edits;
    const std::string_view like =
        text.substr(bitmaps.numbers.front().begin, bitmaps.numbers.front().end - bitmaps.numbers.front().begin);
    std::size_t total = bitmaps.numbers.size();
    // A rebuild packs the streams one after the other in glyph order. Glyphs that shared bytes
    // each get their own, and bytes that no glyph used are dropped.
    if (rebuild) {
        std::vector<std::int64_t> all;
        for (std::size_t i = 0; i < count; ++i) {
            entries[i].offset = static_cast<std::int64_t>(all.size());
            all.insert(all.end(), streams[i].begin(), streams[i].end());
        }
        if (all.empty()) all.push_back(0);  // C has no empty initialisers
        total = all.size();
        // The new text brings both braces, so the range replaced includes the closing one.
        edits.push_back({bitmaps.initBegin, bitmaps.initEnd + 1, "{\n" + NumberLines(all, like, 12, "  ") + " }"});
    } else {
        // Only bytes whose value differs are replaced, each in the style of the number it
        // replaces, so comments and layout between them survive.
        for (std::size_t i = 0; i < std::min(count, oldCount); ++i)
            for (std::size_t b = 0; b < streams[i].size(); ++b) {
                const CNumber& old = bitmaps.numbers[static_cast<std::size_t>(entries[i].offset) + b];
                if (old.value != streams[i][b])
                    edits.push_back({old.begin, old.end, FormatLike(text.substr(old.begin, old.end - old.begin), streams[i][b])});
            }
        // Glyphs added after the last: their bytes after the last byte.
        std::vector<std::int64_t> added;
        for (std::size_t i = oldCount; i < count; ++i) {
            // With 100 bytes present, two added glyphs of 6 bytes each get offsets 100 and 106.
            entries[i].offset = static_cast<std::int64_t>(total + added.size());
            added.insert(added.end(), streams[i].begin(), streams[i].end());
        }
        if (!added.empty()) {
            edits.push_back({bitmaps.numbers.back().end, bitmaps.numbers.back().end,
                             ",\n" + NumberLines(added, like, 12, "  ")});
            total += added.size();
        }
    }
    // Checked only now, when both ways above have settled every offset.
    for (const Entry& entry : entries)
        if (entry.offset > kMostBitmapOffset)
            return CannotHold(kGfx, FormatLimit::BitmapsSize, {}, static_cast<std::uint64_t>(entry.offset),
                              kMostBitmapOffset);

    // The entries: each number that changed, then those added.
    for (std::size_t i = 0; i < std::min(count, oldCount); ++i)
        for (int f = 0; f < kFieldsPerGlyph; ++f) {
            // After a rebuild this also catches entries whose glyph did not change but whose
            // offset moved.
            const CNumber& old = glyphs.numbers[i * kFieldsPerGlyph + static_cast<std::size_t>(f)];
            if (old.value != entries[i].field(f))
                edits.push_back({old.begin, old.end, FormatLike(text.substr(old.begin, old.end - old.begin), entries[i].field(f))});
        }
    if (count > oldCount) {
        std::vector<CEntry> added;
        for (std::size_t i = oldCount; i < count; ++i) {
            added.push_back({EntryText(entries[i]), CodeComment(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(i))});
        }
        // New entries go after the last braced group, or after the last number when the source
        // writes the entries without inner braces.
        const std::size_t after = glyphs.groups.empty() ? glyphs.numbers.back().end : glyphs.groups.back().end;
        for (CEdit& edit : AppendEntries(text, after, added, "  ")) edits.push_back(std::move(edit));
        // The font's last code must grow with the array, or the new glyphs would lie outside its
        // range: first code 0x20 with 96 glyphs gives 0x7F.
        const CNumber& last = *parts.font->elements[3].number;
        edits.push_back({last.begin, last.end,
                         FormatLike(text.substr(last.begin, last.end - last.begin),
                                    first + static_cast<std::int64_t>(count) - 1)});
    }
    // Sizes written in the brackets follow.
    const auto resize = [&](const CDeclaration& declaration, std::size_t size) {
        // Empty brackets have no number to change, as the compiler counts the elements itself.
        const auto& number = declaration.dimensions.front().number;
        if (number && static_cast<std::size_t>(number->value) != size)
            edits.push_back({number->begin, number->end,
                             FormatLike(text.substr(number->begin, number->end - number->begin),
                                        static_cast<std::int64_t>(size))});
    };
    resize(bitmaps, total);
    // No edit removes an entry, so the size never falls below the number of entries the source
    // already has.
    resize(glyphs, std::max(count, glyphs.numbers.size() / kFieldsPerGlyph));
    return edits;
}

}  // namespace font_internal

Result<std::string> WriteGfxFont(const GlyphTable& table, std::string_view name, bool progmem) {
    using namespace font_internal;
    // Sorts by code and drops glyphs without one. Of glyphs that share a code, emplace keeps the
    // first in the table.
    std::map<std::uint32_t, const TableGlyph*> byCode;
    for (const TableGlyph& glyph : table.glyphs)
        if (glyph.code) byCode.emplace(*glyph.code, &glyph);
    if (byCode.empty()) return CannotHold(kGfx, FormatLimit::NoCodes, {}, 0, 0);
    const std::uint32_t first = byCode.begin()->first, last = byCode.rbegin()->first;
    if (last > 0xFFFF) return CannotHold(kGfx, FormatLimit::CodeRange, {}, last, 0xFFFF);
    const int lineHeight = LineHeight(table);
    if (lineHeight < 0 || lineHeight > 255) return CannotHold(kGfx, FormatLimit::FieldRange, "yAdvance", first, 255);

    std::vector<std::int64_t> bytes;
    std::string entries;
    // GFX finds an entry by its code's distance from the first, so gaps must be filled: a table
    // with only 0x41 and 0x43 gives three entries, the middle one from this glyph.
    const TableGlyph blank;
    for (std::uint32_t code = first; code <= last; ++code) {
        const auto found = byCode.find(code);
        // Each glyph cut to its ink, as GFX fonts keep them.
        const TableGlyph glyph = Trimmed(found == byCode.end() ? blank : *found->second);
        // The bytes collected so far are this glyph's offset, so the entry must be made before its
        // stream is appended.
        const Entry entry = EntryOf(glyph, static_cast<std::int64_t>(bytes.size()));
        if (Status fits = CheckFields(entry, code); !fits.ok()) return fits.error();
        if (entry.offset > kMostBitmapOffset)
            return CannotHold(kGfx, FormatLimit::BitmapsSize, {}, static_cast<std::uint64_t>(entry.offset),
                              kMostBitmapOffset);
        const std::vector<std::int64_t> stream = StreamOf(glyph.bitmap);
        bytes.insert(bytes.end(), stream.begin(), stream.end());
        entries += "  " + EntryText(entry) + (code == last ? "   " : ",  ") + CodeComment(code);
        entries += '\n';
    }
    // Blank glyphs alone, such as a single space, leave no bytes, and C needs at least one value
    // between the braces.
    if (bytes.empty()) bytes.push_back(0);

    const std::string memory = progmem ? " PROGMEM" : "";
    const std::string id(name);
    std::string out;
    out += "// " + id + ": a GFX font of " + std::to_string(last - first + 1) + " glyphs, " +
           CodeComment(first).substr(3) + " to " + CodeComment(last).substr(3) + "\n\n";
    out += "const uint8_t " + id + "Bitmaps[]" + memory + " = {\n";
    out += NumberLines(bytes, "0x00", 12, "  ");
    out += " };\n\n";
    out += "const GFXglyph " + id + "Glyphs[]" + memory + " = {\n";
    out += entries;
    out += "};\n\n";
    // The checks above limit the codes to four hex digits and the line height to 255, so the
    // longest text is 19 characters.
    char codes[64];
    std::snprintf(codes, sizeof codes, "0x%02X, 0x%02X, %d", first, last, lineHeight);
    // The struct comes last because it names both arrays. The casts remove const, as GFXfont's
    // pointers are to data that is not const.
    out += "const GFXfont " + id + memory + " = {\n  (uint8_t  *)" + id + "Bitmaps,\n  (GFXglyph *)" + id +
           "Glyphs,\n  " + codes + " };\n";
    return out;
}

}  // namespace dotforge
