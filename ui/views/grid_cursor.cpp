/*
 * Keeps the current cell, the far corner and the first visible cell consistent with the grid's
 * size and the view's. Each move clamps its target into the grid, sets one or both ends of the
 * range, and then scrolls through show. Both counts come from the owner, which has to call
 * setDimensions and setView when they change.
 */
#include "ui/views/grid_cursor.h"

#include <algorithm>

namespace dotforge::ui {
namespace {

// The first visible index that shows index whole, moving the view as little as possible.
int Shown(int first, int index, int whole) {
    if (index < first) return index;
    // With first 0 and 10 whole cells, index 12 gives 12 - 10 + 1 = 3, so 3 to 12 are shown. A
    // view with no whole cell counts as holding one.
    if (index >= first + std::max(whole, 1)) return index - std::max(whole, 1) + 1;
    return first;
}

}  // namespace

void GridCursor::setDimensions(int columns, int rows) {
    // Set before the clamping below, which uses them; at least 1, since std::clamp needs its upper
    // bound, count - 1, not to be below 0.
    columns_ = std::max(columns, 1);
    rows_ = std::max(rows, 1);
    current_ = clamped(current_);
    corner_ = clamped(corner_);
    clampView();
}

void GridCursor::setView(int wholeColumns, int wholeRows) {
    wholeColumns_ = std::max(wholeColumns, 0);
    wholeRows_ = std::max(wholeRows, 0);
    clampView();
}

QRect GridCursor::selection() const {
    // The current cell may lie on any side of the corner, so the ends are sorted for each axis.
    return QRect(QPoint(std::min(current_.x(), corner_.x()), std::min(current_.y(), corner_.y())),
                 QPoint(std::max(current_.x(), corner_.x()), std::max(current_.y(), corner_.y())));
}

void GridCursor::press(std::optional<QPoint> cell, bool shift, bool secondOfDoubleClick) {
    if (secondOfDoubleClick || !cell) return;
    const QPoint target = clamped(*cell);
    if (!shift) current_ = target;
    corner_ = target;
    show(target);
}

void GridCursor::dragTo(QPoint cell) {
    corner_ = clamped(cell);
    show(corner_);
}

void GridCursor::stepCorner(int dx, int dy) {
    // Past the grid's edge dragTo clamps the corner back, so repeated steps there change nothing.
    dragTo(corner_ + QPoint(dx, dy));
}

void GridCursor::moveTo(QPoint cell, bool extend) {
    const QPoint target = clamped(cell);
    if (!extend) current_ = target;
    corner_ = target;
    show(target);
}

void GridCursor::select(QRect cells) {
    current_ = clamped(cells.topLeft());
    corner_ = clamped(cells.bottomRight());
    show(corner_);
    // Shown last, so the current cell is the one in view when the range is larger than the view.
    show(current_);
}

QPoint GridCursor::clamped(QPoint cell) const {
    return {std::clamp(cell.x(), 0, columns_ - 1), std::clamp(cell.y(), 0, rows_ - 1)};
}

void GridCursor::show(QPoint cell) {
    first_ = {Shown(first_.x(), cell.x(), wholeColumns_), Shown(first_.y(), cell.y(), wholeRows_)};
    clampView();
}

void GridCursor::clampView() {
    // Never scrolled further than needed to show the last column and row whole.
    const int lastColumn = std::max(columns_ - std::max(wholeColumns_, 1), 0);
    // With 16 rows and 10 whole ones in view the first row is at most 6, which shows 6 to 15; a
    // grid that fits stays at 0.
    const int lastRow = std::max(rows_ - std::max(wholeRows_, 1), 0);
    first_ = {std::clamp(first_.x(), 0, lastColumn), std::clamp(first_.y(), 0, lastRow)};
}

}  // namespace dotforge::ui
