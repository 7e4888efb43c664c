// Edits of a table by the rules of its format: where a glyph set for a new code goes, and which
// codes a format cannot take.

#include "core/font/font_edit.h"

#include <gtest/gtest.h>

#include "core/error/error_text.h"
#include "core/font/font_file.h"
#include "support/error_of.h"

namespace dotforge {
namespace {

using testing::ErrorOf;

GlyphTable Psf(int version, bool unicodeTable, std::size_t glyphs) {
    GlyphTable table = FixedCellTable(8, 2, 0, glyphs);
    table.psf = PsfDetails{version, unicodeTable ? 1u : 0u, unicodeTable, {}, {}};
    if (unicodeTable)
        for (TableGlyph& glyph : table.glyphs)
            glyph.unicode = {std::u32string(1, static_cast<char32_t>(*glyph.code))};
    return table;
}

TEST(SetGlyph, APsfFontWithoutAUnicodeTableGrowsOnlyAtItsEnd) {
    // Its codes are places: the next place takes a glyph, one past it would leave a gap.
    GlyphTable table = Psf(2, false, 2);
    ASSERT_TRUE(SetGlyph(table, FontFormat::Psf, 2, GlyphBitmap(8, 2)).ok());
    EXPECT_EQ(table.glyphs.size(), 3u);
    for (const std::uint32_t code : {4u, 5u, 0x41u}) {
        const auto error = ErrorOf(SetGlyph(table, FontFormat::Psf, code, GlyphBitmap(8, 2)));
        ASSERT_TRUE(error.has_value()) << code;
        EXPECT_EQ(error->code, ErrorCode::NoSuchGlyph);
        EXPECT_EQ(table.glyphs.size(), 3u);
    }
    // With a Unicode table any code is added, at the end, and written as its entry.
    GlyphTable mapped = Psf(2, true, 2);
    ASSERT_TRUE(SetGlyph(mapped, FontFormat::Psf, 0x263A, GlyphBitmap(8, 2)).ok());
    ASSERT_EQ(mapped.glyphs.size(), 3u);
    const auto written = WriteFont(mapped, FontFormat::Psf);
    ASSERT_TRUE(written.ok());
    const auto read = ReadFont(*written);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->table.glyphs.back().code, std::optional<std::uint32_t>(0x263A));
    // A PSF 1 font of 256 glyphs takes a 257th as PSF 2 takes it.
    GlyphTable old = Psf(1, true, 256);
    ASSERT_TRUE(SetGlyph(old, FontFormat::Psf, 0x263A, GlyphBitmap(8, 2)).ok());
    const auto grown = ReadFont(*WriteFont(old, FontFormat::Psf));
    ASSERT_TRUE(grown.ok());
    EXPECT_EQ(grown->table.glyphs.size(), 257u);
    EXPECT_EQ(grown->table.psf->version, 2);
    EXPECT_EQ(grown->table.glyphs.back().code, std::optional<std::uint32_t>(0x263A));
}

TEST(SetGlyph, ATableOfOneCellTakesGlyphsOfItsCellOnly) {
    GlyphTable table = FixedCellTable(5, 7, 0x41, 3);
    const auto error = ErrorOf(SetGlyph(table, FontFormat::CTable, 0x41, GlyphBitmap(6, 7)));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(Describe(*error), "The glyph is 6 x 7; the table's glyphs are 5 x 7");
    // A code after the last: the codes between come blank.
    ASSERT_TRUE(SetGlyph(table, FontFormat::CTable, 0x46, GlyphBitmap(5, 7)).ok());
    ASSERT_EQ(table.glyphs.size(), 6u);
    EXPECT_EQ(table.glyphs[4].code, std::optional<std::uint32_t>(0x45));
    EXPECT_EQ(table.glyphs[4].bitmap.width(), 5);
}

}  // namespace
}  // namespace dotforge
