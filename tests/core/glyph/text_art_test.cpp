/*
 * Checks the text form of a plane, one line per row with '#' for lit and '.' for dark, in both
 * directions. The parser takes its size from the text: the first row sets the width that later
 * rows must match, and the number of lines sets the height. It stops at the first fault and
 * reports a code with a line and, for bad characters, a column, both counted from 1. The writer's
 * output must parse back to the same picture.
 */
#include "core/glyph/text_art.h"

#include <gtest/gtest.h>

#include "core/error/error_text.h"
#include "support/glyph_art.h"

namespace dotforge {
namespace {

using testing::ArtOf;
using testing::PlaneFromArt;

// LF and CR LF may be mixed within one text, and a break after the last row ends that row without
// starting an empty one.
TEST(ParseTextArt, LineEndsAndTheOptionalLastBreak) {
    const std::vector<std::string> art = {"#..#", ".##.", "####"};
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"LF", "#..#\n.##.\n####\n"},          {"no last LF", "#..#\n.##.\n####"},
        {"CR LF", "#..#\r\n.##.\r\n####\r\n"}, {"CR LF, no last break", "#..#\r\n.##.\r\n####"},
        {"mixed", "#..#\r\n.##.\n####\r\n"},
    };
    for (const auto& c : cases) {
        const Result<GlyphPlane> result = ParseTextArt(c.text);
        // Stops the test before a failed result is dereferenced below.
        ASSERT_TRUE(result.ok()) << c.name << ": " << Describe(result.error());
        EXPECT_EQ(result->width(), 4) << c.name;
        EXPECT_EQ(result->height(), 3) << c.name;
        EXPECT_EQ(ArtOf(*result), art) << c.name;
    }
}

TEST(ParseTextArt, SizesAtTheLimits) {
    for (const auto& [width, height] : {std::pair{1, 1}, {1024, 1}, {1, 1024}, {1024, 1024}}) {
        std::string row(static_cast<std::size_t>(width), '.');
        // Only the last cell of each row is lit, so a row or column lost at the limit would show
        // in the bottom right corner.
        row.back() = '#';
        std::string text;
        for (int i = 0; i < height; ++i) text += row + "\n";
        const Result<GlyphPlane> result = ParseTextArt(text);
        ASSERT_TRUE(result.ok()) << width << "x" << height << ": " << Describe(result.error());
        EXPECT_EQ(result->width(), width);
        EXPECT_EQ(result->height(), height);
        EXPECT_TRUE(result->isLit(width - 1, height - 1));
        // In a plane one cell wide, column 0 is the lit cell itself.
        if (width > 1) {
            EXPECT_FALSE(result->isLit(0, height - 1));
        }
    }
}

// Messages are compared in full, so rewording them means changing this table. Columns count bytes:
// a three-byte UTF-8 character is reported by its first byte, 0xE2. A carriage return is accepted
// only directly before a line feed, so in "##\r\r\n" the first one, at column 3, is the fault. The
// NUL case passes its length explicitly, because a plain C string would end before the NUL.
TEST(ParseTextArt, FaultsNameTheLineAndColumn) {
    // One cell, and below one row, past the limit of 1024.
    const std::string wide(1025, '#');
    std::string tall;
    for (int i = 0; i < 1025; ++i) tall += "#\n";
    const struct {
        const char* name;
        std::string text;
        ErrorCode fault;
        std::string message;
    } cases[] = {
        {"empty", "", ErrorCode::NoRows, "no rows: the text is empty"},
        {"only a line break", "\n", ErrorCode::EmptyRow, "line 1: empty row"},
        {"blank line at the end", "##\n##\n\n", ErrorCode::EmptyRow, "line 3: empty row"},
        {"blank line inside", "##\n\r\n##\n", ErrorCode::EmptyRow, "line 2: empty row"},
        {"letter", "##\n#x\n", ErrorCode::BadCharacter,
         "line 2, column 2: unexpected character 'x', rows hold only '#' and '.'"},
        {"trailing blank", "## \n", ErrorCode::BadCharacter,
         "line 1, column 3: unexpected byte 0x20, rows hold only '#' and '.'"},
        {"tab", "#\t#\n", ErrorCode::BadCharacter,
         "line 1, column 2: unexpected byte 0x09, rows hold only '#' and '.'"},
        {"UTF-8", "#\xE2\x96\x88\n", ErrorCode::BadCharacter,
         "line 1, column 2: unexpected byte 0xE2, rows hold only '#' and '.'"},
        {"NUL", std::string("#.\0", 3), ErrorCode::BadCharacter,
         "line 1, column 3: unexpected byte 0x00, rows hold only '#' and '.'"},
        {"lone CR inside a row", "#\r#\n", ErrorCode::BadCharacter,
         "line 1, column 2: carriage return without a line feed after it"},
        {"CR at the very end", "##\n##\r", ErrorCode::BadCharacter,
         "line 2, column 3: carriage return without a line feed after it"},
        {"two CRs", "##\r\r\n", ErrorCode::BadCharacter,
         "line 1, column 3: carriage return without a line feed after it"},
        {"shorter row", "###\n###\n##\n", ErrorCode::RaggedRow,
         "line 3: row has 2 cells, the first row has 3"},
        {"longer row", "#\n##", ErrorCode::RaggedRow,
         "line 2: row has 2 cells, the first row has 1"},
        {"too wide", wide, ErrorCode::TooManyColumns, "line 1: row has more than 1024 cells"},
        {"too tall", tall, ErrorCode::TooManyRows, "line 1025: more than 1024 rows"},
    };
    for (const auto& c : cases) {
        const Result<GlyphPlane> result = ParseTextArt(c.text);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error().code, c.fault) << c.name;
        EXPECT_EQ(Describe(result.error()), c.message) << c.name;
    }
}

TEST(ParseTextArt, TheFirstFaultWins) {
    // A bad character on line 2 is reported although line 3 is ragged and line 4 blank.
    const Result<GlyphPlane> result = ParseTextArt("..\n.?\n#\n\n");
    // Row 2 has the same width as row 1, so the '?' is its only fault.
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().line, 2u);
    EXPECT_EQ(result.error().column, 2u);
}

TEST(TextArtOf, WritesEveryRowWithALineFeedAndReadsBack) {
    // Twelve cells per row, not a multiple of eight, and one row entirely dark, which must still
    // be written out in full.
    const std::vector<std::string> art = {"#.......#.##", "............", "########...#"};
    const GlyphPlane plane = PlaneFromArt(art);
    const std::string text = TextArtOf(plane);
    EXPECT_EQ(text, "#.......#.##\n............\n########...#\n");
    const Result<GlyphPlane> back = ParseTextArt(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(ArtOf(*back), art);
}

TEST(TextArtOf, ShowsOnlyTheCellsInsideTheDimensions) {
    GlyphPlane plane = PlaneFromArt({"###", "###"});
    // The other four lit cells are now hidden, and the writer must follow the smaller size.
    plane.setDimensions(2, 1);
    EXPECT_EQ(TextArtOf(plane), "##\n");
}

}  // namespace
}  // namespace dotforge
