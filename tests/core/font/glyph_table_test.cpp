// The model of a table: a glyph's pixels and box, the cell that holds every glyph, a glyph cut to
// its ink or drawn into a cell, and what makes a table one of fixed cells.

#include "core/font/glyph_table.h"

#include <gtest/gtest.h>

#include "support/font_files.h"

namespace dotforge {
namespace {

using testing::ArtOf;

TableGlyph Glyph(int width, int height, int xOffset, int yOffset, int advance) {
    TableGlyph glyph;
    glyph.bitmap = GlyphBitmap(width, height);
    glyph.xOffset = xOffset;
    glyph.yOffset = yOffset;
    glyph.advance = advance;
    return glyph;
}

TEST(GlyphBitmap, PixelsPastTheWidthAreNoPixels) {
    GlyphBitmap bitmap(3, 2);
    EXPECT_EQ(bitmap.rowBytes(), 1u);
    bitmap.row(0)[0] = 0x1F;  // padding bits only
    EXPECT_TRUE(bitmap.blank());
    bitmap.set(2, 1, true);
    bitmap.set(3, 1, true);  // outside: nothing
    bitmap.set(-1, 0, true);
    EXPECT_FALSE(bitmap.at(3, 1));
    EXPECT_EQ(ArtOf(bitmap), "...\n..#\n");
    EXPECT_EQ(BitmapOf(PlaneOf(bitmap)).row(1)[0], 0x20);
    EXPECT_EQ(PlaneOf(GlyphBitmap()).width(), 1);
}

TEST(GlyphTable, TheCellHoldsEveryGlyphTheLineAndTheAdvances) {
    GlyphTable table;
    table.ascent = 7;
    table.descent = 2;
    table.glyphs = {Glyph(5, 7, 0, 0, 6), Glyph(3, 8, -1, -2, 3)};
    EXPECT_FALSE(IsFixedCell(table));
    EXPECT_EQ(CellBox(table), (FontBox{7, 9, -1, -2}));
    EXPECT_EQ(BoundingBox(table), (FontBox{6, 9, -1, -2}));
    // The second glyph drawn into the cell: its box's top-left at (0, 1), one row under the top.
    table.glyphs[1].bitmap.set(0, 0, true);
    const GlyphBitmap drawn = CellBitmap(CellBox(table), table.glyphs[1]);
    EXPECT_EQ(drawn.width(), 7);
    EXPECT_TRUE(drawn.at(0, 1));

    const GlyphTable fixed = FixedCellTable(5, 7, 'A', 3);
    EXPECT_TRUE(IsFixedCell(fixed));
    EXPECT_EQ(CellBox(fixed), (FontBox{5, 7, 0, 0}));
    EXPECT_EQ(FindGlyph(fixed, 'B'), &fixed.glyphs[1]);
    EXPECT_EQ(CodeRanges(fixed), (std::vector<CodeRange>{{'A', 'C'}}));
}

TEST(GlyphTable, AGlyphCutToItsInkKeepsEveryPixelWhereItWas) {
    TableGlyph glyph = Glyph(6, 5, 1, -1, 7);
    glyph.bitmap.set(2, 1, true);
    glyph.bitmap.set(4, 3, true);
    const TableGlyph ink = Trimmed(glyph);
    EXPECT_EQ(ink.box(), (FontBox{3, 3, 3, 0}));
    EXPECT_EQ(ArtOf(ink.bitmap), "#..\n...\n..#\n");
    EXPECT_EQ(ink.advance, 7);
    EXPECT_EQ(Trimmed(Glyph(4, 4, 2, 2, 5)).box(), (FontBox{0, 0, 0, 0}));
}

}  // namespace
}  // namespace dotforge
