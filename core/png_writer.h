#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/rgb_raster.h"

namespace dotforge {

// A PNG file in memory, or why it could not be made.
struct PngWriteResult {
    std::vector<std::uint8_t> bytes;  // empty when error is set
    std::string error;                // empty on success
    bool ok() const { return error.empty(); }
};

// Encodes the raster as an 8-bit RGB PNG file without interlacing; an empty raster is an error.
PngWriteResult EncodePng(const RgbRaster& raster);

}  // namespace dotforge
