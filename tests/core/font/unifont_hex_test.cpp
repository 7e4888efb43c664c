// Unifont's hex format: Debian's Unifont comes back byte for byte; glyphs of 8 and 16 pixels keep
// their widths; bad lines are refused with their line; tables of other heights are not written.

#include "core/font/formats/unifont_hex.h"

#include <gtest/gtest.h>

#include "core/error/error_text.h"
#include "support/error_of.h"
#include "support/font_files.h"

namespace dotforge {
namespace {

using testing::ArtOf;
using testing::ErrorOf;

TEST(UnifontHex, DebiansUnifontComesBackByteForByte) {
    const std::string text = testing::ReadText("/usr/share/unifont/unifont.hex");
    ASSERT_FALSE(text.empty()) << "run scripts/deps.sh (unifont)";
    const Result<GlyphTable> table = ReadUnifontHex(text);
    ASSERT_TRUE(table.ok()) << Describe(table.error());
    // A floor and not an exact count, so that another release of the font can add glyphs without
    // failing the test.
    EXPECT_GT(table->glyphs.size(), 50000u);
    const TableGlyph& wide = *FindGlyph(*table, 0x4E00);  // a CJK ideograph, 16 wide
    EXPECT_EQ(wide.bitmap.width(), 16);
    EXPECT_EQ(wide.advance, 16);
    EXPECT_EQ(FindGlyph(*table, 'A')->bitmap.width(), 8);
    const Result<std::string> written = WriteUnifontHex(*table);
    ASSERT_TRUE(written.ok());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, each a whole font, on
    // a mismatch.
    EXPECT_TRUE(*written == text);
}

TEST(UnifontHex, GlyphsStandOnABaselineTwoPixelsUp) {
    // 32 digits make 16 rows of two digits, 8 pixels each. The CR LF ending and the empty line
    // after it must be accepted and add no glyph.
    const Result<GlyphTable> table = ReadUnifontHex("0041:0000000018242442427E424242420000\r\n\n");
    ASSERT_TRUE(table.ok());
    const TableGlyph& a = table->glyphs.at(0);
    EXPECT_EQ(a.box(), (FontBox{8, 16, 0, -2}));
    // A row of art is 8 cells and a newline, so 5 * 9 characters are the first five rows. The
    // fifth is 0x18, binary 00011000, the top of the letter.
    EXPECT_EQ(ArtOf(a.bitmap).substr(0, 5 * 9),
              "........\n........\n........\n........\n...##...\n");
    EXPECT_EQ(table->ascent, 14);
    EXPECT_EQ(table->descent, 2);
}

TEST(UnifontHex, BadLinesAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        FontFault fault;
        std::uint64_t line;
    };
    const Case cases[] = {
        {"0041:00000000182424424\n", FontFault::BadGlyphLength, 1},
        {"0041:0000000018242442427E424242420000\nzz41:0000000018242442427E424242420000\n",
         FontFault::BadLine, 2},
        {"0041 0000000018242442427E424242420000\n", FontFault::BadLine, 1},
        {"0041:0000000018242442427E42424242000G\n", FontFault::BadLine, 1},
        {"110000:0000000018242442427E424242420000\n", FontFault::BadLine, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto error = ErrorOf(ReadUnifontHex(c.text));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, ErrorCode::FontDamaged);
        EXPECT_EQ(static_cast<FontFault>(error->flags), c.fault);
        EXPECT_EQ(error->line, c.line);
    }
}

TEST(UnifontHex, GlyphsAreEightToThirtyTwoPixelsWide) {
    for (const int width : {8, 16, 24, 32}) {
        SCOPED_TRACE(width);
        // Sixteen rows of width / 4 digits come to width * 4: 32 digits for 8 pixels, 128 for 32.
        const std::string digits(static_cast<std::size_t>(width * 4), 'F');
        const Result<GlyphTable> table = ReadUnifontHex("4E00:" + digits + "\n");
        ASSERT_TRUE(table.ok()) << Describe(table.error());
        EXPECT_EQ(table->glyphs.at(0).box(), (FontBox{width, 16, 0, -2}));
        EXPECT_EQ(table->glyphs.at(0).advance, width);
        // The bottom right pixel comes from the last digit, so it is lit only if the rows were
        // split at the right width.
        EXPECT_TRUE(table->glyphs.at(0).bitmap.at(width - 1, 15));
    }
    // 160 digits would be a glyph 40 pixels wide, whole bytes in every row but past the limit of
    // 32.
    const auto error = ErrorOf(ReadUnifontHex("4E00:" + std::string(160, 'F') + "\n"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(static_cast<FontFault>(error->flags), FontFault::BadGlyphLength);
}

TEST(UnifontHex, OnlyTablesSixteenPixelsHighAreWritten) {
    GlyphTable table = FixedCellTable(5, 7, 'A', 1);
    // The fault lies in the table and not in any file, hence FormatCannotHold instead of
    // FontDamaged. A width of 5 is no width of the format either, but the message has to name the
    // height.
    const auto error = ErrorOf(WriteUnifontHex(table));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, ErrorCode::FormatCannotHold);
    EXPECT_EQ(Describe(*error), "Unifont hex holds glyphs 16 pixels high; this table's are 7");
}

}  // namespace
}  // namespace dotforge
