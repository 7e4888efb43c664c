#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

namespace dotforge::ui {

// Where a grid view stands: its current cell (the one a press on the editor toggles), the far
// corner of its selection range, and the cell shown at its top-left corner. The rules for presses,
// drags and keys live here, apart from any widget, so that they can be tested directly.
class GridCursor {
  public:
    // The grid's counts; the cells above are moved inside, to the last column or row.
    void setDimensions(int columns, int rows);
    // How many cells fit whole into the view along each axis.
    void setView(int wholeColumns, int wholeRows);

    QPoint current() const { return current_; }
    QPoint corner() const { return corner_; }
    // The range from the current cell to the far corner.
    QRect selection() const;
    QPoint firstVisible() const { return first_; }

    // A left press on a cell, or on no cell (past the last column or below the last row). Without
    // Shift the cell becomes current and the range shrinks to it; with Shift the far corner moves
    // there; the second press of a double-click, and a press on no cell, move nothing. A cell that
    // was only partly in view is scrolled whole into view.
    void press(std::optional<QPoint> cell, bool shift, bool secondOfDoubleClick);
    // The pointer moved onto a cell with the button held: the far corner follows.
    void dragTo(QPoint cell);
    // The button is held with the pointer beyond the whole cells: the far corner goes one cell
    // further that way, and the view with it.
    void stepCorner(int dx, int dy);
    // A key moved to a cell: the current cell goes there and the range shrinks to it, or, when
    // extending, the far corner goes there. The view follows.
    void moveTo(QPoint cell, bool extend);

    // The range becomes these cells, its top-left the current cell; the view follows.
    void select(QRect cells);

  private:
    QPoint clamped(QPoint cell) const;
    void show(QPoint cell);
    void clampView();

    int columns_ = 1;
    int rows_ = 1;
    int wholeColumns_ = 1;
    int wholeRows_ = 1;
    QPoint current_{0, 0};
    QPoint corner_{0, 0};
    QPoint first_{0, 0};
};

}  // namespace dotforge::ui
