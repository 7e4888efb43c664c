#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <optional>

#include "core/glyph/glyph_plane.h"

namespace dotforge::ui {

// How the cells of a grid view look.
struct CellLook {
    int cellSize = 1;       // side of a cell's own area in pixels
    int lineWidth = 1;      // grid line right of and below every cell: 1, or 0 for touching cells
    bool insetFill = true;  // the fill leaves the cell's leftmost pixel column to the background
    QRgb dark = qRgb(0, 0, 0);
    QRgb lit = qRgb(255, 255, 255);
    QRgb background = qRgb(255, 255, 255);  // empty area and the leftmost column of a cell
    QRgb line = qRgb(128, 128, 128);
    QRgb selection = qRgb(0, 120, 215);  // leftmost column of a cell in the selection range
    QRect selected;                      // cells of the selection range; may be empty
    std::optional<QPoint> unmarked;      // a selected cell whose column shows the background
};

// Draws cells into image, whose pixel (0, 0) is the top-left corner of cell cells.topLeft():
// each cell and its grid lines take cellSize + lineWidth pixels along each axis. Past the
// plane's last column and row only the background shows. Works a pixel row at a time, so a 128 x
// 128 plane costs little more than a copy of the image.
void RenderCells(const GlyphPlane& plane, QRect cells, const CellLook& look, QImage& image);

}  // namespace dotforge::ui
