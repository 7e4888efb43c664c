// The operations of a table open for editing: the cell glyphs are edited in, where a new glyph
// goes and what code it takes, codes set as a format allows, cells resized, the baseline moved.

#include "core/font/table_operations.h"

#include <gtest/gtest.h>

#include "core/error/error_text.h"
#include "core/font/formats/bdf.h"
#include "support/error_of.h"
#include "support/font_files.h"
#include "support/glyph_art.h"

namespace dotforge {
namespace {

using testing::ErrorOf;
using testing::TinyFont;

TEST(TableEdits, AProportionalFontIsEditedInTheCellThatHoldsEveryGlyph) {
    const GlyphTable tiny = TinyFont();
    const EditCell cell = EditCellOf(tiny, false);
    EXPECT_FALSE(cell.fixed);
    // From a pixel left of the origin to the advance of the widest; descent to ascent.
    EXPECT_EQ(cell.box, (FontBox{7, 9, -1, -2}));
    const TableGlyph& j = tiny.glyphs[3];
    GlyphPlane plane = PlaneInCell(j, cell);
    EXPECT_EQ(testing::ArtOf(plane)[7], "..#....");
    // Drawn back, it is cut to its ink again; the same ink is the glyph as it was.
    EXPECT_EQ(*GlyphOfPlane(j, cell, plane), j);
    plane.set(6, 0, CellState::Lit);
    const TableGlyph grown = *GlyphOfPlane(j, cell, plane);
    EXPECT_EQ(grown.box(), (FontBox{7, 9, -1, -2}));
    EXPECT_EQ(grown.advance, j.advance);
    EXPECT_TRUE(ErrorOf(GlyphOfPlane(j, cell, GlyphPlane(3, 3))).has_value());

    const GlyphTable fixed = FixedCellTable(5, 7, 'A', 2);
    EXPECT_EQ(EditCellOf(fixed, false), (EditCell{{5, 7, 0, 0}, true}));
}

TEST(TableEdits, ANewGlyphGoesWhereTheFormatPutsItWithTheFirstFreeCode) {
    // In code order after the current glyph (A, then g: B is free).
    const GlyphTable tiny = TinyFont();
    const auto sorted = PlaceOfNewGlyph(tiny, RulesOf(FontFormat::Bdf, tiny), 1);
    ASSERT_TRUE(sorted.ok());
    EXPECT_EQ(sorted->index, 2u);
    EXPECT_EQ(sorted->code, std::uint32_t{'B'});
    // At the end, after the last code, where codes are places.
    const GlyphTable c = FixedCellTable(5, 7, 'A', 3);
    const auto places = PlaceOfNewGlyph(c, RulesOf(FontFormat::CTable, c), 0);
    ASSERT_TRUE(places.ok());
    EXPECT_EQ(places->index, 3u);
    EXPECT_EQ(places->code, std::uint32_t{'D'});
    const TableGlyph blank = BlankGlyph(c, EditCellOf(c, true), 'D', 2);
    EXPECT_EQ(blank.box(), (FontBox{5, 7, 0, 0}));
    EXPECT_EQ(blank.advance, 5);
    EXPECT_EQ(BlankGlyph(tiny, EditCellOf(tiny, false), 'B', 1).name, "uni0042");
}

TEST(TableEdits, CodesChangeWhereTheFormatLetsThem) {
    const GlyphTable tiny = TinyFont();
    const auto coded = GlyphWithCode(tiny, FontFormat::Bdf, 1, 0xC0);
    ASSERT_TRUE(coded.ok());
    EXPECT_EQ(coded->code, std::optional<std::uint32_t>(0xC0));
    const auto taken = ErrorOf(GlyphWithCode(tiny, FontFormat::Bdf, 1, 'g'));
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(Describe(*taken), "U+0067 is the code of another glyph");
    const auto places =
        ErrorOf(GlyphWithCode(FixedCellTable(5, 7, 'A', 3), FontFormat::CTable, 0, 'Z'));
    ASSERT_TRUE(places.has_value());
    EXPECT_EQ(Describe(*places), "In a C table a glyph's code is its place in the table");
    // A glyph that lists its characters lists the new code first, in place of the old.
    GlyphTable psf = FixedCellTable(8, 2, 'A', 2);
    psf.psf = PsfDetails{2, 1, true, {}, {}};
    psf.glyphs[0].unicode = {U"A", U"\u0391", U"A\u0301"};
    const auto mapped = GlyphWithCode(psf, FontFormat::Psf, 0, 0x410);
    ASSERT_TRUE(mapped.ok());
    EXPECT_EQ(mapped->unicode, (std::vector<std::u32string>{U"\u0410", U"\u0391", U"A\u0301"}));
}

TEST(TableEdits, AFixedTablesCellsResizeAndItsGlyphsAdvanceByTheNewWidth) {
    GlyphTable table = FixedCellTable(5, 7, 'A', 2);
    table.glyphs[0].bitmap.set(4, 6, true);
    const EditCell cell = EditCellOf(table, false);
    const auto grown = ResizedCells(table, cell, false, 6, 8);
    ASSERT_TRUE(grown.ok());
    for (const TableGlyph& glyph : grown->glyphs) {
        EXPECT_EQ(glyph.box(), (FontBox{6, 8, 0, -1}));
        EXPECT_EQ(glyph.advance, 6);
    }
    EXPECT_TRUE(grown->glyphs[0].bitmap.at(4, 6));
    EXPECT_TRUE(IsFixedCell(*grown));
    const auto cut = ResizedCells(table, cell, false, 3, 3);
    ASSERT_TRUE(cut.ok());
    EXPECT_TRUE(cut->glyphs[0].bitmap.blank());
    // Refused: the cells of a table in a C file, and a proportional font, which has none.
    EXPECT_EQ(Describe(*ErrorOf(ResizedCells(table, cell, true, 6, 8))),
              "A table in a C file keeps the cell its array is read in; Save As writes it anew");
    const GlyphTable tiny = TinyFont();
    EXPECT_TRUE(ErrorOf(ResizedCells(tiny, EditCellOf(tiny, false), false, 6, 8)).has_value());
}

TEST(TableEdits, TheBaselineMovesWithoutMovingAPixelAndNewTablesHaveALimit) {
    GlyphTable tiny = TinyFont();
    const GlyphTable before = tiny;
    MoveBaseline(tiny, -1);
    EXPECT_EQ(tiny.ascent, before.ascent - 1);
    EXPECT_EQ(tiny.descent, before.descent + 1);
    for (std::size_t i = 0; i < tiny.glyphs.size(); ++i) {
        EXPECT_EQ(tiny.glyphs[i].bitmap, before.glyphs[i].bitmap);
        EXPECT_EQ(tiny.glyphs[i].yOffset, before.glyphs[i].yOffset - 1);
    }
    EXPECT_TRUE(NewFixedTable(5, 7, 0x30, 0x39).ok());
    EXPECT_EQ(Describe(*ErrorOf(NewFixedTable(1024, 1024, 0, 0xFFFF))),
              "A table of 65536 glyphs of 1024 x 1024 is too large");
    EXPECT_TRUE(ErrorOf(NewFixedTable(5, 7, 0x39, 0x30)).has_value());
}

}  // namespace
}  // namespace dotforge
