/*
 * Checks the bytes EncodePpm makes from an RgbRaster: exact output for a tiny picture, then total
 * size and header for wide, tall and odd-sized ones.
 */
#include "core/image/ppm_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace dotforge {
namespace {

// Built from the iterator range, so zero bytes, as in black pixels, don't end the text early.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(EncodePpm, HeaderThenRowsFromTheTop) {
    RgbRaster raster(2, 2, {255, 255, 255});
    RgbSurface surface = raster.surface();
    surface.pixels[0] = 1;                      // top-left red
    surface.pixels[5] = 2;                      // top-right blue
    // Row 1 is reached through the stride, since rows in memory may be wider than their pixels.
    surface.pixels[surface.stride + 1] = 0x0A;  // bottom-left green, a line feed byte
    // 11 header bytes plus 2 x 2 x 3 pixel bytes make 23.
    EXPECT_EQ(AsText(EncodePpm(raster)), std::string("P6\n2 2\n255\n"
                                                     "\x01\xFF\xFF"
                                                     "\xFF\xFF\x02"
                                                     "\xFF\x0A\xFF"
                                                     "\xFF\xFF\xFF",
                                                     23));
}

TEST(EncodePpm, SizeOfWideAndTallRasters) {
    for (const auto& [width, height] : {std::pair{1024, 1}, {1, 1024}, {17, 9}}) {
        const std::vector<std::uint8_t> bytes = EncodePpm(RgbRaster(width, height, {0, 0, 0}));
        const std::string header =
            "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
        // At 17 x 9 a row is 51 bytes, so padding to a multiple of four would show here.
        ASSERT_EQ(bytes.size(), header.size() + static_cast<std::size_t>(width * height * 3));
        EXPECT_EQ(AsText(bytes).substr(0, header.size()), header);
    }
}

}  // namespace
}  // namespace dotforge
