#pragma once

#include <utility>
#include <vector>

#include "core/glyph/glyph_plane.h"

namespace dotforge {

// Edits of a glyph plane's cells beyond toggling them: moving, flipping, turning and filling the
// cells of an area, lines and rectangles, and copies of an area. Cells that an edit leaves empty
// turn dark, as Clear leaves them.

// A rectangle of cells: column and row of its top-left cell, and its size in cells.
struct CellArea {
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int c, int r) const {
        return c >= column && c < column + width && r >= row && r < row + height;
    }
    friend bool operator==(const CellArea&, const CellArea&) = default;
};

// Every cell of the plane.
CellArea WholePlane(const GlyphPlane& plane);
// The part of the area inside the plane.
CellArea ClippedTo(const CellArea& area, const GlyphPlane& plane);

// Every cell of the area turns dark.
void ClearCells(GlyphPlane& plane, const CellArea& area);
// Every cell of the area is toggled.
void InvertCells(GlyphPlane& plane, const CellArea& area);

// The area's cells move by dx columns and dy rows. Without wrap, cells moved past the area's
// edge are lost and those left behind turn dark; with wrap, they come back in at the other edge.
void ShiftCells(GlyphPlane& plane, const CellArea& area, int dx, int dy, bool wrap);

// The area's cells mirrored left to right (horizontally) or top to bottom.
void FlipCells(GlyphPlane& plane, const CellArea& area, bool horizontally);

// The area's cells turned by a quarter, clockwise or not, about its top-left corner: they cover
// height x width cells from there, as far as the plane goes; cells of the area they no longer
// cover turn dark. Returns the area they cover now (clipped to the plane).
CellArea RotateCells(GlyphPlane& plane, const CellArea& area, bool clockwise);

// The cells that share the state of (column, row) and reach it through neighbours above, below,
// left or right, within the area, take the other state. Returns how many changed.
int FillCells(GlyphPlane& plane, const CellArea& area, int column, int row);

// The cells of a line from one cell to another, both included, each step to a neighbour
// (diagonals too), as Bresenham's algorithm visits them.
std::vector<std::pair<int, int>> LineCells(int fromColumn, int fromRow, int toColumn, int toRow);
// Those cells of the line inside the plane take the state.
void DrawLine(GlyphPlane& plane, int fromColumn, int fromRow, int toColumn, int toRow,
              CellState state);
// The outline of the rectangle with those two cells as opposite corners takes the state.
void DrawRectangle(GlyphPlane& plane, int fromColumn, int fromRow, int toColumn, int toRow,
                   CellState state);

// The area's cells as a plane of their own (dark where the area leaves the plane).
GlyphPlane CopyCells(const GlyphPlane& plane, const CellArea& area);
// The source's cells put with their top-left at (column, row), as far as the plane goes.
// Returns the area they cover.
CellArea PasteCells(GlyphPlane& plane, const GlyphPlane& source, int column, int row);

// Where the picture stays when its plane changes size: at a corner, the middle of an edge, or the
// centre.
enum class Anchor { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// The plane at a new size with its cells kept where the anchor says: cut where it shrinks, dark
// where it grows. Sizes are taken within 1..GlyphPlane::kMaxSide.
GlyphPlane ResizeCanvas(const GlyphPlane& plane, int width, int height, Anchor anchor);

}  // namespace dotforge
