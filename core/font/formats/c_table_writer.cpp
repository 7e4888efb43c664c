// Plain C tables written: fresh, one row of the array per glyph under a comment that says how to
// read it back, and changed in place in a file, each number as the file writes it.

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/font/formats/c_formats.h"
#include "core/font/formats/c_tables.h"
#include "core/font/internal/font_errors.h"
#include "core/font/internal/text_lines.h"
#include "core/font/internal/unicode_entries.h"

namespace dotforge {
namespace font_internal {
namespace {

// The bytes of a glyph in the table's cell and layout.
std::vector<std::uint8_t> GlyphBytesOf(const TableGlyph& glyph, const FontBox& cell,
                                       const ByteLayout& layout) {
    // A glyph whose box already is the cell is packed as it stands; any other is first brought
    // into the cell.
    const GlyphBitmap bitmap = glyph.box() == cell ? glyph.bitmap : CellBitmap(cell, glyph);
    return PackGlyph(PlaneOf(bitmap), layout);
}

std::string ArrayType(int elementBytes) {
    return elementBytes == 1 ? "uint8_t" : elementBytes == 2 ? "uint16_t" : "uint32_t";
}

}  // namespace

// Gives the comment that follows a glyph's row: 0x41 gives // 0x41 'A'. The closing quote matters
// for the backslash too, which at the very end of a line comment would join the next line to it.
std::string CodeComment(std::uint32_t code) {
    char text[32];
    if (code >= 0x20 && code < 0x7F) {
        std::snprintf(text, sizeof text, "// 0x%02X '%c'", code, static_cast<char>(code));
        return text;
    }
    // Surrogates are left out because they have no UTF-8 form. They and the control codes fall
    // through to the bare number, so 0x0A gives // 0x0A.
    if (code >= 0xA0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
        std::string out = "// " + CodePointName(code) + " '";
        AppendUtf8(out, code);
        return out + "'";
    }
    std::snprintf(text, sizeof text, code <= 0xFF ? "// 0x%02X" : "// 0x%04X", code);
    return text;
}

// Writes each value in the manner of the sample number like. Commas go between values but not
// after the last, so three values at two to a line give "1, 2," and then "3", and the caller adds
// what follows. perLine must be above zero, as it is a divisor.
std::string NumberLines(const std::vector<std::int64_t>& values, std::string_view like, int perLine,
                        std::string_view indent) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % static_cast<std::size_t>(perLine) == 0) {
            if (i > 0) out += ",\n";
            out += indent;
        } else {
            out += ", ";
        }
        out += FormatLike(like, values[i]);
    }
    return out;
}

// Lays the edited glyphs over the array's original bytes, joins the bytes back into numbers and
// makes an edit only where a number differs, so the rest of the file keeps its text. Glyphs past
// the old end are appended, and the sizes in brackets follow. All offsets refer to the text before
// any edit.
Result<std::vector<CEdit>> PlainEdits(std::string_view text, const PlainParts& parts,
                                      const CTableShape& given, const GlyphTable& edited) {
    const Result<PlainLayout> read = PlainLayoutOf(text, *parts.cells, given);
    if (!read.ok()) return read.error();
    const PlainLayout& layout = *read;
    const CDeclaration& cells = *parts.cells;
    // The cell's bottom lies at the descent below the baseline: a height of 8 with a descent of 2
    // covers rows from -2 up to 5.
    const FontBox cell{layout.width, layout.height, 0, -edited.descent};
    const auto elementBytes = static_cast<std::size_t>(layout.elementBytes);

    std::vector<std::uint8_t> bytes = layout.bytes;
    // Never shrinks: with fewer edited glyphs, the bytes of the remaining ones stay as they were.
    // Added bytes start at zero.
    bytes.resize(std::max(bytes.size(), edited.glyphs.size() * layout.stride));
    for (std::size_t i = 0; i < edited.glyphs.size(); ++i) {
        const std::vector<std::uint8_t> glyph = GlyphBytesOf(edited.glyphs[i], cell, layout.layout);
        // Only the packed glyph is copied, so padding between it and the next stride keeps its
        // value.
        std::copy(glyph.begin(), glyph.end(), bytes.begin() + static_cast<long>(i * layout.stride));
    }
    const auto valueAt = [&](std::size_t element, bool negativeBefore) {
        std::uint64_t value = 0;
        for (std::size_t b = 0; b < elementBytes; ++b)
            value = value << 8 | bytes[element * elementBytes + b];
        // A signed array keeps negative numbers negative.
        const unsigned bits = static_cast<unsigned>(elementBytes * 8);
        // The byte 0xFE gives 254 - 256 = -2 where the old number was negative, and 254 where it
        // was not. Without this, an untouched -2 would be seen as changed. At 64 bits the plain
        // cast already yields the negative number.
        if (negativeBefore && bits < 64 && (value >> (bits - 1)) != 0)
            return static_cast<std::int64_t>(value) - (std::int64_t{1} << bits);
        return static_cast<std::int64_t>(value);
    };

    std::vector<CEdit> edits;
    const std::size_t oldElements = cells.numbers.size();
    for (std::size_t e = 0; e < oldElements; ++e) {
        const CNumber& old = cells.numbers[e];
        const std::int64_t value = valueAt(e, old.value < 0);
        if (value != old.value)
            edits.push_back({old.begin, old.end,
                             FormatLike(text.substr(old.begin, old.end - old.begin), value)});
    }
    // The first number serves as the model for how added ones are written. It exists, since
    // PlainLayoutOf refuses an empty array.
    const std::string_view like = text.substr(
        cells.numbers.front().begin, cells.numbers.front().end - cells.numbers.front().begin);
    const std::size_t newElements = bytes.size() / elementBytes;
    if (newElements > oldElements) {
        std::vector<CEntry> added;
        const std::size_t perGlyph = layout.stride / elementBytes;
        // Makes one entry per added glyph, padding included.
        for (std::size_t e = oldElements; e < newElements; e += perGlyph) {
            std::vector<std::int64_t> values;
            for (std::size_t k = e; k < e + perGlyph; ++k) values.push_back(valueAt(k, false));
            std::string entry = NumberLines(values, like, static_cast<int>(values.size()), "");
            // An array written in groups gets its new glyphs in braces as well, so that its
            // nesting stays uniform.
            if (!cells.groups.empty()) entry = "{" + entry + "}";
            // Dividing the element by the numbers per glyph gives the glyph's index: element 475
            // at 5 per glyph is glyph 95, which from a first code of 0x20 is 0x7F.
            added.push_back(
                {entry, CodeComment(layout.first + static_cast<std::uint32_t>(e / perGlyph))});
        }
        // In a grouped array the new entries must follow the last closing brace, not the last
        // number inside it.
        const std::size_t after =
            cells.groups.empty() ? cells.numbers.back().end : cells.groups.back().end;
        for (CEdit& edit : AppendEntries(text, after, added, "    "))
            edits.push_back(std::move(edit));
        // Only a size written as a number is changed; empty brackets need nothing. With one glyph
        // of 5 numbers added, [95][5] becomes [96][5], counting glyphs, while a flat [475] becomes
        // [480], counting numbers.
        if (const auto& number = cells.dimensions.front().number) {
            const std::size_t size =
                cells.dimensions.size() > 1 ? edited.glyphs.size() : newElements;
            edits.push_back({number->begin, number->end,
                             FormatLike(text.substr(number->begin, number->end - number->begin),
                                        static_cast<std::int64_t>(size))});
        }
    }

    // The same test as in ReadPlain: widths that were not used for reading are not written either.
    if (parts.widths != nullptr && parts.widths->numbers.size() == layout.count) {
        const CDeclaration& widths = *parts.widths;
        for (std::size_t i = 0; i < edited.glyphs.size(); ++i) {
            const std::int64_t advance = edited.glyphs[i].advance;
            if (i < widths.numbers.size()) {
                const CNumber& old = widths.numbers[i];
                if (old.value != advance)
                    edits.push_back(
                        {old.begin, old.end,
                         FormatLike(text.substr(old.begin, old.end - old.begin), advance)});
            }
        }
        // The new advances follow the last old one on its line, written in its manner, and a
        // numeric array size grows to the glyph count.
        if (edited.glyphs.size() > widths.numbers.size()) {
            std::vector<std::int64_t> values;
            for (std::size_t i = widths.numbers.size(); i < edited.glyphs.size(); ++i)
                values.push_back(edited.glyphs[i].advance);
            const CNumber& last = widths.numbers.back();
            edits.push_back(
                {last.end, last.end,
                 ", " + NumberLines(values, text.substr(last.begin, last.end - last.begin),
                                    static_cast<int>(values.size()), "")});
            if (const auto& number = widths.dimensions.front().number)
                edits.push_back({number->begin, number->end,
                                 FormatLike(text.substr(number->begin, number->end - number->begin),
                                            static_cast<std::int64_t>(edited.glyphs.size()))});
        }
    }
    return edits;
}

}  // namespace font_internal

Result<std::string> WriteCTable(const GlyphTable& table, const CTableOptions& options) {
    using namespace font_internal;
    // Sorts the glyphs by code and leaves out those without one. When two share a code, the first
    // in the table is kept.
    std::map<std::uint32_t, const TableGlyph*> byCode;
    for (const TableGlyph& glyph : table.glyphs)
        if (glyph.code) byCode.emplace(*glyph.code, &glyph);
    if (byCode.empty()) return CannotHold(FontFormat::CTable, FormatLimit::NoCodes, {}, 0, 0);
    const FontBox cell = CellBox(table);
    // The same limit that ShapeOfComment puts on --size, so a size written here is accepted when
    // read back.
    if (cell.width > kMaxGlyphSide || cell.height > kMaxGlyphSide)
        return CannotHold(FontFormat::CTable, FormatLimit::CellSize, {},
                          static_cast<std::uint64_t>(cell.width),
                          static_cast<std::uint64_t>(cell.height));
    // Even when every glyph is empty the cell is at least 1 x 1, as a size of zero would not be
    // read back.
    const int width = std::max(cell.width, 1), height = std::max(cell.height, 1);
    const FontBox box{width, height, cell.xOffset, cell.yOffset};
    const std::uint32_t first = byCode.empty() ? 0 : byCode.begin()->first;
    const std::uint32_t last = byCode.empty() ? 0 : byCode.rbegin()->first;
    // Both ends count: 0x20 to 0x7E gives 95 rows, gaps included.
    const std::size_t count = last - first + 1;
    const std::size_t glyphBytes = GlyphBytes(options.layout.layout, width, height);

    bool proportional = false;
    int widest = 0;
    for (const auto& [code, glyph] : byCode) {
        // Advances are compared with the cell's width, which a reader without a width array would
        // assume. One that differs is enough to write the second array.
        proportional = proportional || glyph->advance != width;
        widest = std::max(widest, glyph->advance);
    }

    char firstText[16];
    std::snprintf(firstText, sizeof firstText, "0x%02X", first);
    const std::string memory = options.progmem ? " PROGMEM" : "";
    // The options are spelled as ShapeOfComment reads them. --layout must stay ahead of
    // --bit-order and --partial-byte, because reading it resets both.
    std::string out = "// " + options.name + ": " + std::to_string(count) + " glyphs of " +
                      std::to_string(width) + " x " + std::to_string(height) + " pixels from " +
                      firstText + ", " + std::to_string(glyphBytes) +
                      " bytes each; read with: --size " + std::to_string(width) + "x" +
                      std::to_string(height) + " --first " + firstText + " --layout " +
                      std::string(LayoutName(options.layout.layout)) + " --bit-order " +
                      std::string(BitOrderName(options.layout.order)) + " --partial-byte " +
                      std::string(PartialByteName(options.layout.partial)) + "\n";
    out += "const uint8_t " + options.name + "[" + std::to_string(count) + "][" +
           std::to_string(glyphBytes) + "]" + memory + " = {\n";
    // Stands in for the codes between the first and the last that have no glyph, so that a row's
    // position always gives its code.
    const TableGlyph blank;
    std::vector<std::int64_t> values(glyphBytes);
    for (std::uint32_t code = first; code <= last; ++code) {
        const auto found = byCode.find(code);
        const std::vector<std::uint8_t> bytes =
            GlyphBytesOf(found == byCode.end() ? blank : *found->second, box, options.layout);
        std::copy(bytes.begin(), bytes.end(), values.begin());
        out += "    {" + NumberLines(values, "0x00", static_cast<int>(glyphBytes), "") + "}";
        // The last row has no comma; the extra space in its place keeps the comments aligned.
        out += code == last ? "   " : ",  ";
        out += CodeComment(code);
        out += '\n';
    }
    out += "};\n";
    if (proportional) {
        std::vector<std::int64_t> advances;
        for (std::uint32_t code = first; code <= last; ++code) {
            const auto found = byCode.find(code);
            advances.push_back(found == byCode.end() ? 0 : found->second->advance);
        }
        out += "\n// The advance of each glyph of " + options.name + ", in pixels.\n";
        // The array is named with the suffix that WidthsOf looks for first. Its type grows to two
        // bytes once an advance passes 255, and codes without a glyph have an advance of 0.
        out += "const " + ArrayType(widest > 255 ? 2 : 1) + " " + options.name + "_widths[" +
               std::to_string(count) + "]" + memory + " = {\n" +
               NumberLines(advances, "0", 16, "    ") + "\n};\n";
    }
    return out;
}

}  // namespace dotforge
