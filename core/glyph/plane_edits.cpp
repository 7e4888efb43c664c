/*
 * Edits areas of a GlyphPlane: clearing, inverting, moving, turning, filling, drawing, copying and
 * resizing. Operations on an area first cut it to the plane with ClippedTo, so they work on cells
 * that exist. Those that move cells within the plane read from a CopyCells snapshot, because
 * writing in place would overwrite cells still to be read. ResizeCanvas builds a new plane and
 * leaves the old one as it was.
 */
#include "core/glyph/plane_edits.h"

#include <algorithm>
#include <cstdlib>

namespace dotforge {
namespace {

CellState Other(CellState state) {
    return state == CellState::Dark ? CellState::Lit : CellState::Dark;
}

// The remainder takes the sign of value in C++, so -3 with size 8 gives -3 and is lifted to 5. The
// size must not be 0.
int Wrapped(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

}  // namespace

CellArea WholePlane(const GlyphPlane& plane) {
    return {0, 0, plane.width(), plane.height()};
}

// On an 8 x 8 plane, an area at (-2, 1) of 5 x 4 becomes one at (0, 1) of 3 x 4. With no overlap
// the size is 0 x 0, never negative, so loops over the result do not run.
CellArea ClippedTo(const CellArea& area, const GlyphPlane& plane) {
    const int left = std::max(area.column, 0);
    const int top = std::max(area.row, 0);
    const int right = std::min(area.column + area.width, plane.width());
    const int bottom = std::min(area.row + area.height, plane.height());
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

void ClearCells(GlyphPlane& plane, const CellArea& area) {
    const CellArea cells = ClippedTo(area, plane);
    for (int r = cells.row; r < cells.row + cells.height; ++r)
        for (int c = cells.column; c < cells.column + cells.width; ++c)
            plane.set(c, r, CellState::Dark);
}

void InvertCells(GlyphPlane& plane, const CellArea& area) {
    const CellArea cells = ClippedTo(area, plane);
    for (int r = cells.row; r < cells.row + cells.height; ++r)
        for (int c = cells.column; c < cells.column + cells.width; ++c) plane.toggle(c, r);
}

void ShiftCells(GlyphPlane& plane, const CellArea& area, int dx, int dy, bool wrap) {
    const CellArea cells = ClippedTo(area, plane);
    if (cells.empty()) return;
    const GlyphPlane before = CopyCells(plane, cells);
    for (int r = 0; r < cells.height; ++r)
        for (int c = 0; c < cells.width; ++c) {
            // Works backwards from each target cell to its source, so every cell of the area is
            // written once. With width 8 and dx 3, column 1 looks at column -2: it takes column 6
            // when wrapping and turns dark otherwise.
            int fromColumn = c - dx;
            int fromRow = r - dy;
            if (wrap) {
                fromColumn = Wrapped(fromColumn, cells.width);
                fromRow = Wrapped(fromRow, cells.height);
            }
            const bool inside = fromColumn >= 0 && fromColumn < cells.width && fromRow >= 0 &&
                                fromRow < cells.height;
            plane.set(cells.column + c, cells.row + r,
                      inside ? before.at(fromColumn, fromRow) : CellState::Dark);
        }
}

// With width 5, column 0 takes column 4 and column 2 keeps its own cells.
void FlipCells(GlyphPlane& plane, const CellArea& area, bool horizontally) {
    const CellArea cells = ClippedTo(area, plane);
    const GlyphPlane before = CopyCells(plane, cells);
    for (int r = 0; r < cells.height; ++r)
        for (int c = 0; c < cells.width; ++c) {
            const int fromColumn = horizontally ? cells.width - 1 - c : c;
            const int fromRow = horizontally ? r : cells.height - 1 - r;
            plane.set(cells.column + c, cells.row + r, before.at(fromColumn, fromRow));
        }
}

// The top-left corner stays in place and the result is the area the turned picture now covers.
// Parts that would pass the plane's edge are cut off and lost, since the original cells are
// cleared.
CellArea RotateCells(GlyphPlane& plane, const CellArea& area, bool clockwise) {
    const CellArea cells = ClippedTo(area, plane);
    if (cells.empty()) return cells;
    const GlyphPlane before = CopyCells(plane, cells);
    // Must follow the copy. The turned area may not cover the old one: 6 x 2 becomes 2 x 6 and
    // would leave four old columns behind.
    ClearCells(plane, cells);
    // The turned picture is height wide and width high.
    const CellArea turned = ClippedTo({cells.column, cells.row, cells.height, cells.width}, plane);
    // For 3 x 2 cells turned clockwise, the new cell (0, 0) comes from column 0, row 1, and the
    // new cell (1, 0) from column 0, row 0.
    for (int r = 0; r < turned.height; ++r)
        for (int c = 0; c < turned.width; ++c) {
            // Clockwise, the new top row is the old left column read from the bottom up.
            const int fromColumn = clockwise ? r : cells.width - 1 - r;
            const int fromRow = clockwise ? cells.height - 1 - c : c;
            plane.set(turned.column + c, turned.row + r, before.at(fromColumn, fromRow));
        }
    return turned;
}

// Flips the connected region of equal cells around the start and returns how many changed, 0 when
// the start is outside the area. A list of pending cells replaces recursion, so large regions do
// not deepen the call stack.
int FillCells(GlyphPlane& plane, const CellArea& area, int column, int row) {
    const CellArea cells = ClippedTo(area, plane);
    if (!cells.contains(column, row)) return 0;
    const CellState from = plane.at(column, row);
    const CellState to = Other(from);
    std::vector<std::pair<int, int>> pending{{column, row}};
    plane.set(column, row, to);
    int changed = 1;
    while (!pending.empty()) {
        const auto [c, r] = pending.back();
        pending.pop_back();
        // Only cells that share a side are joined; diagonal neighbours are not.
        for (const auto& [nc, nr] :
             {std::pair{c - 1, r}, std::pair{c + 1, r}, std::pair{c, r - 1}, std::pair{c, r + 1}}) {
            if (!cells.contains(nc, nr) || plane.at(nc, nr) != from) continue;
            // Changing the cell before it is queued also marks it as visited, so no cell is queued
            // twice and the loop ends.
            plane.set(nc, nr, to);
            ++changed;
            pending.emplace_back(nc, nr);
        }
    }
    return changed;
}

// Bresenham's line with both ends included. From (0, 0) to (3, 1) it gives (0, 0), (1, 0), (2, 1),
// (3, 1); equal ends give a single cell.
std::vector<std::pair<int, int>> LineCells(int fromColumn, int fromRow, int toColumn, int toRow) {
    std::vector<std::pair<int, int>> line;
    const int dx = std::abs(toColumn - fromColumn);
    // Kept negative so that one error term can weigh steps in both directions.
    const int dy = -std::abs(toRow - fromRow);
    const int stepX = fromColumn < toColumn ? 1 : -1;
    const int stepY = fromRow < toRow ? 1 : -1;
    int error = dx + dy;
    int c = fromColumn;
    int r = fromRow;
    line.reserve(static_cast<std::size_t>(std::max(dx, -dy)) + 1);
    for (;;) {
        line.emplace_back(c, r);
        if (c == toColumn && r == toRow) break;
        // Both tests use the error from before either step, so one pass can move in column and row
        // together, a diagonal step.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            c += stepX;
        }
        if (twice <= dx) {
            error += dx;
            r += stepY;
        }
    }
    return line;
}

// The path is worked out from the ends as given and cut cell by cell, so an end outside the plane
// does not change the slope.
void DrawLine(GlyphPlane& plane, int fromColumn, int fromRow, int toColumn, int toRow,
              CellState state) {
    for (const auto& [c, r] : LineCells(fromColumn, fromRow, toColumn, toRow))
        if (c >= 0 && r >= 0 && c < plane.width() && r < plane.height()) plane.set(c, r, state);
}

// Draws the outline only. Corners are written twice, which does no harm because the state is set,
// not toggled.
void DrawRectangle(GlyphPlane& plane, int fromColumn, int fromRow, int toColumn, int toRow,
                   CellState state) {
    DrawLine(plane, fromColumn, fromRow, toColumn, fromRow, state);
    DrawLine(plane, fromColumn, toRow, toColumn, toRow, state);
    DrawLine(plane, fromColumn, fromRow, fromColumn, toRow, state);
    DrawLine(plane, toColumn, fromRow, toColumn, toRow, state);
}

// An area without cells still gives a plane of one dark cell, since a plane has no smaller size.
// Cells outside the source come out dark.
GlyphPlane CopyCells(const GlyphPlane& plane, const CellArea& area) {
    GlyphPlane copy(std::max(area.width, 1), std::max(area.height, 1));
    copy.clear();
    for (int r = 0; r < area.height; ++r)
        for (int c = 0; c < area.width; ++c)
            copy.set(c, r, plane.at(area.column + c, area.row + r));
    return copy;
}

// Dark source cells overwrite too. Pasting at column -2 starts at plane column 0 with source
// column 2.
CellArea PasteCells(GlyphPlane& plane, const GlyphPlane& source, int column, int row) {
    const CellArea covered = ClippedTo({column, row, source.width(), source.height()}, plane);
    for (int r = covered.row; r < covered.row + covered.height; ++r)
        for (int c = covered.column; c < covered.column + covered.width; ++c)
            plane.set(c, r, source.at(c - column, r - row));
    return covered;
}

GlyphPlane ResizeCanvas(const GlyphPlane& plane, int width, int height, Anchor anchor) {
    width = std::clamp(width, 1, GlyphPlane::kMaxSide);
    height = std::clamp(height, 1, GlyphPlane::kMaxSide);
    // Relies on the nine anchors being numbered row by row from the top left, three to a row.
    const int index = static_cast<int>(anchor);
    const int across = index % 3;  // 0 left, 1 middle, 2 right
    const int down = index / 3;    // 0 top, 1 middle, 2 bottom
    // Where the old top-left cell lands in the new plane.
    const int column = across * (width - plane.width()) / 2;
    // Multiplying before halving keeps the far edge exact: 3 extra rows give offset 3 at the
    // bottom and 1 in the middle. When shrinking, the offset is negative and PasteCells cuts off
    // what falls outside.
    const int row = down * (height - plane.height()) / 2;
    GlyphPlane resized(width, height);
    // A new plane reads lit, so it is darkened first to leave the added border dark.
    resized.clear();
    PasteCells(resized, plane, column, row);
    return resized;
}

}  // namespace dotforge
