#pragma once

#include <QUndoCommand>
#include <vector>

#include "core/font/glyph_table.h"
#include "ui/document/font_document.h"

namespace dotforge::ui {

// The undo steps of an open table. Each carries the values it puts back and forth, touches only
// the table, and names the glyph that its change concerns, which the window shows when the step
// is undone or redone.
class TableStep : public QUndoCommand {
  public:
    TableStep(FontDocument& font, const QString& text, int glyph);
    int glyph() const { return glyph_; }

  protected:
    FontDocument& font_;

  private:
    int glyph_;
};

// Glyphs from at on change: pixels, code or metrics.
class SetTableGlyphs : public TableStep {
  public:
    SetTableGlyphs(FontDocument& font, const QString& text, int at,
                   std::vector<TableGlyph> before, std::vector<TableGlyph> after);
    void redo() override;
    void undo() override;

  private:
    int at_;
    std::vector<TableGlyph> before_;
    std::vector<TableGlyph> after_;
};

// Glyphs removed at a place, and others put there (added glyphs: none removed).
class SpliceTableGlyphs : public TableStep {
  public:
    SpliceTableGlyphs(FontDocument& font, const QString& text, int at,
                      std::vector<TableGlyph> removed, std::vector<TableGlyph> inserted);
    void redo() override;
    void undo() override;

  private:
    int at_;
    std::vector<TableGlyph> removed_;
    std::vector<TableGlyph> inserted_;
};

// The whole table changes (a fixed table's cell size): both tables are kept.
class ReplaceTable : public TableStep {
  public:
    ReplaceTable(FontDocument& font, const QString& text, int glyph, GlyphTable before,
                 GlyphTable after);
    void redo() override;
    void undo() override;

  private:
    GlyphTable before_;
    GlyphTable after_;
};

// The baseline moves by rows, every glyph staying where it is in the cell.
class MoveBaseline : public TableStep {
  public:
    MoveBaseline(FontDocument& font, int glyph, int rows);
    void redo() override;
    void undo() override;

  private:
    int rows_;
};

}  // namespace dotforge::ui
