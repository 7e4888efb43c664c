#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "x_session.h"

namespace dotforge::e2e {
namespace {

// Window coordinates of the editor's first cell (inside its frame) and of the thumbnail's first
// pixel: the right strip starts at 664, the thumbnail at 20, 24 in it, inside a one-pixel frame.
constexpr int kEditorX = 12;
constexpr int kEditorY = 52;
constexpr int kPitch = 17;
constexpr int kThumbnailX = 664 + 20 + 1;
constexpr int kThumbnailY = 24 + 1;
// The Reverse button, at 130, 20 on the window, 49 x 25.
constexpr int kReverseX = 130 + 24;
constexpr int kReverseY = 20 + 12;

const std::vector<std::string> kLetter = {
    "........", "..####..", ".#....#.", ".#....#.", ".######.", ".#....#.", ".#....#.", "........",
};

bool Lit(const RasterImage& shot, int x, int y) {
    return shot.pixel(x, y) == Rgb{255, 255, 255};
}
bool Dark(const RasterImage& shot, int x, int y) {
    return shot.pixel(x, y) == Rgb{0, 0, 0};
}

// Both views show the letter in the top-left corner of a dark 16 x 16 plane.
bool ShowsLetter(const RasterImage& shot) {
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            const bool lit = r < 8 && c < 8 && kLetter[r][c] == '#';
            const int ex = kEditorX + c * kPitch + 8;
            const int ey = kEditorY + r * kPitch + 8;
            if (lit ? !Lit(shot, ex, ey) : !Dark(shot, ex, ey)) return false;
            const int tx = kThumbnailX + c;
            const int ty = kThumbnailY + r;
            if (lit ? !Lit(shot, tx, ty) : !Dark(shot, tx, ty)) return false;
        }
    return true;
}

bool ShowsReversedLetter(const RasterImage& shot) {
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            const bool lit = !(r < 8 && c < 8 && kLetter[r][c] == '#');
            if (lit != Lit(shot, kEditorX + c * kPitch + 8, kEditorY + r * kPitch + 8))
                return false;
            if (lit != Lit(shot, kThumbnailX + c, kThumbnailY + r)) return false;
        }
    return true;
}

TEST(GridTest, ClicksDrawALetterInBothViewsAndReverseTwiceGivesItBack) {
    XServer server;
    DotforgeWindow window(server);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (kLetter[r][c] == '#')
                window.click(kEditorX + c * kPitch + 8, kEditorY + r * kPitch + 8);
    EXPECT_TRUE(ShowsLetter(window.screenshotUntil(ShowsLetter)));

    window.click(kReverseX, kReverseY);
    EXPECT_TRUE(ShowsReversedLetter(window.screenshotUntil(ShowsReversedLetter)));
    window.click(kReverseX, kReverseY);
    EXPECT_TRUE(ShowsLetter(window.screenshotUntil(ShowsLetter)));

    // Undo takes back the second Reverse, then the first.
    window.key("ctrl+z");
    EXPECT_TRUE(ShowsReversedLetter(window.screenshotUntil(ShowsReversedLetter)));
    EXPECT_EQ(window.close(), 0) << window.log();
}

TEST(GridTest, ARightDragPaintsARowAndCtrlZTakesItBack) {
    // From the first cell of row 3 to the last in one jump of the pointer: all 16 cells lit, in
    // both views; one Ctrl+Z makes them dark again.
    XServer server;
    DotforgeWindow window(server);
    const int row = 3;
    const auto rowIs = [&](bool lit) {
        return [=](const RasterImage& shot) {
            for (int c = 0; c < 16; ++c) {
                const int ex = kEditorX + c * kPitch + 8;
                const int ey = kEditorY + row * kPitch + 8;
                if (lit ? !Lit(shot, ex, ey) : !Dark(shot, ex, ey)) return false;
                if (lit != Lit(shot, kThumbnailX + c, kThumbnailY + row)) return false;
            }
            // The rows around it stay dark.
            return Dark(shot, kEditorX + 8, kEditorY + (row - 1) * kPitch + 8) &&
                   Dark(shot, kEditorX + 8, kEditorY + (row + 1) * kPitch + 8);
        };
    };
    window.drag(kEditorX + 8, kEditorY + row * kPitch + 8, kEditorX + 15 * kPitch + 8,
                kEditorY + row * kPitch + 8, 3);
    EXPECT_TRUE(rowIs(true)(window.screenshotUntil(rowIs(true)))) << window.log();
    window.key("ctrl+z");
    EXPECT_TRUE(rowIs(false)(window.screenshotUntil(rowIs(false)))) << window.log();
    EXPECT_EQ(window.close(), 0) << window.log();
}

}  // namespace
}  // namespace dotforge::e2e
