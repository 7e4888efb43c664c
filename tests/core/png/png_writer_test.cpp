/*
 * Encodes generated rasters to PNG in memory and has libpng read them back, so a wrong pixel,
 * header field or row order shows as a difference. The pixel test takes several sizes through the
 * pattern, the encoder and the decoder in turn, then compares the result with the raster's rows. A
 * separate case holds the encoder to a readable error when there is nothing to write.
 */
#include "core/png/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "core/error/error_text.h"

namespace dotforge {
namespace {

// A raster whose every pixel differs from its neighbours in all three channels.
RgbRaster Pattern(int width, int height) {
    RgbRaster raster(width, height);
    RgbSurface surface = raster.surface();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = surface.pixels + y * surface.stride;
        for (int x = 0; x < width; ++x, p += 3) {
            // The casts keep the low eight bits, so wide rasters wrap: x = 40, y = 0 gives 280,
            // stored as 24.
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 13 + x * 3);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 29);
        }
    }
    return raster;
}

// Decodes with libpng's own reader, so the encoder is checked against an independent decoder.
std::vector<std::uint8_t> DecodeRgb(const std::vector<std::uint8_t>& file, int& width,
                                    int& height) {
    // The simplified libpng API needs a zeroed structure with its version set before reading
    // begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    // Checked before the next line overwrites it, as libpng would otherwise convert another format
    // to RGB unnoticed.
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows. On failure the sizes stay untouched, so the
    // caller's zeros fail its size checks.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

TEST(EncodePng, DecodesToTheSamePixels) {
    for (const auto& [width, height] :
         {std::pair{1, 1}, {7, 3}, {8, 8}, {9, 17}, {128, 64}, {1024, 1}, {1, 1024}}) {
        const RgbRaster raster = Pattern(width, height);
        const Result<std::vector<std::uint8_t>> png = EncodePng(raster);
        ASSERT_TRUE(png.ok()) << Describe(png.error());

        // 8-bit truecolour without interlacing, stated in the header chunk.
        ASSERT_GT(png.value().size(), 29u);
        // The signature, chunk length and chunk type take 16 bytes, width and height 8 more, which
        // puts the bit depth at 24.
        EXPECT_EQ(png.value()[24], 8);
        EXPECT_EQ(png.value()[25], PNG_COLOR_TYPE_RGB);
        EXPECT_EQ(png.value()[28], PNG_INTERLACE_NONE);

        int decodedWidth = 0, decodedHeight = 0;
        const std::vector<std::uint8_t> pixels =
            DecodeRgb(png.value(), decodedWidth, decodedHeight);
        ASSERT_EQ(decodedWidth, width);
        ASSERT_EQ(decodedHeight, height);
        std::vector<std::uint8_t> expected;
        for (int y = 0; y < height; ++y)
            expected.insert(expected.end(), raster.row(y), raster.row(y) + raster.stride());
        EXPECT_EQ(pixels, expected) << width << "x" << height;
    }
}

TEST(EncodePng, AnEmptyRasterIsAnError) {
    const Result<std::vector<std::uint8_t>> png = EncodePng(RgbRaster(0, 5));
    ASSERT_FALSE(png.ok());
    EXPECT_EQ(Describe(png.error()), "cannot write an image without pixels");
}

}  // namespace
}  // namespace dotforge
