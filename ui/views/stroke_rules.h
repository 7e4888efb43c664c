#pragma once

#include <QPoint>
#include <optional>

#include "core/glyph/glyph_plane.h"

namespace dotforge::ui {

// What the editor grid's presses and drags do to the glyph, apart from any widget: a left click
// toggles the current cell; Ctrl with the left button, or the right button once the pointer
// leaves its first cell, paints the cells it passes in one state; Shift with a right click draws
// a line (Ctrl too: a rectangle) to the cell clicked; a right click that stays on its cell, or
// lands beside the cells, opens the menu. The caller carries out each step it is given.
class StrokeRules {
  public:
    struct Step {
        enum class Kind {
            Nothing,
            Toggle,  // the cell at `to`
            Paint,   // the cells of the line from `from` to `to`, in `state`; a stroke goes on
            Shape,   // a line (or rectangle) from the current cell to `to`
            Menu,    // the context menu, for `to` when it was opened on a cell
        };
        Kind kind = Kind::Nothing;
        QPoint from;
        QPoint to;
        CellState state = CellState::Lit;
        bool rectangle = false;
        bool onCell = false;  // Menu: opened on the cell `to`
    };

    // A button went down over the grid, after the grid moved its current cell: cell is the cell
    // under the pointer when it is on one, current the grid's current cell; plane the glyph.
    Step press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, std::optional<QPoint> cell,
               QPoint current, const GlyphPlane& plane);
    // The pointer came onto another cell with the stroke's button held.
    Step move(QPoint cell, const GlyphPlane& plane);
    // The stroke's button came up; moved tells whether the pointer left its first cell.
    Step release(bool moved);

    // True while a stroke paints: its steps are one step to undo.
    bool painting() const { return state_ == State::Painting; }

  private:
    // Waiting for a right drag to leave its first cell, painting, a shape drawn by its press
    // (which opens no menu), or a right press beside the cells (which only opens the menu).
    enum class State { None, Waiting, Painting, Shape, Menu };
    static CellState Opposite(const GlyphPlane& plane, QPoint cell);

    State state_ = State::None;
    QPoint cell_;
    CellState paint_ = CellState::Lit;
};

}  // namespace dotforge::ui
