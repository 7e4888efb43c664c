/*
 * Infers the baseline of a fixed-cell font from the lowest ink of the first usable sample
 * character, then moves the table and its glyphs to it.
 */
#include "core/font/internal/baseline.h"

#include <string_view>

namespace dotforge::font_internal {

void PlaceBaseline(GlyphTable& table, int height) {
    int baseline = height;
    for (const char32_t letter : std::u32string_view(U"HEIT0")) {
        const TableGlyph* glyph = FindGlyph(table, letter);
        if (glyph == nullptr || glyph->bitmap.height() != height) continue;
        int last = -1;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < glyph->bitmap.width(); ++column)
                if (glyph->bitmap.at(column, row)) last = row;
        if (last < 0) continue;
        // With height 16 and the last ink in row 11, ascent becomes 12, descent 4 and each yOffset
        // -4.
        baseline = last + 1;
        break;
    }
    table.ascent = baseline;
    table.descent = height - baseline;
    table.bounds.yOffset = -table.descent;
    for (TableGlyph& glyph : table.glyphs) glyph.yOffset = -table.descent;
}

}  // namespace dotforge::font_internal
