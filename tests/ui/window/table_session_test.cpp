// The editing session with a table open, as a user meets it: every edit of the editor's glyph is
// one step of the table, undone on the glyph it changed whichever glyph is shown; the title's
// asterisk follows the steps back to the file as saved; what a format does not allow is greyed.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "core/font/font_file.h"
#include "support/glyph_art.h"
#include "support/table_files.h"
#include "support/window_driver.h"
#include "ui/controllers/error_boundary.h"
#include "ui/document/font_document.h"
#include "ui/document/glyph_document.h"
#include "ui/views/grid_view.h"
#include "ui/widgets/new_table_dialog.h"
#include "ui/window/main_window.h"

using dotforge::GlyphPlane;
using dotforge::testing::ArtOf;
using dotforge::testing::Child;
using dotforge::ui::ErrorBoundary;
using dotforge::ui::GridView;
using dotforge::ui::MainWindow;

namespace {

struct Window : dotforge::testing::WindowDriver {
    Window() {
        prompts.onUnsaved = [](const QString&) { return QMessageBox::Discard; };
        prompts.onTable = [this](const QStringList&) { return table; };
    }
    bool enabled(const char* action) { return Child<QAction>(window, action).isEnabled(); }

    std::optional<QString> table;
};

}  // namespace

class TableSessionTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        errors.clear();
        ErrorBoundary::setPresenter(
            [this](const QString&, const QString& text) { errors << text; });
        QVERIFY(folder.isValid());
    }
    void cleanup() { ErrorBoundary::setPresenter({}); }

    void strokes_are_single_steps_undone_on_their_own_glyph() {
        // A proportional font: the glyphs are edited in the font's cell, stored cut to their ink.
        const QString path = dotforge::testing::CopyFixture(folder, "fonts/tiny.bdf", "s.bdf");
        Window w;
        QVERIFY(w.window.openFont(path));
        w.choose(1);
        const auto a = ArtOf(w.window.session().plane());
        // A right-button stroke along the bottom row, then a Ctrl+left one up the right column.
        w.drag(Qt::RightButton, {QPoint(0, 8), QPoint(5, 8)});
        w.drag(Qt::LeftButton, {QPoint(5, 0), QPoint(5, 4)}, Qt::ControlModifier);
        QCOMPARE(w.undo().count(), 2);
        auto painted = a;
        painted[8] = "######.";  // the cell is seven wide
        for (std::size_t row = 0; row <= 4; ++row) painted[row][5] = '#';
        QCOMPARE(ArtOf(w.window.session().plane()), painted);
        QCOMPARE(ArtOf(w.window.session().font().glyphPlane(1)), painted);
        QVERIFY(w.window.isWindowModified());

        // Another glyph shown: each undo brings A back into the editor with its step undone.
        w.choose(3);
        w.undo().undo();
        QCOMPARE(w.view().currentIndex().row(), 1);
        auto once = a;
        once[8] = "######.";
        QCOMPARE(ArtOf(w.window.session().plane()), once);
        w.choose(0);
        w.undo().undo();
        QCOMPARE(w.view().currentIndex().row(), 1);
        QCOMPARE(ArtOf(w.window.session().plane()), a);
        QCOMPARE(ArtOf(w.window.session().font().glyphPlane(1)), a);
        QVERIFY(!w.window.isWindowModified());
        // Redone with A shown elsewhere again: the editor follows.
        w.choose(2);
        w.undo().redo();
        QCOMPARE(w.view().currentIndex().row(), 1);
        QCOMPARE(ArtOf(w.window.session().plane()), once);
        QVERIFY(errors.isEmpty());
    }

    void the_titles_asterisk_follows_the_steps_to_the_file_as_saved() {
        const QString path = dotforge::testing::CopyFixture(folder, "fonts/tiny.bdf", "t.bdf");
        Window w;
        const auto title = [&] { return w.window.windowTitle(); };
        QVERIFY(w.window.openFont(path));
        QCOMPARE(title(), QStringLiteral("t.bdf[*] — Dotforge"));
        QVERIFY(!w.window.isWindowModified());
        w.choose(1);
        w.click(0, 0);
        QVERIFY(w.window.isWindowModified());
        w.undo().undo();
        QVERIFY(!w.window.isWindowModified());
        w.undo().redo();
        QVERIFY(w.window.isWindowModified());
        Child<QAction>(w.window, "saveFontAction").trigger();
        QVERIFY(!w.window.isWindowModified());
        w.click(1, 1);
        QVERIFY(w.window.isWindowModified());
        w.undo().undo();
        QVERIFY(!w.window.isWindowModified());
        // Past the save: the file on disk holds the step undone now.
        w.undo().undo();
        QVERIFY(w.window.isWindowModified());
        w.undo().redo();
        QVERIFY(!w.window.isWindowModified());
        // Showing another glyph is no change.
        w.choose(2);
        QVERIFY(!w.window.isWindowModified());

        // A new table is unchanged until its first edit; closed, the window is bare again.
        w.prompts.onNewTable = ([]() { return dotforge::ui::NewTableShape{5, 7, 0x41, 0x42}; });
        Child<QAction>(w.window, "newTableAction").trigger();
        QCOMPARE(title(), QStringLiteral("New table[*] — Dotforge"));
        QVERIFY(!w.window.isWindowModified());
        QCOMPARE(w.undo().count(), 0);
        w.click(0, 0);
        QVERIFY(w.window.isWindowModified());
        Child<QAction>(w.window, "closeFontAction").trigger();
        QCOMPARE(title(), QStringLiteral("Dotforge"));
        QVERIFY(!w.window.isWindowModified());
        QVERIFY(errors.isEmpty());
    }

    void what_a_table_does_not_allow_is_greyed_out_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("allowed");  // the operations offered
        QTest::newRow("bdf") << DOTFORGE_TEST_DATA "/fonts/tiny.bdf"
                             << ""
                             << "add remove code advance baseline";
        QTest::newRow("unifont") << DOTFORGE_TEST_DATA "/fonts/tiny.hex"
                                 << ""
                                 << "add remove code advance baseline";
        QTest::newRow("gfx") << DOTFORGE_TEST_DATA "/fonts/tiny_gfx.h"
                             << ""
                             << "add advance baseline";
        QTest::newRow("c") << DOTFORGE_TEST_DATA "/fonts/two_tables.c"
                           << "letters"
                           << "add baseline";
        // A console font's Unicode table gives its glyphs any code; without one a glyph's code
        // is its place.
        QTest::newRow("psf 1") << "/usr/share/consolefonts/Lat15-Fixed16.psf.gz"
                               << ""
                               << "add remove code cell baseline";
        QTest::newRow("psf, no table") << "places.psf"
                                       << ""
                                       << "add remove cell baseline";
        QTest::newRow("new") << ""
                             << ""
                             << "add remove cell baseline";
    }
    void what_a_table_does_not_allow_is_greyed_out() {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QString, allowed);
        Window w;
        if (file.isEmpty()) {
            w.prompts.onNewTable = ([]() { return dotforge::ui::NewTableShape{5, 7, 0x41, 0x42}; });
            Child<QAction>(w.window, "newTableAction").trigger();
        } else if (file == u"places.psf") {
            dotforge::GlyphTable places = dotforge::FixedCellTable(8, 8, 0, 4);
            places.psf = dotforge::PsfDetails{};
            const auto bytes = dotforge::WriteFont(places, dotforge::FontFormat::Psf);
            QVERIFY(bytes.ok());
            const QString path = folder.filePath(file);
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(reinterpret_cast<const char*>(bytes->data()),
                      static_cast<qint64>(bytes->size()));
            out.close();
            QVERIFY(w.window.openFont(path));
        } else {
            if (!QFile::exists(file)) QSKIP("a console font of console-setup-linux is missing");
            const QString path = folder.filePath(QFileInfo(file).fileName());
            QFile::remove(path);
            QVERIFY(QFile::copy(file, path));
            if (!table.isEmpty()) w.table = table;
            QVERIFY(w.window.openFont(path));
        }
        const std::pair<const char*, const char*> actions[] = {
            {"add", "addGlyphAction"},  {"remove", "removeGlyphsAction"},
            {"code", "setCodeAction"},  {"advance", "setAdvanceAction"},
            {"cell", "cellSizeAction"}, {"baseline", "baselineAction"}};
        QStringList offered;
        for (const auto& [word, action] : actions)
            if (w.enabled(action)) offered << QString::fromLatin1(word);
        QCOMPARE(offered.join(u' '), allowed);
        // The canvas is the table's cell in every format: Canvas size says so, changes nothing.
        const QSize cell(w.window.session().columns(), w.window.session().rows());
        Child<QAction>(w.window, "canvasSizeAction").trigger();
        QCOMPARE(QSize(w.window.session().columns(), w.window.session().rows()), cell);
        QCOMPARE(w.undo().count(), 0);
        QVERIFY(errors.isEmpty());
    }

  private:
    QTemporaryDir folder;
    QStringList errors;
};

QTEST_MAIN(TableSessionTest)
#include "table_session_test.moc"
