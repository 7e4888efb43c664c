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

// The preview's cells at the design size (right half at 332, 1; the preview at 23, 50 in it).
constexpr int kPreviewX = 332 + 23;
constexpr int kPreviewY = 1 + 50;
constexpr int kPitch = 17;
constexpr int kOpenImageX = 332 + 25 + 44;
constexpr int kImageButtonY = 1 + 15 + 12;
constexpr int kStripButtonY = 368 + 5 + 12;
constexpr int kCopyX = 296 + 37;
constexpr int kImageToHexX = 458 + 59;
// The picture settings below the zoom slider (the right strip starts at 664).
constexpr int kMethodX = 664 + 96, kMethodY = 242;
constexpr int kLevelX = 664 + 96, kLevelY = 265;
constexpr int kShowPixelsX = 664 + 13, kShowPixelsY = 306;

// A grey ramp from black at the left to white at the right.
std::string RampPng() {
    RgbRaster picture(64, 16);
    RgbSurface surface = picture.surface();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = surface.pixels + y * surface.stride + 3 * x;
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x * 255 / 63);
        }
    const Result<std::vector<std::uint8_t>> png = EncodePng(picture);
    return {png->begin(), png->end()};
}

// The 16 x 16 glyph's cells from hex text of two bytes a row, leftmost pixel in the high bit.
std::vector<bool> CellsOfHex(const std::string& hex) {
    std::vector<bool> cells;
    for (std::size_t at = 0; at + 4 <= hex.size(); at += 5) {
        const int byte = std::stoi(hex.substr(at + 2, 2), nullptr, 16);
        for (int bit = 7; bit >= 0; --bit) cells.push_back((byte >> bit & 1) != 0);
    }
    return cells;
}

TEST(PictureTest, AThresholdMovedShowsInThePreviewAndConvertsAsTheTool) {
    const TemporaryFile picture(RampPng(), ".png");
    CommandResult cli = RunCommand(
        {DOTFORGE_CLI, "image2hex", "--size", "16x16", "--threshold", "30", picture.path()});
    ASSERT_EQ(cli.status, 0);
    while (!cli.out.empty() && cli.out.back() == '\n') cli.out.pop_back();
    const std::vector<bool> cells = CellsOfHex(cli.out);
    ASSERT_EQ(cells.size(), 256u);

    XServer server;
    DotforgeWindow window(server);
    window.chooseFile(kOpenImageX, kImageButtonY, picture.path());

    // Threshold from the list, the level to 30 % from the keyboard, the pixels in the preview.
    window.chooseFromList(kMethodX, kMethodY, "Th");
    window.click(kLevelX, kLevelY);
    window.key("Home");
    window.xdotool({"key", "--delay", "20", "--repeat", "30", "Right"});
    window.click(kShowPixelsX, kShowPixelsY);

    const auto showsPixels = [&](const RasterImage& shot) {
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 16; ++column) {
                const Rgb seen =
                    shot.pixel(kPreviewX + column * kPitch + 8, kPreviewY + row * kPitch + 8);
                if (seen != (cells[static_cast<std::size_t>(row * 16 + column)]
                                 ? Rgb{0, 0, 0}
                                 : Rgb{255, 255, 255}))
                    return false;
            }
        return true;
    };
    EXPECT_TRUE(showsPixels(window.screenshotUntil(showsPixels)));

    window.click(kImageToHexX, kStripButtonY);
    window.click(kCopyX, kStripButtonY);
    EXPECT_EQ(window.clipboardTextUntil(cli.out), cli.out);
    EXPECT_EQ(window.close(), 0) << window.log();
}

}  // namespace
}  // namespace dotforge::e2e
