#pragma once

// Glyph fixtures drawn as rows of '#' (lit) and '.' (dark), so the picture shows in the test.

#include <string>
#include <vector>

#include "core/glyph/glyph_plane.h"

namespace dotforge::testing {

inline GlyphPlane PlaneFromArt(const std::vector<std::string>& rows) {
    GlyphPlane plane(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
    for (int row = 0; row < plane.height(); ++row)
        for (int column = 0; column < plane.width(); ++column)
            plane.set(column, row, rows[row][column] == '#' ? CellState::Lit : CellState::Dark);
    return plane;
}

inline std::vector<std::string> ArtOf(const GlyphPlane& plane) {
    std::vector<std::string> rows(plane.height(), std::string(plane.width(), '.'));
    plane.forEachCell([&](int column, int row) {
        if (plane.isLit(column, row)) rows[row][column] = '#';
    });
    return rows;
}

}  // namespace dotforge::testing
