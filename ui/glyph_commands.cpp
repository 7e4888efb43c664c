/*
 * Undo steps for the glyph plane, applied through the GlyphModel so that its signals reach the
 * views. A toggle is its own inverse. The other two steps run a callback on the first redo and
 * record the plane on both sides of it; later calls put the recorded states back.
 */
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
    // change_ also marks whether the step has run: once cleared, redo restores the recorded state.
    if (!change_) return model_.restore(after_);
    const GlyphPlane before = model_.plane();
    change_();
    change_ = nullptr;
    // Going from 8 x 8 to 6 x 10 records 8 x 10 cells, so both sizes are covered.
    const QRect area = model_.bounds().united(QRect(0, 0, before.width(), before.height()));
    before_ = PlaneSnapshot(before, area);
    after_ = PlaneSnapshot(model_.plane(), area);
}

void ChangePlane::undo() {
    model_.restore(before_);
}

ResizePlane::ResizePlane(GlyphModel& model, int field, int editSession, Texts before, Texts after,
                         std::function<void()> change, ShowTexts showTexts)
    : QUndoCommand(QStringLiteral("Resize")),
      model_(model),
      field_(field),
      editSession_(editSession),
      before_(std::move(before)),
      after_(std::move(after)),
      change_(std::move(change)),
      showTexts_(std::move(showTexts)) {}

// The stack runs the new step's redo before merging, so its planeAfter_ is already filled. Keeping
// before_ and planeBefore_ makes one undo go back past all merged steps.
bool ResizePlane::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const ResizePlane*>(other);
    if (!next || next->field_ != field_ || next->editSession_ != editSession_) return false;
    after_ = next->after_;
    planeAfter_ = next->planeAfter_;
    return true;
}

void ResizePlane::redo() {
    if (!change_) {
        model_.assign(planeAfter_);
        return showTexts_(after_);
    }
    planeBefore_ = model_.plane();
    change_();
    change_ = nullptr;
    planeAfter_ = model_.plane();
}

void ResizePlane::undo() {
    model_.assign(planeBefore_);
    showTexts_(before_);
}

}  // namespace dotforge::ui
