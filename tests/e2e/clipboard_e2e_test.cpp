/*
 * Drives the real window in an X session by mouse clicks at fixed pixel positions and exchanges
 * text and pictures with it through the clipboard. One letter, held both as a drawing and as hex,
 * is checked in both directions: clicked in and copied out, then pasted in and read from a
 * screenshot. The picture test takes its expected text from the command line tool instead, so
 * window and tool must agree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/image/rgb_raster.h"
#include "core/png/png_writer.h"
#include "x_session.h"

namespace dotforge::e2e {
namespace {

// The editor's first cell inside its frame, and the buttons' centres in window coordinates: the
// bottom strip starts at 368, its buttons at 5 in it, 25 high.
constexpr int kEditorX = 12;
constexpr int kEditorY = 52;
// The step from one cell to the next, the same in both directions: column 2 starts at 12 + 2 * 17
// = 46.
constexpr int kPitch = 17;
constexpr int kStripButtonY = 368 + 5 + 12;
constexpr int kGlyphToHexX = 95 + 45;
constexpr int kHexToGlyphX = 191 + 45;
constexpr int kCopyX = 296 + 37;
constexpr int kPasteX = 377 + 37;
constexpr int kImageToHexX = 458 + 59;
// This button belongs to the right half of the window, which starts at 332, 1, so the strip's
// offsets do not apply: its centre is 494, 28.
constexpr int kPasteImageX = 332 + 119 + 43;
constexpr int kPasteImageY = 1 + 15 + 12;

// Each row becomes one byte with the leftmost cell in the high bit: "..####.." is 0x3C. In the hex
// below a 0x00 follows each of these bytes for columns 8 to 15.
const std::vector<std::string> kLetter = {
    "........", "..####..", ".#....#.", ".#....#.", ".######.", ".#....#.", ".#....#.", "........",
};
// The letter in the top-left corner of the 16 x 16 plane, as Glyph -> Hex writes it.
const std::string kLetterHex =
    "0x00,0x00,0x3C,0x00,0x42,0x00,0x42,0x00,0x7E,0x00,0x42,0x00,0x42,0x00,0x00,0x00,"
    "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00";

bool ShowsLetter(const RasterImage& shot) {
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            // The bounds come first because kLetter has only 8 rows of 8, while the loops cover
            // all 16 x 16 cells; those outside the letter must be dark.
            const bool lit = r < 8 && c < 8 && kLetter[r][c] == '#';
            // Adding 8 samples near the middle of a cell, away from its edges: row 1, column 2 is
            // read at 54, 77.
            const Rgb pixel = shot.pixel(kEditorX + c * kPitch + 8, kEditorY + r * kPitch + 8);
            if (pixel != (lit ? Rgb{255, 255, 255} : Rgb{0, 0, 0})) return false;
        }
    return true;
}

class ClipboardTest : public ::testing::Test {
  protected:
    XServer server_;
    // Declared after the server it is built on, so it is also destroyed first. Each test gets a
    // fresh pair and starts with an empty plane.
    DotforgeWindow window_{server_};
};

TEST_F(ClipboardTest, CopyRightAfterStartUpGivesOneLineBreak) {
    window_.click(kCopyX, kStripButtonY);
    EXPECT_EQ(window_.clipboardTextUntil("\n"), "\n");
}

TEST_F(ClipboardTest, ADrawnGlyphReachesTheClipboardAsHex) {
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (kLetter[r][c] == '#')
                window_.click(kEditorX + c * kPitch + 8, kEditorY + r * kPitch + 8);
    window_.click(kGlyphToHexX, kStripButtonY);
    window_.click(kCopyX, kStripButtonY);
    EXPECT_EQ(window_.clipboardTextUntil(kLetterHex), kLetterHex);
}

TEST_F(ClipboardTest, HexFromTheClipboardBecomesTheGlyph) {
    // As another program would put it there: with CR LF line breaks.
    std::string text = kLetterHex;
    // Replaces the comma after 0x3C, so the line break alone has to separate that byte from the
    // next.
    text.replace(text.find(",0x00,0x42"), 1, "\r\n");
    window_.setClipboardText(text);
    window_.click(kPasteX, kStripButtonY);
    window_.click(kHexToGlyphX, kStripButtonY);
    EXPECT_TRUE(ShowsLetter(window_.screenshotUntil(ShowsLetter)));
    EXPECT_EQ(window_.close(), 0) << window_.log();
}

TEST_F(ClipboardTest, APastedPictureConvertsAsTheCommandLineToolDoes) {
    // Black, grey and white stripes with a black square: both sides see the same opaque picture.
    RgbRaster picture(40, 24);
    RgbSurface surface = picture.surface();
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            // Stripes are 5 pixels wide and repeat every 15: x from 0 to 4 is black, 5 to 9 grey,
            // 10 to 14 white. The square covers x from 21 and y from 13 to the far edges.
            const bool black = (x / 5) % 3 == 0 || (x > 20 && y > 12);
            const std::uint8_t v = black ? 0 : (x / 5) % 3 == 1 ? 128 : 255;
            std::uint8_t* p = surface.pixels + y * surface.stride + 3 * x;
            p[0] = p[1] = p[2] = v;
        }
    const Result<std::vector<std::uint8_t>> png = EncodePng(picture);
    const std::string bytes(png->begin(), png->end());
    // The lambda keeps the temporary file alive until the tool has finished with it.
    CommandResult cli = [&] {
        const TemporaryFile file(bytes, ".png");
        return RunCommand({DOTFORGE_CLI, "image2hex", "--size", "16x16", file.path()});
    }();
    // Stands outside the lambda because ASSERT_EQ returns without a value, which a lambda
    // returning a result cannot do. The tool's final line breaks are then dropped, as the window's
    // copied hex ends without one.
    ASSERT_EQ(cli.status, 0);
    while (!cli.out.empty() && cli.out.back() == '\n') cli.out.pop_back();

    window_.setClipboard(bytes, "image/png");
    window_.click(kPasteImageX, kPasteImageY);
    window_.click(kImageToHexX, kStripButtonY);
    window_.click(kCopyX, kStripButtonY);
    EXPECT_EQ(window_.clipboardTextUntil(cli.out), cli.out);
}

}  // namespace
}  // namespace dotforge::e2e
