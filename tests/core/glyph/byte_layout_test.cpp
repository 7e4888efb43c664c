// The layouts, the text formats and the source reader together: bytes worked out by hand, and a
// table of round trips through every layout, bit order, partial byte and format.

#include "core/glyph/byte_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "core/hex/byte_text.h"
#include "core/hex/hex_import.h"
#include "core/values/c_name.h"
#include "support/glyph_art.h"

namespace dotforge {
namespace {

using testing::ArtOf;
using testing::PlaneFromArt;
using Bytes = std::vector<std::uint8_t>;

const std::vector<std::string> kLetterA = {"........", "..####..", ".#....#.", ".#....#.",
                                           ".######.", ".#....#.", ".#....#.", "........"};

// An F of 12 x 16: a stem in columns 1-2 (rows 1-14), a top bar in rows 1-2 (columns 1-10) and a
// middle bar in rows 7-8 (columns 1-7).
const std::vector<std::string> kLetterF = {
    "............", ".##########.", ".##########.", ".##.........", ".##.........", ".##.........",
    ".##.........", ".#######....", ".#######....", ".##.........", ".##.........", ".##.........",
    ".##.........", ".##.........", ".##.........", "............"};

TEST(ByteLayout, PagesMatchBytesWorkedOutByHand) {
    // Each byte is a column of a page, its top pixel in bit 0. A: column 1 is lit in rows 2-6
    // (bits 2-6, 0x7C); columns 2-5 in rows 1 and 4 (bits 1 and 4, 0x12).
    EXPECT_EQ(PackGlyph(PlaneFromArt(kLetterA), DefaultLayout(Layout::Pages)),
              (Bytes{0x00, 0x7C, 0x12, 0x12, 0x12, 0x12, 0x7C, 0x00}));
    // F, page 0 (rows 0-7): the stem in rows 1-7 is 0xFE; columns 3-7 hold the top bar (rows 1,
    // 2) and the middle bar's first row (row 7), 0x86; columns 8-10 only the top bar, 0x06.
    // Page 1 (rows 8-15): the stem in rows 8-14 is 0x7F; the middle bar's row 8 is bit 0.
    EXPECT_EQ(PackGlyph(PlaneFromArt(kLetterF), DefaultLayout(Layout::Pages)),
              (Bytes{0x00, 0xFE, 0xFE, 0x86, 0x86, 0x86, 0x86, 0x86, 0x06, 0x06, 0x06, 0x00,  //
                     0x00, 0x7F, 0x7F, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00}));
    // The same with the top pixel in bit 7.
    EXPECT_EQ(PackGlyph(PlaneFromArt(kLetterA), {Layout::Pages, BitOrder::Msb, PartialByte::Low}),
              (Bytes{0x00, 0x3E, 0x48, 0x48, 0x48, 0x48, 0x3E, 0x00}));
}

// Where the cells of partly filled bytes go: a 10 x 3 glyph whose rows hold 10 pixels (one full
// byte and two pixels), whose columns hold 3.
TEST(ByteLayout, PartialBytesAndBitOrders) {
    const GlyphPlane plane = PlaneFromArt({"#........#", "..........", "#........."});
    const struct {
        ByteLayout layout;
        Bytes bytes;
    } cases[] = {
        {{Layout::Rows, BitOrder::Msb, PartialByte::Low}, {0x80, 0x01, 0x00, 0x00, 0x80, 0x00}},
        {{Layout::Rows, BitOrder::Msb, PartialByte::High}, {0x80, 0x40, 0x00, 0x00, 0x80, 0x00}},
        {{Layout::Rows, BitOrder::Lsb, PartialByte::Low}, {0x01, 0x02, 0x00, 0x00, 0x01, 0x00}},
        {{Layout::Rows, BitOrder::Lsb, PartialByte::High}, {0x01, 0x80, 0x00, 0x00, 0x01, 0x00}},
        // 30 cells in a stream: (9, 0) is cell 9, (0, 2) cell 20, the fifth of byte 2; the
        // last byte holds 6 cells, padded after them.
        {{Layout::Packed, BitOrder::Msb, PartialByte::Low}, {0x80, 0x40, 0x08, 0x00}},
        {{Layout::Packed, BitOrder::Lsb, PartialByte::Low}, {0x01, 0x02, 0x10, 0x00}},
        // Column 0 holds rows 0 and 2, column 9 row 0; three pixels per byte.
        {{Layout::Columns, BitOrder::Msb, PartialByte::Low}, {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0x04}},
        {{Layout::Columns, BitOrder::Msb, PartialByte::High}, {0xA0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        {{Layout::Pages, BitOrder::Lsb, PartialByte::Low}, {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}},
        {{Layout::Pages, BitOrder::Lsb, PartialByte::High}, {0xA0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20}},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(LayoutName(c.layout.layout)) + " " +
                                 std::string(BitOrderName(c.layout.order)) + " " +
                                 std::string(PartialByteName(c.layout.partial));
        EXPECT_EQ(PackGlyph(plane, c.layout), c.bytes) << name;
        GlyphPlane back(10, 3);
        UnpackGlyph(c.bytes, c.layout, back);
        EXPECT_EQ(ArtOf(back), ArtOf(plane)) << name;
    }
}

TEST(ByteLayout, BandsOfRowsHoldTheCellsBits) {
    // The positions worked out a band at a time are CellBit's, in every layout, bit order and
    // partial byte, for sizes with and without partial bytes and bands inside the glyph.
    for (const Layout layout : {Layout::Rows, Layout::Packed, Layout::Pages, Layout::Columns})
        for (const BitOrder order : {BitOrder::Msb, BitOrder::Lsb})
            for (const PartialByte partial : {PartialByte::Low, PartialByte::High})
                for (const auto& [width, height, firstRow, rows] : std::vector<std::array<int, 4>>{
                         {8, 8, 0, 8}, {5, 7, 0, 7}, {10, 3, 1, 2}, {13, 17, 4, 9}, {1, 1, 0, 1}}) {
                    const ByteLayout at{layout, order, partial};
                    const auto cells = static_cast<std::size_t>(width * rows);
                    std::vector<std::uint32_t> bytes(cells);
                    std::vector<std::uint8_t> bits(cells);
                    CellBitsOfRows(at, width, height, firstRow, rows, bytes, bits);
                    std::size_t i = 0;
                    for (int row = firstRow; row < firstRow + rows; ++row)
                        for (int column = 0; column < width; ++column, ++i) {
                            const BitPosition expected = CellBit(at, width, height, column, row);
                            ASSERT_EQ(bytes[i], expected.byte) << width << "x" << height;
                            ASSERT_EQ(bits[i], expected.bit) << width << "x" << height;
                        }
                }
}

TEST(ByteText, Formats) {
    const Bytes bytes = {0x00, 0x3C, 0x42};
    ByteTextOptions options;
    options.width = 8;
    options.height = 3;
    EXPECT_EQ(FormatBytes(bytes, options), "0x00,0x3C,0x42\n");
    options.prefix = "$";
    options.perLine = 2;
    EXPECT_EQ(FormatBytes(bytes, options), "$00,$3C,\n$42\n");
    options.perLine = 0;
    options.format = ByteFormat::Binary;
    EXPECT_EQ(FormatBytes(bytes, options), "0b00000000,0b00111100,0b01000010\n");
    options.format = ByteFormat::C;
    options.progmem = true;
    EXPECT_EQ(FormatBytes(bytes, options),
              "// glyph: 8 x 3 pixels, 3 bytes; read back with: dotforge-cli hex2glyph --size "
              "8x3 --layout rows --bit-order msb --partial-byte low\n"
              "const uint8_t glyph[] PROGMEM = {\n    0x00, 0x3C, 0x42\n};\n");
    options.format = ByteFormat::Xbm;
    options.name = "a";
    options.perLine = 2;
    EXPECT_EQ(FormatBytes(bytes, options),
              "#define a_width 8\n#define a_height 3\nstatic unsigned char a_bits[] = {\n"
              "   0x00, 0x3c,\n   0x42 };\n");

    for (const auto& [name, ok] : {std::pair{"glyph", true},
                                   {"_a1", true},
                                   {"A_b", true},
                                   {"", false},
                                   {"1a", false},
                                   {"a-b", false},
                                   {"a b", false}})
        EXPECT_EQ(IsCName(name), ok) << name;
}

// Bytes as the command line writes them, read back by the source reader.
Status ReadBack(const std::string& text, Bytes& bytes, HexSourceFacts* facts = nullptr) {
    HexImport import("0x", HexSyntax{true, {}}, HexImport::kMaxBytes);
    // Blocks of an odd size, so that items, comments and marks straddle their edges.
    for (std::size_t at = 0; at < text.size(); at += 61)
        if (!import.feed(std::string_view(text).substr(at, 61))) break;
    Status read = import.finish();
    bytes = import.bytes();
    if (facts != nullptr) *facts = import.facts();
    return read;
}

TEST(ByteLayout, RoundTripsThroughEveryLayoutAndFormat) {
    const std::pair<int, int> sizes[] = {{1, 1},   {7, 9},    {8, 8},      {9, 17},
                                         {16, 16}, {128, 64}, {1024, 1024}};
    std::mt19937 random(15);
    int checked = 0;
    for (const auto& [width, height] : sizes) {
        GlyphPlane plane(width, height);
        plane.forEachCell([&](int column, int row) {
            plane.set(column, row, random() % 3 == 0 ? CellState::Lit : CellState::Dark);
        });
        const bool huge = width * height > 100000;
        int variant = 0;
        for (const Layout layout : {Layout::Rows, Layout::Packed, Layout::Pages, Layout::Columns})
            for (const BitOrder order : {BitOrder::Msb, BitOrder::Lsb})
                for (const PartialByte partial : {PartialByte::Low, PartialByte::High})
                    for (const ByteFormat format :
                         {ByteFormat::List, ByteFormat::C, ByteFormat::Binary, ByteFormat::Xbm}) {
                        // The largest glyph goes through each layout once, in a format that
                        // changes from one layout to the next, to keep the test quick.
                        if (huge && variant++ % 19 != 0) continue;
                        const ByteLayout byteLayout = format == ByteFormat::Xbm
                                                          ? kXbmLayout
                                                          : ByteLayout{layout, order, partial};
                        ByteTextOptions options;
                        options.format = format;
                        options.layout = byteLayout;
                        options.width = width;
                        options.height = height;
                        const std::string text = FormatBytes(PackGlyph(plane, byteLayout), options);
                        Bytes bytes;
                        HexSourceFacts facts;
                        const Status read = ReadBack(text, bytes, &facts);
                        const std::string what = std::to_string(width) + "x" +
                                                 std::to_string(height) + " " +
                                                 ReadBackOptions(byteLayout, width, height) + " " +
                                                 std::string(ByteFormatName(format));
                        ASSERT_TRUE(read.ok()) << what << ": " << read.error().subject;
                        GlyphPlane back(width, height);
                        UnpackGlyph(bytes, byteLayout, back);
                        ASSERT_EQ(ArtOf(back), ArtOf(plane)) << what;
                        if (format == ByteFormat::Xbm) {
                            EXPECT_TRUE(facts.xbm) << what;
                            EXPECT_EQ(facts.width, width) << what;
                            EXPECT_EQ(facts.height, height) << what;
                        }
                        ++checked;
                    }
    }
    EXPECT_EQ(checked, 6 * 64 + 4);
}

// Today's writer and reader are the rows and packed layouts with their defaults.
TEST(ByteLayout, DefaultsAreTheWindowsConversions) {
    const GlyphPlane plane = PlaneFromArt({"#.......#.##", "...........#"});
    ByteTextOptions options;
    options.layout = DefaultLayout(Layout::Rows);
    EXPECT_EQ(FormatBytes(PackGlyph(plane, options.layout), options), "0x80,0x0B,0x00,0x01\n");

    // The window reads back what it writes: rows, most significant bit first, partial bytes low.
    GlyphPlane read(12, 2), rows(12, 2);
    ASSERT_TRUE(HexToGlyph("0x80,0x0B,0x00,0x01", "0x", read).ok());
    UnpackGlyph(Bytes{0x80, 0x0B, 0x00, 0x01}, DefaultLayout(Layout::Rows), rows);
    EXPECT_EQ(ArtOf(rows), ArtOf(read));
    EXPECT_EQ(ArtOf(read), ArtOf(plane));
}

}  // namespace
}  // namespace dotforge
