#pragma once

#include <QDialog>
#include <QSize>
#include <optional>

#include "core/glyph/plane_edits.h"

class QButtonGroup;
class QSpinBox;

namespace dotforge::ui {

// What "Canvas size" asks for: the glyph's new size, and where its picture stays.
struct CanvasShape {
    QSize size;
    Anchor anchor = Anchor::TopLeft;
};

// The dialog of Canvas size: width and height within the size fields' range, nine buttons in a
// square for the anchor (a corner, the middle of an edge, the centre), OK and Cancel.
class CanvasDialog : public QDialog {
    Q_OBJECT

  public:
    CanvasDialog(QSize current, QWidget* parent = nullptr);

    CanvasShape shape() const;

    // Runs the dialog: the shape taken, or none when cancelled.
    static std::optional<CanvasShape> ask(QWidget* parent, QSize current);

  private:
    QSpinBox* widthField_;
    QSpinBox* heightField_;
    QButtonGroup* anchors_;
};

}  // namespace dotforge::ui
