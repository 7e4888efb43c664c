// Unifont's hex lines written: the glyphs with codes in the order of their codes, each in a cell
// as wide as its advance.

#include <algorithm>
#include <cstdio>

#include "core/font/formats/unifont_hex.h"
#include "core/font/internal/font_errors.h"
#include "core/font/internal/number_text.h"

namespace dotforge {

Result<std::string> WriteUnifontHex(const GlyphTable& table) {
    const FontBox cell = CellBox(table);
    if (cell.height != kUnifontHeight)
        return font_internal::CannotHold(FontFormat::UnifontHex, FormatLimit::Height, {},
                                         static_cast<std::uint64_t>(cell.height), kUnifontHeight);
    std::vector<const TableGlyph*> glyphs;
    // Pointers into the table spare copying the bitmaps. The range check also bounds the digits
    // printed below.
    for (const TableGlyph& glyph : table.glyphs)
        if (glyph.code && *glyph.code <= 0x10FFFF) glyphs.push_back(&glyph);
    // Stable, so glyphs that share a code keep the table's order; each of them gets its line.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const TableGlyph* a, const TableGlyph* b) { return *a->code < *b->code; });

    std::string out;
    out.reserve(glyphs.size() * 72);
    for (const TableGlyph* glyph : glyphs) {
        // Ink past the advance widens the cell rather than being cut: advance 8 with ink up to 10
        // gives (10 + 7) / 8 * 8 = 16. The 1 gives a glyph of no advance a cell 8 wide.
        const int right = std::max({glyph->advance, glyph->xOffset + glyph->bitmap.width(), 1});
        const int width = (right + 7) / 8 * 8;
        if (width > kUnifontWidest)
            return font_internal::CannotHold(FontFormat::UnifontHex, FormatLimit::FieldRange,
                                             "width", *glyph->code, kUnifontWidest);
        const FontBox glyphCell{width, kUnifontHeight, 0, cell.yOffset};
        // A glyph that already fills its cell is written as it is; others are placed in the cell
        // first, so that the digits always describe 16 whole rows.
        const GlyphBitmap bitmap =
            glyph->box() == glyphCell ? glyph->bitmap : CellBitmap(glyphCell, *glyph);
        // Codes up to 0x10FFFF take 4 to 6 digits, which fit here with the closing zero.
        char code[8];
        const int digits = std::snprintf(code, sizeof code, "%04X", *glyph->code);
        out.append(code, static_cast<std::size_t>(digits));
        out += ':';
        for (const std::uint8_t byte : bitmap.bytes()) font_internal::AppendHexByte(out, byte);
        out += '\n';
    }
    return out;
}

}  // namespace dotforge
