#include "ui/views/stroke_rules.h"

#include <utility>

namespace dotforge::ui {

using Kind = StrokeRules::Step::Kind;

CellState StrokeRules::Opposite(const GlyphPlane& plane, QPoint cell) {
    return plane.isLit(cell.x(), cell.y()) ? CellState::Dark : CellState::Lit;
}

StrokeRules::Step StrokeRules::press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                     std::optional<QPoint> cell, QPoint current,
                                     const GlyphPlane& plane) {
    // Another button pressed during a stroke changes nothing: the stroke goes on.
    if (state_ == State::Painting) return {};
    const bool control = modifiers & Qt::ControlModifier;
    state_ = State::None;
    if (button == Qt::LeftButton) {
        // A left press on a cell toggles the current cell, which the press has just moved (or
        // not, with Shift or as the second of a double-click); a stray press beside or below the
        // cells changes nothing. With Ctrl, the toggle starts a stroke that paints the cell's new
        // state wherever the pointer goes.
        if (!cell) return {};
        if (!control) return {Kind::Toggle, current, current};
        cell_ = current;
        paint_ = Opposite(plane, current);
        state_ = State::Painting;
        return {Kind::Paint, current, current, paint_};
    }
    if (button != Qt::RightButton) return {};
    if (!cell) {
        // Beside or below the cells a right click only opens the menu.
        state_ = State::Menu;
        return {};
    }
    if (modifiers & Qt::ShiftModifier) {
        // Shift and a right click draw a line from the current cell; with Ctrl, a rectangle.
        state_ = State::Shape;
        Step shape{Kind::Shape, current, *cell};
        shape.rectangle = control;
        return shape;
    }
    // A right press changes nothing until the pointer leaves its cell.
    cell_ = *cell;
    state_ = State::Waiting;
    return {};
}

StrokeRules::Step StrokeRules::move(QPoint cell, const GlyphPlane& plane) {
    if (state_ == State::Waiting) {
        // The first cell takes the opposite of its state, and so does every cell after it.
        paint_ = Opposite(plane, cell_);
        state_ = State::Painting;
    }
    if (state_ != State::Painting) return {};
    const Step paint{Kind::Paint, cell_, cell, paint_};
    cell_ = cell;
    return paint;
}

StrokeRules::Step StrokeRules::release(bool moved) {
    const State state = std::exchange(state_, State::None);
    if (state == State::Menu) {
        Step menu;
        menu.kind = Kind::Menu;
        return menu;
    }
    if (state == State::Waiting && !moved) {
        Step menu{Kind::Menu, cell_, cell_};
        menu.onCell = true;
        return menu;
    }
    return {};
}

}  // namespace dotforge::ui
