// The window's side of an open font or glyph table: opening and saving files, the table panel,
// and the editor showing the table's current glyph.

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListView>
#include <QScreen>
#include <QStatusBar>
#include <QUndoStack>
#include <algorithm>
#include <functional>
#include <optional>

#include "core/font/c_file.h"
#include "core/font/font_formats.h"
#include "core/values/c_name.h"
#include "core/guess/glyph_guess.h"
#include "core/guess/table_hints.h"
#include "core/hex/hex_import.h"
#include "ui/document/file_input.h"
#include "ui/document/font_document.h"
#include "ui/document/glyph_document.h"
#include "ui/document/hex_target.h"
#include "ui/widgets/dimension_field.h"
#include "ui/widgets/table_panel.h"
#include "ui/window/background_guess.h"
#include "ui/window/busy_cursor.h"
#include "ui/window/error_boundary.h"
#include "ui/window/main_window.h"
#include "ui/window/window_messages.h"

namespace dotforge::ui {
namespace {

// "*.bdf *.psf *.psfu": the patterns of a format's endings.
QString EndingPatterns(const FontFormatInfo& info) {
    QStringList patterns;
    // The endings carry their own dot, so ".bdf" becomes "*.bdf". A string_view need not end in a
    // zero, which is why its size is passed along.
    for (const std::string_view ending : info.endings)
        patterns << QStringLiteral("*") + QString::fromLatin1(ending.data(), static_cast<qsizetype>(ending.size()));
    return patterns.join(u' ');
}

// Puts the patterns of all formats into one filter, those that can only be read included, and adds
// compressed files. The ";;" is Qt's separator between filters, here before the one for all files.
QString FontFileFilters() {
    QStringList patterns;
    for (const FontFormatInfo& info : FontFormats()) patterns << EndingPatterns(info);
    patterns << QStringLiteral("*.gz");
    return Translated("Fonts and glyph tables") + QStringLiteral(" (%1);;").arg(patterns.join(u' ')) +
           Translated("All files") + QStringLiteral(" (*)");
}

// An action of the window by its shortcut, its handler run in the error boundary.
QAction* WindowAction(QWidget* window, const char* name, const QKeySequence& keys,
                      const std::function<void()>& handler) {
    auto* action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    // A shortcut works only while its action belongs to a widget; adding it to the window makes
    // the keys work without a menu entry.
    window->addAction(action);
    // The handler is captured by value, since the reference passed in may be gone by the time the
    // action is triggered.
    QObject::connect(action, &QAction::triggered, window,
                     [handler] { ErrorBoundary::run(handler); });
    return action;
}

}  // namespace

void MainWindow::buildTable() {
    // The central widget with its layout and document_ must exist before this runs, because the
    // panel is placed in the one and the other is connected below.
    font_ = new FontDocument(this);
    tablePanel_ = new TablePanel(font_, centralWidget());
    tablePanel_->setMinimumWidth(TablePanel::kDesignWidth);
    // The panel stays hidden until showTable, which takes a hidden panel as its sign to widen the
    // window.
    tablePanel_->hide();
    centralWidget()->layout()->addWidget(tablePanel_);

    // The questions to the user are kept as callables that return just the answer, so the methods
    // using them do not depend on a particular dialog. An empty path means the user cancelled.
    chooseFontFile_ = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, Translated("Open a font or glyph table"), {},
                                            FontFileFilters());
    };
    askUnsaved_ = [](QWidget* parent, const QString& file) {
        return QMessageBox::question(
            parent, Translated("Unsaved changes"),
            Translated("Save the changes to %1 before closing it?").arg(file),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    };
    // Only an explicit Save gives true. Cancel is the default button, so pressing Enter leaves the
    // other program's changes in place.
    askOverwrite_ = [](QWidget* parent, const QString& file) {
        return QMessageBox::question(
                   parent, Translated("File changed"),
                   Translated("%1 was changed by another program since it was opened. Save "
                              "over it?")
                       .arg(file),
                   QMessageBox::Save | QMessageBox::Cancel,
                   QMessageBox::Cancel) == QMessageBox::Save;
    };

    chooseSaveFile_ = [this](QWidget* parent) {
        // Each writable format with its endings; a name typed without one takes the filter's.
        QStringList filters;
        // Runs parallel to filters: the entry at an index is the ending for the filter at the same
        // index, so both must be filled in the same step.
        std::vector<std::string_view> endings;
        for (const FontFormatInfo& info : FontFormats()) {
            if (!info.writable()) continue;
            filters << QStringLiteral("%1 (%2)").arg(Translated(info.title), EndingPatterns(info));
            // The first ending listed for a format is the one added to a name typed without any.
            endings.push_back(info.endings.front());
        }
        QString chosenFilter;
        QString path =
            QFileDialog::getSaveFileName(parent, Translated("Save the table as"), font_->path(),
                                         filters.join(u";;"), &chosenFilter);
        // A name whose ending belongs to no format is treated like one without an ending: with a
        // ".bdf" filter chosen, "small.v2" becomes "small.v2.bdf".
        if (!path.isEmpty() && !FontFormatOfName(path.toStdString()))
            for (qsizetype i = 0; i < filters.size(); ++i)
                if (filters[i] == chosenFilter)
                    path += QString::fromLatin1(endings[static_cast<std::size_t>(i)].data(),
                                                static_cast<qsizetype>(endings[static_cast<std::size_t>(i)].size()));
        return path;
    };
    chooseTable_ = [](QWidget* parent, const QStringList& tables) -> std::optional<QString> {
        bool chosen = false;
        const QString table = QInputDialog::getItem(
            parent, Translated("Open a glyph table"),
            Translated("The file holds several tables; open:"), tables, 0, false, &chosen);
        // An empty optional tells a cancelled question apart from a chosen name.
        if (!chosen) return std::nullopt;
        return table;
    };

    chooseNewTable_ = [](QWidget* parent) { return NewTableDialog::ask(parent); };
    WindowAction(this, "newTableAction", QKeySequence::New, [this] { newTable(); });
    WindowAction(this, "openFontAction", QKeySequence::Open, [this] { chooseFont(); });
    WindowAction(this, "saveFontAction", QKeySequence::Save, [this] { saveFont(); });
    WindowAction(this, "saveFontAsAction", QKeySequence::SaveAs, [this] { saveFontAs(); });
    QAction* close =
        WindowAction(this, "closeFontAction", QKeySequence::Close, [this] { closeFont(); });
    close->setText(Translated("Close the table"));
    // The local variable hides the method of the same name inside the lambda, hence the call
    // through this->.
    QAction* copyTable =
        WindowAction(this, "copyTableAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                     [this] { this->copyTable(); });
    copyTable->setText(Translated("Copy the table as C"));
    buildTableEdits();
    tablePanel_->view()->addAction(copyTable);
    tablePanel_->view()->addAction(close);
    // With this policy Qt builds the context menu from the view's own actions, which is why
    // copying and closing were added to the view and given texts.
    tablePanel_->view()->setContextMenuPolicy(Qt::ActionsContextMenu);

    // A choice made in the panel goes to loadGlyph and not showGlyph, since the panel already
    // stands on that glyph.
    connect(tablePanel_, &TablePanel::glyphChosen, this,
            [this](int index) { ErrorBoundary::run([&] { loadGlyph(index); }); });
    connect(document_, &GlyphDocument::cellsChanged, this, &MainWindow::takeEditorGlyph);
    connect(font_, &FontDocument::modifiedChanged, this, &MainWindow::showFontTitle);
}

bool MainWindow::openFont(const QString& path) {
    // The question about unsaved changes comes before the file is touched, so a cancel leaves the
    // open table as it is.
    if (!mayCloseFont()) return false;
    // Set only at the end of the block below, so an error or an early return in it leaves this
    // false and the window unchanged.
    bool opened = false;
    ErrorBoundary::run([&] {
        FontReadOptions options;
        Status read;
        {
            // The inner block ends the busy cursor before any question is put to the user.
            BusyCursor busy;
            read = font_->open(path, options);
        }
        // What the file leaves open, the user says: which of a C file's tables, and the size and
        // layout of a plain array that states none, among the readings that guess finds.
        for (int asked = 0; asked < 2 && !read.ok(); ++asked) {
            // Two rounds are enough for both questions: a file with several tables first yields a
            // name, and if that array states no size, the second round yields its shape. Any other
            // error leaves the loop and is reported after it.
            const ErrorCode code = read.error().code;
            if (code != ErrorCode::SeveralTables && code != ErrorCode::TableShapeUnknown) break;
            const Result<QByteArray> bytes = ReadFileBytes(path, kMaxFontBytes);
            if (!bytes.ok()) throw UserError(FileFault(path, bytes.error()));
            // A view into bytes, which therefore has to live until the tables are listed or the
            // shape is guessed.
            const std::string_view source(bytes->constData(),
                                          static_cast<std::size_t>(bytes->size()));
            if (code == ErrorCode::SeveralTables) {
                const Result<std::vector<CFileTable>> tables = ListCFileTables(source);
                if (!tables.ok()) throw UserError(FileFault(path, tables.error()));
                QStringList names;
                for (const CFileTable& table : *tables) names << QString::fromStdString(table.name);
                const std::optional<QString> chosen = chooseTable_(this, names);
                // Cancelling leaves only the lambda; opened stays false and no error is shown.
                if (!chosen) return;
                options.table.name = chosen->toStdString();
            } else {
                const std::optional<CTableShape> shape =
                    guessTableShape(source, read.error().subject);
                if (!shape) return;
                // The error's subject is the name of the array without a stated size. Name and
                // shape are set together, so the next attempt applies the shape to that array.
                options.table.name = read.error().subject;
                options.table.shape = *shape;
            }
            BusyCursor busy;
            read = font_->open(path, options);
        }
        if (!read.ok()) throw UserError(FileFault(path, read.error()));
        opened = true;
    });
    if (!opened) return false;
    showTable();
    return true;
}

void MainWindow::showTable() {
    // Opening another table while the panel is visible skips this part; otherwise the window would
    // grow again with each file.
    if (tablePanel_->isHidden()) {
        tablePanel_->show();
        // A maximized or full-screen window keeps its size, and the panel takes its room from
        // inside it.
        if (!isMaximized() && !isFullScreen()) {
            // The window grows by the panel, as far as the screen goes, and moves left where its
            // new edge would leave the screen.
            const QRect screen = this->screen()->availableGeometry();
            // Stored before the resize, so closeFont can give the window its former width back.
            widthWithoutTable_ = width();
            resize(std::min(width() + TablePanel::kDesignWidth, screen.width()), height());
            // The frame counts, not just the contents. If the right edge lies at 2100 on a screen
            // ending at 1919, a window at x 400 moves by 181 to 219, but not beyond the screen's
            // left edge.
            if (isVisible() && frameGeometry().right() > screen.right())
                move(std::max(screen.left(), x() - (frameGeometry().right() - screen.right())),
                     y());
        }
    }
    // The cell is the table's: the size fields show it and do not change it.
    for (DimensionField* field : {columnsField_, rowsField_}) field->setReadOnly(true);
    // -1 stands for no glyph. It is set first because an empty table loads none, and the index of
    // the former table must not remain.
    shownGlyph_ = -1;
    if (font_->glyphCount() > 0) showGlyph(0);
    // Steps before it changed another glyph or another table.
    undoStack_->clear();
    showFontTitle();
}

std::optional<CTableShape> MainWindow::guessTableShape(std::string_view source,
                                                       const std::string& array) {
    HexImport values("0x", HexSyntax{true, array}, HexImport::kMaxBytes);
    values.feed(source);
    // Errors in the array's text show up when the import is finished; the exception goes up to the
    // boundary in openFont.
    if (const Status read = values.finish(); !read.ok())
        throw UserError(WindowMessage(read.error()));
    // Bits are rounded up to whole bytes, so 12 bits count as (12 + 7) / 8 = 2 bytes.
    const std::size_t have =
        std::min<std::size_t>((values.bitCount() + 7) / 8, HexImport::kMaxBytes);
    if (have == 0) return std::nullopt;
    // The span points into the buffer of values, which has to stay alive until the user has chosen
    // a reading.
    const std::span<const std::uint8_t> table(values.bytes().data(), have);
    GuessOptions options;
    options.top = 6;
    // The hints come from the whole source text, not just from the array's values.
    options.hints = ReadTableHints(source);
    const std::optional<std::vector<GuessCandidate>> readings =
        GuessWhileWaiting(this, table, options, guessQuiet_);
    // No answer from the guess and an empty one end alike: without a shape, openFont gives up
    // without a message.
    if (!readings || readings->empty()) return std::nullopt;
    const std::optional<std::size_t> chosen = chooseReading_(this, table, *readings);
    // The index comes from a replaceable callable, so it is checked before it is used.
    if (!chosen || *chosen >= readings->size()) return std::nullopt;
    const GuessCandidate& reading = (*readings)[*chosen];
    CTableShape shape;
    shape.width = reading.width;
    shape.height = reading.height;
    shape.layout = reading.layout;
    return shape;
}

void MainWindow::newTable() {
    if (!mayCloseFont()) return;
    const std::optional<NewTableShape> shape = chooseNewTable_(this);
    if (!shape) return;
    // A table of at most 64 MiB of pixels, which no real font comes near.
    const std::uint64_t count = std::uint64_t{shape->last} - shape->first + 1;
    // Each row is padded to whole bytes: at 12 x 16 a row takes 2 bytes and a glyph 32, so 256
    // glyphs take 8192. The arithmetic is done in 64 bits because a count over the full 32-bit
    // code range would not fit in 32.
    const std::uint64_t bytes = count * ((static_cast<std::uint64_t>(shape->width) + 7) / 8) *
                                static_cast<std::uint64_t>(shape->height);
    // A range that runs backwards is refused here as well. Exactly 64 MiB is still allowed.
    if (shape->last < shape->first || bytes > (std::uint64_t{64} << 20))
        throw UserError(Translated("A table of %1 glyphs of %2 x %3 is too large")
                            .arg(count)
                            .arg(shape->width)
                            .arg(shape->height));
    GlyphTable table =
        FixedCellTable(shape->width, shape->height, shape->first, static_cast<std::size_t>(count));
    font_->create(std::move(table));
    showTable();
}

void MainWindow::closeFont() {
    if (!font_->isOpen() || !mayCloseFont()) return;
    font_->close();
    shownGlyph_ = -1;
    tablePanel_->hide();
    // Only a normal window is narrowed, and only if showTable has stored a width; the result never
    // falls below the window's minimum.
    if (!isMaximized() && !isFullScreen() && widthWithoutTable_ > 0)
        resize(std::max(widthWithoutTable_, minimumWidth()), height());
    // Undoes the lock from showTable: without a table the size is the user's to set again.
    for (DimensionField* field : {columnsField_, rowsField_}) field->setReadOnly(false);
    // The steps were the table's.
    undoStack_->clear();
    showFontTitle();
}

void MainWindow::chooseFont() {
    const QString path = chooseFontFile_(this);
    if (!path.isEmpty()) openFont(path);
}

// Returns true only if the table is now in its file. mayCloseFont relies on this, so a failed or
// cancelled save also stops the closing.
bool MainWindow::saveFont() {
    if (!font_->isOpen()) return false;
    if (font_->path().isEmpty()) {
        // A new table: saving it is choosing its file.
        ErrorBoundary::run([this] { saveFontAs(); });
        // saveFontAs returns nothing, so its success is read from the document: after a cancel the
        // path is still empty.
        return !font_->isModified() && !font_->path().isEmpty();
    }
    const QString name = QFileInfo(font_->path()).fileName();
    // The question comes before anything is written; a refusal counts as not saved.
    if (font_->changedOnDisk() && !askOverwrite_(this, name)) return false;
    bool saved = false;
    ErrorBoundary::run([&] {
        if (const Status written = font_->save(); !written.ok())
            throw UserError(FileFault(font_->path(), written.error()));
        saved = true;
    });
    if (saved) {
        // Marks the present step as the saved one and keeps the steps, since the table was not
        // read back as it is in saveFontAs.
        undoStack_->setClean();
        statusBar()->showMessage(Translated("Saved %1").arg(name), kStatusMessageMilliseconds);
    }
    return saved;
}

// Reports failures by throwing UserError, so callers run it inside the error boundary, as the
// shortcut and saveFont do.
void MainWindow::saveFontAs() {
    if (!font_->isOpen()) return;
    const QString path = chooseSaveFile_(this);
    if (path.isEmpty()) return;
    // The file's name decides the format, so a name that still has no known ending is refused
    // before writing.
    const std::optional<FontFormat> format = FontFormatOfName(path.toStdString());
    if (!format) {
        Error error;
        error.code = ErrorCode::NotAFont;
        throw UserError(FileFault(path, error));
    }
    std::optional<std::uint32_t> code;
    // The code is taken before saveAs, because afterwards shownGlyph_ may point at a different
    // glyph.
    if (shownGlyph_ >= 0) code = font_->table().glyphs[static_cast<std::size_t>(shownGlyph_)].code;
    if (const Status written = font_->saveAs(path, *format); !written.ok())
        throw UserError(FileFault(path, written.error()));
    // The file read back is the table from now on, its glyphs perhaps in another order (a C
    // table holds every code from its first to its last): the glyph of the same code stays in
    // the editor.
    const auto& glyphs = font_->table().glyphs;
    // With codes 65 and 67 saved as a C table, 66 is filled in and glyph 67 moves from index 1 to
    // 2. If no glyph was shown, code is empty and nothing matches.
    const auto same = std::find_if(glyphs.begin(), glyphs.end(), [&](const TableGlyph& glyph) {
        return code && glyph.code == code;
    });
    // Without a match the first glyph is shown; the check below keeps an empty table from showing
    // any.
    const int glyph = same == glyphs.end() ? 0 : static_cast<int>(same - glyphs.begin());
    shownGlyph_ = -1;
    if (glyph < font_->glyphCount()) showGlyph(glyph);
    // The steps to undo were of the table as it was before it was read back.
    undoStack_->clear();
    showFontTitle();
    statusBar()->showMessage(Translated("Saved %1").arg(QFileInfo(path).fileName()),
                             kStatusMessageMilliseconds);
}

void MainWindow::copyTable() {
    if (!font_->isOpen()) return;
    const HexTarget& target = document_->hexTarget();
    FontWriteOptions options;
    // The array is named after the table's file, with "font" passed as the fallback; layout and
    // progmem follow the settings of the document's hex target.
    options.table.name = CNameOfFile(font_->path().toStdString(), "font");
    options.table.layout = target.layout;
    options.table.progmem = target.progmem;
    // The text is written to memory only, so the table's file and its unsaved state are not
    // affected.
    const Result<std::vector<std::uint8_t>> text = WriteFont(font_->table(), FontFormat::CTable, options);
    if (!text.ok()) throw UserError(WindowMessage(text.error()));
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(reinterpret_cast<const char*>(text->data()), static_cast<qsizetype>(text->size())));
    statusBar()->showMessage(
        Translated("The table is on the clipboard as C: %1 glyphs").arg(font_->glyphCount()),
        kStatusMessageMilliseconds);
}

// True tells the caller it may drop the table. openFont, newTable, closeFont and closeEvent all
// ask here first.
bool MainWindow::mayCloseFont() {
    if (!font_->isOpen() || !font_->isModified()) return true;
    const QString name = fontName();
    switch (askUnsaved_(this, name)) {
        case QMessageBox::Save:
            return saveFont();
        case QMessageBox::Discard:
            // Nothing is thrown away here; the caller does that by replacing or closing the table.
            return true;
        default:
            return false;
    }
}

// Loads a glyph and also moves the panel to it, for changes that do not start in the panel.
void MainWindow::showGlyph(int index) {
    if (!font_->isOpen() || index < 0 || index >= font_->glyphCount()) return;
    loadGlyph(index);
    tablePanel_->setCurrentGlyph(index);
}

void MainWindow::loadGlyph(int index) {
    if (!font_->isOpen() || index < 0 || index >= font_->glyphCount()) return;
    const GlyphPlane plane = font_->glyphPlane(index);
    // Filling the editor changes its cells as an edit would; the flag marks that time as loading,
    // so code reached from setSize can tell the two apart.
    loadingGlyph_ = true;
    // Set before the editor changes, so whatever reacts to the change already finds the new index.
    shownGlyph_ = index;
    document_->setSize({QString::number(plane.width()), QString::number(plane.height())}, plane);
    loadingGlyph_ = false;
}

QString MainWindow::fontName() const {
    return font_->path().isEmpty() ? Translated("New table") : QFileInfo(font_->path()).fileName();
}

void MainWindow::showFontTitle() {
    if (!font_->isOpen()) {
        setWindowTitle(QStringLiteral("Dotforge"));
        // Cleared here because a title without the [*] mark has no place to show unsaved changes.
        setWindowModified(false);
        return;
    }
    const QString name = fontName();
    // Qt replaces [*] with its sign for unsaved changes, or with nothing, as setWindowModified
    // says; the title with the mark therefore comes first.
    setWindowTitle(name + QStringLiteral("[*] — Dotforge"));
    setWindowModified(font_->isModified());
}

// Ignoring the event keeps the window open, so a cancelled question or a failed save also stops
// the program from quitting.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (mayCloseFont())
        event->accept();
    else
        event->ignore();
}

}  // namespace dotforge::ui
