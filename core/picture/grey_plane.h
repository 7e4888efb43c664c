#pragma once

#include <cstdint>
#include <vector>

#include "core/image/rgb_raster.h"

namespace dotforge {

// A picture of linear-light luminance, 0 black to 1 white, width x height values row by row from
// the top: what the picture looks like at the glyph's size, before it becomes one bit.
struct GreyPlane {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    GreyPlane() = default;
    GreyPlane(int w, int h, float fill = 1.0f)
        : width(w),
          height(h),
          values(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    float at(int x, int y) const { return values[Index(x, y)]; }
    float& at(int x, int y) { return values[Index(x, y)]; }

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

// The sRGB curve undone: an 8-bit sRGB level as linear light, 0 to 1.
float LinearOfSrgb(std::uint8_t level);
// Linear light, 0 to 1 (clamped), as the nearest 8-bit sRGB level.
std::uint8_t SrgbOfLinear(float value);
// Rec. 709 luminance of a pixel in linear light.
float LinearLuminance(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// The plane as grey sRGB pixels, to look at or to write as a picture.
RgbRaster GreyRaster(const GreyPlane& plane);

}  // namespace dotforge
