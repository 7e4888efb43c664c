#pragma once

#include <QUndoCommand>
#include <vector>

#include "core/font/glyph_table.h"
#include "ui/document/font_document.h"

namespace dotforge::ui {

// The undo steps of an open table. Each carries the values it puts back and forth and touches
// only the table, which announces the glyphs it changed.

// Glyphs from at on change: pixels, code or metrics. Steps of one stroke (the same non-zero
// stroke number) on one glyph merge into one.
class SetTableGlyphs : public QUndoCommand {
  public:
    SetTableGlyphs(FontDocument& font, const QString& text, int at, std::vector<TableGlyph> before,
                   std::vector<TableGlyph> after, int stroke = 0);
    int id() const override { return stroke_ != 0 ? kId : -1; }
    bool mergeWith(const QUndoCommand* other) override;
    void redo() override;
    void undo() override;

  private:
    static constexpr int kId = 3;
    FontDocument& font_;
    int at_;
    std::vector<TableGlyph> before_;
    std::vector<TableGlyph> after_;
    int stroke_;
};

// Glyphs removed at a place, and others put there (added glyphs: none removed).
class SpliceTableGlyphs : public QUndoCommand {
  public:
    SpliceTableGlyphs(FontDocument& font, const QString& text, int at,
                      std::vector<TableGlyph> removed, std::vector<TableGlyph> inserted);
    void redo() override;
    void undo() override;

  private:
    FontDocument& font_;
    int at_;
    std::vector<TableGlyph> removed_;
    std::vector<TableGlyph> inserted_;
};

// The whole table changes (a fixed table's cell size): both tables are kept; the glyph shown
// stays shown.
class ReplaceTable : public QUndoCommand {
  public:
    ReplaceTable(FontDocument& font, const QString& text, int shown, GlyphTable before,
                 GlyphTable after);
    void redo() override;
    void undo() override;

  private:
    FontDocument& font_;
    int shown_;
    GlyphTable before_;
    GlyphTable after_;
};

// The baseline moves by rows, every glyph staying where it is in the cell.
class MoveTableBaseline : public QUndoCommand {
  public:
    MoveTableBaseline(FontDocument& font, int shown, int rows);
    void redo() override;
    void undo() override;

  private:
    FontDocument& font_;
    int shown_;
    int rows_;
};

}  // namespace dotforge::ui
