#pragma once

#include <QPoint>
#include <QUndoCommand>
#include <functional>

#include "core/glyph_plane.h"
#include "ui/plane_snapshot.h"

namespace dotforge::ui {

class GlyphModel;

// One toggled cell; undone by toggling it again.
class ToggleCell : public QUndoCommand {
  public:
    ToggleCell(GlyphModel& model, QPoint cell);
    void redo() override;
    void undo() override;

  private:
    GlyphModel& model_;
    QPoint cell_;
};

// Any other change of the plane (Clear, Reverse, an import, a new size): the change runs once;
// undo and redo then put back the cells and dimensions from before and after it, over the cells
// of both the old and the new dimensions.
class ChangePlane : public QUndoCommand {
  public:
    ChangePlane(GlyphModel& model, const QString& text, std::function<void()> change);
    void redo() override;
    void undo() override;

  private:
    GlyphModel& model_;
    std::function<void()> change_;
    PlaneSnapshot before_;
    PlaneSnapshot after_;
};

// A change of a dimension field: the fields' texts, the plane's size and its cells go back and
// forth together. Changes of one field while it keeps the focus (typing "300", then leaving it
// at 128) merge into one step, so one undo brings back the glyph from before them.
class ResizePlane : public QUndoCommand {
  public:
    struct Texts {
        QString columns;
        QString rows;
    };
    // Writes the fields' texts, without treating it as an edit, and lays the grids out for them.
    using ShowTexts = std::function<void(const Texts&)>;

    ResizePlane(GlyphModel& model, int field, int editSession, Texts before, Texts after,
                std::function<void()> change, ShowTexts showTexts);
    int id() const override { return kId; }
    bool mergeWith(const QUndoCommand* other) override;
    void redo() override;
    void undo() override;

  private:
    static constexpr int kId = 1;
    GlyphModel& model_;
    int field_;
    int editSession_;
    Texts before_;
    Texts after_;
    std::function<void()> change_;
    ShowTexts showTexts_;
    // Whole planes, stored cells beyond the dimensions included: the fields may pass through
    // sizes (300 columns) whose clearing reaches cells outside both the old and the new size.
    GlyphPlane planeBefore_{1, 1};
    GlyphPlane planeAfter_{1, 1};
};

}  // namespace dotforge::ui
