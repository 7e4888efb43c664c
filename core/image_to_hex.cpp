#include "core/image_to_hex.h"

#include <algorithm>
#include <cstdint>

#include "core/draw_image.h"
#include "core/glyph_plane.h"
#include "core/glyph_to_hex.h"

namespace dotforge {

std::string ImageToHex(const RasterImage& image, int width, int height) {
    width = std::clamp(width, 1, GlyphPlane::kMaxSide);
    height = std::clamp(height, 1, GlyphPlane::kMaxSide);

    // The conversion raster starts white, so transparent pixels count as white.
    RgbRaster raster(width, height);
    DrawImage(image, raster.surface(), DrawRect{0, 0, width, height});
    return RasterToHex(raster);
}

std::string RasterToHex(const RgbRaster& raster) {
    if (raster.empty()) return {};
    return GlyphToHex(RasterToPlane(raster), "0x");
}

GlyphPlane RasterToPlane(const RgbRaster& raster) {
    // Black or nearly black pixels (red + green + blue below 10) become lit cells.
    GlyphPlane plane(raster.width(), raster.height());
    for (int row = 0; row < raster.height(); ++row) {
        const std::uint8_t* p = raster.row(row);
        for (int column = 0; column < raster.width(); ++column, p += 3) {
            const bool black = p[0] + p[1] + p[2] < 10;
            plane.set(column, row, black ? CellState::Lit : CellState::Dark);
        }
    }
    return plane;
}

}  // namespace dotforge
