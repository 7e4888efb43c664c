/*
 * Computes the editor's cell size and the preview's size from the counts and the pixels available.
 */
#include "ui/views/grid_metrics.h"

#include <algorithm>

#include "core/glyph/glyph_plane.h"

namespace dotforge::ui {
namespace {

int PlaneSide(int count) {
    return std::clamp(count, 1, GlyphPlane::kMaxSide);
}

}  // namespace

GridMetrics FitGrid(int columns, int rows, QSize editorSize) {
    columns = PlaneSide(columns);
    rows = PlaneSide(rows);
    // Whole-number division: 16 columns count as 18, so 360 pixels give 20, while fewer than 8
    // columns reserve nothing extra.
    const int cellWidth = std::max(editorSize.width(), 0) / (columns / 8 + columns);
    const int cellHeight = std::max(editorSize.height(), 0) / (rows / 8 + rows);
    const int cellSize = std::min(cellWidth, cellHeight);
    return {cellSize, QSize(columns * (cellSize + 1), rows * (cellSize + 1))};
}

}  // namespace dotforge::ui
