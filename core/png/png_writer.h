#pragma once

#include <cstdint>
#include <vector>

#include "core/error/error.h"
#include "core/image/rgb_raster.h"

namespace dotforge {

// Encodes the raster as an 8-bit RGB PNG file in memory, without interlacing; an empty raster
// fails with NothingToEncode.
Result<std::vector<std::uint8_t>> EncodePng(const RgbRaster& raster);

}  // namespace dotforge
