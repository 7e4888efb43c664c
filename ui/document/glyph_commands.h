#pragma once

#include <QPoint>
#include <QUndoCommand>

#include "core/glyph/glyph_plane.h"
#include "ui/document/glyph_document.h"
#include "ui/document/plane_snapshot.h"

namespace dotforge::ui {

// The undo steps of the editor's own glyph. Each carries the values it puts back and forth and
// touches only the document.

// One toggled cell; undone by toggling it again.
class ToggleCell : public QUndoCommand {
  public:
    ToggleCell(GlyphDocument& document, QPoint cell);
    void redo() override;
    void undo() override;

  private:
    GlyphDocument& document_;
    QPoint cell_;
};

// Any other change of the plane (Clear, Reverse, an import, a stroke): the cells and dimensions
// before and after it, over the cells of both the old and the new dimensions. Steps of one
// stroke (the same non-zero stroke number) merge into one.
class ChangePlane : public QUndoCommand {
  public:
    ChangePlane(GlyphDocument& document, const QString& text, const GlyphPlane& before,
                const GlyphPlane& after, int stroke = 0);
    int id() const override { return stroke_ != 0 ? kId : -1; }
    bool mergeWith(const QUndoCommand* other) override;
    void redo() override;
    void undo() override;

  private:
    static constexpr int kId = 2;
    GlyphDocument& document_;
    PlaneSnapshot before_;
    PlaneSnapshot after_;
    int stroke_;
};

// A change of a size field: the fields' texts, the plane's size and its cells go back and forth
// together. Changes of one field while it keeps the focus (typing "300", then leaving it at 128)
// merge into one step, so one undo brings back the glyph from before them.
class ResizeGlyph : public QUndoCommand {
  public:
    struct State {
        GlyphDocument::SizeTexts texts;
        // The whole plane, stored cells beyond the dimensions included: the fields may pass
        // through sizes (300 columns) whose clearing reaches cells outside both the old and the
        // new size.
        GlyphPlane plane;
    };

    // field: 0 for columns, 1 for rows; editSession: DimensionField::editSession of the field,
    // or -1 for a size that an import brings, which never merges.
    ResizeGlyph(GlyphDocument& document, int field, int editSession, State before, State after);
    int id() const override { return kId; }
    bool mergeWith(const QUndoCommand* other) override;
    void redo() override;
    void undo() override;

  private:
    static constexpr int kId = 1;
    GlyphDocument& document_;
    int field_;
    int editSession_;
    State before_;
    State after_;
};

}  // namespace dotforge::ui
