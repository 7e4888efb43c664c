// The operations on an open table, each one step to undo, and the steps of the editor's glyph
// going into the table.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QListView>
#include <QStatusBar>
#include <QUndoStack>
#include <algorithm>
#include <memory>

#include "core/font/font_formats.h"
#include "core/font/glyph_bitmap.h"
#include "core/glyph/plane_edits.h"
#include "core/font/table_edits.h"
#include "core/values/code_point.h"
#include "core/values/typed_size.h"
#include "ui/document/font_document.h"
#include "ui/document/glyph_clipboard.h"
#include "ui/document/glyph_document.h"
#include "ui/document/table_commands.h"
#include "ui/widgets/table_panel.h"
#include "ui/window/error_boundary.h"
#include "ui/window/main_window.h"
#include "ui/window/window_messages.h"

namespace dotforge::ui {
namespace {

// The largest cell a table's cells are set to: the editor's largest glyph.
constexpr int kMostCellSide = 128;

// An action of the table view's context menu, its keys working while the view has the focus.
QAction* TableAction(QWidget* view, const char* name, const char* text, const QKeySequence& keys,
                     const std::function<void()>& handler) {
    // The view is the action's parent, so the action lives as long as the view and nobody deletes
    // the returned pointer.
    auto* action = new QAction(Translated(text), view);
    action->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        // Qt's default context covers the whole window, and Delete, Copy and Paste would then be
        // taken from a text field being typed in. This one limits the keys to the view and its
        // children, and it counts from the widget that the action is added to below.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    view->addAction(action);
    // The handler is captured by value, because the reference parameter ends with this call while
    // the action is triggered much later. Running it through ErrorBoundary is what lets the
    // operations below refuse by throwing a UserError.
    QObject::connect(action, &QAction::triggered, view,
                     [handler] { ErrorBoundary::run(handler); });
    return action;
}

void AddSeparator(QWidget* view) {
    auto* separator = new QAction(view);
    separator->setSeparator(true);
    view->addAction(separator);
}

}  // namespace

// Runs after tablePanel_, font_ and undoStack_ exist, since it connects to all three. The actions
// are listed in the order they are added, so moving a call moves its entry.
void MainWindow::buildTableEdits() {
    // The question is kept in a member function object, and askTableValue calls whatever is
    // assigned there, so the operations do not depend on a modal dialog.
    askTableValue_ = [](QWidget* parent, const QString& title, const QString& label,
                        const QString& current) -> std::optional<QString> {
        bool accepted = false;
        QString text =
            QInputDialog::getText(parent, title, label, QLineEdit::Normal, current, &accepted);
        // The flag tells a cancelled dialog from an empty field that was accepted: the first ends
        // the operation quietly, the second goes on to the parser as text.
        if (!accepted) return std::nullopt;
        return text;
    };
    QListView* view = tablePanel_->view();
    TableAction(view, "addGlyphAction", "Add a glyph", QKeySequence(Qt::Key_Insert),
                [this] { addGlyph(); });
    QAction* remove = TableAction(view, "removeGlyphsAction", "Remove the glyphs",
                                  QKeySequence::Delete, [this] { removeGlyphs(); });
    QAction* code = TableAction(view, "setCodeAction", "Set the code…",
                                QKeySequence(Qt::Key_F2), [this] { setGlyphCode(); });
    QAction* advance = TableAction(view, "setAdvanceAction", "Set the advance…", {},
                                   [this] { setGlyphAdvance(); });
    AddSeparator(view);
    TableAction(view, "copyGlyphsAction", "Copy the glyphs", QKeySequence::Copy,
                [this] { copyGlyphs(); });
    TableAction(view, "pasteGlyphsAction", "Paste the glyphs", QKeySequence::Paste,
                [this] { pasteGlyphs(); });
    AddSeparator(view);
    QAction* cellSize =
        TableAction(view, "cellSizeAction", "Cell size…", {}, [this] { setCellSize(); });
    TableAction(view, "baselineAction", "Baseline…", {}, [this] { setBaseline(); });
    AddSeparator(view);

    // What the table and its format do not allow is offered greyed out.
    const auto offer = [this, remove, code, advance, cellSize] {
        // Greying out also stops an action's keys. The four operations still test the same
        // conditions themselves, so a call that does not come through the menu is refused too; a
        // new condition belongs in both places.
        remove->setEnabled(!font_->inCFile());
        code->setEnabled(!font_->codesFollowPlaces());
        advance->setEnabled(!font_->fixedCell());
        cellSize->setEnabled(font_->fixedCell() && !font_->inCFile());
    };
    // Qt calls slots in the order they were connected, so after a rearrangement the actions are
    // brought up to date before showGlyph runs from the connection further down.
    connect(font_, &FontDocument::tableReset, this, offer);
    connect(font_, &FontDocument::glyphsRearranged, this, offer);
    connect(font_, &FontDocument::glyphChanged, this,
            [this](int index) { ErrorBoundary::run([&] { tableGlyphChanged(index); }); });
    connect(font_, &FontDocument::glyphsRearranged, this,
            [this](int index) { ErrorBoundary::run([&] { showGlyph(index); }); });
    connect(undoStack_, &QUndoStack::indexChanged, this,
            [this](int index) { ErrorBoundary::run([&] { followUndoStep(index); }); });
    // The table is as saved when the steps lead back to where it was saved.
    connect(undoStack_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        // With no table open the stack holds plain editor steps, pushed as they are by pushEdit,
        // and its clean state then says nothing about the table.
        if (font_->isOpen()) font_->setModified(!clean);
    });
}

// Takes ownership of an editor command. Without a shown table glyph the command goes on the stack
// itself. Otherwise it is run once on the editor, the result is taken into the table, and the step
// that is pushed holds the table glyph before and after; the editor command is then discarded.
// Undo therefore works on the table, and the editor follows through tableGlyphChanged.
void MainWindow::pushEdit(QUndoCommand* edit) {
    if (!font_->isOpen() || shownGlyph_ < 0) {
        undoStack_->push(edit);
        return;
    }
    const std::unique_ptr<QUndoCommand> owned(edit);
    const int index = shownGlyph_;
    // A copy, not a reference: takeEditorGlyph writes to this very glyph, and a reference would
    // then compare equal to the new state, leaving no step to undo.
    const TableGlyph before = font_->glyph(index);
    // While the flag is set, takeEditorGlyph and tableGlyphChanged return at once, so signals sent
    // during redo cannot write a half-made edit to the table or reload the editor. The flag must
    // be down again before takeEditorGlyph is called, or nothing would be taken.
    takingEdit_ = true;
    owned->redo();
    takingEdit_ = false;
    takeEditorGlyph();
    TableGlyph after = font_->glyph(index);
    // An edit that leaves the table glyph as it was, such as one whose pixels were all cut off by
    // the cell, adds no step. Pushing runs redo, which sets the glyph to the state it already has.
    if (after != before)
        undoStack_->push(new SetTableGlyphs(*font_, owned->text(), index, {before}, {after}));
    // The editor shows what the table took: a glyph of another size drawn into the cell.
    tableGlyphChanged(index);
}

// Writes the editor's pixels into the shown table glyph without making an undo step; pushEdit
// makes the step around it. Does nothing while a glyph is being loaded, as those pixels come from
// the table already.
void MainWindow::takeEditorGlyph() {
    if (loadingGlyph_ || takingEdit_ || !font_->isOpen() || shownGlyph_ < 0) return;
    const FontBox& cell = font_->cell();
    GlyphPlane plane = document_->plane();
    if (plane.width() != cell.width || plane.height() != cell.height) {
        // Cut or padded at the right and bottom.
        plane = ResizeCanvas(plane, cell.width, cell.height, Anchor::TopLeft);
        // If the table then refuses the plane, the message below replaces this one, since the
        // status bar shows one temporary message at a time.
        statusBar()->showMessage(
            Translated("The glyph was fitted to the table's %1 x %2 cell")
                .arg(cell.width)
                .arg(cell.height),
            kStatusMessageMilliseconds);
    }
    if (const Status taken = font_->setGlyphPlane(shownGlyph_, plane); !taken.ok())
        statusBar()->showMessage(WindowMessage(taken.error()), kStatusMessageMilliseconds);
}

// Brings the editor in line with a table glyph that changed, for example by undo. The glyph is
// loaded only when its size or a pixel differs, so an edit that the editor already shows does not
// reload it. The count is tested because shownGlyph_ may lie past the end of a table that has just
// become shorter.
void MainWindow::tableGlyphChanged(int index) {
    if (takingEdit_ || index != shownGlyph_ || index >= font_->glyphCount()) return;
    const GlyphPlane plane = font_->glyphPlane(index);
    const GlyphPlane& shown = document_->plane();
    // Sizes are compared first, so the loops below read both planes inside their bounds; they stop
    // at the first differing pixel.
    bool same = plane.width() == shown.width() && plane.height() == shown.height();
    for (int row = 0; same && row < plane.height(); ++row)
        for (int column = 0; same && column < plane.width(); ++column)
            same = plane.isLit(column, row) == shown.isLit(column, row);
    if (!same) loadGlyph(index);
}

// Shows the glyph that the last step touched, whether it was pushed, undone or redone. undoIndex_
// remembers the previous index, because the signal carries only the new one.
void MainWindow::followUndoStep(int index) {
    const int was = undoIndex_;
    undoIndex_ = index;
    if (!font_->isOpen() || index == was) return;
    // The index counts the steps in force. Going from 3 to 2 undid command 2, which is the new
    // index; going from 2 to 3 did command 2, which is the new index less one. An index with no
    // command gives null.
    const QUndoCommand* step = undoStack_->command(index < was ? index : index - 1);
    // A macro is a plain command whose children are the real steps, so the first child is asked
    // for the place. For removed glyphs that is the run nearest the table's end, as removeGlyphs
    // pushes it first.
    if (step != nullptr && step->childCount() > 0) step = step->child(0);
    const auto* tableStep = dynamic_cast<const TableStep*>(step);
    if (tableStep == nullptr) return;
    // A step may have shortened the table: if it removed place 9, the last of ten glyphs, nine
    // remain and glyph 8 is shown.
    const int glyph = std::min(tableStep->glyph(), font_->glyphCount() - 1);
    if (glyph >= 0 && glyph != shownGlyph_) showGlyph(glyph);
}

std::optional<QString> MainWindow::askTableValue(const QString& title, const QString& label,
                                                 const QString& current) {
    return askTableValue_(this, title, label, current);
}

void MainWindow::addGlyph() {
    if (!font_->isOpen()) return;
    if (static_cast<std::size_t>(font_->glyphCount()) >= kMaxGlyphs)
        throw UserError(Translated("The table holds as many glyphs as it can"));
    const int current = tablePanel_->currentGlyph();
    // Where codes are places a glyph is added at the end; else after the current one.
    const int at = font_->codesFollowPlaces() || current < 0 ? font_->glyphCount() : current + 1;
    // The new glyph takes a free code after its left neighbour and is modelled on that neighbour.
    // With glyph 4 current, at is 5 and both calls get 4; an empty table would give -1.
    const std::uint32_t code = font_->freeCodeAfter(at - 1);
    // The push itself runs the command's redo, and that is what changes the table. The other
    // operations work the same way and never write to the table directly.
    undoStack_->push(new SpliceTableGlyphs(*font_, QStringLiteral("Add a glyph"), at, {},
                                           {font_->blankGlyph(code, at - 1)}));
}

void MainWindow::removeGlyphs() {
    if (!font_->isOpen()) return;
    if (font_->inCFile())
        throw UserError(Translated("Glyphs cannot be removed from a table in a C file: its "
                                   "array keeps its length"));
    const std::vector<int> selected = tablePanel_->selectedGlyphs();
    if (selected.empty()) return;
    // Tested before the macro is opened, as are the other refusals, because leaving between
    // beginMacro and endMacro would keep the macro open.
    if (static_cast<int>(selected.size()) >= font_->glyphCount())
        throw UserError(Translated("A table keeps at least one glyph"));
    // Runs of neighbours, removed from the last so that the places of the others hold.
    undoStack_->beginMacro(QStringLiteral("Remove glyphs"));
    std::size_t end = selected.size();
    // The loop relies on the selection being in ascending order. For 2, 3 and 7 it first finds the
    // run of 7 alone and removes it at place 7, then walks back from 3 to 2 and removes both at
    // place 2. The macro makes the two removals one step to undo.
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && selected[begin - 1] == selected[begin] - 1) --begin;
        std::vector<TableGlyph> removed;
        for (std::size_t i = begin; i < end; ++i) removed.push_back(font_->glyph(selected[i]));
        undoStack_->push(new SpliceTableGlyphs(*font_, QStringLiteral("Remove glyphs"),
                                               selected[begin], std::move(removed), {}));
        end = begin;
    }
    undoStack_->endMacro();
}

void MainWindow::setGlyphCode() {
    const int index = tablePanel_->currentGlyph();
    if (!font_->isOpen() || index < 0) return;
    // Ends the operation with the core's own wording when a status has failed; a good status
    // passes through.
    const auto refused = [](Status status) {
        if (!status.ok()) throw UserError(WindowMessage(status.error()));
    };
    const TableGlyph& glyph = font_->glyph(index);
    if (font_->codesFollowPlaces()) refused(GlyphWithCode(font_->table(), font_->format(), 0, 0).error());
    const std::optional<QString> typed =
        askTableValue(Translated("Set the code"), Translated("The glyph's code point:"),
                      glyph.code ? QString::fromStdString(CodePointText(*glyph.code)) : QString());
    if (!typed) return;
    const std::optional<std::uint32_t> code = ParseCodePoint(typed->toStdString());
    if (!code) {
        Error error;
        error.code = ErrorCode::NotAValue;
        error.flags = static_cast<std::uint16_t>(TypedValue::CodePoint);
        error.subject = typed->toStdString();
        refused(error);
    }
    // A glyph without a code never equals a typed one, so giving it its first code always goes on;
    // retyping the code it has makes no step.
    if (glyph.code == code) return;
    const Result<TableGlyph> coded =
        GlyphWithCode(font_->table(), font_->format(), static_cast<std::size_t>(index), *code);
    if (!coded.ok()) refused(coded.error());
    const TableGlyph after = *coded;
    undoStack_->push(
        new SetTableGlyphs(*font_, QStringLiteral("Set the code"), index, {glyph}, {after}));
}

void MainWindow::setGlyphAdvance() {
    const std::vector<int> selected = tablePanel_->selectedGlyphs();
    if (!font_->isOpen() || selected.empty()) return;
    if (font_->fixedCell())
        throw UserError(Translated("Every glyph of a fixed-cell table advances by its cell"));
    const std::optional<QString> typed = askTableValue(
        Translated("Set the advance"), Translated("How far the pen moves after the glyph:"),
        QString::number(font_->glyph(tablePanel_->currentGlyph()).advance));
    if (!typed) return;
    const std::optional<int> advance = ParseWholeNumber(typed->toStdString(), 0, kMaxGlyphSide);
    if (!advance)
        throw UserError(Translated("The advance is a number from 0 to %1").arg(kMaxGlyphSide));
    // The glyphs from the first selected to the last, those between them unchanged.
    const int first = selected.front();
    // SetTableGlyphs replaces one unbroken range. With 2 and 4 selected, glyphs 2, 3 and 4 are
    // stored, and the advance changes at offsets 0 and 2, leaving glyph 3 equal on both sides of
    // the step.
    std::vector<TableGlyph> before;
    for (int i = first; i <= selected.back(); ++i) before.push_back(font_->glyph(i));
    std::vector<TableGlyph> after = before;
    for (const int i : selected) after[static_cast<std::size_t>(i - first)].advance = *advance;
    undoStack_->push(new SetTableGlyphs(*font_, QStringLiteral("Set the advance"), first,
                                        std::move(before), std::move(after)));
}

void MainWindow::setCellSize() {
    if (!font_->isOpen()) return;
    if (!font_->fixedCell())
        throw UserError(Translated("The glyphs of a proportional font have no one cell size"));
    if (font_->inCFile())
        throw UserError(Translated("A table in a C file keeps the cell its array is read in; "
                                   "Save As writes it anew"));
    const FontBox cell = font_->cell();
    const std::optional<QString> typed = askTableValue(
        Translated("Cell size"),
        Translated("Width x height of every cell (pixels are kept, cut or padded at the right "
                   "and bottom):"),
        QStringLiteral("%1 x %2").arg(cell.width).arg(cell.height));
    if (!typed) return;
    const std::optional<TypedSize> size = ParseSize(typed->toStdString(), kMostCellSide);
    if (!size)
        throw UserError(Translated("A cell is 1 to %1 pixels each way, typed as 8 x 16")
                            .arg(kMostCellSide));
    // The same size typed again makes no step, so the table does not count as modified.
    if (size->width == cell.width && size->height == cell.height) return;
    const GlyphTable& table = font_->table();
    Result<GlyphTable> resized =
        ResizedCells(table, EditCell{cell, true}, font_->inCFile(), size->width, size->height);
    if (!resized.ok()) throw UserError(WindowMessage(resized.error()));
    // Every cell changes, so the step swaps whole tables. With no current glyph the panel gives a
    // negative place, and 0 is used as the glyph to show on undo.
    undoStack_->push(new ReplaceTable(*font_, QStringLiteral("Cell size"),
                                      std::max(0, tablePanel_->currentGlyph()), table,
                                      std::move(*resized)));
}

void MainWindow::setBaseline() {
    if (!font_->isOpen()) return;
    const FontBox& cell = font_->cell();
    // The offset is that of the cell's bottom from the baseline, negative when the cell reaches
    // below it. A cell 16 high with offset -4 has 12 rows above the baseline; typing 13 moves it
    // by 1. The range 0 to 16 keeps the baseline within the cell.
    const int now = cell.height + cell.yOffset;
    const std::optional<QString> typed = askTableValue(
        Translated("Baseline"),
        Translated("Rows above the baseline, from the cell's top (0 to %1):").arg(cell.height),
        QString::number(now));
    if (!typed) return;
    const std::optional<int> rows = ParseWholeNumber(typed->toStdString(), 0, cell.height);
    if (!rows)
        throw UserError(Translated("The baseline lies 0 to %1 rows under the cell's top")
                            .arg(cell.height));
    if (*rows == now) return;
    undoStack_->push(
        new MoveBaseline(*font_, std::max(0, tablePanel_->currentGlyph()), *rows - now));
}

void MainWindow::copyGlyphs() {
    const std::vector<int> selected = tablePanel_->selectedGlyphs();
    if (!font_->isOpen() || selected.empty()) return;
    // The clipboard takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(
        GlyphsMimeData(font_->table(), selected).release());
    statusBar()->showMessage(
        Translated("%1 glyphs on the clipboard").arg(selected.size()), kStatusMessageMilliseconds);
}

// Overwrites glyphs from the current one on and never inserts, so the table keeps its length.
void MainWindow::pasteGlyphs() {
    const int at = tablePanel_->currentGlyph();
    if (!font_->isOpen() || at < 0) return;
    // The clipboard owns this data, and it can be null.
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    const std::optional<std::vector<TableGlyph>> pasted =
        clipboard == nullptr ? std::nullopt : GlyphsOfMimeData(*clipboard);
    if (!pasted) throw UserError(Translated("The clipboard holds no glyphs"));
    // In a table of 100 glyphs with 97 current, five copied glyphs are cut to three, and the last
    // message says so.
    const std::size_t count =
        std::min(pasted->size(), static_cast<std::size_t>(font_->glyphCount() - at));
    std::vector<TableGlyph> before;
    std::vector<TableGlyph> after;
    for (std::size_t i = 0; i < count; ++i) {
        const TableGlyph& target = font_->glyph(at + static_cast<int>(i));
        const TableGlyph& source = (*pasted)[i];
        before.push_back(target);
        // Starting from the target keeps its code and whatever else is not assigned below. In a
        // fixed cell that includes the offsets and the advance, which belong to the cell.
        TableGlyph glyph = target;
        if (font_->fixedCell()) {
            // Drawn into the cell, standing on the same baseline.
            glyph.bitmap = CellBitmap(font_->cell(), source);
        } else {
            glyph.bitmap = source.bitmap;
            glyph.xOffset = source.xOffset;
            glyph.yOffset = source.yOffset;
            glyph.advance = source.advance;
        }
        after.push_back(std::move(glyph));
    }
    undoStack_->push(new SetTableGlyphs(*font_, QStringLiteral("Paste glyphs"), at,
                                        std::move(before), std::move(after)));
    statusBar()->showMessage(
        count == pasted->size()
            ? Translated("%1 glyphs pasted").arg(count)
            : Translated("%1 of %2 glyphs pasted: the table ends").arg(count).arg(pasted->size()),
        kStatusMessageMilliseconds);
}

}  // namespace dotforge::ui
