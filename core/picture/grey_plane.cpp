/*
 * Converts between 8-bit sRGB levels and linear light, and turns a plane of linear greys back into
 * a viewable picture. Decoding goes through a table of 256 entries built on first use, while
 * encoding computes the curve for each value.
 */
#include "core/picture/grey_plane.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dotforge {
namespace {

const std::array<float, 256>& LinearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> levels{};
        for (int i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            // The straight piece near black serves levels 0 to 10 (10 / 255 is about 0.039); from
            // 11 up the power curve applies.
            levels[static_cast<std::size_t>(i)] =
                static_cast<float>(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return levels;
    }();
    return table;
}

}  // namespace

float LinearOfSrgb(std::uint8_t level) {
    return LinearTable()[level];
}

std::uint8_t SrgbOfLinear(float value) {
    const double v = std::clamp(static_cast<double>(value), 0.0, 1.0);
    // The inverse of the table's curve, so linear 0.5 encodes to level 188, not 128.
    const double encoded = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(encoded * 255));
}

float LinearLuminance(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const std::array<float, 256>& linear = LinearTable();
    return 0.2126f * linear[red] + 0.7152f * linear[green] + 0.0722f * linear[blue];
}

RgbRaster GreyRaster(const GreyPlane& plane) {
    RgbRaster raster(plane.width, plane.height);
    for (int y = 0; y < plane.height; ++y) {
        std::uint8_t* out = raster.row(y);
        for (int x = 0; x < plane.width; ++x, out += 3)
            out[0] = out[1] = out[2] = SrgbOfLinear(plane.at(x, y));
    }
    return raster;
}

}  // namespace dotforge
