/*
 * Draws a scaled image onto a surface, one destination row at a time. DrawImage clips the
 * rectangle, builds a NearestAxis per direction from the unclipped edges and works out the source
 * offset of each visible column once. For each visible row it picks a source row and passes it
 * with those shared offsets to BlendRow, which selects the blend for the transparency kind and
 * lets BlendEach apply it. Clipping has to come first, because the row functions do not check
 * their pointers or offsets.
 */
#include "core/image/draw_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace dotforge {
namespace {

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
        // Only an exact match of all three channels is skipped; the opacity byte plays no part.
        if (s[0] == key.red && s[1] == key.green && s[2] == key.blue) return;
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    }
};

struct AlphaBlend {
    void operator()(std::uint8_t* d, const std::uint8_t* s) const {
        const int a = s[3];
        // Adding 127 rounds to nearest: d = 0, s = 255, a = 128 gives 32767 / 255 = 128. The sum
        // is at most 255 * 255 + 127, so the result fits a byte.
        for (int i = 0; i < 3; ++i) d[i] = Byte((d[i] * (255 - a) + s[i] * a + 127) / 255);
    }
};

struct PaletteBlend {
    void operator()(std::uint8_t* d, const std::uint8_t* s) const {
        const int a = s[3];
        // Adding 255 before dividing by 256 keeps the end points exact: s = 100 at a = 255 gives
        // 25755 / 256 = 100, where 25500 / 256 would give 99.
        for (int i = 0; i < 3; ++i) d[i] = Byte((s[i] * a + d[i] * (255 - a) + 255) / 256);
    }
};

template <class Blend>
void BlendEach(const std::uint8_t* source, std::span<const std::size_t> offsets,
               std::uint8_t* destination, Blend blend) {
    for (const std::size_t offset : offsets) {
        blend(destination, source + offset);
        destination += 3;
    }
}

}  // namespace

NearestAxis::NearestAxis(std::int64_t length, int sourceLength)
    : ratio_(static_cast<double>(length) / static_cast<double>(sourceLength)),
      sourceLength_(sourceLength) {}

int NearestAxis::operator()(std::int64_t offset) const {
    // With 10 destination pixels over 4 source pixels the ratio is 2.5, so offset 4 takes index 1
    // and offset 9 takes index 3.
    const double index = std::floor(static_cast<double>(offset) / ratio_);
    // Written as a negation so that a NaN also ends at 0; both range tests run on the double,
    // before the cast to int.
    if (!(index > 0.0)) return 0;
    if (index >= static_cast<double>(sourceLength_ - 1)) return sourceLength_ - 1;
    return static_cast<int>(index);
}

void BlendRow(const std::uint8_t* source, std::span<const std::size_t> offsets,
              std::uint8_t* destination, Transparency kind, Rgb key) {
    switch (kind) {
        case Transparency::Opaque:
            BlendEach(source, offsets, destination, CopyBlend{});
            break;
        case Transparency::ColourKey:
            BlendEach(source, offsets, destination, KeyBlend{key});
            break;
        case Transparency::Alpha:
            BlendEach(source, offsets, destination, AlphaBlend{});
            break;
        case Transparency::PaletteAlpha:
            BlendEach(source, offsets, destination, PaletteBlend{});
            break;
    }
}

void DrawImage(const RasterImage& image, RgbSurface surface, DrawRect rect) {
    if (image.empty() || surface.pixels == nullptr || surface.width <= 0 || surface.height <= 0)
        return;
    // 64-bit edges: a rectangle may span the whole int range, whose width does not fit an int.
    const std::int64_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    if (right <= left || bottom <= top) return;

    // The part of the rectangle that lies on the surface, with the mapping of the whole rectangle.
    const int firstX = static_cast<int>(std::max<std::int64_t>(left, 0));
    const int endX = static_cast<int>(std::min<std::int64_t>(right, surface.width));
    const int firstY = static_cast<int>(std::max<std::int64_t>(top, 0));
    const int endY = static_cast<int>(std::min<std::int64_t>(bottom, surface.height));
    if (firstX >= endX || firstY >= endY) return;
    // The lengths are those of the whole rectangle: for left = -10, right = 10 and 5 source
    // columns the ratio is 4, so surface column 0, at offset 10, shows source column 2.
    const NearestAxis across(right - left, image.width());
    const NearestAxis down(bottom - top, image.height());

    // The source column of every visible destination column, as a byte offset into a source row.
    std::vector<std::size_t> sourceOffsets(static_cast<std::size_t>(endX - firstX));
    for (int x = firstX; x < endX; ++x)
        sourceOffsets[static_cast<std::size_t>(x - firstX)] =
            static_cast<std::size_t>(across(x - left)) * 4;

    for (int y = firstY; y < endY; ++y) {
        std::uint8_t* destination = surface.pixels +
                                    static_cast<std::ptrdiff_t>(y) * surface.stride +
                                    static_cast<std::ptrdiff_t>(firstX) * 3;
        BlendRow(image.row(down(y - top)), sourceOffsets, destination, image.transparency(),
                 image.keyColour());
    }
}

}  // namespace dotforge
