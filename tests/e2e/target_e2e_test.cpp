#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/image/rgb_raster.h"
#include "core/png/png_writer.h"
#include "x_session.h"

namespace dotforge::e2e {
namespace {

// The window made 760 high so that the target below the picture settings shows: the right strip
// starts at 664, the bottom strip at 760 - 99.
constexpr int kHeight = 760;
constexpr int kColumnsX = 33, kRowsX = 96, kFieldY = 33;
constexpr int kOpenImageX = 332 + 25 + 44, kImageButtonY = 1 + 15 + 12;
constexpr int kChoiceX = 664 + 99;
constexpr int kTargetY = 371, kFormatY = 483;
constexpr int kStripButtonY = kHeight - 99 + 5 + 12;
constexpr int kCopyX = 296 + 37;
constexpr int kImageToHexX = 458 + 59;

// A 128 x 64 logo: a black frame and a black bar across the middle, on white.
std::string LogoPng() {
    RgbRaster picture(128, 64);
    RgbSurface surface = picture.surface();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            const bool ink =
                x < 2 || y < 2 || x >= 126 || y >= 62 || (y >= 28 && y < 36 && x > 20 && x < 108);
            std::uint8_t* p = surface.pixels + y * surface.stride + 3 * x;
            p[0] = p[1] = p[2] = ink ? 0 : 255;
        }
    const Result<std::vector<std::uint8_t>> png = EncodePng(picture);
    return {png->begin(), png->end()};
}

TEST(TargetTest, AnSsd1306LogoInTheWindowAlone) {
    // A 128 x 64 picture, the pages preset and a C array, B/W Image -> Hex, Copy: the clipboard
    // holds what the tool writes for the same picture.
    const TemporaryFile picture(LogoPng(), ".png");
    const CommandResult cli = RunCommand({DOTFORGE_CLI, "image2hex", "--size", "128x64", "--layout",
                                          "pages", "--format", "c", picture.path()});
    ASSERT_EQ(cli.status, 0);

    XServer server;
    DotforgeWindow window(server);
    window.xdotool({"windowsize", "--sync", window.id(), "824",
                    std::to_string(kHeight + window.menuBarHeight())});
    window.click(kColumnsX, kFieldY);
    window.key("ctrl+a");
    window.type("128");
    window.click(kRowsX, kFieldY);
    window.key("ctrl+a");
    window.type("64");
    window.chooseFile(kOpenImageX, kImageButtonY, picture.path());
    window.chooseFromList(kChoiceX, kTargetY, "Pag");
    window.chooseFromList(kChoiceX, kFormatY, "C");

    window.click(kImageToHexX, kStripButtonY);
    window.click(kCopyX, kStripButtonY);
    EXPECT_EQ(window.clipboardTextUntil(cli.out), cli.out);
    EXPECT_EQ(window.close(), 0) << window.log();
}

TEST(TargetTest, APastedColumnFontTableIsReadAndEditedInItsLayout) {
    // Ten digits of a 5 x 7 column font from a C file, its size said nowhere: Paste, Hex -> Glyph,
    // the first reading taken from the popup with Enter, a pixel toggled, Glyph -> Hex: the first
    // digit's bytes with that pixel changed, in the table's layout.
    XServer server;
    DotforgeWindow window(server);
    std::ifstream file(DOTFORGE_TEST_DATA "/window/lcd_digits.c");
    window.setClipboardText({std::istreambuf_iterator<char>(file), {}});
    constexpr int kStripY = 368 + 5 + 12;
    window.click(377 + 37, kStripY);  // Paste
    window.click(191 + 45, kStripY);  // Hex -> Glyph
    window.waitForDialog();
    window.key("Return");
    window.waitUntilAlone();
    // 5 x 8 cells in the editor grid: side min(301 / 5, 300 / 9) = 33, pitch 34, from (12, 52).
    window.click(12 + 2 * 34 + 17, 52 + 17);
    window.click(95 + 45, kStripY);   // Glyph -> Hex
    window.click(296 + 37, kStripY);  // Copy
    const std::string expected = "0x3E,0x51,0x48,0x45,0x3E\n";
    EXPECT_EQ(window.clipboardTextUntil(expected), expected);
    EXPECT_EQ(window.close(), 0) << window.log();
}

}  // namespace
}  // namespace dotforge::e2e
