#include "core/draw_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace dotforge {
namespace {

// Source index of the destination pixel at offset (from the rectangle's edge) on an axis where
// `length` destination pixels show `sourceLength` source pixels: floor(offset / (length /
// sourceLength)) with a double ratio, clamped into the source so rounding can never step outside.
int SourceIndex(std::int64_t offset, double ratio, int sourceLength) {
    const double index = std::floor(static_cast<double>(offset) / ratio);
    if (!(index > 0.0)) return 0;
    if (index >= static_cast<double>(sourceLength - 1)) return sourceLength - 1;
    return static_cast<int>(index);
}

double Ratio(std::int64_t length, int sourceLength) {
    return static_cast<double>(length) / static_cast<double>(sourceLength);
}

std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value);
}

// One blend per transparency kind: d is a destination R, G, B triple, s a source R, G, B, opacity
// quadruple.
struct CopyBlend {
    void operator()(std::uint8_t* d, const std::uint8_t* s) const {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    }
};

struct KeyBlend {
    Rgb key;
    void operator()(std::uint8_t* d, const std::uint8_t* s) const {
        if (s[0] == key.red && s[1] == key.green && s[2] == key.blue) return;
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    }
};

struct AlphaBlend {
    void operator()(std::uint8_t* d, const std::uint8_t* s) const {
        const int a = s[3];
        for (int i = 0; i < 3; ++i) d[i] = Byte((d[i] * (255 - a) + s[i] * a + 127) / 255);
    }
};

struct PaletteBlend {
    void operator()(std::uint8_t* d, const std::uint8_t* s) const {
        const int a = s[3];
        for (int i = 0; i < 3; ++i) d[i] = Byte((s[i] * a + d[i] * (255 - a) + 255) / 256);
    }
};

// The part of the rectangle that lies on the surface, with the mapping of the whole rectangle.
struct Placement {
    std::int64_t left, top;          // rectangle's top-left corner, in surface pixels
    double columnRatio, rowRatio;    // rectangle pixels per source pixel, per axis
    int firstX, endX, firstY, endY;  // clipped destination span, end exclusive
};

template <class Blend>
void Draw(const RasterImage& image, const RgbSurface& surface, const Placement& at,
          const std::vector<std::size_t>& sourceOffsets, Blend blend) {
    for (int y = at.firstY; y < at.endY; ++y) {
        const std::uint8_t* source =
            image.row(SourceIndex(y - at.top, at.rowRatio, image.height()));
        std::uint8_t* destination = surface.pixels +
                                    static_cast<std::ptrdiff_t>(y) * surface.stride +
                                    static_cast<std::ptrdiff_t>(at.firstX) * 3;
        for (const std::size_t offset : sourceOffsets) {
            blend(destination, source + offset);
            destination += 3;
        }
    }
}

}  // namespace

void DrawImage(const RasterImage& image, RgbSurface surface, DrawRect rect) {
    if (image.empty() || surface.pixels == nullptr || surface.width <= 0 || surface.height <= 0)
        return;
    // 64-bit edges: a rectangle may span the whole int range, whose width does not fit an int.
    const std::int64_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    if (right <= left || bottom <= top) return;

    Placement at{};
    at.left = left;
    at.top = top;
    at.columnRatio = Ratio(right - left, image.width());
    at.rowRatio = Ratio(bottom - top, image.height());
    at.firstX = static_cast<int>(std::max<std::int64_t>(left, 0));
    at.endX = static_cast<int>(std::min<std::int64_t>(right, surface.width));
    at.firstY = static_cast<int>(std::max<std::int64_t>(top, 0));
    at.endY = static_cast<int>(std::min<std::int64_t>(bottom, surface.height));
    if (at.firstX >= at.endX || at.firstY >= at.endY) return;

    // The source column of every visible destination column, as a byte offset into a source row.
    std::vector<std::size_t> sourceOffsets(static_cast<std::size_t>(at.endX - at.firstX));
    for (int x = at.firstX; x < at.endX; ++x)
        sourceOffsets[static_cast<std::size_t>(x - at.firstX)] =
            static_cast<std::size_t>(SourceIndex(x - left, at.columnRatio, image.width())) * 4;

    switch (image.transparency()) {
        case Transparency::Opaque:
            Draw(image, surface, at, sourceOffsets, CopyBlend{});
            break;
        case Transparency::ColourKey:
            Draw(image, surface, at, sourceOffsets, KeyBlend{image.keyColour()});
            break;
        case Transparency::Alpha:
            Draw(image, surface, at, sourceOffsets, AlphaBlend{});
            break;
        case Transparency::PaletteAlpha:
            Draw(image, surface, at, sourceOffsets, PaletteBlend{});
            break;
    }
}

}  // namespace dotforge
