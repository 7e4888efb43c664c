// Feeds arbitrary bytes to the PNG reader: every input must give either a picture or an error,
// never both and never neither, and RenderPng must draw what DrawImage draws of ReadPng's picture,
// or fail with the same error; a picture that reads, made one bit while it streams, must give the
// cells and greys that the whole picture gives. The pixel limit is lowered so that no input can
// make the reader allocate more than a fuzzing run allows (4 Mi pixels, 16 MiB of raster).

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/image/draw_image.h"
#include "core/picture/picture_to_glyph.h"
#include "core/png/png_reader.h"
#include "core/png/png_render.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 22;
    const std::span<const std::uint8_t> bytes(data, size);
    const dotforge::Result<dotforge::RasterImage> result = dotforge::ReadPng(bytes, kMaxPixels);
    if (result.ok() && result->empty()) std::abort();

    // A raster size that varies with the input: shrinking, enlarging, one pixel.
    const int width = 1 + static_cast<int>(size % 23);
    const int height = 1 + static_cast<int>(size % 17);
    const dotforge::Result<dotforge::RgbRaster> rendered =
        dotforge::RenderPng(bytes, width, height, kMaxPixels);
    if (rendered.ok() != result.ok()) std::abort();
    if (!result.ok()) {
        if (rendered.error().code != result.error().code) std::abort();
        return 0;
    }

    dotforge::RgbRaster expected(width, height);
    dotforge::DrawImage(*result, expected.surface(), {0, 0, width, height});
    for (int y = 0; y < height; ++y)
        if (!std::equal(expected.row(y), expected.row(y) + 3 * width, rendered->row(y)))
            std::abort();

    // A fit and method that vary with the input too.
    dotforge::OneBitSettings settings;
    settings.fit = dotforge::kFits[size % 4];
    settings.method = dotforge::kToneMethods[size % 10];
    if (size % 3 == 0) settings.level = std::nullopt;
    const auto streamed = dotforge::PngToOneBit(bytes, width, height, settings);
    const auto whole = dotforge::PictureToOneBit(*result, width, height, settings);
    if (!streamed.ok() || !whole.ok()) std::abort();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            if (streamed->glyph.isLit(x, y) != whole->glyph.isLit(x, y)) std::abort();
        if (!std::equal(whole->seen.row(y), whole->seen.row(y) + 3 * width, streamed->seen.row(y)))
            std::abort();
    }
    return 0;
}
