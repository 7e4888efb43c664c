#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>

#include "core/glyph/glyph_plane.h"
#include "core/glyph/plane_edits.h"
#include "ui/views/stroke_rules.h"

class QAction;
class QMenu;

namespace dotforge::ui {

class EditSession;
class GridView;
class WindowAccess;

// Drawing in the editor grid: a click's toggle, strokes painted by dragging, lines and rectangles,
// the selection's cells cut, copied, pasted and cleared, the glyph shifted, flipped, turned,
// inverted and filled, Clear and Reverse, and the canvas resized keeping its picture. Each is one
// step of the session. Its actions work by their keys while the editor grid has the focus, from
// the grid's context menu and from the window's Edit menu.
class DrawingController : public QObject {
    Q_OBJECT

  public:
    DrawingController(EditSession& session, GridView& editor, WindowAccess& window,
                      QObject* parent);

    // The actions on the glyph in menu order, separators and the Shift submenu included.
    const QList<QAction*>& menuActions() const { return menuActions_; }
    // Clear and Reverse, which the left half's buttons run too.
    QAction* clearAction() const { return clear_; }
    QAction* reverseAction() const { return reverse_; }

  Q_SIGNALS:
    // Which byte of the glyph, in the session's target, holds the cell under the pointer: its
    // index, value and bit; empty when the pointer is off the cells.
    void cellByteChanged(const QString& text);

  private:
    QAction* addAction(QMenu* menu, const char* name, const char* text, const QKeySequence& keys,
                       std::function<void()> handler);
    void buildActions();
    void pressed(Qt::MouseButton button, bool onCell, Qt::KeyboardModifiers modifiers,
                 std::optional<QPoint> cell);
    void moved(QPoint cell);
    void released(bool moved, QPoint globalPosition);
    // Carries out a step of the stroke rules.
    void take(const StrokeRules::Step& step);
    void showCellByte(std::optional<QPoint> cell);

    // The cells an operation acts on: the selection, or the whole glyph when the selection is a
    // single cell.
    CellArea editArea() const;
    // True when more than one cell is selected.
    bool hasSelection() const;
    // Runs an edit on a copy of the plane and makes the result one step.
    void editPlane(const QString& name, const std::function<void(GlyphPlane&)>& edit);
    void copyCells();
    void cutCells();
    void pasteCells();
    void deleteCells();
    void rotateCells(bool clockwise);
    // A line or rectangle from the current cell to the cell under the pointer (or where the
    // context menu was opened).
    void drawShape(bool rectangle, std::optional<QPoint> to);
    void resizeCanvas();

    EditSession& session_;
    GridView& editor_;
    WindowAccess& window_;
    StrokeRules strokes_;
    // The session's number for the steps of the stroke under way.
    int stroke_ = 0;
    // The cell where the editor's context menu was opened.
    std::optional<QPoint> menuCell_;
    QMenu* menu_ = nullptr;
    QList<QAction*> menuActions_;
    QAction* clear_ = nullptr;
    QAction* reverse_ = nullptr;
};

}  // namespace dotforge::ui
