// What a table's text says of its size and layout, read before its bytes.

#include "core/guess/table_hints.h"

#include <gtest/gtest.h>

#include <string>

namespace dotforge {
namespace {

TEST(TableHints, ReadsWhatTheTextSays) {
    const ByteLayout pages{Layout::Pages, BitOrder::Lsb, PartialByte::Low};
    const struct {
        std::string text;
        std::optional<int> width, height;
        std::optional<ByteLayout> layout;
        std::optional<std::size_t> glyphs, glyphBytes;
    } cases[] = {
        // The comment glyph2hex writes, whole.
        {"// logo: 128 x 64 pixels, 1024 bytes; read back with: dotforge-cli hex2glyph --size "
         "128x64 --layout pages --bit-order lsb --partial-byte low\nconst uint8_t logo[] = {0x00};",
         128,
         64,
         pages,
         {},
         {}},
        // The layout alone takes its usual order.
        {"/* --layout pages */ 0x01", {}, {}, pages, {}, {}},
        {"// --size 8x16 --layout rows\n", 8, 16, ByteLayout{}, {}, {}},
        // An X bitmap's defines, over a size in a comment, and the layout of the format.
        {"// 16x16 icon\n#define bell_width 12\n#define bell_height 9\nstatic char bell_bits[] = "
         "{0x00};",
         12,
         9,
         kXbmLayout,
         {},
         {}},
        // Defines of another program's size, without the bits of an X bitmap, say nothing of
        // the layout.
        {"#define LOGO_width 128\n#define LOGO_height 64\nconst uint8_t logo[] = {0x00};",
         128,
         64,
         {},
         {},
         {}},
        {"#define a_width 8\n#define b_height 8\nstatic char a_bits[] = {0};", 8, 8, {}, {}, {}},
        // The first of each define counts: a second bitmap's size is not this one's.
        {"#define a_width 8\n#define a_height 4\n#define b_width 16\n#define b_height 2\n"
         "static char a_bits[] = {0};",
         8,
         4,
         kXbmLayout,
         {},
         {}},
        // An array's dimensions, and a size in words.
        {"// 5x7 font for HD44780-like displays\nconst uint8_t font[96][5] PROGMEM = {\n0x00,",
         5,
         7,
         {},
         96,
         5},
        {"static const unsigned char glyphs [ 256 ] [ 16 ]\n  = {", {}, {}, {}, 256, 16},
        {"/* 128 × 64 OLED */", 128, 64, {}, {}, {}},
        {"// Font 8 X 8, public domain", 8, 8, {}, {}, {}},
        // What is no hint: hex numbers, sizes out of range, names with digits, strings.
        {"0x3C, 0x42, 0x7E", {}, {}, {}, {}, {}},
        {"// 0x00 0x10 ok", {}, {}, {}, {}, {}},
        {"// 2048x2048 too large; 0x8 neither", {}, {}, {}, {}, {}},
        {"// v2x3b", {}, {}, {}, {}, {}},
        {"char s[] = \"// 8x8\"; int a[2][0];", {}, {}, {}, {}, {}},
        {"int table[3]; x = y[1][2];", {}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        const TableHints hints = ReadTableHints(c.text);
        EXPECT_EQ(hints.width, c.width) << c.text;
        EXPECT_EQ(hints.height, c.height) << c.text;
        EXPECT_EQ(hints.layout, c.layout) << c.text;
        EXPECT_EQ(hints.glyphs, c.glyphs) << c.text;
        EXPECT_EQ(hints.glyphBytes, c.glyphBytes) << c.text;
    }
}

TEST(TableHints, OnlyTheTextsStartIsRead) {
    const std::string late = std::string(kHintTextBytes, ' ') + "// 8x8";
    EXPECT_TRUE(ReadTableHints(late).empty());
    // An unclosed comment or string ends with the text.
    EXPECT_EQ(ReadTableHints("/* 6x9 font").width, 6);
    EXPECT_TRUE(ReadTableHints("\"// 8x8").empty());
}

}  // namespace
}  // namespace dotforge
