/*
 * Turns strokes, keys and menu entries on the editor grid into changes of the session's glyph.
 * Mouse signals go to the stroke rules, which answer with a step that take() carries out. Actions
 * mostly go through editPlane(), which changes a copy of the plane and hands it to the session
 * under a name. The area they work on comes from editArea(): the selection, or the whole glyph if
 * there is none. Lines and rectangles run from the grid's current cell to the cell a menu was
 * opened on, or else to the one under the pointer.
 */
#include "ui/controllers/drawing_controller.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <memory>

#include "core/glyph/byte_layout.h"
#include "core/glyph/text_art.h"
#include "ui/controllers/actions.h"
#include "ui/controllers/error_boundary.h"
#include "ui/controllers/prompts.h"
#include "ui/controllers/window_access.h"
#include "ui/document/edit_session.h"
#include "ui/document/image_conversion.h"
#include "ui/document/one_bit_cache.h"
#include "ui/text/messages.h"
#include "ui/views/grid_view.h"
#include "ui/views/plane_picture.h"

namespace dotforge::ui {
namespace {

CellArea AreaOf(QRect cells) {
    return {cells.x(), cells.y(), cells.width(), cells.height()};
}

// The way back from AreaOf(), used to select the cells that a paste or a turn has covered. Both
// pass widths and heights, since right() and bottom() of a QRect lie one short of the edge.
QRect RectOf(const CellArea& area) {
    return {area.column, area.row, area.width, area.height};
}

}  // namespace

// The controller keeps references to the session, the grid and the window, so all three must
// outlive it.
DrawingController::DrawingController(EditSession& session, GridView& editor, WindowAccess& window,
                                     QObject* parent)
    : QObject(parent), session_(session), editor_(editor), window_(window) {
    // The menu must exist before buildActions() fills it. As a child of the grid it is deleted
    // along with it.
    menu_ = new QMenu(&editor_);
    menu_->setObjectName(QStringLiteral("editorMenu"));
    buildActions();
    // The cell of a menu opened by a click counts only while that menu is up.
    connect(menu_, &QMenu::aboutToHide, this, [this] {
        // A menu hides before the action chosen in it is triggered. Resetting the cell at once
        // would take it from the line and rectangle actions, so the reset is queued and runs after
        // them.
        QMetaObject::invokeMethod(
            this, [this] { menuCell_.reset(); }, Qt::QueuedConnection);
    });
    // The slots called by the grid's signals run inside the error boundary, as the actions do,
    // since an exception must not travel through Qt's event handling.
    connect(&editor_, &GridView::pressed, this,
            [this](Qt::MouseButton button, bool onCell, Qt::KeyboardModifiers modifiers,
                   std::optional<QPoint> cell) {
                ErrorBoundary::run([&] { pressed(button, onCell, modifiers, cell); });
            });
    connect(&editor_, &GridView::strokeMoved, this,
            [this](QPoint cell) { ErrorBoundary::run([&] { moved(cell); }); });
    connect(&editor_, &GridView::strokeEnded, this,
            [this](bool moved, QPoint at) { ErrorBoundary::run([&] { released(moved, at); }); });
    // A menu asked for this way has no clicked cell, so one left from before is dropped. popup()
    // returns at once, while the menu is still open.
    connect(&editor_, &GridView::menuAsked, this, [this](QPoint at) {
        menuCell_.reset();
        menu_->popup(at);
    });
    connect(&editor_, &GridView::hovered, this, &DrawingController::showCellByte);
    // The byte under the pointer changes with the glyph and the layout too, the pointer still.
    const auto showHoveredByte = [this] { showCellByte(editor_.hoveredCell()); };
    connect(&session_, &EditSession::cellsChanged, this, showHoveredByte);
    connect(&session_, &EditSession::dimensionsChanged, this, showHoveredByte);
    connect(&session_, &EditSession::shownGlyphChanged, this, showHoveredByte);
    connect(&session_, &EditSession::hexTargetChanged, this, showHoveredByte);
}

QAction* DrawingController::addAction(QMenu* menu, const char* name, const char* text,
                                      const QKeySequence& keys, std::function<void()> handler) {
    // Every action works by its keys while the editor grid has the focus, and from the menus.
    QAction* action = MakeAction(this, {name, text, keys, Qt::WidgetShortcut}, std::move(handler));
    // A shortcut with the widget context works only on a widget that holds the action, so the grid
    // needs it in addition to the menu.
    editor_.addAction(action);
    menu->addAction(action);
    // Only entries of the main menu are noted. Those of the Shift submenu are reached through the
    // submenu's own action, which buildActions() adds itself.
    if (menu == menu_) menuActions_ << action;
    return action;
}

// The order of the calls is the order of the entries, both in the menu and in menuActions_, so
// separators are recorded there too.
void DrawingController::buildActions() {
    QMenu* menu = menu_;
    const auto separate = [this, menu] { menuActions_ << menu->addSeparator(); };
    addAction(menu, "cutCellsAction", "Cut", QKeySequence::Cut, [this] { cutCells(); });
    addAction(menu, "copyCellsAction", "Copy", QKeySequence::Copy, [this] { copyCells(); });
    addAction(menu, "pasteCellsAction", "Paste", QKeySequence::Paste, [this] { pasteCells(); });
    addAction(menu, "deleteCellsAction", "Delete", QKeySequence::Delete, [this] { deleteCells(); });
    addAction(menu, "selectAllCellsAction", "Select all", QKeySequence::SelectAll,
              [this] { editor_.setSelection(session_.bounds()); });
    addAction(menu, "dropSelectionAction", "Drop the selection", QKeySequence(Qt::Key_Escape),
              [this] { editor_.dropSelection(); });
    separate();

    QMenu* shift = menu->addMenu(Translated("Shift"));
    shift->setObjectName(QStringLiteral("shiftMenu"));
    // Stands in the list for the whole submenu, whose entries addAction() does not note.
    menuActions_ << shift->menuAction();
    // Each row gives two actions, a plain shift and one around the edge. Rows of the glyph count
    // downward, so Up is a dy of -1.
    const struct {
        const char* name;
        const char* text;
        const char* aroundName;
        const char* aroundText;
        Qt::Key key;
        int dx, dy;
    } moves[] = {
        {"shiftUpAction", "Up", "shiftUpAroundAction", "Up, around the edge", Qt::Key_Up, 0, -1},
        {"shiftDownAction", "Down", "shiftDownAroundAction", "Down, around the edge", Qt::Key_Down,
         0, 1},
        {"shiftLeftAction", "Left", "shiftLeftAroundAction", "Left, around the edge", Qt::Key_Left,
         -1, 0},
        {"shiftRightAction", "Right", "shiftRightAroundAction", "Right, around the edge",
         Qt::Key_Right, 1, 0}};
    // The first pass adds the four plain shifts with Ctrl and an arrow, the second a separator and
    // the four around the edge with Ctrl, Shift and the arrow.
    for (const bool wrap : {false, true}) {
        if (wrap) shift->addSeparator();
        // The handler copies move and wrap, because the table and the loop variables are gone by
        // the time the action is triggered.
        for (const auto& move : moves)
            addAction(shift, wrap ? move.aroundName : move.name, wrap ? move.aroundText : move.text,
                      wrap ? QKeySequence(Qt::CTRL | Qt::SHIFT | move.key)
                           : QKeySequence(Qt::CTRL | move.key),
                      [this, move, wrap] {
                          // The area is worked out inside the handler, so it follows the selection
                          // at the time of the shift and not at the time the menu was built.
                          editPlane(QStringLiteral("Shift"), [&](GlyphPlane& plane) {
                              ShiftCells(plane, editArea(), move.dx, move.dy, wrap);
                          });
                      });
    }
    addAction(menu, "flipHorizontallyAction", "Flip horizontally", QKeySequence(Qt::Key_H), [this] {
        editPlane(QStringLiteral("Flip"),
                  [&](GlyphPlane& plane) { FlipCells(plane, editArea(), true); });
    });
    addAction(menu, "flipVerticallyAction", "Flip vertically", QKeySequence(Qt::Key_V), [this] {
        editPlane(QStringLiteral("Flip"),
                  [&](GlyphPlane& plane) { FlipCells(plane, editArea(), false); });
    });
    addAction(menu, "rotateClockwiseAction", "Rotate clockwise", QKeySequence(Qt::Key_R),
              [this] { rotateCells(true); });
    addAction(menu, "rotateCounterClockwiseAction", "Rotate counter-clockwise",
              QKeySequence(Qt::SHIFT | Qt::Key_R), [this] { rotateCells(false); });
    addAction(menu, "invertAction", "Invert", QKeySequence(Qt::Key_I), [this] {
        editPlane(QStringLiteral("Invert"),
                  [&](GlyphPlane& plane) { InvertCells(plane, editArea()); });
    });
    addAction(menu, "fillAction", "Fill", QKeySequence(Qt::Key_F), [this] {
        // The fill starts from the grid's current cell, not from the one under the pointer, and is
        // given the edit area to work in.
        const QPoint at = editor_.currentCell();
        editPlane(QStringLiteral("Fill"),
                  [&](GlyphPlane& plane) { FillCells(plane, editArea(), at.x(), at.y()); });
    });
    // While the menu is open the pointer is over the menu, so the cell it was opened on is
    // preferred. By key there is no such cell, and the one under the pointer counts.
    addAction(menu, "lineAction", "Line to here", QKeySequence(Qt::Key_L),
              [this] { drawShape(false, menuCell_ ? menuCell_ : editor_.hoveredCell()); });
    addAction(menu, "rectangleAction", "Rectangle to here", QKeySequence(Qt::Key_B),
              [this] { drawShape(true, menuCell_ ? menuCell_ : editor_.hoveredCell()); });
    separate();
    // Clear and Reverse take the whole glyph even when cells are selected. They have no keys, and
    // their actions are kept in members.
    clear_ = addAction(menu, "clearAction", "Clear", {}, [this] {
        editPlane(QStringLiteral("Clear"), [](GlyphPlane& plane) { plane.clear(); });
    });
    reverse_ = addAction(menu, "reverseAction", "Reverse", {}, [this] {
        editPlane(QStringLiteral("Reverse"), [](GlyphPlane& plane) { plane.reverse(); });
    });
    addAction(menu, "canvasSizeAction", "Canvas size…",
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), [this] { resizeCanvas(); });
}

void DrawingController::pressed(Qt::MouseButton button, bool, Qt::KeyboardModifiers modifiers,
                                std::optional<QPoint> cell) {
    // Whether a stroke was already under way is noted before the rules see the press. Only the
    // change from not painting to painting asks for a new stroke, so the steps of one drag share a
    // stroke and the next drag gets another.
    const bool painting = strokes_.painting();
    const StrokeRules::Step step =
        strokes_.press(button, modifiers, cell, editor_.currentCell(), session_.plane());
    if (!painting && strokes_.painting()) stroke_ = session_.newStroke();
    take(step);
}

void DrawingController::moved(QPoint cell) {
    // A stroke can also begin with a move, after a press that did not paint yet, so the same test
    // is made here. The new stroke must be set before take() uses it.
    const bool painting = strokes_.painting();
    const StrokeRules::Step step = strokes_.move(cell, session_.plane());
    if (!painting && strokes_.painting()) stroke_ = session_.newStroke();
    take(step);
}

// A release changes no cells; the one step acted on here is the one that opens the menu.
void DrawingController::released(bool moved, QPoint globalPosition) {
    const StrokeRules::Step step = strokes_.release(moved);
    if (step.kind != StrokeRules::Step::Kind::Menu) return;
    // Remembered until the menu has closed, as the target of Line to here and Rectangle to here.
    if (step.onCell) menuCell_ = step.to;
    menu_->popup(globalPosition);
}

// The one place where the steps of the stroke rules reach the glyph. A menu step is ignored here
// because released() handles it, where the position on the screen is known.
void DrawingController::take(const StrokeRules::Step& step) {
    using Kind = StrokeRules::Step::Kind;
    switch (step.kind) {
        case Kind::Toggle:
            session_.toggle(step.to);
            return;
        case Kind::Paint: {
            // Every cell of the line from the last cell to this one, with no gaps however fast the
            // pointer moves; the stroke's steps merge into one.
            GlyphPlane after = session_.plane();
            // The whole line gets the state carried by the step, so a cell crossed twice in a drag
            // does not flip back.
            const bool lit = step.state == CellState::Lit;
            // Cells of the line that lie outside the glyph are skipped, so a drag may leave the
            // grid and come back.
            for (const auto& [column, row] :
                 LineCells(step.from.x(), step.from.y(), step.to.x(), step.to.y()))
                if (session_.bounds().contains(column, row))
                    after.set(column, row, lit ? CellState::Lit : CellState::Dark);
            session_.changePlane(QStringLiteral("Paint"), after, stroke_);
            return;
        }
        case Kind::Shape:
            drawShape(step.rectangle, step.to);
            return;
        case Kind::Menu:
        case Kind::Nothing:
            return;
    }
}

void DrawingController::showCellByte(std::optional<QPoint> cell) {
    // The hovered cell can lie outside the glyph, for instance after the glyph has become smaller
    // under a still pointer. An empty text then takes the place of the old one, and the bytes are
    // not indexed.
    if (!cell || cell->x() >= session_.columns() || cell->y() >= session_.rows()) {
        Q_EMIT cellByteChanged({});
        return;
    }
    const ByteLayout& layout = session_.hexTarget().layout;
    // The position and the packed bytes must come from the same layout and glyph size, or the
    // index would not fit the bytes.
    const BitPosition at =
        CellBit(layout, session_.columns(), session_.rows(), cell->x(), cell->y());
    const std::vector<std::uint8_t> bytes = PackGlyph(session_.plane(), layout);
    // The value is padded to two upper-case digits, so a byte of 10 shows as 0x0A. The inserted
    // values are numbers without a percent sign, so no arg() can mistake one for a marker.
    Q_EMIT cellByteChanged(
        Translated("%1, %2: byte %3 = 0x%4, bit %5")
            .arg(cell->x())
            .arg(cell->y())
            .arg(at.byte)
            .arg(QString::number(bytes[at.byte], 16).toUpper().rightJustified(2, QLatin1Char('0')))
            .arg(at.bit));
}

// A selection of one cell is only the current cell: 1 x 1 gives 1 and does not count, 2 x 1 gives
// 2 and does. An empty rectangle gives 0.
bool DrawingController::hasSelection() const {
    const QRect selection = editor_.selection();
    return selection.width() * selection.height() > 1;
}

CellArea DrawingController::editArea() const {
    return hasSelection() ? AreaOf(editor_.selection()) : WholePlane(session_.plane());
}

// The edit runs on a copy, so the session sees one finished change, and none at all if the edit
// throws. The edit is called before this returns, which lets callers capture their locals by
// reference.
void DrawingController::editPlane(const QString& name,
                                  const std::function<void(GlyphPlane&)>& edit) {
    GlyphPlane after = session_.plane();
    edit(after);
    session_.changePlane(name, after);
}

// Without a selection the whole glyph is copied. The picture serves other programs, and the text
// is what pasteCells() tries first.
void DrawingController::copyCells() {
    const GlyphPlane cells = CopyCells(session_.plane(), editArea());
    auto copied = std::make_unique<QMimeData>();
    copied->setImageData(PictureOfPlane(cells));
    copied->setText(QString::fromStdString(TextArtOf(cells)));
    // The clipboard takes ownership of the data, so the unique_ptr has to let go of it.
    QGuiApplication::clipboard()->setMimeData(copied.release());
    window_.showStatus(Translated("%1 x %2 cells on the clipboard, as a picture and as text")
                           .arg(cells.width())
                           .arg(cells.height()));
}

// Does nothing without a selection, although Copy would then take the whole glyph. The copy comes
// first, as the cells are dark after the deletion.
void DrawingController::cutCells() {
    if (!hasSelection()) return;
    copyCells();
    deleteCells();
}

void DrawingController::deleteCells() {
    // A single cell is no selection: a user who only clicks loses nothing to Delete.
    if (!hasSelection()) return;
    editPlane(QStringLiteral("Delete"), [&](GlyphPlane& plane) { ClearCells(plane, editArea()); });
}

// Text is tried before the picture because copyCells() offers both, and text art gives the cells
// back without passing through the picture settings.
void DrawingController::pasteCells() {
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    std::optional<GlyphPlane> cells;
    if (clipboard != nullptr && clipboard->hasText()) {
        // Text art as this window copies it, read as such; other text is no picture.
        if (Result<GlyphPlane> art = ParseTextArt(clipboard->text().toStdString()); art.ok())
            cells = std::move(*art);
    }
    const QPoint at = editor_.currentCell();
    if (!cells && clipboard != nullptr && clipboard->hasImage()) {
        // A picture becomes pixels by the image settings, one per cell, as far as the glyph
        // reaches from the current cell.
        QImage image = qvariant_cast<QImage>(clipboard->imageData());
        // Only the part that fits is used: with 16 columns and the current cell in column 10, a
        // picture 20 pixels wide is cut to 6.
        const int width = std::min<int>(image.width(), session_.columns() - at.x());
        const int height = std::min<int>(image.height(), session_.rows() - at.y());
        if (!image.isNull() && width > 0 && height > 0) {
            // The picture is cut first and then converted at its own size, so each pixel becomes
            // one cell and nothing is scaled.
            const RasterImage picture = OpaqueRasterFrom(image.copy(0, 0, width, height));
            // A cache of its own: the pictures' keeps the image source's greys.
            OneBitCache oneBits;
            Result<OneBitPicture> pixels =
                oneBits.pixels(picture, width, height, session_.pictures().pictureSettings());
            // The exception leaves before any change is made, and the error boundary around the
            // action receives it.
            if (!pixels.ok()) throw UserError(WindowMessage(pixels.error()));
            cells = std::move(pixels->glyph);
        }
    }
    // Also reached when the text is no text art and the picture is null or has no pixel within the
    // glyph.
    if (!cells) {
        window_.showStatus(Translated("Paste: the clipboard holds no picture and no text art"));
        return;
    }
    CellArea covered;
    editPlane(QStringLiteral("Paste"),
              [&](GlyphPlane& plane) { covered = PasteCells(plane, *cells, at.x(), at.y()); });
    // Selects what was pasted, so the next shift or turn works on just those cells. A paste that
    // covered nothing leaves the selection as it was.
    if (!covered.empty()) editor_.setSelection(RectOf(covered));
}

void DrawingController::rotateCells(bool clockwise) {
    const CellArea area = editArea();
    // A glyph of 8 x 16 turned whole would need 16 x 8 cells, so only a square one is accepted. A
    // selection need not be square.
    if (!hasSelection() && area.width != area.height) {
        window_.showStatus(Translated("Only a square glyph turns whole: select the cells to turn"));
        return;
    }
    CellArea turned;
    editPlane(QStringLiteral("Rotate"),
              [&](GlyphPlane& plane) { turned = RotateCells(plane, area, clockwise); });
    // The selection follows the turned cells, so turning again goes on from there. After a turn of
    // the whole glyph nothing is selected.
    if (hasSelection()) editor_.setSelection(RectOf(turned));
}

// Serves both the actions and the shape step of a stroke. The target is missing when the pointer
// is over no cell, and the user is then told to point at one.
void DrawingController::drawShape(bool rectangle, std::optional<QPoint> to) {
    if (!to) {
        window_.showStatus(Translated("Point at the cell to draw to"));
        return;
    }
    const QPoint from = editor_.currentCell();
    // Drawn in the state the current cell does not have, as a press would toggle it.
    const CellState state = session_.isLit(from.x(), from.y()) ? CellState::Dark : CellState::Lit;
    editPlane(rectangle ? QStringLiteral("Rectangle") : QStringLiteral("Line"),
              [&](GlyphPlane& plane) {
                  if (rectangle)
                      DrawRectangle(plane, from.x(), from.y(), to->x(), to->y(), state);
                  else
                      DrawLine(plane, from.x(), from.y(), to->x(), to->y(), state);
              });
}

void DrawingController::resizeCanvas() {
    // The glyphs of an open table share its cell, so one of them cannot be resized alone.
    if (session_.font().isOpen()) {
        window_.showStatus(
            Translated("A table's glyphs take its cell: change it with the table's Cell size"));
        return;
    }
    const std::optional<CanvasShape> shape =
        window_.prompts().canvas(QSize(session_.columns(), session_.rows()));
    // The prompt gives nothing when the user cancels it.
    if (!shape) return;
    const GlyphPlane after =
        ResizeCanvas(session_.plane(), shape->size.width(), shape->size.height(), shape->anchor);
    if (after.width() == session_.columns() && after.height() == session_.rows() &&
        shape->anchor == Anchor::TopLeft)
        return;
    // The size of the glyph can change here, so it goes in through takeGlyph() and not through
    // changePlane(), which the edits within a fixed size use.
    session_.takeGlyph(QStringLiteral("Canvas size"), after);
}

}  // namespace dotforge::ui
