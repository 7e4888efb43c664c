/*
 * Works out the rectangle a picture is drawn over for each way of fitting it to a glyph. FitRect
 * derives one scale from the two axis ratios, ScaledSide turns it into whole pixels, and Centred
 * places the result, with negative edges where the picture overhangs.
 */
#include "core/picture/picture_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dotforge {
namespace {

// Keeps scaled sides well inside int, however thin the picture.
constexpr double kLongestSide = 1 << 28;

// At least one pixel remains: a 1000 x 1 picture contained in 10 x 10 has scale 0.01, and its
// height of 0.01 becomes 1.
int ScaledSide(int side, double scale) {
    return static_cast<int>(std::clamp(std::round(side * scale), 1.0, kLongestSide));
}

DrawRect Centred(int drawnWidth, int drawnHeight, int width, int height) {
    // Floor division, so that the odd pixel goes right and down whichever way the sizes differ.
    const auto half = [](std::int64_t spare) {
        // A spare of 3 gives 1, and a spare of -3 gives -2 where plain division would give -1.
        return static_cast<int>(spare >= 0 ? spare / 2 : -((-spare + 1) / 2));
    };
    const int left = half(static_cast<std::int64_t>(width) - drawnWidth);
    const int top = half(static_cast<std::int64_t>(height) - drawnHeight);
    return {left, top, left + drawnWidth, top + drawnHeight};
}

}  // namespace

DrawRect FitRect(Fit fit, int sourceWidth, int sourceHeight, int width, int height) {
    sourceWidth = std::max(sourceWidth, 1);
    sourceHeight = std::max(sourceHeight, 1);
    const double across = static_cast<double>(width) / sourceWidth;
    const double down = static_cast<double>(height) / sourceHeight;
    switch (fit) {
        case Fit::Stretch:
            break;
        case Fit::Contain: {
            // A 4 x 2 picture on a 10 x 10 glyph takes scale 2.5, is drawn 10 x 5 and lands at {0,
            // 2, 10, 7}.
            const double scale = std::min(across, down);
            return Centred(ScaledSide(sourceWidth, scale), ScaledSide(sourceHeight, scale), width,
                           height);
        }
        case Fit::Cover: {
            const double scale = std::max(across, down);
            // Taking the larger side keeps rounding or the length cap from leaving a gap. The same
            // 4 x 2 picture is drawn 20 x 10 at {-5, 0, 15, 10}.
            return Centred(std::max(ScaledSide(sourceWidth, scale), width),
                           std::max(ScaledSide(sourceHeight, scale), height), width, height);
        }
        case Fit::None:
            return Centred(sourceWidth, sourceHeight, width, height);
    }
    return {0, 0, width, height};
}

}  // namespace dotforge
