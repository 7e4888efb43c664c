// The display targets hold the bytes that the displays and libraries named in their tips read.

#include "core/glyph/display_target.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/glyph_art.h"

namespace dotforge {
namespace {

using testing::PlaneFromArt;
using Bytes = std::vector<std::uint8_t>;

// "A" of the 5 x 8 font that Adafruit GFX and many LCD libraries carry, column by column with the
// top row in bit 0: 0x7C, 0x12, 0x11, 0x12, 0x7C.
const std::vector<std::string> kFontA = {"..#..", ".#.#.", "#...#", "#...#",
                                         "#####", "#...#", "#...#", "....."};

TEST(DisplayTarget, PresetsHoldTheBytesTheirReadersExpect) {
    const struct {
        DisplayTarget target;
        std::vector<std::string> art;
        Bytes bytes;
    } cases[] = {
        {DisplayTarget::Columns, kFontA, {0x7C, 0x12, 0x11, 0x12, 0x7C}},
        // A page of 8 rows holds the same bytes as a column font of 8 rows (SSD1306 memory).
        {DisplayTarget::Pages, kFontA, {0x7C, 0x12, 0x11, 0x12, 0x7C}},
        // 12 wide: drawBitmap reads pixel 8 of a row at 0x80 >> (8 & 7) of the row's second byte;
        // the window's rows put a row's last four pixels in the low bits.
        {DisplayTarget::DrawBitmap, {"#.......#..#"}, {0x80, 0x90}},
        {DisplayTarget::Rows, {"#.......#..#"}, {0x80, 0x09}},
        // An X bitmap holds the leftmost pixel in bit 0.
        {DisplayTarget::Xbm, {"#.......#..#"}, {0x01, 0x09}},
        // GFX font bitmaps run on across rows: pixel (0, 1) of a 5-wide glyph is the sixth bit.
        {DisplayTarget::Packed, {".....", "#....", "....#"}, {0x04, 0x02}},
    };
    for (const auto& c : cases) {
        const DisplayTargetInfo& info = TargetInfo(c.target);
        EXPECT_EQ(info.target, c.target);
        EXPECT_EQ(PackGlyph(PlaneFromArt(c.art), info.layout), c.bytes) << info.name;
    }
}

TEST(DisplayTarget, EveryTargetIsListedOnceWithItsReaders) {
    std::set<std::string_view> names;
    for (const DisplayTargetInfo& info : DisplayTargets()) {
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
        EXPECT_FALSE(info.readBy.empty()) << info.name;
    }
    EXPECT_EQ(names.size(), 6u);
    // What the window has always written comes first.
    EXPECT_EQ(DisplayTargets().front().layout, DefaultLayout(Layout::Rows));
}

}  // namespace
}  // namespace dotforge
