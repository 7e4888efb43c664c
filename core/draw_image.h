#pragma once

#include <cstddef>
#include <cstdint>

#include "core/raster_image.h"

namespace dotforge {

// A destination to draw into: 8-bit R, G, B bytes per pixel, rows stride bytes apart (the layout
// of QImage::Format_RGB888), not owned. The stride must be at least 3 x width.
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

// Draws image scaled over rect, each axis by its own factor, nearest-pixel sampling: the pixel
// x, y from rect's top-left corner takes source column floor(x / (w / Ws)) and row
// floor(y / (h / Hs)), ratios in double precision. Each channel d then becomes, from the source
// channel c and opacity a: c (opaque); d for the key colour, else c (colour key);
// (d * (255 - a) + c * a + 127) / 255 (alpha); (c * a + d * (255 - a) + 255) / 256 (palette
// alpha). Only the part of rect on the surface is written, with the mapping of the whole rect;
// all pixels outside rect are untouched; an empty image, rect or surface draws nothing.
// Allocates one table of source columns per call, nothing per pixel.
void DrawImage(const RasterImage& image, RgbSurface surface, DrawRect rect);

}  // namespace dotforge
