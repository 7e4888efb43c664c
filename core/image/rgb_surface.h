#pragma once

#include <cstddef>
#include <cstdint>

namespace dotforge {

// A destination to draw into: 8-bit R, G, B bytes per pixel, rows stride bytes apart (the layout
// of QImage::Format_RGB888), not owned. The stride must be at least 3 x width.
struct RgbSurface {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

}  // namespace dotforge
