/*
 * Builds the four-byte pixel store and reads and writes it through offset(), without checking
 * coordinates, so callers must stay inside the image.
 */
#include "core/image/raster_image.h"

#include <algorithm>

namespace dotforge {

RasterImage::RasterImage(int width, int height, Transparency kind)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), transparency_(kind) {
    // One side of zero or less empties both, so 0 x 5 reports 0 x 0.
    if (empty()) {
        width_ = height_ = 0;
        return;
    }
    // The offset of the row past the last is the total size: 2 x 3 pixels take 24 bytes.
    rgba_.assign(offset(0, height_), 0);
    for (std::size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 255;
}

Rgb RasterImage::pixel(int x, int y) const {
    const std::uint8_t* p = rgba_.data() + offset(x, y);
    return {p[0], p[1], p[2]};
}

std::uint8_t RasterImage::opacity(int x, int y) const {
    return rgba_[offset(x, y) + 3];
}

void RasterImage::setPixel(int x, int y, Rgb colour, std::uint8_t opacity) {
    std::uint8_t* p = rgba_.data() + offset(x, y);
    p[0] = colour.red;
    p[1] = colour.green;
    p[2] = colour.blue;
    p[3] = opacity;
}

}  // namespace dotforge
