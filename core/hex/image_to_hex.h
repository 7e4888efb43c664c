#pragma once

#include <string>

#include "core/image/raster_image.h"

namespace dotforge {

// Draws image over an all-white width x height raster, thresholds it (RasterToPlane) and writes
// it as GlyphToHex writes a plane, with the prefix "0x". Sizes are taken into
// 1..GlyphPlane::kMaxSide, so the raster's memory stays bounded.
std::string ImageToHex(const RasterImage& image, int width, int height);

}  // namespace dotforge
