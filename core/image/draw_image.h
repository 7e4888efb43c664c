#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/image/raster_image.h"
#include "core/image/rgb_surface.h"

namespace dotforge {

// A rectangle by its edges; right and bottom are exclusive.
struct DrawRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const DrawRect&, const DrawRect&) = default;
};

// The nearest-pixel mapping of one axis, where `length` destination pixels show `sourceLength`
// source pixels (both at least 1): the destination pixel at `offset` from the rectangle's edge
// takes source index floor(offset / (length / sourceLength)), the ratio in double precision,
// clamped into the source so that rounding never steps outside. Never decreases as offset grows.
class NearestAxis {
  public:
    NearestAxis(std::int64_t length, int sourceLength);
    int operator()(std::int64_t offset) const;

  private:
    double ratio_;
    int sourceLength_;
};

// Blends one row: destination pixel i (R, G, B bytes, 3 x offsets.size() of them) takes the
// source pixel (R, G, B, opacity bytes) at byte offset offsets[i] of source, by the blend of
// kind; key is the key colour of the colour-key kind.
void BlendRow(const std::uint8_t* source, std::span<const std::size_t> offsets,
              std::uint8_t* destination, Transparency kind, Rgb key);

// Draws image scaled over rect, each axis by its own factor, nearest-pixel sampling by
// NearestAxis. Each channel d then becomes, from the source channel c and opacity a: c (opaque);
// d for the key colour, else c (colour key); (d * (255 - a) + c * a + 127) / 255 (alpha);
// (c * a + d * (255 - a) + 255) / 256 (palette alpha). Only the part of rect on the surface is
// written, with the mapping of the whole rect; all pixels outside rect are untouched; an empty
// image, rect or surface draws nothing. Allocates one table of source columns per call, nothing
// per pixel.
void DrawImage(const RasterImage& image, RgbSurface surface, DrawRect rect);

}  // namespace dotforge
