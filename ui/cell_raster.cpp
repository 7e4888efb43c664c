/*
 * Paints a glyph as a grid of square cells straight into the pixels of an image. For each row of
 * cells it composes two pixel rows, one through the cells and one along the grid line, and copies
 * them down until the row is full. Pixels beyond the glyph get the background.
 */
#include "ui/cell_raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dotforge::ui {

void RenderCells(const GlyphPlane& plane, QRect cells, const CellLook& look, QImage& image) {
    Q_ASSERT(image.format() == QImage::Format_RGB32 ||
             image.format() == QImage::Format_ARGB32_Premultiplied);
    const int pitch = look.cellSize + look.lineWidth;
    // With a pitch of 0 or less the inner loops would never advance x or y, and the outer ones
    // would not end.
    if (pitch <= 0 || image.isNull()) return;
    const int width = image.width();

    // One pixel row for the inside of a row of cells and one for the grid line below it, each
    // built once per cell row and copied down.
    std::vector<QRgb> inside(static_cast<std::size_t>(width));
    std::vector<QRgb> below(static_cast<std::size_t>(width));
    for (int cellRow = 0, y = 0; y < image.height(); ++cellRow) {
        const int row = cells.top() + cellRow;
        for (int x = 0, cellColumn = 0; x < width; ++cellColumn) {
            const int column = cells.left() + cellColumn;
            // Only the right and bottom edges are tested, so cells must not start at a negative
            // column or row.
            const bool inPlane = column < plane.width() && row < plane.height();
            const QPoint cell(column, row);
            const bool marked = inPlane && look.selected.contains(cell) && look.unmarked != cell;
            const QRgb fill = !inPlane                   ? look.background
                              : plane.isLit(column, row) ? look.lit
                                                         : look.dark;
            // With cells of 8 pixels and a line of 1, i runs from 0 to 8 and pixel 8 is the line.
            // The test of x cuts the last cell at the edge of the image.
            for (int i = 0; i < pitch && x < width; ++i, ++x) {
                QRgb colour = fill;
                if (!inPlane)
                    colour = look.background;
                else if (i >= look.cellSize)
                    colour = look.line;
                else if (i == 0 && look.insetFill)
                    colour = marked ? look.selection : look.background;
                inside[static_cast<std::size_t>(x)] = colour;
                below[static_cast<std::size_t>(x)] = inPlane ? look.line : look.background;
            }
        }
        const std::size_t bytes = static_cast<std::size_t>(width) * sizeof(QRgb);
        for (int i = 0; i < pitch && y < image.height(); ++i, ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            if (row >= plane.height())
                std::fill(line, line + width, look.background);
            else
                std::memcpy(line, (i < look.cellSize ? inside : below).data(), bytes);
        }
    }
}

}  // namespace dotforge::ui
