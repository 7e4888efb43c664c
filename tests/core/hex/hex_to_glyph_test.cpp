#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "core/hex/glyph_to_hex.h"
#include "core/hex/hex_import.h"
#include "support/error_of.h"
#include "support/glyph_art.h"
#include "support/hex_codec.h"
#include "support/hex_items.h"

namespace dotforge {
namespace {

using testing::ErrorOf;

using testing::ArtOf;
using testing::PlaneFromArt;
using Art = std::vector<std::string>;

// A plane whose every cell differs from its neighbours, so that a write shows anywhere.
GlyphPlane Checkerboard(int width, int height) {
    GlyphPlane plane(width, height);
    plane.forEachCell([&](int column, int row) {
        plane.set(column, row, (column + row) % 2 ? CellState::Lit : CellState::Dark);
    });
    return plane;
}

const Art kLetterA = {
    "........",  //
    "..####..",  //
    ".#....#.",  //
    ".#....#.",  //
    ".######.",  //
    ".#....#.",  //
    ".#....#.",  //
    "........",  //
};

TEST(HexToGlyph, LayoutAndDigitCaseDoNotMatter) {
    const struct {
        std::string text, prefix;
    } cases[] = {
        {"0x00,0x3C,0x42,0x42,0x7E,0x42,0x42,0x00", "0x"},
        {"0x00, 0x3C, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00", "0x"},
        {"0x00,0x3C,0x42,0x42,\r\n0x7E,0x42,0x42,0x00\r\n", "0x"},
        {"0x00\n0x3C\n0x42\n0x42\n0x7E\n0x42\n0x42\n0x00", "0x"},
        {"0x00,0x3c,0x42,0x42,0x7e,0x42,0x42,0x00", "0x"},
        {"00,3C,42,42,7E,42,42,00", ""},
        // Empty items add nothing.
        {",0x00,,0x3C,0x42, ,0x42,0x7E,0x42,0x42,0x00,", "0x"},
        // Split tokens, one-digit tokens and longer ones give the same run of bits.
        {"0x0,0x0,0x3 C,0x4 2,0x427E,0x42,0x4200", "0x"},
        {"003C42427E424200", ""},
        // Quoted tokens; a doubled prefix is removed twice.
        {"0x00,\"0x3C\",0x42,\"0x42\" 0x7E,0x0x42,0x42,0x00", "0x"},
        // Any prefix, exactly as typed.
        {"$00,$3C,$42,$42,$7E,$42,$42,$00", "$"},
        {"h00,h3C,h42,h42,h7E,h42,h42,h00", "h"},
    };
    for (const auto& c : cases) {
        GlyphPlane plane = Checkerboard(8, 8);
        EXPECT_TRUE(HexToGlyph(c.text, c.prefix, plane).ok()) << c.text;
        EXPECT_EQ(ArtOf(plane), kLetterA) << c.text;
    }
}

// The bits are laid row by row as GlyphToHex writes a plane: each row whole bytes, the cells of
// a row's partly filled last byte in its low bits. Each hex digit still gives four bits.
TEST(HexToGlyph, RowsAreReadAsGlyphToHexWritesThem) {
    const struct {
        std::string text;
        Art art;
    } cases[] = {
        {"0xF,0xF", {"########", "........"}},
        {"0xFF", {"########", "........"}},
        {"0xFF,0x00", {"########", "........"}},
        {"0xFF,,0x00", {"########", "........"}},
        {"0xFF,0x00,", {"########", "........"}},
        {"0xF0F", {"####....", "####...."}},
        {"", {"........", "........"}},
        {" \r\n\t \n", {"........", "........"}},
        {",,,", {"........", "........"}},
        // Width 12: the exported 0x80,0x0B,0x00,0x00 of "#.......#.##" over a dark row comes
        // back as it was written.
        {"0x80,0x0B,0x00,0x00", {"#.......#.##", "............"}},
        {"0xFFF,0x0,0xA5", {"########....", "#.#..#.#...."}},
        // Bits past the last cell are dropped; of a partial byte only its low bits are cells.
        {"0xFFFFFFFF,0xFFFFFFFF", {"###", "###"}},
        {"0x80,0x05", {"...", "#.#"}},
        {"0x01", {"#"}},
        {"0x80", {"."}},
    };
    for (const auto& c : cases) {
        GlyphPlane plane(static_cast<int>(c.art[0].size()), static_cast<int>(c.art.size()));
        EXPECT_TRUE(HexToGlyph(c.text, "0x", plane).ok()) << c.text;
        EXPECT_EQ(ArtOf(plane), c.art) << c.text;
    }
}

TEST(HexToGlyph, CellsTheTextDoesNotReachBecomeDark) {
    GlyphPlane plane(16, 16);  // never written: every cell lit
    ASSERT_TRUE(HexToGlyph("0xFF", "0x", plane).ok());
    int lit = 0;
    plane.forEachCell([&](int column, int row) {
        if (plane.isLit(column, row)) {
            ++lit;
            EXPECT_TRUE(row == 0 && column < 8) << column << "," << row;
        }
    });
    EXPECT_EQ(lit, 8);
}

// A plane of more cells than the largest the dimension fields allow, as while a size is typed.
TEST(HexToGlyph, FillsPlanesLargerThan128By128) {
    GlyphPlane plane(300, 100);
    std::string text;
    for (int i = 0; i < 300 * 100 / 8 - 1; ++i) text += "0xFF,";
    text += "0x7F";
    ASSERT_TRUE(HexToGlyph(text, "0x", plane).ok());
    // 300 columns take 38 bytes a row: the 3750 bytes fill 98 rows and 26 bytes of the next,
    // whose last, 0x7F, leaves column 200 dark.
    for (int column = 0; column < 300; ++column) {
        EXPECT_TRUE(plane.isLit(column, 97)) << column;
        EXPECT_EQ(plane.isLit(column, 98), column < 208 && column != 200) << column;
        EXPECT_FALSE(plane.isLit(column, 99)) << column;
    }
    EXPECT_TRUE(plane.isLit(0, 0));
}

TEST(HexToGlyph, AnInvalidItemChangesNothing) {
    const struct {
        std::string text, prefix;
        std::size_t index, offset;
        std::string item;
    } cases[] = {
        {"0x3C,0x4G", "0x", 1, 5, "4G"},
        {"0x3C;0x42", "0x", 0, 0, "3C;42"},
        {"0X3C", "0x", 0, 0, "0X3C"},
        {"0x3C", "0X", 0, 0, "0x3C"},
        {"0x3C", "", 0, 0, "0x3C"},
        {"0x3C 0x0xZZ", "0x", 1, 5, "ZZ"},
        {"3C,, \"4 2\"", "", 2, 5, "4 2"},
        {"3C,\"4\"\"2\"", "", 1, 3, "4\"2"},
        {",,,,G", "", 4, 4, "G"},
        {"+1", "", 0, 0, "+1"},
        {"-1", "", 0, 0, "-1"},
        {"$3C", "0x", 0, 0, "$3C"},
        {"3C\xC2\xA0"
         "42",
         "", 0, 0,
         "3C\xC2\xA0"
         "42"},
        // 2^64 and more does not fit the value of one item.
        {"0x10000000000000000", "0x", 0, 0, "10000000000000000"},
        // Invalid after enough valid bits to fill the plane: still nothing is written.
        {std::string(1000, '0') + " 0xAB,0xQ", "0x", 2, 1006, "Q"},
        {"0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xG", "0x", 9, 45, "G"},
    };
    for (const auto& c : cases) {
        const std::string textBefore = c.text, prefixBefore = c.prefix;
        GlyphPlane plane = Checkerboard(8, 8);
        const Art before = ArtOf(plane);
        const auto error = ErrorOf(HexToGlyph(c.text, c.prefix, plane));
        ASSERT_TRUE(error.has_value()) << c.text;
        EXPECT_EQ(error->index, c.index) << c.text;
        EXPECT_EQ(error->offset, c.offset) << c.text;
        EXPECT_EQ(error->subject, c.item) << c.text;
        EXPECT_EQ(ArtOf(plane), before) << c.text;
        EXPECT_EQ(c.text, textBefore);
        EXPECT_EQ(c.prefix, prefixBefore);
    }
}

// The sizes that must stay cheap: the work beyond validation stops once the plane is full.
TEST(HexToGlyph, LongItemsAndManyItems) {
    const std::string zeros(99'999, '0');
    {
        GlyphPlane plane(8, 2);
        EXPECT_TRUE(HexToGlyph("0xF0, 0x" + zeros + "1", "0x", plane).ok());
        EXPECT_EQ(ArtOf(plane), (Art{"####....", "........"}));
    }
    {
        GlyphPlane plane = Checkerboard(8, 2);
        const auto error = ErrorOf(HexToGlyph("0x" + zeros + "1" + zeros, "0x", plane));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, ErrorCode::ItemTooLarge);
        EXPECT_EQ(error->subject, std::string(Error::kKeptBytes, '0'));
        EXPECT_TRUE(error->cut);
        EXPECT_EQ(ArtOf(plane), ArtOf(Checkerboard(8, 2)));
    }
    {
        GlyphPlane plane(8, 2);
        EXPECT_TRUE(HexToGlyph(std::string(1'000'000, ',') + "0xA5", "0x", plane).ok());
        EXPECT_EQ(ArtOf(plane), (Art{"#.#..#.#", "........"}));
    }
    {
        GlyphPlane plane(8, 2);
        const auto error = ErrorOf(HexToGlyph(std::string(1'000'000, ',') + "0xG", "0x", plane));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->index, 1'000'000u);
        EXPECT_EQ(error->offset, 1'000'000u);
    }
}

TEST(HexToGlyph, ExportedTextOfWidthsInBytesComesBack) {
    std::mt19937 random(3);
    for (int round = 0; round < 60; ++round) {
        const int width = 8 * std::uniform_int_distribution<int>(1, 16)(random);
        const int height = std::uniform_int_distribution<int>(8, 128)(random);
        GlyphPlane plane(width, height);
        plane.forEachCell([&](int column, int row) {
            plane.set(column, row, random() % 2 ? CellState::Lit : CellState::Dark);
        });
        for (const char* prefix : {"0x", ""}) {
            GlyphPlane imported = Checkerboard(width, height);
            ASSERT_TRUE(HexToGlyph(GlyphToHex(plane, prefix), prefix, imported).ok());
            ASSERT_EQ(ArtOf(imported), ArtOf(plane))
                << width << "x" << height << " prefix \"" << prefix << '"';
        }
    }
}

// The text GlyphToHex writes reads back as the same plane at every width and with any prefix.
TEST(HexToGlyph, WhatGlyphToHexWritesReadsBack) {
    std::mt19937 random(19);
    for (int width = 1; width <= 128; ++width)
        for (const std::string prefix : {"0x", "", "$", "0X"}) {
            GlyphPlane plane(width, 5);
            plane.forEachCell([&](int column, int row) {
                plane.set(column, row, random() % 2 ? CellState::Lit : CellState::Dark);
            });
            GlyphPlane back(width, 5);
            ASSERT_TRUE(HexToGlyph(GlyphToHex(plane, prefix), prefix, back).ok());
            ASSERT_EQ(ArtOf(back), ArtOf(plane)) << width << " " << prefix;
        }
}

// Against the obvious import: remove the prefix, split into a list, convert each item with
// HexToBits and lay the concatenated bits into the plane, row by row in whole bytes.
TEST(HexToGlyph, AgreesWithTheObviousImport) {
    const std::string pieces[] = {"0", "x", "0x", "0X", "3",  "c", "F", "G",
                                  " ", ",", ",",  "\"", "\n", ";", "1", "00000000"};
    const std::string prefixes[] = {"0x", "", "x", "0"};
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = std::uniform_int_distribution<int>(0, 24)(random);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        const std::string& prefix = prefixes[random() % std::size(prefixes)];
        const int width = std::uniform_int_distribution<int>(1, 12)(random);
        const int height = std::uniform_int_distribution<int>(1, 6)(random);

        const auto items = SplitHexItems(RemovePrefix(text, prefix));
        std::string bits;
        std::optional<std::size_t> badIndex;
        for (std::size_t i = 0; i < items.size() && !badIndex; ++i) {
            if (const auto itemBits = HexToBits(items[i]))
                bits += *itemBits;
            else
                badIndex = i;
        }
        GlyphPlane expected = Checkerboard(width, height);
        if (!badIndex) {
            // Each row takes whole bytes of the bits; a partial last byte holds its cells last.
            const int rowBytes = (width + 7) / 8;
            const int inLast = width - 8 * (rowBytes - 1);
            expected.forEachCell([&](int column, int row) {
                const bool last = column / 8 == rowBytes - 1;
                const auto bit =
                    static_cast<std::size_t>(row * rowBytes * 8 + column + (last ? 8 - inLast : 0));
                const bool lit = bit < bits.size() && bits[bit] == '1';
                expected.set(column, row, lit ? CellState::Lit : CellState::Dark);
            });
        }

        GlyphPlane plane = Checkerboard(width, height);
        const auto error = ErrorOf(HexToGlyph(text, prefix, plane));
        ASSERT_EQ(error.has_value(), badIndex.has_value()) << text << " less " << prefix;
        if (error) {
            EXPECT_EQ(error->index, *badIndex) << text;
            EXPECT_EQ(error->subject, items[*badIndex]) << text;
            EXPECT_LE(error->offset, text.size()) << text;
        }
        ASSERT_EQ(ArtOf(plane), ArtOf(expected)) << text << " less " << prefix;
    }
}

}  // namespace
}  // namespace dotforge
