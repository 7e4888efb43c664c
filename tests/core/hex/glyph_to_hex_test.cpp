/*
 * Checks the text that GlyphToHex makes of a plane: rows from the top, each cut from the left into
 * groups of eight cells, each group written as the prefix and two upper-case hex digits, with
 * commas between the tokens and none at the end. Small drawn planes pin exact strings. A sweep of
 * sizes checks lengths and last tokens, and random planes are compared with text built cell by
 * cell.
 */
#include "core/hex/glyph_to_hex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "support/glyph_art.h"

namespace dotforge {
namespace {

using testing::PlaneFromArt;

// A new plane counts as lit, so without clear() these planes would give FF groups rather than
// zeros.
GlyphPlane DarkPlane(int width, int height) {
    GlyphPlane plane(width, height);
    plane.clear();
    return plane;
}

const std::vector<std::string> kLetterA = {
    "........", "..####..", ".#....#.", ".#....#.", ".######.", ".#....#.", ".#....#.", "........",
};

TEST(GlyphToHex, EightByEightExample) {
    const GlyphPlane plane = PlaneFromArt(kLetterA);
    EXPECT_EQ(GlyphToHex(plane, "0x"), "0x00,0x3C,0x42,0x42,0x7E,0x42,0x42,0x00");
    EXPECT_EQ(GlyphToHex(plane, ""), "00,3C,42,42,7E,42,42,00");
}

TEST(GlyphToHex, PrefixIsTakenAsTyped) {
    // The rows are 10101011 and 00111111, AB and 3F. The prefix is repeated before each token with
    // its case and spaces kept.
    const GlyphPlane plane = PlaneFromArt({"#.#.#.##", "..######"});
    const struct {
        std::string prefix, text;
    } cases[] = {
        {"$", "$AB,$3F"},
        {"0X", "0XAB,0X3F"},
        {" 0x ", " 0x AB, 0x 3F"},
        {"h'", "h'AB,h'3F"},
    };
    for (const auto& c : cases) EXPECT_EQ(GlyphToHex(plane, c.prefix), c.text) << c.prefix;
}

// A short group is not shifted up to fill its byte: the row of 12 ends in 1011, which gives 0B and
// not B0.
TEST(GlyphToHex, LastGroupOfARowSitsInTheLowBits) {
    EXPECT_EQ(GlyphToHex(PlaneFromArt({"#.......#.##", "............"}), "0x"),
              "0x80,0x0B,0x00,0x00");
    EXPECT_EQ(GlyphToHex(PlaneFromArt({"........####"}), "0x"), "0x00,0x0F");
    EXPECT_EQ(GlyphToHex(PlaneFromArt({"#", ".", "#"}), "0x"), "0x01,0x00,0x01");
    EXPECT_EQ(GlyphToHex(PlaneFromArt({"#######"}), "0x"), "0x7F");
    EXPECT_EQ(GlyphToHex(PlaneFromArt({"########"}), "0x"), "0xFF");
    EXPECT_EQ(GlyphToHex(PlaneFromArt({"#########"}), "0x"), "0xFF,0x01");
}

TEST(GlyphToHex, TokenCountAndLengthForEveryWidthAcrossByteBoundaries) {
    for (int width : {1, 7, 8, 9, 12, 15, 16, 17, 127, 128}) {
        for (int height : {1, 3}) {
            GlyphPlane lit(width, height);  // never written: all lit
            const std::string text = GlyphToHex(lit, "0x");
            const int groups = (width + 7) / 8;
            const int tokens = groups * height;
            // Four characters a token and a comma between tokens: 9 x 3 has 2 groups a row, 6
            // tokens, so 24 + 5 = 29.
            EXPECT_EQ(text.size(), static_cast<std::size_t>(tokens * 4 + tokens - 1)) << width;
            EXPECT_EQ(std::count(text.begin(), text.end(), ','), tokens - 1) << width;

            // A full group of lit cells is FF; the row's last group holds width mod 8 ones.
            const int tail = width % 8;
            char last[5];
            // A tail of 0 means a full last group, where the shift would give 0 instead of FF;
            // width 12 has a tail of 4, so 0F.
            std::snprintf(last, sizeof last, "0x%02X", tail == 0 ? 0xFF : (1 << tail) - 1);
            EXPECT_EQ(text.substr(text.size() - 4), last) << width;
            EXPECT_EQ(GlyphToHex(DarkPlane(width, height), "0x").find_first_not_of("0x,"),
                      std::string::npos);
        }
    }
}

TEST(GlyphToHex, SizesOfTheStartPlaneAndTheLargestPlane) {
    const std::string start = GlyphToHex(DarkPlane(16, 16), "0x");
    // 2 groups in 16 rows are 32 tokens: 128 characters and 31 commas.
    EXPECT_EQ(start.size(), 159u);
    EXPECT_EQ(start.substr(0, 10), "0x00,0x00,");
    EXPECT_EQ(GlyphToHex(DarkPlane(128, 128), "0x").size(), 10239u);
    EXPECT_EQ(GlyphToHex(DarkPlane(8, 1), "0x"), "0x00");
}

TEST(GlyphToHex, MatchesABitByBitModelOnRandomPlanes) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 50; ++trial) {
        const int width = 1 + static_cast<int>(random() % 40);
        const int height = 1 + static_cast<int>(random() % 5);
        GlyphPlane plane(width, height);
        std::string expected;
        for (int row = 0; row < height; ++row) {
            for (int group = 0; group * 8 < width; ++group) {
                unsigned value = 0;
                // The bound stops at the row's edge, so a short group is shifted fewer times and
                // its value stays in the low bits.
                for (int column = group * 8; column < std::min(width, group * 8 + 8); ++column) {
                    const bool lit = random() % 2;
                    plane.set(column, row, lit ? CellState::Lit : CellState::Dark);
                    value = value << 1 | (lit ? 1u : 0u);
                }
                char token[8];
                std::snprintf(token, sizeof token, "0x%02X,", value);
                expected += token;
            }
        }
        // Drops the comma after the last token; both sizes are at least 1, so the string is never
        // empty here.
        expected.pop_back();
        EXPECT_EQ(GlyphToHex(plane, "0x"), expected) << width << "x" << height;
    }
}

}  // namespace
}  // namespace dotforge
