/*
 * Draws a rectangle of cells straight into the memory of a 32-bit image. For each row of cells it
 * builds two pixel rows, one through the cells and one along the grid line, and copies them down
 * the image until its height is used up. The number of cell rows therefore follows from the
 * image's height, not from that of the cells argument.
 */
#include "ui/views/cell_raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dotforge::ui {
namespace {

// The colours of one cell's pixels across: its leftmost column, the rest of its area, its line.
struct CellColours {
    QRgb first;
    QRgb fill;
    QRgb line;
};

}  // namespace

void RenderCells(const GlyphPlane& plane, QRect cells, const CellLook& look, QImage& image) {
    // Both formats store a pixel as one 32-bit QRgb, which the writes through a QRgb pointer below
    // rely on.
    Q_ASSERT(image.format() == QImage::Format_RGB32 ||
             image.format() == QImage::Format_ARGB32_Premultiplied);
    const int pitch = look.cellSize + look.lineWidth;
    if (pitch <= 0 || image.isNull()) return;
    const int width = image.width();
    const int height = image.height();
    // Rounded up, so that a cell cut off at the right edge is drawn too: 100 pixels at a pitch of
    // 17 give 116 / 17 = 6 columns, five whole and one partial.
    const int columns = std::min(cells.width(), (width + pitch - 1) / pitch);
    const int selLeft = look.selected.left(), selRight = look.selected.right();
    const int selTop = look.selected.top(), selBottom = look.selected.bottom();
    const bool hasSelection = !look.selected.isEmpty();

    // One pixel row for the inside of a row of cells and one for the grid line below it, each
    // built once per cell row and copied down.
    std::vector<QRgb> inside(static_cast<std::size_t>(columns) * static_cast<std::size_t>(pitch));
    std::vector<QRgb> below(inside.size());
    const std::size_t bytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    for (int cellRow = 0, y = 0; y < height; ++cellRow) {
        const int row = cells.top() + cellRow;
        // Rows outside the plane skip the building step and are filled with background in the copy
        // loop.
        const bool rowInPlane = row >= 0 && row < plane.height();
        if (rowInPlane) {
            QRgb* in = inside.data();
            QRgb* under = below.data();
            for (int i = 0; i < columns; ++i, in += pitch, under += pitch) {
                const int column = cells.left() + i;
                if (column < 0 || column >= plane.width()) {
                    std::fill_n(in, pitch, look.background);
                    std::fill_n(under, pitch, look.background);
                    continue;
                }
                // An empty unmarked compares unequal to any point, so without it each selected
                // cell is marked.
                const bool marked = hasSelection && column >= selLeft && column <= selRight &&
                                    row >= selTop && row <= selBottom &&
                                    look.unmarked != QPoint(column, row);
                CellColours colours{plane.isLit(column, row) ? look.lit : look.dark, 0, look.line};
                colours.fill = colours.first;
                // Only the leftmost pixel column shows the selection; with insetFill off, a cell
                // looks the same selected or not.
                if (look.insetFill) colours.first = marked ? look.selection : look.background;
                if (look.cellSize > 0) {
                    in[0] = colours.first;
                    std::fill_n(in + 1, look.cellSize - 1, colours.fill);
                }
                // At cell size 0 this line pixel is all there is of the cell.
                std::fill_n(in + look.cellSize, look.lineWidth, colours.line);
                std::fill_n(under, pitch, look.line);
            }
        }
        // Advances y as well, so the outer loop resumes at the next row of cells; the height test
        // stops within a row that is cut off at the bottom.
        for (int i = 0; i < pitch && y < height; ++i, ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            if (!rowInPlane)
                std::fill_n(line, width, look.background);
            else
                std::memcpy(line, (i < look.cellSize ? inside : below).data(),
                            std::min(bytes, inside.size() * sizeof(QRgb)));
        }
    }
}

}  // namespace dotforge::ui
