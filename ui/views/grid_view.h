#pragma once

#include <QBasicTimer>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <optional>

#include "ui/views/cell_raster.h"
#include "ui/views/grid_cursor.h"

namespace dotforge::ui {

class EditSession;

// A view of the glyph plane as a grid of square cells inside a one-pixel frame: the editor grid
// (cells with grid lines, the fill one pixel in from each cell's left edge, the selection range
// shown in that column) and the thumbnail (touching cells of the zoom size) are both this widget
// with other settings. Cells that do not fit lie out of view at the right and bottom; there are
// no scroll bars, the view follows the current cell. A press takes the focus and moves the
// current cell by GridCursor's rules; what a press does to the plane is up to whoever listens to
// pressed(). Keys move the current cell and never change the plane. A drag with the right button,
// or with the left one pressed with Ctrl, is a stroke: it selects nothing and reports every cell
// it reaches, for whoever paints.
class GridView : public QWidget {
    Q_OBJECT

  public:
    enum class Kind { Editor, Thumbnail };

    // Shows the glyph the session's editor shows.
    GridView(const EditSession& document, Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    int cellSize() const { return cellSize_; }
    void setCellSize(int size);
    // Width of the grid line right of and below every cell: 1 for the editor, 0 for the thumbnail.
    int lineWidth() const { return kind_ == Kind::Editor ? 1 : 0; }
    // Cell size plus grid line: the distance from one cell to the next.
    int pitch() const { return cellSize_ + lineWidth(); }

    const GridCursor& cursor() const { return cursor_; }
    QPoint currentCell() const { return cursor_.current(); }
    QPoint firstVisible() const { return cursor_.firstVisible(); }

    // The pixels of a cell in widget coordinates, its grid lines included.
    QRect cellRect(int column, int row) const;
    QRect cellRect(QPoint cell) const { return cellRect(cell.x(), cell.y()); }
    // The cell under a point, its grid lines included, if the point lies on a cell of the plane.
    std::optional<QPoint> cellAt(QPointF point) const;
    // A cell's place and state in words, as assistive technology reads it: "Column 3, row 5:
    // lit".
    QString cellDescription(QPoint cell) const;

    // The cell under the pointer, if it is over a cell.
    std::optional<QPoint> hoveredCell() const { return hovered_; }

    // The selection range, from the current cell to the far corner.
    QRect selection() const { return cursor_.selection(); }
    void setSelection(QRect cells);
    // The range shrinks to the current cell.
    void dropSelection();

  Q_SIGNALS:
    // Any mouse button went down on the view, after the current cell moved for it; onCell tells
    // whether the press lay on a cell of the plane rather than on the area beside or below them,
    // and cell which one.
    void pressed(Qt::MouseButton button, bool onCell, Qt::KeyboardModifiers modifiers,
                 std::optional<QPoint> cell);
    // A stroke's button is held and the pointer came onto another cell.
    void strokeMoved(QPoint cell);
    // A stroke's button was released (or the view lost the focus during a stroke): moved tells
    // whether the pointer left the cell where it began.
    void strokeEnded(bool moved, QPoint globalPosition);
    // The keyboard asks for the context menu (the menu key, Shift+F10), at the current cell.
    void menuAsked(QPoint globalPosition);
    // The pointer came over another cell of the plane, or left the cells (none).
    void hovered(std::optional<QPoint> cell);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    void press(QMouseEvent* event, bool secondOfDoubleClick);
    void hover(std::optional<QPoint> cell);
    // Runs a change of the cursor and repaints what it moved: the old and new current cell and
    // selection range, or everything when the view scrolled.
    template <class Change>
    void moveCursor(Change change);
    // Marks cells, or all of them, to be drawn again, and asks for a paint.
    void repaintCells(QRect cells);
    void repaintAll();
    // Tells assistive technology where the current cell is and what it holds.
    void announceCurrentCell();
    void refreshCache();
    void updateView();
    CellLook look() const;
    QRect cellArea() const { return rect().adjusted(kFrame, kFrame, -kFrame, -kFrame); }

    static constexpr int kFrame = 1;
    static constexpr int kScrollInterval = 60;  // milliseconds between steps of a held drag
    const EditSession& document_;
    Kind kind_;
    int cellSize_ = 1;
    GridCursor cursor_;
    bool selecting_ = false;
    // The button of a stroke under way, and whether it left its first cell.
    Qt::MouseButton stroking_ = Qt::NoButton;
    std::optional<QPoint> strokeCell_;
    bool strokeLeftCell_ = false;
    std::optional<QPoint> hovered_;  // the cell under the pointer
    QBasicTimer scrollTimer_;
    QPoint scrollDirection_;
    // The cells in view as drawn, so that a paint without changes only copies pixels.
    QImage cache_;
    QPoint cacheFirst_;
    QRegion stale_;  // cells (not pixels) to draw again into the cache
    bool allStale_ = true;
};

}  // namespace dotforge::ui
