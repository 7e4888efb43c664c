#pragma once

#include <QSize>

namespace dotforge::ui {

// Sizes that follow from fitting a plane of columns x rows cells into the editor grid.
struct GridMetrics {
    int cellSize = 0;   // side of every editor cell in pixels, grid line not included
    QSize previewSize;  // the preview surface: columns x (cellSize + 1) by rows x (cellSize + 1)
};

// The editor's cells are square and as large as both directions allow, with room left for one
// cell in eight more than there are: side = min(width div (columns div 8 + columns), height div
// (rows div 8 + rows)), from the grid's outer size. Counts below 1 are taken as 1, as the glyph
// plane takes them, so a field that reads 0 or a negative number while it is being typed into
// shows the one-cell plane that the grids then hold, and nothing divides by zero. Counts above
// the plane's largest side are taken as that side, so the preview stays as large as the plane.
GridMetrics FitGrid(int columns, int rows, QSize editorSize);

}  // namespace dotforge::ui
