#pragma once

#include <string>

#include "core/glyph_plane.h"
#include "core/raster_image.h"
#include "core/rgb_raster.h"

namespace dotforge {

// Draws image over an all-white width x height raster and writes it as hex text (RasterToHex).
// Sizes are taken into 1..GlyphPlane::kMaxSide, so the raster's memory stays bounded.
std::string ImageToHex(const RasterImage& image, int width, int height);

// The raster thresholded: a cell is lit where red + green + blue < 10. The raster is at most
// GlyphPlane::kMaxSide each way and not empty.
GlyphPlane RasterToPlane(const RgbRaster& raster);

// The raster as hex text: bit 1 where red + green + blue < 10, grouped as GlyphToHex groups a
// plane's cells, prefix always "0x". The raster is at most GlyphPlane::kMaxSide each way, as
// ImageToHex and RenderPng make it; an empty raster gives the empty text.
std::string RasterToHex(const RgbRaster& raster);

}  // namespace dotforge
