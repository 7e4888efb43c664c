#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/raster_image.h"

namespace dotforge {

// An image read from a PNG file, or why it could not be read.
struct PngReadResult {
    RasterImage image;  // empty when error is set
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Reads a PNG file into a raster image, with its transparency kind and gamma correction.
PngReadResult ReadPngFile(const std::string& path);
// The same for a PNG file already in memory.
PngReadResult ReadPng(std::span<const std::uint8_t> bytes);

}  // namespace dotforge
