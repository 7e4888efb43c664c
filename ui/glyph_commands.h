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

}  // namespace dotforge::ui
