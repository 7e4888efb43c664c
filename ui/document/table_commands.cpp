#include "ui/document/table_commands.h"

namespace dotforge::ui {

TableStep::TableStep(FontDocument& font, const QString& text, int glyph)
    : font_(font), glyph_(glyph) {
    setText(text);
}

SetTableGlyphs::SetTableGlyphs(FontDocument& font, const QString& text, int at,
                               std::vector<TableGlyph> before, std::vector<TableGlyph> after)
    : TableStep(font, text, at), at_(at), before_(std::move(before)), after_(std::move(after)) {}

void SetTableGlyphs::redo() {
    font_.setGlyphs(at_, after_);
}

void SetTableGlyphs::undo() {
    font_.setGlyphs(at_, before_);
}

SpliceTableGlyphs::SpliceTableGlyphs(FontDocument& font, const QString& text, int at,
                                     std::vector<TableGlyph> removed,
                                     std::vector<TableGlyph> inserted)
    : TableStep(font, text, at),
      at_(at),
      removed_(std::move(removed)),
      inserted_(std::move(inserted)) {}

void SpliceTableGlyphs::redo() {
    font_.spliceGlyphs(at_, static_cast<int>(removed_.size()), inserted_);
}

void SpliceTableGlyphs::undo() {
    font_.spliceGlyphs(at_, static_cast<int>(inserted_.size()), removed_);
}

ReplaceTable::ReplaceTable(FontDocument& font, const QString& text, int glyph, GlyphTable before,
                           GlyphTable after)
    : TableStep(font, text, glyph), before_(std::move(before)), after_(std::move(after)) {}

void ReplaceTable::redo() {
    font_.setTable(after_, glyph());
}

void ReplaceTable::undo() {
    font_.setTable(before_, glyph());
}

MoveBaseline::MoveBaseline(FontDocument& font, int glyph, int rows)
    : TableStep(font, QStringLiteral("Baseline"), glyph), rows_(rows) {}

void MoveBaseline::redo() {
    font_.moveBaseline(rows_, glyph());
}

void MoveBaseline::undo() {
    font_.moveBaseline(-rows_, glyph());
}

}  // namespace dotforge::ui
