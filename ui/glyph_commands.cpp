#include "ui/glyph_commands.h"

#include "ui/glyph_model.h"

namespace dotforge::ui {

ToggleCell::ToggleCell(GlyphModel& model, QPoint cell)
    : QUndoCommand(QStringLiteral("Toggle")), model_(model), cell_(cell) {}

void ToggleCell::redo() {
    model_.toggle(cell_.x(), cell_.y());
}

void ToggleCell::undo() {
    model_.toggle(cell_.x(), cell_.y());
}

ChangePlane::ChangePlane(GlyphModel& model, const QString& text, std::function<void()> change)
    : QUndoCommand(text), model_(model), change_(std::move(change)) {}

void ChangePlane::redo() {
    if (!change_) return model_.restore(after_);
    const GlyphPlane before = model_.plane();
    change_();
    change_ = nullptr;
    const QRect area = model_.bounds().united(QRect(0, 0, before.width(), before.height()));
    before_ = PlaneSnapshot(before, area);
    after_ = PlaneSnapshot(model_.plane(), area);
}

void ChangePlane::undo() {
    model_.restore(before_);
}

}  // namespace dotforge::ui
