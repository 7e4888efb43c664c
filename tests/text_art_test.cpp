/*
 * Pins the conversion between text art, where '#' is a lit cell and '.' a dark one, and GlyphPlane
 * in both directions. The parsing tests go from accepted line ends and sizes to refused texts,
 * where the fault, its place and the full message all count. The writing tests turn planes into
 * text, and one feeds that text back to the parser to close the circle. ArtOf and PlaneFromArt
 * convert planes to and from row strings, so pictures are compared as text.
 */
#include "core/text_art.h"

#include <gtest/gtest.h>

#include "glyph_art.h"

namespace dotforge {
namespace {

using testing::ArtOf;
using testing::PlaneFromArt;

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
    // All the texts spell the same three rows, so one expected picture serves them. ok() is
    // asserted first because the checks below dereference the plane; the streamed message reads
    // the error only when the assertion fails.
    for (const auto& c : cases) {
        const TextArtResult result = ParseTextArt(c.text);
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.error->message();
        EXPECT_FALSE(result.error.has_value());
        EXPECT_EQ(result.plane->width(), 4) << c.name;
        EXPECT_EQ(result.plane->height(), 3) << c.name;
        EXPECT_EQ(ArtOf(*result.plane), art) << c.name;
    }
}

TEST(ParseTextArt, SizesAtTheLimits) {
    // Only the first pair names its type, and the bare braces after it take that type.
    for (const auto& [width, height] : {std::pair{1, 1}, {1024, 1}, {1, 1024}, {1024, 1024}}) {
        std::string row(static_cast<std::size_t>(width), '.');
        // Just the last cell of each row is lit, so the corner check below looks at the farthest
        // cell of the plane, (1023, 1023) for the largest.
        row.back() = '#';
        std::string text;
        for (int i = 0; i < height; ++i) text += row + "\n";
        const TextArtResult result = ParseTextArt(text);
        ASSERT_TRUE(result.ok()) << width << "x" << height << ": " << result.error->message();
        EXPECT_EQ(result.plane->width(), width);
        EXPECT_EQ(result.plane->height(), height);
        EXPECT_TRUE(result.plane->isLit(width - 1, height - 1));
        // With one column, cell 0 is itself the lit last cell, so there is no dark cell to check.
        if (width > 1) {
            EXPECT_FALSE(result.plane->isLit(0, height - 1));
        }
    }
}

TEST(ParseTextArt, FaultsNameTheLineAndColumn) {
    const std::string wide(1025, '#');
    std::string tall;
    for (int i = 0; i < 1025; ++i) tall += "#\n";
    // The NUL case gives its length of 3, since a plain literal would end at the zero byte. In
    // "two CRs" the first CR, at column 3, is the one refused: another CR follows it, not a line
    // feed.
    const struct {
        const char* name;
        std::string text;
        TextArtFault fault;
        std::string message;
    } cases[] = {
        {"empty", "", TextArtFault::NoRows, "no rows: the text is empty"},
        {"only a line break", "\n", TextArtFault::EmptyRow, "line 1: empty row"},
        {"blank line at the end", "##\n##\n\n", TextArtFault::EmptyRow, "line 3: empty row"},
        {"blank line inside", "##\n\r\n##\n", TextArtFault::EmptyRow, "line 2: empty row"},
        {"letter", "##\n#x\n", TextArtFault::BadCharacter,
         "line 2, column 2: unexpected character 'x', rows hold only '#' and '.'"},
        {"trailing blank", "## \n", TextArtFault::BadCharacter,
         "line 1, column 3: unexpected byte 0x20, rows hold only '#' and '.'"},
        {"tab", "#\t#\n", TextArtFault::BadCharacter,
         "line 1, column 2: unexpected byte 0x09, rows hold only '#' and '.'"},
        {"UTF-8", "#\xE2\x96\x88\n", TextArtFault::BadCharacter,
         "line 1, column 2: unexpected byte 0xE2, rows hold only '#' and '.'"},
        {"NUL", std::string("#.\0", 3), TextArtFault::BadCharacter,
         "line 1, column 3: unexpected byte 0x00, rows hold only '#' and '.'"},
        {"lone CR inside a row", "#\r#\n", TextArtFault::BadCharacter,
         "line 1, column 2: carriage return without a line feed after it"},
        {"CR at the very end", "##\n##\r", TextArtFault::BadCharacter,
         "line 2, column 3: carriage return without a line feed after it"},
        {"two CRs", "##\r\r\n", TextArtFault::BadCharacter,
         "line 1, column 3: carriage return without a line feed after it"},
        {"shorter row", "###\n###\n##\n", TextArtFault::RaggedRow,
         "line 3: row has 2 cells, the first row has 3"},
        {"longer row", "#\n##", TextArtFault::RaggedRow,
         "line 2: row has 2 cells, the first row has 1"},
        {"too wide", wide, TextArtFault::TooManyColumns, "line 1: row has more than 1024 cells"},
        {"too tall", tall, TextArtFault::TooManyRows, "line 1025: more than 1024 rows"},
    };
    for (const auto& c : cases) {
        const TextArtResult result = ParseTextArt(c.text);
        ASSERT_FALSE(result.ok()) << c.name;
        ASSERT_TRUE(result.error.has_value()) << c.name;
        EXPECT_EQ(result.error->fault, c.fault) << c.name;
        EXPECT_EQ(result.error->message(), c.message) << c.name;
    }
}

TEST(ParseTextArt, TheFirstFaultWins) {
    // A bad character on line 2 is reported although line 3 is ragged and line 4 blank.
    const TextArtResult result = ParseTextArt("..\n.?\n#\n\n");
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->line, 2);
    EXPECT_EQ(result.error->column, 2);
}

TEST(TextArtOf, WritesEveryRowWithALineFeedAndReadsBack) {
    // Twelve cells are not a whole number of eights, and the first and last rows have lit cells
    // past the eighth.
    const std::vector<std::string> art = {"#.......#.##", "............", "########...#"};
    const GlyphPlane plane = PlaneFromArt(art);
    const std::string text = TextArtOf(plane);
    EXPECT_EQ(text, "#.......#.##\n............\n########...#\n");
    const TextArtResult back = ParseTextArt(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(ArtOf(*back.plane), art);
}

// All six cells start lit, so a cell written from outside the new 2 x 1 size would show as an
// extra '#'.
TEST(TextArtOf, ShowsOnlyTheCellsInsideTheDimensions) {
    GlyphPlane plane = PlaneFromArt({"###", "###"});
    plane.setDimensions(2, 1);
    EXPECT_EQ(TextArtOf(plane), "##\n");
}

}  // namespace
}  // namespace dotforge
