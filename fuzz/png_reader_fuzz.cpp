// Feeds arbitrary bytes to the PNG reader: every input must give either a picture or a message,
// never both and never neither. The pixel limit is lowered so that no input can make the reader
// allocate more than a fuzzing run allows (4 Mi pixels, 16 MiB of raster).

#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/png_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const dotforge::PngReadResult result =
        dotforge::ReadPng(std::span<const std::uint8_t>(data, size), std::uint64_t{1} << 22);
    if (result.ok() == result.image.empty()) std::abort();
    if (result.ok()) {
        const dotforge::RasterImage& image = result.image;
        // Touch the first and last pixel: the raster must be as large as it says.
        volatile std::uint8_t sink = image.row(0)[0];
        sink = image.row(image.height() - 1)[4 * image.width() - 1];
        (void)sink;
    }
    return 0;
}
