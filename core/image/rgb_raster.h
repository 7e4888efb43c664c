#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/image/raster_image.h"
#include "core/image/rgb_surface.h"

namespace dotforge {

// An owned 8-bit RGB picture, R, G, B bytes per pixel and rows packed from the top: what
// DrawImage draws into and the image writers encode.
class RgbRaster {
  public:
    RgbRaster() = default;
    // Every pixel set to fill; a width or height below 1 makes an empty raster.
    RgbRaster(int width, int height, Rgb fill = {255, 255, 255});

    bool empty() const { return width_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::ptrdiff_t stride() const { return static_cast<std::ptrdiff_t>(width_) * 3; }

    Rgb pixel(int x, int y) const;
    // The R, G, B bytes of row y, 3 x width of them.
    const std::uint8_t* row(int y) const { return pixels_.data() + y * stride(); }
    std::uint8_t* row(int y) { return pixels_.data() + y * stride(); }
    // The whole raster as a surface to draw into.
    RgbSurface surface() { return {pixels_.data(), width_, height_, stride()}; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace dotforge
