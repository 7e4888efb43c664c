#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/error/error.h"
#include "core/image/raster_image.h"

namespace dotforge {

// The largest picture decoded, in pixels: 2^28 (16384 x 16384), 1 GiB as a raster image. A larger
// one is refused before anything is allocated for it.
inline constexpr std::uint64_t kPngMaxPixels = std::uint64_t{1} << 28;

// Reads a PNG file into a raster image, with its transparency kind and gamma correction. A file
// that cannot be opened gives CannotOpen with the file's full path and the system's reason
// (strerror) in the error, so that a caller can word the message in its own language; a file
// that is not a PNG file the reader accepts gives the code of the fault. A palette index without
// a palette entry is drawn opaque black, except in a picture whose palette entries carry
// opacities (palette alpha), whose read then fails with MissingPaletteEntry. When the raster
// cannot be allocated the read fails with OutOfMemory, naming the picture's size.
Result<RasterImage> ReadPngFile(const std::string& path);
// The same for a PNG file already in memory.
Result<RasterImage> ReadPng(std::span<const std::uint8_t> bytes);
// The same with a smaller limit on the picture's pixels (width x height).
Result<RasterImage> ReadPng(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels);

}  // namespace dotforge
