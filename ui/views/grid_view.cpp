/*
 * Shows a glyph plane as a grid of cells and turns mouse and keyboard input into cursor moves and
 * signals. Input handlers change cursor_ inside moveCursor, which compares the state before and
 * after and marks what must be redrawn. Painting goes through a cached image: paintEvent has
 * refreshCache redraw the stale cells with RenderCells, then copies the exposed pixels to the
 * widget. The plane is only read here; presses and strokes leave as signals.
 */
#include "ui/views/grid_view.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/document/edit_session.h"
#include "ui/text/translated.h"
#include "ui/views/grid_accessible.h"

namespace dotforge::ui {

GridView::GridView(const EditSession& document, Kind kind, QWidget* parent)
    : QWidget(parent), document_(document), kind_(kind) {
    GridAccessible::install();
    // Qt then does not erase the background first, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // The editor says which byte holds the cell under the pointer.
    setMouseTracking(kind == Kind::Editor);
    cursor_.setDimensions(document_.columns(), document_.rows());
    connect(&document_, &EditSession::cellsChanged, this, [this](QRect cells) {
        repaintCells(cells);
        // The current cell's state may have changed without the cursor moving, and its accessible
        // value with it.
        if (cells.contains(cursor_.current())) announceCurrentCell();
    });
    connect(&document_, &EditSession::dimensionsChanged, this, [this] {
        // The cursor is brought inside the new dimensions before anything is painted from it.
        cursor_.setDimensions(document_.columns(), document_.rows());
        repaintAll();
    });
}

void GridView::setCellSize(int size) {
    size = std::max(size, 0);
    if (size == cellSize_) return;
    cellSize_ = size;
    // The number of whole cells depends on the cell size, so the cursor's view is updated before
    // the repaint.
    updateView();
    repaintAll();
}

QRect GridView::cellRect(int column, int row) const {
    const QPoint first = cursor_.firstVisible();
    return {kFrame + (column - first.x()) * pitch(), kFrame + (row - first.y()) * pitch(), pitch(),
            pitch()};
}

std::optional<QPoint> GridView::cellAt(QPointF point) const {
    if (pitch() <= 0) return std::nullopt;
    // Rounded down, so that a point left of or above the first cell is not in it.
    const QPoint first = cursor_.firstVisible();
    // With a pitch of 21 and first column 3, a point 45 pixels right of the frame gives
    // floor(2.14) = 2, hence column 5.
    const int column = first.x() + static_cast<int>(std::floor((point.x() - kFrame) / pitch()));
    const int row = first.y() + static_cast<int>(std::floor((point.y() - kFrame) / pitch()));
    if (column < first.x() || row < first.y() || !document_.bounds().contains(column, row))
        return std::nullopt;
    // A cell cut off at the edge continues past the cell area; a point out there is not on it.
    if (!cellArea().contains(point.toPoint())) return std::nullopt;
    return QPoint(column, row);
}

void GridView::repaintAll() {
    // Makes refreshCache redraw all cells in view, whatever stale_ holds.
    allStale_ = true;
    update();
}

void GridView::repaintCells(QRect cells) {
    if (cells.isEmpty()) return;
    // Both steps are needed: update only asks for a paint, and that paint would copy old pixels
    // from the cache if the cells were not marked stale.
    stale_ += cells;
    const QRect pixels = cellRect(cells.topLeft()).united(cellRect(cells.bottomRight()));
    update(pixels.intersected(cellArea()));
}

void GridView::updateView() {
    // At pitch 0 there is nothing to divide by, and the cursor is told that no cell fits.
    const int whole = pitch() > 0 ? 1 : 0;
    const QRect area = cellArea();
    cursor_.setView(whole ? area.width() / pitch() : 0, whole ? area.height() / pitch() : 0);
}

// Runs change and works out from the cursor before and after what to announce and repaint. A
// scroll moves each cell on screen, so it repaints everything; otherwise the old and the new range
// suffice. A change to the cursor made outside this function has to see to its own repaint.
template <class Change>
void GridView::moveCursor(Change change) {
    const QPoint first = cursor_.firstVisible();
    const QRect selection = cursor_.selection();
    const QPoint current = cursor_.current();
    change();
    if (cursor_.current() != current) announceCurrentCell();
    if (cursor_.firstVisible() != first) {
        repaintAll();
        return;
    }
    if (cursor_.selection() != selection || cursor_.current() != current) {
        repaintCells(selection);
        repaintCells(cursor_.selection());
        // A rectangle with the same point as both corners is one cell.
        repaintCells(QRect(current, current));
        repaintCells(QRect(cursor_.current(), cursor_.current()));
    }
}

void GridView::resizeEvent(QResizeEvent*) {
    // A larger view can pull the first visible cell back, which moveCursor then notices.
    moveCursor([this] { updateView(); });
}

QString GridView::cellDescription(QPoint cell) const {
    return Translated("Column %1, row %2: %3")
        .arg(cell.x())
        .arg(cell.y())
        .arg(document_.isLit(cell.x(), cell.y()) ? Translated("lit") : Translated("dark"));
}

void GridView::announceCurrentCell() {
    // Words only for a screen reader that listens.
    if (!QAccessible::isActive()) return;
    // Takes its words from cellDescription, as GridAccessible::text does, so the event and a later
    // query agree.
    QAccessibleValueChangeEvent event(this, cellDescription(cursor_.current()));
    QAccessible::updateAccessibility(&event);
}

void GridView::setSelection(QRect cells) {
    moveCursor([&] { cursor_.select(cells); });
}

void GridView::dropSelection() {
    // Moving to the current cell without extending shrinks the range to it; this also scrolls that
    // cell into view.
    moveCursor([&] { cursor_.moveTo(cursor_.current(), false); });
}

void GridView::press(QMouseEvent* event, bool secondOfDoubleClick) {
    // Taking the focus comes first: a dimension field that loses it may resize the plane, and
    // the press then lands on the new layout.
    setFocus(Qt::MouseFocusReason);
    // Found after setFocus, since the layout may have changed there.
    const std::optional<QPoint> cell = cellAt(event->position());
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (event->button() == Qt::LeftButton) {
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        moveCursor([&] { cursor_.press(cell, shift, secondOfDoubleClick); });
        // With Control held, a left drag does not extend the range; in the editor it is a stroke
        // instead.
        selecting_ = !secondOfDoubleClick && !control;
    }
    // A second button pressed during a stroke does not take it over.
    if (stroking_ == Qt::NoButton && kind_ == Kind::Editor &&
        (event->button() == Qt::RightButton || (event->button() == Qt::LeftButton && control))) {
        stroking_ = event->button();
        // A left press has already moved the cursor, so the stroke starts at the current cell,
        // which with Shift, or on no cell, is still the old one. A right press leaves the cursor
        // alone and starts at the cell under the pointer, if there is one.
        strokeCell_ = event->button() == Qt::LeftButton ? cursor_.current() : cell;
        strokeLeftCell_ = false;
    }
    // Sent last, so receivers find the cursor and the stroke's state already updated.
    Q_EMIT pressed(event->button(), cell.has_value(), event->modifiers(), cell);
}

void GridView::contextMenuEvent(QContextMenuEvent* event) {
    // A right press starts a stroke; the menu of a right click comes with its release.
    if (event->reason() != QContextMenuEvent::Mouse)
        Q_EMIT menuAsked(mapToGlobal(cellRect(cursor_.current()).center()));
    // Accepted in both cases, so that a mouse request does not travel on to the parent widget.
    event->accept();
}

void GridView::mousePressEvent(QMouseEvent* event) {
    press(event, false);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    press(event, true);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    // Comes first because the stroke below reads hovered_.
    hover(pitch() > 0 ? cellAt(event->position()) : std::nullopt);
    if (stroking_ != Qt::NoButton && (event->buttons() & stroking_)) {
        // One signal for each cell entered, not for each movement within it. It carries the cell
        // under the pointer, not those passed between two events.
        if (hovered_ && hovered_ != strokeCell_) {
            strokeLeftCell_ = true;
            strokeCell_ = hovered_;
            Q_EMIT strokeMoved(*hovered_);
        }
        return;
    }
    if (!selecting_ || !(event->buttons() & Qt::LeftButton) || pitch() <= 0) return;
    // Beyond the last whole cell, or before the first one of a scrolled view, the far corner
    // moves on a timer; over a whole cell it follows the pointer.
    const QRect area = cellArea();
    const QPointF at = event->position();
    // An area 100 wide at pitch 21 holds 4 whole cells, so the limit is 84 pixels from its left;
    // the partial fifth cell already counts as beyond. At least one cell counts as whole, however
    // small the view.
    const int wholeRight = area.left() + std::max(area.width() / pitch(), 1) * pitch();
    const int wholeBottom = area.top() + std::max(area.height() / pitch(), 1) * pitch();
    const int dx = at.x() >= wholeRight ? 1 : at.x() < area.left() ? -1 : 0;
    const int dy = at.y() >= wholeBottom ? 1 : at.y() < area.top() ? -1 : 0;
    // Stored for timerEvent and renewed at each move, so a running scroll changes direction with
    // the pointer.
    scrollDirection_ = {dx, dy};
    if (dx != 0 || dy != 0) {
        // A running timer is left alone; restarting it at each move would put off the next step as
        // long as the pointer keeps moving.
        if (!scrollTimer_.isActive()) scrollTimer_.start(kScrollInterval, this);
        return;
    }
    scrollTimer_.stop();
    if (const std::optional<QPoint> cell = cellAt(at)) moveCursor([&] { cursor_.dragTo(*cell); });
}

void GridView::leaveEvent(QEvent* event) {
    hover(std::nullopt);
    QWidget::leaveEvent(event);
}

void GridView::hover(std::optional<QPoint> cell) {
    // Lets hovered go out only when the cell changes, including a change to or from none.
    if (cell == hovered_) return;
    hovered_ = cell;
    Q_EMIT hovered(cell);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == stroking_) {
        // Cleared before the signal: if a receiver opens a menu or dialog, the loss of focus would
        // otherwise end the same stroke a second time in focusOutEvent.
        stroking_ = Qt::NoButton;
        Q_EMIT strokeEnded(strokeLeftCell_, event->globalPosition().toPoint());
    }
    if (event->button() == Qt::LeftButton) {
        selecting_ = false;
        scrollTimer_.stop();
    }
}

void GridView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != scrollTimer_.timerId()) return QWidget::timerEvent(event);
    // Stops a timer still running after the selection has ended.
    if (!selecting_) return scrollTimer_.stop();
    // One cell for each tick; at the plane's edge the cursor clamps the step, so the range holds
    // there until the button is released.
    moveCursor([this] { cursor_.stepCorner(scrollDirection_.x(), scrollDirection_.y()); });
}

void GridView::keyPressEvent(QKeyEvent* event) {
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    // With Shift the far corner travels and the current cell stays, so steps count from the
    // corner.
    const QPoint from = extend ? cursor_.corner() : cursor_.current();
    // A page is the number of whole rows in view, and at least one so that the key still moves.
    const int page = std::max(pitch() > 0 ? cellArea().height() / pitch() : 1, 1);
    const int lastColumn = document_.columns() - 1;
    const int lastRow = document_.rows() - 1;
    std::optional<QPoint> to;
    switch (event->key()) {
        case Qt::Key_Left:
            // Targets may lie outside the plane, as column -1 does here; moveTo clamps them, so
            // the cursor stops at the edge.
            to = from + QPoint(-1, 0);
            break;
        case Qt::Key_Right:
            to = from + QPoint(1, 0);
            break;
        case Qt::Key_Up:
            to = from + QPoint(0, -1);
            break;
        case Qt::Key_Down:
            to = from + QPoint(0, 1);
            break;
        case Qt::Key_PageUp:
            to = from + QPoint(0, -page);
            break;
        case Qt::Key_PageDown:
            to = from + QPoint(0, page);
            break;
        case Qt::Key_Home:
            to = control ? QPoint(0, 0) : QPoint(0, from.y());
            break;
        case Qt::Key_End:
            to = control ? QPoint(lastColumn, lastRow) : QPoint(lastColumn, from.y());
            break;
        default:
            // Other keys go to QWidget, which ignores them so that the parent can handle them.
            return QWidget::keyPressEvent(event);
    }
    moveCursor([&] { cursor_.moveTo(*to, extend); });
}

void GridView::focusInEvent(QFocusEvent*) {
    // Focus decides whether the current cell is left unmarked and outlined; that cell lies in the
    // range, so repainting the range covers both.
    repaintCells(cursor_.selection());
}

void GridView::changeEvent(QEvent* event) {
    // The palette's colours are already drawn into the cache, so a new palette makes all of it
    // stale.
    if (event->type() == QEvent::PaletteChange) repaintAll();
    QWidget::changeEvent(event);
}

void GridView::focusOutEvent(QFocusEvent*) {
    if (stroking_ != Qt::NoButton) {
        // A stroke ends with the focus (a dialog came up): what it painted stays.
        stroking_ = Qt::NoButton;
        // Reported as having left its cell even if it did not, unlike a release, which passes
        // strokeLeftCell_.
        Q_EMIT strokeEnded(true, QCursor::pos());
    }
    selecting_ = false;
    scrollTimer_.stop();
    repaintCells(cursor_.selection());
}

CellLook GridView::look() const {
    CellLook look;
    look.cellSize = cellSize_;
    look.lineWidth = lineWidth();
    look.insetFill = kind_ == Kind::Editor;
    look.background = palette().color(QPalette::Base).rgb();
    look.line = palette().color(QPalette::Mid).rgb();
    look.selection = palette().color(QPalette::Highlight).rgb();
    look.selected = cursor_.selection();
    // With focus the current cell shows the background in its leftmost column, and paintEvent's
    // outline marks it instead.
    if (hasFocus()) look.unmarked = cursor_.current();
    return look;
}

void GridView::refreshCache() {
    // The cache holds every cell in view, whole ones and cut-off ones, from the first visible
    // cell at its top-left corner; cells marked stale are drawn again before it is used.
    const QRect area = cellArea();
    // Rounded up to take in a partial last column: 100 pixels at pitch 21 give 120 / 21 = 5. The
    // pitch must be above 0, which paintEvent checks before calling.
    const int columns = (std::max(area.width(), 0) + pitch() - 1) / pitch();
    const int rows = (std::max(area.height(), 0) + pitch() - 1) / pitch();
    const QRect visible(cursor_.firstVisible(), QSize(columns, rows));
    const QSize size(columns * pitch(), rows * pitch());
    // A scroll or a new size discards the whole cache. The new image's pixels are uninitialised,
    // so every cell must be drawn before it is shown.
    if (cache_.size() != size || cacheFirst_ != visible.topLeft()) {
        cache_ = QImage(size, QImage::Format_RGB32);
        cacheFirst_ = visible.topLeft();
        allStale_ = true;
    }
    // Replaces the collected cells instead of adding to them, as the visible range covers all that
    // can be drawn.
    if (allStale_) stale_ = visible;
    allStale_ = false;
    const CellLook cellLook = look();
    // Stale cells out of view are dropped without harm: bringing them into view changes the first
    // cell or the size, and that redraws everything.
    for (const QRect& cells : stale_.intersected(visible)) {
        // A view of the cache's pixels where these cells go, drawn into without a copy.
        const QPoint at = (cells.topLeft() - visible.topLeft()) * pitch();
        // The offset is in bytes, four to a pixel. Passing the cache's own bytes per line makes
        // each row of part step over the rest of the cache's row. The view owns no pixels, so it
        // must not outlive cache_.
        QImage part(cache_.bits() + at.y() * cache_.bytesPerLine() + qsizetype{4} * at.x(),
                    cells.width() * pitch(), cells.height() * pitch(), cache_.bytesPerLine(),
                    QImage::Format_RGB32);
        RenderCells(document_.plane(), cells, cellLook, part);
    }
    stale_ = QRegion();
}

void GridView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = cellArea();
    painter.setClipRegion(event->region().intersected(area));
    if (pitch() > 0) {
        refreshCache();
        // The cache's pixel (0, 0) lies at the area's top-left corner, so the source rectangle is
        // the exposed one moved back by that corner.
        for (const QRect& dirty : event->region().intersected(area))
            painter.drawImage(dirty.topLeft(), cache_, dirty.translated(-area.topLeft()));
    } else {
        painter.fillRect(area, palette().color(QPalette::Base));
    }

    if (hasFocus() && cellSize_ > 0) {
        // A dotted outline on the current cell, light over dark so it shows on either colour.
        const QRect cell = cellRect(cursor_.current());
        // Leaves out the grid line to the right and below, which the pitch includes. The outline
        // goes onto the widget and not into the cache, so it leaves no trace there when the cursor
        // moves on.
        const QRect outline(cell.topLeft(), QSize(cellSize_, cellSize_));
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        painter.drawRect(outline.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(outline.adjusted(0, 0, -1, -1));
    }
    // The frame lies outside the cell area, where the clip would have cut it off.
    painter.setClipping(false);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace dotforge::ui
