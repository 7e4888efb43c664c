// Guessing a table's size and layout: glyphs and small tables written in each layout and bit
// order come back as the reading that shows them, first; noise is told apart.

#include "core/glyph_guess.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "glyph_art.h"

namespace dotforge {
namespace {

using testing::PlaneFromArt;
using Art = std::vector<std::string>;

// Ten digits of a classic 5 x 7 font, the way character LCDs and LED signs draw them.
const std::vector<Art> kDigits5x7 = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
};

// Letters of 8 x 8 and 6 x 12 as console fonts draw them, the spacing at the right and bottom.
const Art kLetterF = {"######..", ".##...#.", ".##.#...", ".####...",
                      ".##.#...", ".##.....", "####....", "........"};
const Art kLetterR = {"......", "......", "####..", "#...#.", "#...#.", "#...#.",
                      "####..", "#.#...", "#..#..", "#...#.", "......", "......"};
const Art kDigit4 = {"...##...", "..###...", ".#.##...", "#..##...",
                     "#######.", "...##...", "..####..", "........"};
// An icon: a bell of 16 x 16.
const Art kBell = {"................", ".......##.......", ".....######.....", "....########....",
                   "...##########...", "...##########...", "...##########...", "...##########...",
                   "..############..", "..############..", ".##############.", "################",
                   "................", "......####......", ".......##.......", "................"};

std::vector<std::uint8_t> Table(const std::vector<Art>& glyphs, const ByteLayout& layout) {
    std::vector<std::uint8_t> bytes;
    for (const Art& art : glyphs) {
        const auto packed = PackGlyph(PlaneFromArt(art), layout);
        bytes.insert(bytes.end(), packed.begin(), packed.end());
    }
    return bytes;
}

// The reading shows the glyphs: every glyph's pixels where they are, anything more dark. (A
// reading with more columns or rows of padding cannot be told from the glyphs' own size when the
// padding is zero.)
::testing::AssertionResult ShowsGlyphs(std::span<const std::uint8_t> bytes,
                                       const GuessCandidate& reading,
                                       const std::vector<Art>& glyphs) {
    if (reading.glyphs != glyphs.size())
        return ::testing::AssertionFailure() << reading.glyphs << " glyphs";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphPlane shown = GlyphOfTable(bytes, reading, i);
        const GlyphPlane want = PlaneFromArt(glyphs[i]);
        if (shown.width() < want.width() || shown.height() < want.height())
            return ::testing::AssertionFailure()
                   << "glyph cut to " << shown.width() << "x" << shown.height();
        for (int r = 0; r < shown.height(); ++r)
            for (int c = 0; c < shown.width(); ++c)
                if (shown.isLit(c, r) != want.isLit(c, r))
                    return ::testing::AssertionFailure()
                           << "glyph " << i << " differs at " << c << ", " << r;
    }
    return ::testing::AssertionSuccess();
}

std::string Describe(const GuessCandidate& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " " +
           std::string(LayoutName(r.layout.layout)) + " " +
           std::string(BitOrderName(r.layout.order)) + " " +
           std::string(PartialByteName(r.layout.partial));
}

TEST(GuessLayouts, FindsWhatGlyph2HexWrote) {
    const struct {
        const char* name;
        std::vector<Art> glyphs;
    } cases[] = {
        {"5x7 digits", kDigits5x7}, {"F", {kLetterF}}, {"R of 6 x 12", {kLetterR}},
        {"4", {kDigit4}},           {"bell", {kBell}},
    };
    const ByteLayout layouts[] = {
        DefaultLayout(Layout::Rows),
        {Layout::Rows, BitOrder::Lsb, PartialByte::Low},
        {Layout::Rows, BitOrder::Msb, PartialByte::High},
        DefaultLayout(Layout::Packed),
        DefaultLayout(Layout::Pages),
        {Layout::Pages, BitOrder::Msb, PartialByte::Low},
        DefaultLayout(Layout::Columns),
        {Layout::Columns, BitOrder::Lsb, PartialByte::Low},
    };
    int right = 0, all = 0;
    for (const auto& c : cases)
        for (const ByteLayout& layout : layouts) {
            const std::vector<std::uint8_t> bytes = Table(c.glyphs, layout);
            const std::vector<GuessCandidate> ranked = GuessLayouts(bytes, GuessOptions{});
            ASSERT_FALSE(ranked.empty());
            const auto shows = ShowsGlyphs(bytes, ranked[0], c.glyphs);
            EXPECT_TRUE(shows) << c.name << " written " << Describe({0, 0, layout, 0, 0})
                               << ", first " << Describe(ranked[0]);
            EXPECT_GE(ranked[0].strokes, kLooksDrawn) << c.name;
            right += static_cast<bool>(shows);
            ++all;
        }
    std::printf("%d of %d first\n", right, all);
}

TEST(GuessLayouts, NoiseLooksLikeNoPicture) {
    std::mt19937 random(16);
    for (const std::size_t size : {8u, 64u, 1024u}) {
        std::vector<std::uint8_t> bytes(size);
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
        const auto ranked = GuessLayouts(bytes, GuessOptions{});
        ASSERT_FALSE(ranked.empty());
        EXPECT_LT(ranked[0].strokes, kLooksDrawn) << size << ": " << Describe(ranked[0]);
    }
}

TEST(GuessLayouts, TheUsersSizeAndTopAreKept) {
    const std::vector<std::uint8_t> bytes = Table(kDigits5x7, DefaultLayout(Layout::Columns));
    GuessOptions options;
    options.top = 5;
    options.width = 5;
    options.height = 7;
    const auto ranked = GuessLayouts(bytes, options);
    ASSERT_EQ(ranked.size(), 5u);
    for (const auto& r : ranked) {
        EXPECT_EQ(r.width, 5);
        EXPECT_EQ(r.height, 7);
    }
    EXPECT_TRUE(ShowsGlyphs(bytes, ranked[0], kDigits5x7)) << Describe(ranked[0]);
    // Readings that show the same pixels are shown once.
    for (std::size_t i = 0; i < ranked.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(ranked[i].layout == ranked[j].layout);

    // A size whose glyphs do not fit gives nothing; one near the limit stays bounded.
    options.width = 1024;
    options.height = 1024;
    EXPECT_TRUE(GuessLayouts(bytes, options).empty());
    std::vector<std::uint8_t> big(GlyphBytes(Layout::Rows, 1024, 1024), 0);
    big[5] = 0xFF;
    EXPECT_FALSE(GuessLayouts(big, options).empty());
}

}  // namespace
}  // namespace dotforge
