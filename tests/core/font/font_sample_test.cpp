// Text set in a font by its metrics, as worked out by hand: glyphs at their offsets from the pen,
// descenders below the baseline, a character without a glyph as the font's default, lines a line
// height apart.

#include "core/font/font_sample.h"

#include <gtest/gtest.h>

#include "core/error/error_text.h"
#include "core/font/formats/bdf.h"
#include "support/c_sources.h"
#include "support/font_files.h"

namespace dotforge {
namespace {

using testing::ArtOf;
using testing::kFontFixtures;
using testing::Read;
using testing::ReadText;
using testing::TinyFont;

TEST(FontSample, ABdfFontSetsTextByItsMetrics) {
    // Worked out by hand: A at the pen; j one pixel left of its pen, below the baseline; a space;
    // g with its descender. Nine rows from the ascent of 7 to the descent of 2.
    const Result<GlyphBitmap> sample = RenderText(TinyFont(), "Aj g");
    ASSERT_TRUE(sample.ok());
    EXPECT_EQ(ArtOf(*sample),
              "..#..............\n"
              ".#.#...#.........\n"
              "#...#............\n"
              "#...#..#.....###.\n"
              "#####..#....#..#.\n"
              "#...#..#....#..#.\n"
              "#...#..#.....###.\n"
              ".......#.......#.\n"
              ".....##.....###..\n");
    // A character without a glyph takes DEFAULT_CHAR's, the space.
    EXPECT_EQ(ArtOf(*RenderText(TinyFont(), "A?A")), ArtOf(*RenderText(TinyFont(), "A A")));
    // Lines a line height apart.
    EXPECT_EQ(RenderText(TinyFont(), "A\nA")->height(), 18);
}

TEST(FontSample, AGfxFontSetsTextByItsMetrics) {
    // Worked out by hand: g with its descender, i two pixels on, j a pixel left of its pen; the
    // line's top two rows above the dot of the i.
    const Result<GlyphBitmap> sample =
        RenderText(Read(ReadText(kFontFixtures + "tiny_gfx.h")), "gij");
    ASSERT_TRUE(sample.ok());
    EXPECT_EQ(ArtOf(*sample),
              "..........\n"
              "..........\n"
              ".....#..#.\n"
              "..........\n"
              ".###.#..#.\n"
              "#..#.#..#.\n"
              "#..#.#..#.\n"
              ".###.#..#.\n"
              "...#....#.\n"
              "###...##..\n");
}

}  // namespace
}  // namespace dotforge
