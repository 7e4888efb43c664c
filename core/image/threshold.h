#pragma once

#include "core/glyph/glyph_plane.h"
#include "core/image/rgb_raster.h"

namespace dotforge {

// The raster thresholded: a cell is lit where red + green + blue < 10, a black or nearly black
// pixel. The raster is at most GlyphPlane::kMaxSide each way and not empty.
GlyphPlane RasterToPlane(const RgbRaster& raster);

}  // namespace dotforge
