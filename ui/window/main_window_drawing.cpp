// Drawing in the editor grid beyond a toggle per press: strokes painted by dragging, the
// selection's cells cut, copied, pasted and cleared, the glyph shifted, flipped, turned, inverted
// and filled, lines and rectangles, and the canvas resized keeping its picture.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QUndoStack>
#include <memory>
#include <utility>

#include "core/glyph/text_art.h"
#include "ui/document/font_document.h"
#include "ui/document/glyph_commands.h"
#include "ui/document/glyph_document.h"
#include "ui/document/image_conversion.h"
#include "ui/document/one_bit_cache.h"
#include "ui/views/grid_view.h"
#include "ui/views/plane_picture.h"
#include "ui/window/error_boundary.h"
#include "ui/window/main_window.h"
#include "ui/window/window_messages.h"

namespace dotforge::ui {
namespace {

CellArea AreaOf(QRect cells) {
    return {cells.x(), cells.y(), cells.width(), cells.height()};
}

QRect RectOf(const CellArea& area) {
    return {area.column, area.row, area.width, area.height};
}

}  // namespace

void MainWindow::buildDrawing() {
    chooseCanvas_ = [](QWidget* parent, QSize current) {
        return CanvasDialog::ask(parent, current);
    };
    editorMenu_ = new QMenu(this);
    editorMenu_->setObjectName(QStringLiteral("editorMenu"));
    // Every action works by its keys while the editor grid has the focus, and from its menu.
    const auto action = [this](QMenu* menu, const char* name, const char* text,
                               const QKeySequence& keys, const std::function<void()>& handler) {
        auto* added = new QAction(Translated(text), editorGrid_);
        added->setObjectName(QString::fromLatin1(name));
        added->setShortcut(keys);
        added->setShortcutContext(Qt::WidgetShortcut);
        editorGrid_->addAction(added);
        menu->addAction(added);
        connect(added, &QAction::triggered, this, [handler] { ErrorBoundary::run(handler); });
        return added;
    };
    QMenu* menu = editorMenu_;
    action(menu, "cutCellsAction", "Cut", QKeySequence::Cut, [this] { cutCells(); });
    action(menu, "copyCellsAction", "Copy", QKeySequence::Copy, [this] { copyCells(); });
    action(menu, "pasteCellsAction", "Paste", QKeySequence::Paste, [this] { pasteCells(); });
    action(menu, "deleteCellsAction", "Delete", QKeySequence::Delete, [this] { deleteCells(); });
    action(menu, "selectAllCellsAction", "Select all", QKeySequence::SelectAll,
           [this] { editorGrid_->setSelection(document_->bounds()); });
    action(menu, "dropSelectionAction", "Drop the selection", QKeySequence(Qt::Key_Escape),
           [this] { editorGrid_->dropSelection(); });
    menu->addSeparator();

    QMenu* shift = menu->addMenu(Translated("Shift"));
    shift->setObjectName(QStringLiteral("shiftMenu"));
    const struct {
        const char* name;
        const char* text;
        Qt::Key key;
        int dx, dy;
    } moves[] = {{"Up", "Up", Qt::Key_Up, 0, -1},
                 {"Down", "Down", Qt::Key_Down, 0, 1},
                 {"Left", "Left", Qt::Key_Left, -1, 0},
                 {"Right", "Right", Qt::Key_Right, 1, 0}};
    for (const bool wrap : {false, true}) {
        if (wrap) shift->addSeparator();
        for (const auto& move : moves) {
            const QString name =
                QStringLiteral("shift%1%2Action")
                    .arg(QLatin1String(move.name), wrap ? QStringLiteral("Around") : QString());
            const std::string text =
                std::string(move.text) + (wrap ? ", around the edge" : "");
            QAction* added = action(
                shift, "", text.c_str(),
                wrap ? QKeySequence(Qt::CTRL | Qt::SHIFT | move.key) : QKeySequence(Qt::CTRL | move.key),
                [this, move, wrap] {
                    editPlane(QStringLiteral("Shift"), [&](GlyphPlane& plane) {
                        ShiftCells(plane, editArea(), move.dx, move.dy, wrap);
                    });
                });
            added->setObjectName(name);
        }
    }
    action(menu, "flipHorizontallyAction", "Flip horizontally", QKeySequence(Qt::Key_H), [this] {
        editPlane(QStringLiteral("Flip"),
                  [&](GlyphPlane& plane) { FlipCells(plane, editArea(), true); });
    });
    action(menu, "flipVerticallyAction", "Flip vertically", QKeySequence(Qt::Key_V), [this] {
        editPlane(QStringLiteral("Flip"),
                  [&](GlyphPlane& plane) { FlipCells(plane, editArea(), false); });
    });
    action(menu, "rotateClockwiseAction", "Rotate clockwise", QKeySequence(Qt::Key_R),
           [this] { rotateCells(true); });
    action(menu, "rotateCounterClockwiseAction", "Rotate counter-clockwise",
           QKeySequence(Qt::SHIFT | Qt::Key_R), [this] { rotateCells(false); });
    action(menu, "invertAction", "Invert", QKeySequence(Qt::Key_I), [this] {
        editPlane(QStringLiteral("Invert"),
                  [&](GlyphPlane& plane) { InvertCells(plane, editArea()); });
    });
    action(menu, "fillAction", "Fill", QKeySequence(Qt::Key_F), [this] {
        const QPoint at = editorGrid_->currentCell();
        editPlane(QStringLiteral("Fill"),
                  [&](GlyphPlane& plane) { FillCells(plane, editArea(), at.x(), at.y()); });
    });
    action(menu, "lineAction", "Line to here", QKeySequence(Qt::Key_L),
           [this] { drawShape(false, menuCell_ ? menuCell_ : editorGrid_->hoveredCell()); });
    action(menu, "rectangleAction", "Rectangle to here", QKeySequence(Qt::Key_B),
           [this] { drawShape(true, menuCell_ ? menuCell_ : editorGrid_->hoveredCell()); });
    menu->addSeparator();
    action(menu, "canvasSizeAction", "Canvas size…", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C),
           [this] { resizeCanvas(); });
    // The cell of a menu opened by a click counts only while that menu is up.
    connect(editorMenu_, &QMenu::aboutToHide, this, [this] {
        QMetaObject::invokeMethod(this, [this] { menuCell_.reset(); }, Qt::QueuedConnection);
    });

    connect(editorGrid_, &GridView::strokeMoved, this,
            [this](QPoint cell) { ErrorBoundary::run([&] { strokeMoved(cell); }); });
    connect(editorGrid_, &GridView::strokeEnded, this, [this](bool moved, QPoint at) {
        ErrorBoundary::run([&] { strokeEnded(moved, at); });
    });
    connect(editorGrid_, &GridView::menuAsked, this, [this](QPoint at) {
        menuCell_.reset();
        editorMenu_->popup(at);
    });
}

void MainWindow::editorPressed(Qt::MouseButton button, bool onCell,
                               Qt::KeyboardModifiers modifiers, std::optional<QPoint> cell) {
    // Another button pressed during a stroke changes nothing: the stroke goes on.
    if (stroke_ == Stroke::Painting) return;
    const bool control = modifiers & Qt::ControlModifier;
    stroke_ = Stroke::None;
    if (button == Qt::LeftButton) {
        // A left press on a cell toggles the current cell, which the press has just moved (or
        // not, with Shift or as the second of a double-click); a stray press beside or below the
        // cells changes nothing. With Ctrl, the toggle starts a stroke that paints the cell's new
        // state wherever the pointer goes.
        if (!onCell) return;
        if (!control) {
            pushEdit(new ToggleCell(*document_, editorGrid_->currentCell()));
            return;
        }
        strokeCell_ = editorGrid_->currentCell();
        strokeBefore_ = document_->plane();
        strokeState_ = document_->isLit(strokeCell_.x(), strokeCell_.y()) ? CellState::Dark
                                                                          : CellState::Lit;
        stroke_ = Stroke::Painting;
        takingEdit_ = true;
        paintLine(strokeCell_, strokeCell_);
        return;
    }
    if (button != Qt::RightButton) return;
    if (!cell) {
        // Beside or below the cells a right click only opens the menu.
        stroke_ = Stroke::Menu;
        return;
    }
    if (modifiers & Qt::ShiftModifier) {
        // Shift and a right click draw a line from the current cell; with Ctrl, a rectangle.
        stroke_ = Stroke::Shape;
        drawShape(control, cell);
        return;
    }
    // A right press changes nothing until the pointer leaves its cell.
    strokeCell_ = *cell;
    strokeBefore_ = document_->plane();
    stroke_ = Stroke::Waiting;
}

void MainWindow::strokeMoved(QPoint cell) {
    if (stroke_ == Stroke::Waiting) {
        // The first cell takes the opposite of its state, and so does every cell after it.
        strokeState_ = document_->isLit(strokeCell_.x(), strokeCell_.y()) ? CellState::Dark
                                                                          : CellState::Lit;
        stroke_ = Stroke::Painting;
        takingEdit_ = true;
    }
    if (stroke_ != Stroke::Painting) return;
    paintLine(strokeCell_, cell);
    strokeCell_ = cell;
}

void MainWindow::paintLine(QPoint from, QPoint to) {
    const bool lit = strokeState_ == CellState::Lit;
    for (const auto& [column, row] : LineCells(from.x(), from.y(), to.x(), to.y()))
        if (document_->bounds().contains(column, row) && document_->isLit(column, row) != lit)
            document_->toggle(column, row);
}

void MainWindow::strokeEnded(bool moved, QPoint globalPosition) {
    const Stroke stroke = std::exchange(stroke_, Stroke::None);
    if (stroke == Stroke::Painting) {
        takingEdit_ = false;
        const GlyphPlane after = document_->plane();
        // One step for the whole stroke; with a table open it goes into the table's glyph.
        pushEdit(new ChangePlane(*document_, QStringLiteral("Paint"), *strokeBefore_, after));
        strokeBefore_.reset();
        return;
    }
    if (stroke == Stroke::Menu || (stroke == Stroke::Waiting && !moved)) {
        if (stroke == Stroke::Waiting) menuCell_ = strokeCell_;
        editorMenu_->popup(globalPosition);
    }
}

bool MainWindow::hasSelection() const {
    const QRect selection = editorGrid_->selection();
    return selection.width() * selection.height() > 1;
}

CellArea MainWindow::editArea() const {
    return hasSelection() ? AreaOf(editorGrid_->selection()) : WholePlane(document_->plane());
}

void MainWindow::editPlane(const QString& name, const std::function<void(GlyphPlane&)>& edit) {
    GlyphPlane after = document_->plane();
    edit(after);
    changePlane(name, after);
}

void MainWindow::copyCells() {
    const GlyphPlane cells = CopyCells(document_->plane(), editArea());
    auto copied = std::make_unique<QMimeData>();
    copied->setImageData(PictureOfPlane(cells));
    copied->setText(QString::fromStdString(TextArtOf(cells)));
    QGuiApplication::clipboard()->setMimeData(copied.release());
    statusBar()->showMessage(Translated("%1 x %2 cells on the clipboard, as a picture and as text")
                                 .arg(cells.width())
                                 .arg(cells.height()),
                             kStatusMessageMilliseconds);
}

void MainWindow::cutCells() {
    if (!hasSelection()) return;
    copyCells();
    deleteCells();
}

void MainWindow::deleteCells() {
    // A single cell is no selection: a user who only clicks loses nothing to Delete.
    if (!hasSelection()) return;
    editPlane(QStringLiteral("Delete"),
              [&](GlyphPlane& plane) { ClearCells(plane, editArea()); });
}

void MainWindow::pasteCells() {
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    std::optional<GlyphPlane> cells;
    if (clipboard != nullptr && clipboard->hasText()) {
        // Text art as this window copies it, read as such; other text is no picture.
        if (Result<GlyphPlane> art = ParseTextArt(clipboard->text().toStdString()); art.ok())
            cells = std::move(*art);
    }
    const QPoint at = editorGrid_->currentCell();
    if (!cells && clipboard != nullptr && clipboard->hasImage()) {
        // A picture becomes pixels by the image settings, one per cell, as far as the glyph
        // reaches from the current cell.
        QImage image = qvariant_cast<QImage>(clipboard->imageData());
        const int width = std::min<int>(image.width(), document_->columns() - at.x());
        const int height = std::min<int>(image.height(), document_->rows() - at.y());
        if (!image.isNull() && width > 0 && height > 0) {
            const RasterImage picture = OpaqueRasterFrom(image.copy(0, 0, width, height));
            // A cache of its own: the window's keeps the image source's greys.
            OneBitCache oneBits;
            Result<GlyphPlane> pixels =
                oneBits.glyph(picture, width, height, document_->pictureSettings());
            if (!pixels.ok()) throw UserError(WindowMessage(pixels.error()));
            cells = std::move(*pixels);
        }
    }
    if (!cells) {
        statusBar()->showMessage(Translated("Paste: the clipboard holds no picture and no text art"),
                                 kStatusMessageMilliseconds);
        return;
    }
    CellArea covered;
    editPlane(QStringLiteral("Paste"), [&](GlyphPlane& plane) {
        covered = PasteCells(plane, *cells, at.x(), at.y());
    });
    if (!covered.empty()) editorGrid_->setSelection(RectOf(covered));
}

void MainWindow::rotateCells(bool clockwise) {
    const CellArea area = editArea();
    if (!hasSelection() && area.width != area.height) {
        statusBar()->showMessage(
            Translated("Only a square glyph turns whole: select the cells to turn"),
            kStatusMessageMilliseconds);
        return;
    }
    CellArea turned;
    editPlane(QStringLiteral("Rotate"),
              [&](GlyphPlane& plane) { turned = RotateCells(plane, area, clockwise); });
    if (hasSelection()) editorGrid_->setSelection(RectOf(turned));
}

void MainWindow::drawShape(bool rectangle, std::optional<QPoint> to) {
    if (!to) {
        statusBar()->showMessage(Translated("Point at the cell to draw to"),
                                 kStatusMessageMilliseconds);
        return;
    }
    const QPoint from = editorGrid_->currentCell();
    // Drawn in the state the current cell does not have, as a press would toggle it.
    const CellState state =
        document_->isLit(from.x(), from.y()) ? CellState::Dark : CellState::Lit;
    editPlane(rectangle ? QStringLiteral("Rectangle") : QStringLiteral("Line"),
              [&](GlyphPlane& plane) {
                  if (rectangle)
                      DrawRectangle(plane, from.x(), from.y(), to->x(), to->y(), state);
                  else
                      DrawLine(plane, from.x(), from.y(), to->x(), to->y(), state);
              });
}

void MainWindow::resizeCanvas() {
    if (font_->isOpen()) {
        statusBar()->showMessage(
            Translated("A table's glyphs take its cell: change it with the table's Cell size"),
            kStatusMessageMilliseconds);
        return;
    }
    const std::optional<CanvasShape> shape =
        chooseCanvas_(this, QSize(document_->columns(), document_->rows()));
    if (!shape) return;
    const GlyphPlane after = ResizeCanvas(document_->plane(), shape->size.width(),
                                          shape->size.height(), shape->anchor);
    if (after.width() == document_->columns() && after.height() == document_->rows() &&
        shape->anchor == Anchor::TopLeft)
        return;
    const GlyphDocument::SizeTexts texts{QString::number(after.width()),
                                         QString::number(after.height())};
    pushEdit(new ResizeGlyph(*document_, 0, -1, {document_->sizeTexts(), document_->plane()},
                             {texts, after}));
}

}  // namespace dotforge::ui
