#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>

#include "core/error/error.h"
#include "core/image/draw_image.h"
#include "core/image/rgb_raster.h"

namespace dotforge {

// Draws the picture of a PNG file over an all-white width x height raster: the same pixels as
// DrawImage of ReadPng's image over the whole raster, and the same errors as ReadPng. Sizes are
// taken into 1..GlyphPlane::kMaxSide. A file that is not interlaced is read row by row, and only
// the rows that the nearest-pixel mapping samples are converted, at the sampled columns only, so
// memory stays at a few rows however large the picture; an interlaced file is read whole first.
Result<RgbRaster> RenderPng(std::span<const std::uint8_t> bytes, int width, int height);
// The same with a smaller limit on the picture's pixels (width x height) than kPngMaxPixels.
Result<RgbRaster> RenderPng(std::span<const std::uint8_t> bytes, int width, int height,
                            std::uint64_t maxPixels);

// Where a picture of the given size is drawn on the raster; empty means over the whole raster.
using PicturePlacement = std::function<DrawRect(int pictureWidth, int pictureHeight)>;
// The same drawn over the rectangle that place gives once the picture's size is known.
Result<RgbRaster> RenderPng(std::span<const std::uint8_t> bytes, int width, int height,
                            const PicturePlacement& place);
// The same reading an open file from where it stands, standard input say; the file stays open.
Result<RgbRaster> RenderPng(std::FILE* file, int width, int height,
                            const PicturePlacement& place = {});

}  // namespace dotforge
