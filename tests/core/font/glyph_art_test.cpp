/*
 * Checks the text form of a single glyph: an optional first line of metrics, then rows of '#' for
 * lit and '.' for unlit cells. One test sends a line from MetricsLine back through ParseGlyphArt,
 * so writer and reader must agree on it. The other two give ParseGlyphArt text as a user might
 * type it, first what it accepts, then what it refuses and with which words. The tests share no
 * state.
 */
#include "core/font/glyph_art.h"

#include <gtest/gtest.h>

#include "core/error/error_text.h"
#include "support/font_files.h"

namespace dotforge {
namespace {

using testing::ArtOf;

TEST(GlyphArt, TheMetricsLineIsReadBackAsWritten) {
    TableGlyph glyph;
    glyph.bitmap = GlyphBitmap(3, 2);
    glyph.bitmap.set(0, 0, true);
    glyph.bitmap.set(2, 1, true);
    glyph.advance = 4;
    glyph.xOffset = -1;
    glyph.yOffset = -2;
    const std::string line = MetricsLine(glyph);
    EXPECT_EQ(line, "# 3x2 --advance 4 --x-offset -1 --y-offset -2\n");

    // MetricsLine gives the first line only, newline included, so the art is appended here before
    // parsing.
    const Result<GlyphArt> read = ParseGlyphArt(line + "#..\n..#\n");
    ASSERT_TRUE(read.ok()) << Describe(read.error());
    EXPECT_EQ(ArtOf(read->bitmap), "#..\n..#\n");
    EXPECT_EQ(read->metrics.advance, 4);
    EXPECT_EQ(read->metrics.xOffset, -1);
    EXPECT_EQ(read->metrics.yOffset, -2);
}

TEST(GlyphArt, LinesOfMetricsAndArtAsUsersWriteThem) {
    struct Case {
        const char* text;
        int width, height;
        // Empty means the text does not give that metric, and the parser must leave it unset: an
        // explicit 0, as in the case of the space, is a different result.
        std::optional<int> advance, xOffset, yOffset;
    };
    const Case cases[] = {
        {"#.\n.#\n", 2, 2, {}, {}, {}},                  // art alone
        {"# --y-offset 3\r\n##\r\n", 2, 1, {}, {}, 3},   // a metric alone, CR LF
        {"# 9x9   --advance  5\n#\n", 1, 1, 5, {}, {}},  // the size is a reminder only
        {"# 0x0 --advance 6 --x-offset 0 --y-offset 0\n", 0, 0, 6, 0, 0},  // a space
        {"# 0x13 --advance 6\n\n", 0, 13, 6, {}, {}},                      // a space with a height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<GlyphArt> read = ParseGlyphArt(c.text);
        ASSERT_TRUE(read.ok()) << Describe(read.error());
        EXPECT_EQ(read->bitmap.width(), c.width);
        EXPECT_EQ(read->bitmap.height(), c.height);
        EXPECT_EQ(read->metrics.advance, c.advance);
        EXPECT_EQ(read->metrics.xOffset, c.xOffset);
        EXPECT_EQ(read->metrics.yOffset, c.yOffset);
    }
}

TEST(GlyphArt, FaultsNameTheirLineInTheWholeText) {
    const std::pair<const char*, const char*> cases[] = {
        {"# 2x2 --advnce 3\n##\n", "line 1: '--advnce' does not belong in a line of metrics"},
        {"# 2x2 --advance\n##\n", "line 1: '--advance' does not belong"},
        {"# 2x2 --advance 99999\n##\n", "line 1: '99999' does not belong"},
        {"# 2y2\n##\n", "line 1: '2y2' does not belong"},
        {"# 2x2 --advance 3\n##\n#\n", "line 3: row has 1 cells, the first row has 2"},
        {"# 2x2 --advance 3\n", "no rows"},             // a size with pixels wants its art
        {"#.\n# x\n", "line 2, column 2: unexpected"},  // no metrics past line 1
    };
    for (const auto& [text, words] : cases) {
        SCOPED_TRACE(text);
        const Result<GlyphArt> read = ParseGlyphArt(text);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(Describe(read.error()).find(words), std::string::npos) << Describe(read.error());
    }
}

}  // namespace
}  // namespace dotforge
