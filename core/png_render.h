#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "core/png_error.h"
#include "core/rgb_raster.h"

namespace dotforge {

// A PNG picture drawn over a white raster, or why the file could not be read.
struct PngRenderResult {
    RgbRaster raster;  // empty when error is set
    PngError error;    // code None on success
    bool ok() const { return !error; }
};

// Draws the picture of a PNG file over an all-white width x height raster: the same pixels as
// DrawImage of ReadPng's image over the whole raster, and the same errors as ReadPng. Sizes are
// taken into 1..GlyphPlane::kMaxSide. A file that is not interlaced is read row by row, and only
// the rows that the nearest-pixel mapping samples are converted, at the sampled columns only, so
// memory stays at a few rows however large the picture; an interlaced file is read whole first.
PngRenderResult RenderPng(std::span<const std::uint8_t> bytes, int width, int height);
// The same with a smaller limit on the picture's pixels (width x height) than kPngMaxPixels.
PngRenderResult RenderPng(std::span<const std::uint8_t> bytes, int width, int height,
                          std::uint64_t maxPixels);
// The same reading an open file from where it stands, standard input say; the file stays open.
PngRenderResult RenderPng(std::FILE* file, int width, int height);

}  // namespace dotforge
