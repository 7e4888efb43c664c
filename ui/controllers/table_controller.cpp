/*
 * Connects the table's menus and keys to the edit session: a handler checks that a table is open,
 * asks the user what it needs through the window's prompts, parses the answer and passes it to the
 * session. Refusals are thrown as UserError, while opening and saving catch theirs in an
 * ErrorBoundary so that they can still return a bool. Whatever would replace or close the open
 * table goes through mayClose first. The session owns the document; this class keeps the actions
 * and refreshes which are enabled whenever the session restarts its table.
 */
#include "ui/controllers/table_controller.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListView>
#include <QMimeData>
#include <QUndoStack>

#include "core/file/file_write.h"
#include "core/font/font_formats.h"
#include "core/font/table_operations.h"
#include "core/guess/table_hints.h"
#include "core/hex/hex_import.h"
#include "core/values/c_name.h"
#include "core/values/code_point.h"
#include "core/values/typed_size.h"
#include "ui/controllers/actions.h"
#include "ui/controllers/busy_cursor.h"
#include "ui/controllers/error_boundary.h"
#include "ui/controllers/prompts.h"
#include "ui/controllers/reading_picker.h"
#include "ui/controllers/window_access.h"
#include "ui/document/edit_session.h"
#include "ui/document/file_input.h"
#include "ui/document/glyph_clipboard.h"
#include "ui/text/messages.h"
#include "ui/widgets/table_panel.h"

namespace dotforge::ui {
namespace {

// The largest cell a table's cells are set to: the editor's largest glyph.
constexpr int kMostCellSide = 128;

// Throws the error to the error box when there is one.
void Refused(const Status& status) {
    // Leaves the calling handler by throwing, so the lines after a call to this run only when the
    // status is ok.
    if (!status.ok()) throw UserError(WindowMessage(status.error()));
}

// A text typed that is no value of the kind; most is the greatest it may be.
[[noreturn]] void NotAValue(TypedValue kind, const QString& typed, int most) {
    // The error carries the parts of the message: the kind of value in flags, the typed text in
    // subject and the limit in expected. Code points pass 0 as their limit.
    Error error;
    error.code = ErrorCode::NotAValue;
    error.flags = static_cast<std::uint16_t>(kind);
    error.subject = typed.toStdString();
    error.expected = static_cast<std::uint64_t>(most);
    throw UserError(WindowMessage(error));
}

QString TextOf(const std::vector<std::uint8_t>& bytes) {
    // The length is given explicitly, so the bytes need no terminating zero.
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size()));
}

}  // namespace

TableController::TableController(EditSession& session, TablePanel& panel,
                                 const ReadingPicker& readings, WindowAccess& window,
                                 QObject* parent)
    : QObject(parent), session_(session), panel_(panel), readings_(readings), window_(window) {
    // The actions have to exist before offer() runs, since it dereferences the stored pointers.
    buildActions();
    // The boundary keeps an exception from showGlyph from passing through Qt's signal delivery,
    // which does not support that.
    connect(&panel_, &TablePanel::glyphChosen, this,
            [this](int index) { ErrorBoundary::run([&] { session_.showGlyph(index); }); });
    connect(&session_, &EditSession::tableRestarted, this, &TableController::offer);
    // The signal covers later changes; this first call sets the actions for the state the session
    // is in now.
    offer();
}

QAction* TableController::fileAction(const char* name, const char* text, const QKeySequence& keys,
                                     std::function<void()> handler) {
    // The window-wide shortcut makes these keys work whichever widget of the window has the focus.
    QAction* action = MakeAction(this, {name, text, keys, Qt::WindowShortcut}, std::move(handler));
    fileActions_ << action;
    return action;
}

QAction* TableController::tableAction(const char* name, const char* text, const QKeySequence& keys,
                                      std::function<void()> handler) {
    // Their keys work while the table's view has the focus; the menus run them too.
    QAction* action =
        MakeAction(this, {name, text, keys, Qt::WidgetWithChildrenShortcut}, std::move(handler));
    // Qt triggers a widget-bound shortcut only for an action added to that widget. Adding it also
    // places it in the view's context menu, see the policy set in buildActions.
    panel_.view()->addAction(action);
    tableActions_ << action;
    return action;
}

// The order of the calls is the order of the two action lists and of the view's context menu. The
// pointers kept in members are those that offer() enables one by one.
void TableController::buildActions() {
    fileAction("newTableAction", "New table…", QKeySequence::New, [this] { newTable(); });
    fileAction("openFontAction", "Open a font or table…", QKeySequence::Open,
               [this] { chooseFont(); });
    saveAction_ = fileAction("saveFontAction", "Save", QKeySequence::Save, [this] { saveFont(); });
    // Ctrl+Shift+S on every desktop: QKeySequence::SaveAs has no key on plain X11 window managers.
    saveAsAction_ =
        fileAction("saveFontAsAction", "Save as…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                   [this] { saveFontAs(); });
    exportAction_ = fileAction("exportTableAction", "Export the table as C…",
                               QKeySequence(Qt::CTRL | Qt::Key_E), [this] { exportTable(); });
    closeAction_ = fileAction("closeFontAction", "Close the table",
                              QKeySequence(Qt::CTRL | Qt::Key_W), [this] { closeFont(); });

    // One separator object serves both the Table list and the view's menu, so the two are grouped
    // alike.
    const auto separate = [this] {
        tableActions_ << MakeSeparator(this);
        panel_.view()->addAction(tableActions_.back());
    };
    tableAction("addGlyphAction", "Add a glyph", QKeySequence(Qt::Key_Insert),
                [this] { addGlyph(); });
    removeAction_ = tableAction("removeGlyphsAction", "Remove the glyphs", QKeySequence::Delete,
                                [this] { removeGlyphs(); });
    codeAction_ = tableAction("setCodeAction", "Set the code…", QKeySequence(Qt::Key_F2),
                              [this] { setGlyphCode(); });
    tableAction("goToCodeAction", "Go to code…", QKeySequence(Qt::CTRL | Qt::Key_G),
                [this] { goToCode(); });
    advanceAction_ =
        tableAction("setAdvanceAction", "Set the advance…", {}, [this] { setGlyphAdvance(); });
    separate();
    tableAction("copyGlyphsAction", "Copy the glyphs", QKeySequence::Copy,
                [this] { copyGlyphs(); });
    tableAction("pasteGlyphsAction", "Paste the glyphs", QKeySequence::Paste,
                [this] { pasteGlyphs(); });
    separate();
    cellSizeAction_ = tableAction("cellSizeAction", "Cell size…", {}, [this] { setCellSize(); });
    tableAction("baselineAction", "Baseline…", {}, [this] { setBaseline(); });
    separate();
    tableAction("copyTableAction", "Copy the table as C",
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { copyTable(); });
    // The whole table to the clipboard works wherever the focus is.
    tableActions_.back()->setShortcutContext(Qt::WindowShortcut);
    // Closing appears in the context menu too but stays out of tableActions_, as it is already
    // among the file actions.
    panel_.view()->addAction(closeAction_);
    // With this policy the view shows its own actions as the context menu, so no menu has to be
    // built by hand.
    panel_.view()->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TableController::offer() {
    const FontDocument& font = session_.font();
    const bool open = font.isOpen();
    // This sets the table actions as a whole first; the lines further down then narrow single
    // ones. In the other order this loop would enable them again.
    for (QAction* action : tableActions_) action->setEnabled(open || action->isSeparator());
    for (QAction* action : {saveAction_, saveAsAction_, exportAction_, closeAction_})
        action->setEnabled(open);
    // Without a table they are all disabled by now, and there is no format or cell to ask about.
    if (!open) return;
    // Of a table inside a C file, neither the number of glyphs nor the cell size may be changed
    // from here.
    removeAction_->setEnabled(!font.inCFile());
    // Where a glyph's code is simply its place in the table, there is no code to set.
    codeAction_->setEnabled(!font.rules().codesArePlaces());
    // Advance and cell size exclude each other: a fixed cell has no advance of its own per glyph,
    // and only a fixed cell can be resized as a whole.
    advanceAction_->setEnabled(!font.fixedCell());
    cellSizeAction_->setEnabled(font.fixedCell() && !font.inCFile());
}

bool TableController::openFont(const QString& path) {
    // Asked before the file is touched, so a cancel leaves the open table as it is.
    if (!mayClose()) return false;
    bool opened = false;
    ErrorBoundary::run([&] {
        FontReadOptions options;
        Status read;
        {
            // The inner scope ends the busy cursor before a question may follow.
            BusyCursor busy;
            read = session_.openFont(path, options);
        }
        // What the file leaves open, the user says: which of a C file's tables, and the size and
        // layout of a plain array that states none, among the readings that guess finds.
        for (int asked = 0; asked < 2 && !read.ok(); ++asked) {
            // Two rounds suffice for a file that needs both answers: the first read ends in
            // SeveralTables and the user names a table, the second in TableShapeUnknown and the
            // user picks a shape, and the third read has both. Another error leaves the loop and
            // is thrown below.
            const ErrorCode code = read.error().code;
            if (code != ErrorCode::SeveralTables && code != ErrorCode::TableShapeUnknown) break;
            // The failed read gives back only a status, so the file's text is read again here to
            // list its tables or guess from.
            const Result<QByteArray> bytes = ReadFileBytes(path, kMaxFontBytes);
            if (!bytes.ok()) throw UserError(FileFault(path, bytes.error()));
            // The view borrows from bytes, which therefore has to live until the end of this
            // round.
            const std::string_view source(bytes->constData(),
                                          static_cast<std::size_t>(bytes->size()));
            if (code == ErrorCode::SeveralTables) {
                const Result<std::vector<CFileTable>> tables = ListCFileTables(source);
                if (!tables.ok()) throw UserError(FileFault(path, tables.error()));
                QStringList names;
                for (const CFileTable& table : *tables) names << QString::fromStdString(table.name);
                const std::optional<QString> chosen = window_.prompts().table(names);
                // This leaves only the lambda. opened is still false, so a cancel returns false
                // without an error box.
                if (!chosen) return;
                options.table.name = chosen->toStdString();
            } else {
                const std::optional<CTableShape> shape =
                    guessTableShape(source, read.error().subject);
                if (!shape) return;
                // The error's subject names the array the shape was guessed for; name and shape
                // are set together so that the next read applies the shape to that array.
                options.table.name = read.error().subject;
                options.table.shape = *shape;
            }
            // Declared after the questions, so it covers just the repeated read.
            BusyCursor busy;
            read = session_.openFont(path, options);
        }
        // Reached with an error that no question can answer, or when the reads after the questions
        // still fail.
        if (!read.ok()) throw UserError(FileFault(path, read.error()));
        // Set last, so an error caught by the boundary leaves it false.
        opened = true;
    });
    return opened;
}

std::optional<CTableShape> TableController::guessTableShape(std::string_view source,
                                                            const std::string& array) {
    // The import is told the array's name, so the whole source can be fed to it. finish() has to
    // come after the feed, and its status is checked before the values are used.
    HexImport values("0x", HexSyntax{true, array}, HexImport::kMaxBytes);
    values.feed(source);
    if (const Status read = values.finish(); !read.ok())
        throw UserError(WindowMessage(read.error()));
    // Bits are rounded up to whole bytes: 12 bits give (12 + 7) / 8 = 2 bytes, and 16 bits give 2
    // as well. The cap keeps the count within the limit handed to the import.
    const std::size_t have =
        std::min<std::size_t>((values.bitCount() + 7) / 8, HexImport::kMaxBytes);
    // An array without values leaves nothing to rank, so the picker is not started.
    if (have == 0) return std::nullopt;
    // The span points into the import's own buffer, so values has to outlive the call. The hints
    // come from the whole source text, not just from the array's values.
    const ReadingPicker::Choice choice = readings_.pick(
        std::span<const std::uint8_t>(values.bytes().data(), have), ReadTableHints(source));
    // No reading found and a stopped choice both mean no shape, and openFont then ends without
    // opening the file.
    if (choice.outcome != ReadingPicker::Choice::Outcome::Picked) return std::nullopt;
    CTableShape shape;
    shape.width = choice.reading.width;
    shape.height = choice.reading.height;
    shape.layout = choice.reading.layout;
    return shape;
}

bool TableController::mayClose() {
    // An unmodified table is closed without a question.
    if (!session_.isModified()) return true;
    switch (window_.prompts().unsaved(fontName())) {
        case QMessageBox::Save:
            // Choosing Save permits the close only if the save succeeds; a failed or cancelled
            // save returns false and the table stays open with its changes.
            return saveFont();
        case QMessageBox::Discard:
            return true;
        // Cancel and any other answer keep the table open.
        default:
            return false;
    }
}

QString TableController::fontName() const {
    // An empty path marks a table that has no file yet; saveFont relies on the same sign.
    const QString& path = session_.font().path();
    return path.isEmpty() ? Translated("New table") : QFileInfo(path).fileName();
}

void TableController::chooseFont() {
    const QString path = window_.prompts().fontFile();
    if (!path.isEmpty()) openFont(path);
}

void TableController::newTable() {
    // Discard only gives permission and drops nothing itself, so cancelling the shape dialog
    // afterwards still leaves the old table and its changes in place.
    if (!mayClose()) return;
    const std::optional<NewTableShape> shape = window_.prompts().newTable();
    if (!shape) return;
    Result<GlyphTable> table =
        NewFixedTable(shape->width, shape->height, shape->first, shape->last);
    // Refused throws here, so the dereference below is reached only with a table.
    if (!table.ok()) Refused(table.error());
    session_.createTable(std::move(*table));
}

void TableController::closeFont() {
    // isOpen is tested first, so nothing is asked when there is no table to close.
    if (!session_.font().isOpen() || !mayClose()) return;
    session_.closeFont();
}

bool TableController::saveFont() {
    const FontDocument& font = session_.font();
    if (!font.isOpen()) return false;
    if (font.path().isEmpty()) {
        // A new table: saving it is choosing its file.
        ErrorBoundary::run([this] { saveFontAs(); });
        // saveFontAs returns nothing, so success is read from the session. After a cancelled
        // dialog the path is still empty, which gives false and makes mayClose keep the table.
        return !session_.isModified() && !font.path().isEmpty();
    }
    const QString name = QFileInfo(font.path()).fileName();
    // Without a change on disk there is no question. Declining returns false before anything is
    // written.
    if (font.changedOnDisk() && !window_.prompts().overwrite(name)) return false;
    bool saved = false;
    // The boundary is inside the method so that a write error is handled here and false is
    // returned; mayClose needs that answer and would otherwise be left by the exception.
    ErrorBoundary::run([&] {
        if (const Status written = session_.saveFont(); !written.ok())
            throw UserError(FileFault(font.path(), written.error()));
        saved = true;
    });
    if (saved) window_.showStatus(Translated("Saved %1").arg(name));
    return saved;
}

void TableController::saveFontAs() {
    if (!session_.font().isOpen()) return;
    // For a table without a file the suggested path is empty.
    const QString path = window_.prompts().saveFile(session_.font().path());
    if (path.isEmpty()) return;
    // The ending of the name decides the format, not the filter chosen in the dialog. A name that
    // matches no format is refused before anything is written.
    const std::optional<FontFormat> format = FontFormatOfName(path.toStdString());
    if (!format) {
        Error error;
        error.code = ErrorCode::NotAFont;
        throw UserError(FileFault(path, error));
    }
    if (const Status written = session_.saveFontAs(path, *format); !written.ok())
        throw UserError(FileFault(path, written.error()));
    window_.showStatus(Translated("Saved %1").arg(QFileInfo(path).fileName()));
}

void TableController::exportTable() {
    const FontDocument& font = session_.font();
    if (!font.isOpen()) return;
    // Only the last ending is replaced: "tiny.v2.bdf" suggests "tiny.v2.c".
    const QString suggested =
        font.path().isEmpty() ? QString()
                              : QFileInfo(font.path()).completeBaseName() + QStringLiteral(".c");
    const QString path = window_.prompts().exportFile(suggested);
    if (path.isEmpty()) return;
    FontWriteOptions options;
    options.table.name = CNameOfFile(path.toStdString(), "font");
    // Layout and progmem come from the session's hex target, as in copyTable, so the exported file
    // and the clipboard text follow the same settings.
    options.table.layout = session_.hexTarget().layout;
    options.table.progmem = session_.hexTarget().progmem;
    // The text is made in memory first, so a table that cannot be written as C leaves an existing
    // file untouched.
    const Result<std::vector<std::uint8_t>> bytes =
        WriteFont(font.table(), FontFormat::CTable, options);
    if (!bytes.ok()) throw UserError(FileFault(path, bytes.error()));
    // The view borrows from bytes, which has to live until ReplaceFile returns.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // encodeName turns the path into the encoding the system uses for file names.
    if (const Status written = ReplaceFile(QFile::encodeName(path).toStdString(), text);
        !written.ok())
        throw UserError(FileFault(path, written.error()));
    // The session is not told of the export, so the table keeps its own path and its unsaved
    // changes.
    window_.showStatus(Translated("Exported %1 as C: %2 glyphs")
                           .arg(QFileInfo(path).fileName())
                           .arg(font.glyphCount()));
}

void TableController::copyTable() {
    const FontDocument& font = session_.font();
    if (!font.isOpen()) return;
    FontWriteOptions options;
    // The C name comes from the table's own file here, as no target file is chosen.
    options.table.name = CNameOfFile(font.path().toStdString(), "font");
    options.table.layout = session_.hexTarget().layout;
    options.table.progmem = session_.hexTarget().progmem;
    const Result<std::vector<std::uint8_t>> text =
        WriteFont(font.table(), FontFormat::CTable, options);
    // No file is involved, so the message is a plain window message rather than a file fault.
    if (!text.ok()) throw UserError(WindowMessage(text.error()));
    QGuiApplication::clipboard()->setText(TextOf(*text));
    window_.showStatus(
        Translated("The table is on the clipboard as C: %1 glyphs").arg(font.glyphCount()));
}

std::optional<QString> TableController::ask(const char* title, const char* label,
                                            const QString& current) {
    // Title and label are translated here, so callers pass the untranslated literals.
    return window_.prompts().value(Translated(title), Translated(label), current);
}

void TableController::addGlyph() {
    if (!session_.font().isOpen()) return;
    // Unlike in setGlyphCode, a negative index is no reason to stop: the session gets the place as
    // the panel gives it.
    Refused(session_.addGlyph(panel_.currentGlyph()));
}

void TableController::removeGlyphs() {
    if (!session_.font().isOpen()) return;
    Refused(session_.removeGlyphs(panel_.selectedGlyphs()));
}

void TableController::setGlyphCode() {
    const FontDocument& font = session_.font();
    const int index = panel_.currentGlyph();
    // The index is checked before font.glyph() uses it; a negative one means that no glyph is
    // current.
    if (!font.isOpen() || index < 0) return;
    const TableGlyph& glyph = font.glyph(index);
    // Where codes are places the operation says so before it asks anything.
    Refused(CheckCodeChange(font.format(), font.table()));
    // A glyph without a code starts with an empty field instead of a made-up number.
    const std::optional<QString> typed =
        ask("Set the code", "The glyph's code point:",
            glyph.code ? QString::fromStdString(CodePointText(*glyph.code)) : QString());
    if (!typed) return;
    const std::optional<std::uint32_t> code = ParseCodePoint(typed->toStdString());
    // NotAValue does not return, so the code is known to be set when it is dereferenced below.
    if (!code) NotAValue(TypedValue::CodePoint, *typed, 0);
    Refused(session_.setGlyphCode(index, *code));
}

void TableController::goToCode() {
    if (!session_.font().isOpen()) return;
    // For the codes no keyboard types; a character typed over the list chooses its own glyph.
    const std::optional<QString> typed =
        ask("Go to code", "The code point (U+4E2D, 0xB0, 176) or the character:", QString());
    if (!typed) return;
    const std::optional<std::uint32_t> code = ParseCodePoint(typed->toStdString());
    if (!code) NotAValue(TypedValue::CodePoint, *typed, 0);
    // A code the table lacks is an ordinary result of a search, so it goes to the status line and
    // not to the error box.
    if (!panel_.view()->chooseCode(*code))
        window_.showStatus(Translated("No glyph of the table has the code %1")
                               .arg(QString::fromStdString(CodePointText(*code))));
}

void TableController::setGlyphAdvance() {
    const FontDocument& font = session_.font();
    const std::vector<int> selected = panel_.selectedGlyphs();
    if (!font.isOpen() || selected.empty()) return;
    // Checked before the prompt, so the user does not type a value that the table could not take.
    Refused(CheckAdvance(font.editCell()));
    // The field shows the current glyph's advance, but the answer is set on the whole selection in
    // one call.
    const std::optional<QString> typed =
        ask("Set the advance", "How far the pen moves after the glyph:",
            QString::number(font.glyph(panel_.currentGlyph()).advance));
    if (!typed) return;
    // The same limit goes to the parser and to the error message; change both together.
    const std::optional<int> advance = ParseWholeNumber(typed->toStdString(), 0, kMaxGlyphSide);
    if (!advance) NotAValue(TypedValue::Advance, *typed, kMaxGlyphSide);
    Refused(session_.setAdvance(selected, *advance));
}

void TableController::setCellSize() {
    const FontDocument& font = session_.font();
    if (!font.isOpen()) return;
    // The table says first whether its cells can change at all.
    Refused(CheckCellResize(font.editCell(), font.inCFile()));
    // The prefilled text shows the form expected: a cell 8 wide and 16 high gives "8 x 16".
    const FontBox& cell = font.cell();
    const std::optional<QString> typed = ask(
        "Cell size",
        "Width x height of every cell (pixels are kept, cut or padded at the right and bottom):",
        QStringLiteral("%1 x %2").arg(cell.width).arg(cell.height));
    if (!typed) return;
    // One limit serves both width and height, and the message below names the same one.
    const std::optional<TypedSize> size = ParseSize(typed->toStdString(), kMostCellSide);
    if (!size) NotAValue(TypedValue::CellSize, *typed, kMostCellSide);
    Refused(session_.setCellSize(size->width, size->height));
}

void TableController::setBaseline() {
    const FontDocument& font = session_.font();
    if (!font.isOpen()) return;
    const FontBox& cell = font.cell();
    // The prompt is called directly and not through ask(), because the label needs the cell's
    // height filled in after it is translated. The prefilled value is height plus yOffset: a 16
    // row cell with yOffset -4 shows 12, the rows above the baseline, with 4 below it.
    const std::optional<QString> typed = window_.prompts().value(
        Translated("Baseline"),
        Translated("Rows above the baseline, from the cell's top (0 to %1):").arg(cell.height),
        QString::number(cell.height + cell.yOffset));
    if (!typed) return;
    // The range runs up to the cell's own height, so the baseline cannot be placed below the cell.
    const std::optional<int> rows = ParseWholeNumber(typed->toStdString(), 0, cell.height);
    if (!rows) NotAValue(TypedValue::Baseline, *typed, cell.height);
    Refused(session_.setBaseline(*rows));
}

void TableController::copyGlyphs() {
    const std::vector<int> selected = panel_.selectedGlyphs();
    if (!session_.font().isOpen() || selected.empty()) return;
    // The clipboard takes ownership of the data, hence the release().
    QGuiApplication::clipboard()->setMimeData(
        GlyphsMimeData(session_.font().table(), selected).release());
    window_.showStatus(Translated("%1 glyphs on the clipboard").arg(selected.size()));
}

void TableController::pasteGlyphs() {
    const int at = panel_.currentGlyph();
    if (!session_.font().isOpen() || at < 0) return;
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    // A clipboard without data and one without glyphs both end as none, and so give the same
    // message.
    const std::optional<std::vector<TableGlyph>> pasted =
        clipboard == nullptr ? std::nullopt : GlyphsOfMimeData(*clipboard);
    if (!pasted) throw UserError(Translated("The clipboard holds no glyphs"));
    // The session may take fewer glyphs than offered. If it reports 2 of 4, the status line says
    // so instead of claiming a full paste.
    const std::size_t count = session_.pasteGlyphs(at, *pasted);
    window_.showStatus(
        count == pasted->size()
            ? Translated("%1 glyphs pasted").arg(count)
            : Translated("%1 of %2 glyphs pasted: the table ends").arg(count).arg(pasted->size()));
}

}  // namespace dotforge::ui
