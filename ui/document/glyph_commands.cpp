#include "ui/document/glyph_commands.h"

#include <utility>

namespace dotforge::ui {
namespace {

// The cells that a change from before to after may touch: those of both dimensions.
QRect Touched(const GlyphPlane& before, const GlyphPlane& after) {
    return QRect(0, 0, before.width(), before.height())
        .united(QRect(0, 0, after.width(), after.height()));
}

}  // namespace

ToggleCell::ToggleCell(GlyphDocument& document, QPoint cell)
    : QUndoCommand(QStringLiteral("Toggle")), document_(document), cell_(cell) {}

void ToggleCell::redo() {
    document_.toggle(cell_.x(), cell_.y());
}

void ToggleCell::undo() {
    document_.toggle(cell_.x(), cell_.y());
}

ChangePlane::ChangePlane(GlyphDocument& document, const QString& text, const GlyphPlane& before,
                         const GlyphPlane& after, int stroke)
    : QUndoCommand(text),
      document_(document),
      before_(before, Touched(before, after)),
      after_(after, Touched(before, after)),
      stroke_(stroke) {}

bool ChangePlane::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const ChangePlane*>(other);
    // A stroke keeps the plane's size: the next step's cells are within this one's area.
    if (next == nullptr || next->stroke_ != stroke_ || next->after_.area() != after_.area())
        return false;
    after_ = next->after_;
    return true;
}

void ChangePlane::redo() {
    document_.restore(after_);
}

void ChangePlane::undo() {
    document_.restore(before_);
}

ResizeGlyph::ResizeGlyph(GlyphDocument& document, int field, int editSession, State before,
                         State after)
    : QUndoCommand(QStringLiteral("Resize")),
      document_(document),
      field_(field),
      editSession_(editSession),
      before_(std::move(before)),
      after_(std::move(after)) {}

bool ResizeGlyph::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const ResizeGlyph*>(other);
    // A size that came with an import (no edit session) is a step of its own.
    if (!next || editSession_ < 0 || next->field_ != field_ || next->editSession_ != editSession_)
        return false;
    after_ = next->after_;
    return true;
}

void ResizeGlyph::redo() {
    document_.setSize(after_.texts, after_.plane);
}

void ResizeGlyph::undo() {
    document_.setSize(before_.texts, before_.plane);
}

}  // namespace dotforge::ui
