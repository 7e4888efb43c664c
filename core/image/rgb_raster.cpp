/*
 * Allocates and fills a packed RGB raster, and reads single pixels from it without a bounds check.
 */
#include "core/image/rgb_raster.h"

namespace dotforge {

RgbRaster::RgbRaster(int width, int height, Rgb fill) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
    // stride() reads width_, so the size must be stored before this line.
    pixels_.resize(static_cast<std::size_t>(stride()) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < pixels_.size(); i += 3) {
        pixels_[i] = fill.red;
        pixels_[i + 1] = fill.green;
        pixels_[i + 2] = fill.blue;
    }
}

Rgb RgbRaster::pixel(int x, int y) const {
    const std::uint8_t* p = row(y) + static_cast<std::ptrdiff_t>(x) * 3;
    return {p[0], p[1], p[2]};
}

}  // namespace dotforge
