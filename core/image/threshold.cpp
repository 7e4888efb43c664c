/*
 * Turns each raster pixel into a lit or dark cell by its channel sum, added as int so it cannot
 * wrap: 3 + 3 + 3 is lit, 4 + 3 + 3 is dark.
 */
#include "core/image/threshold.h"

#include <cstdint>

namespace dotforge {

GlyphPlane RasterToPlane(const RgbRaster& raster) {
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
