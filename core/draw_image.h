#pragma once

#include <cstddef>
#include <cstdint>

#include "core/raster_image.h"

namespace dotforge {

// A destination to draw into: 8-bit R, G, B bytes per pixel, rows stride bytes apart (the layout
// of QImage::Format_RGB888), not owned.
struct RgbSurface {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// A rectangle by its edges; right and bottom are exclusive.
struct DrawRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Draws image scaled over rect (each axis by its own factor, nearest-pixel sampling), blending
// each pixel by the image's transparency kind. Pixels of rect outside the surface and all pixels
// outside rect are untouched; an empty image or rect draws nothing.
void DrawImage(const RasterImage& image, RgbSurface surface, DrawRect rect);

}  // namespace dotforge
