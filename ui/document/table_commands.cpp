/*
 * Each command hands stored values to the FontDocument, in redo and in undo, and reads nothing
 * back from it, so the caller must pass the state from before the change. QUndoStack calls redo
 * when a command is pushed, which is what first applies the change. The document is held by
 * reference and must outlive the commands.
 */
#include "ui/document/table_commands.h"

namespace dotforge::ui {

SetTableGlyphs::SetTableGlyphs(FontDocument& font, const QString& text, int at,
                               std::vector<TableGlyph> before, std::vector<TableGlyph> after,
                               int stroke)
    : QUndoCommand(text),
      font_(font),
      at_(at),
      before_(std::move(before)),
      after_(std::move(after)),
      stroke_(stroke) {}

// The undo stack tries a merge only for equal ids other than -1, so steps with stroke 0 stay
// separate. before_ is left alone: A to B followed by B to C becomes A to C, and one undo returns
// to A.
bool SetTableGlyphs::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const SetTableGlyphs*>(other);
    if (next == nullptr || next->stroke_ != stroke_ || next->at_ != at_ ||
        next->after_.size() != after_.size())
        return false;
    after_ = next->after_;
    return true;
}

void SetTableGlyphs::redo() {
    font_.setGlyphs(at_, after_);
}

void SetTableGlyphs::undo() {
    font_.setGlyphs(at_, before_);
}

SpliceTableGlyphs::SpliceTableGlyphs(FontDocument& font, const QString& text, int at,
                                     std::vector<TableGlyph> removed,
                                     std::vector<TableGlyph> inserted)
    : QUndoCommand(text),
      font_(font),
      at_(at),
      removed_(std::move(removed)),
      inserted_(std::move(inserted)) {}

void SpliceTableGlyphs::redo() {
    font_.spliceGlyphs(at_, static_cast<int>(removed_.size()), inserted_);
}

// The counts swap roles: if redo put 3 glyphs in place of 2, undo takes out those 3 and puts the 2
// back.
void SpliceTableGlyphs::undo() {
    font_.spliceGlyphs(at_, static_cast<int>(inserted_.size()), removed_);
}

ReplaceTable::ReplaceTable(FontDocument& font, const QString& text, int shown, GlyphTable before,
                           GlyphTable after)
    : QUndoCommand(text),
      font_(font),
      shown_(shown),
      before_(std::move(before)),
      after_(std::move(after)) {}

void ReplaceTable::redo() {
    font_.setTable(after_, shown_);
}

void ReplaceTable::undo() {
    font_.setTable(before_, shown_);
}

MoveTableBaseline::MoveTableBaseline(FontDocument& font, int shown, int rows)
    : QUndoCommand(QStringLiteral("Baseline")), font_(font), shown_(shown), rows_(rows) {}

void MoveTableBaseline::redo() {
    font_.moveBaseline(rows_, shown_);
}

// No table is kept, so undo relies on a move by -rows_ exactly reversing one by rows_.
void MoveTableBaseline::undo() {
    font_.moveBaseline(-rows_, shown_);
}

}  // namespace dotforge::ui
