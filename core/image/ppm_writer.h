#pragma once

#include <cstdint>
#include <vector>

#include "core/image/rgb_raster.h"

namespace dotforge {

// The raster as a binary PPM file (P6, maxval 255): the header "P6\n<width> <height>\n255\n",
// then the R, G, B bytes of every pixel, rows from the top.
std::vector<std::uint8_t> EncodePpm(const RgbRaster& raster);

}  // namespace dotforge
