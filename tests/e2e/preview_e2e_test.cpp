#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/image/rgb_raster.h"
#include "core/png/png_writer.h"
#include "x_session.h"

namespace dotforge::e2e {
namespace {

// The preview stands at 23, 50 in the right half, which starts at 332, 1 in the window; at the
// design size its 16 x 16 cells are 16 pixels wide with a red line at the left and top of each.
constexpr int kPreviewX = 332 + 23;
constexpr int kPreviewY = 1 + 50;
constexpr int kPitch = 17;
// The image buttons' centres: Open Image at 25, 15 (88 x 25), Paste Image at 119, 15 (87 x 25).
constexpr int kOpenImageX = 332 + 25 + 44;
constexpr int kPasteImageX = 332 + 119 + 43;
constexpr int kButtonY = 1 + 15 + 12;

// A 16 x 16 picture of four coloured quarters, so that each quarter fills 8 x 8 preview cells.
RgbRaster Quarters() {
    RgbRaster raster(16, 16);
    RgbSurface surface = raster.surface();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = surface.pixels + y * surface.stride + 3 * x;
            const Rgb colour = y < 8 ? (x < 8 ? Rgb{0, 0, 255} : Rgb{0, 200, 0})
                                     : (x < 8 ? Rgb{255, 200, 0} : Rgb{0, 0, 0});
            p[0] = colour.red, p[1] = colour.green, p[2] = colour.blue;
        }
    return raster;
}

// The preview cell (column, row) shows the picture's pixel at the same place, inside the grid.
bool ShowsQuarters(const RasterImage& shot) {
    const RgbRaster picture = Quarters();
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column) {
            const int x = kPreviewX + column * kPitch + 8;
            const int y = kPreviewY + row * kPitch + 8;
            if (!(shot.pixel(x, y) == picture.pixel(column, row))) return false;
        }
    return shot.pixel(kPreviewX + kPitch, kPreviewY + 8) == Rgb{255, 0, 0};
}

std::string PngBytes() {
    const Result<std::vector<std::uint8_t>> png = EncodePng(Quarters());
    return {png->begin(), png->end()};
}

TEST(PreviewTest, PastedPictureShowsUnderTheGrid) {
    XServer server;
    DotforgeWindow window(server);
    window.setClipboard(PngBytes(), "image/png");
    window.click(kPasteImageX, kButtonY);
    EXPECT_TRUE(ShowsQuarters(window.screenshotUntil(ShowsQuarters)));
    EXPECT_EQ(window.close(), 0) << window.log();
}

TEST(PreviewTest, PictureOpenedThroughTheFileDialogShowsUnderTheGrid) {
    const TemporaryFile picture(PngBytes(), ".png");

    XServer server;
    DotforgeWindow window(server);
    window.click(kOpenImageX, kButtonY);
    window.waitForDialog();
    // Qt's file dialog starts with the focus on its file name: type the path as a user would.
    window.type(picture.path());
    window.key("Return");
    EXPECT_TRUE(ShowsQuarters(window.screenshotUntil(ShowsQuarters)));
    EXPECT_EQ(window.close(), 0) << window.log();
}

}  // namespace
}  // namespace dotforge::e2e
