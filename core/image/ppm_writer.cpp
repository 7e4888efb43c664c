/*
 * Joins the text header and the raster's rows in one buffer reserved at its final size.
 */
#include "core/image/ppm_writer.h"

#include <string>

namespace dotforge {

std::vector<std::uint8_t> EncodePpm(const RgbRaster& raster) {
    const std::string header =
        "P6\n" + std::to_string(raster.width()) + " " + std::to_string(raster.height()) + "\n255\n";
    const std::size_t rowBytes = static_cast<std::size_t>(raster.stride());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(header.size() + rowBytes * static_cast<std::size_t>(raster.height()));
    bytes.insert(bytes.end(), header.begin(), header.end());
    // Rows can be appended whole because the raster's stride is exactly 3 x width, with no padding
    // to strip.
    for (int y = 0; y < raster.height(); ++y)
        bytes.insert(bytes.end(), raster.row(y), raster.row(y) + rowBytes);
    return bytes;
}

}  // namespace dotforge
