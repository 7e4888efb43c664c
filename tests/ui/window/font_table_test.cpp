// Fonts and glyph tables in the window: a file opens beside the window's regions, a glyph chosen
// in the table is edited in the editor, and Ctrl+S writes the file back with that glyph changed
// and nothing else; unsaved changes are asked about; the window without a file is unchanged.

#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "core/font/c_file.h"
#include "core/font/font_file.h"
#include "core/font/glyph_bitmap.h"
#include "core/glyph/display_target.h"
#include "core/guess/glyph_guess.h"
#include "support/glyph_art.h"
#include "support/table_files.h"
#include "support/window_driver.h"
#include "ui/controllers/error_boundary.h"
#include "ui/document/font_document.h"
#include "ui/document/glyph_document.h"
#include "ui/document/hex_target.h"
#include "ui/widgets/new_table_dialog.h"
#include "ui/widgets/table_panel.h"
#include "ui/window/main_window.h"

using dotforge::FontFormat;
using dotforge::GlyphPlane;
using dotforge::GlyphTable;
using dotforge::LoadedFont;
using dotforge::testing::ArtOf;
using dotforge::testing::Child;
using dotforge::testing::FileBytes;
using dotforge::testing::ReadFontFile;
using dotforge::ui::ErrorBoundary;
using dotforge::ui::MainWindow;

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// Where two texts of one length differ: the first byte that differs and the bytes from it to the
// last that does (0 when none differ); texts of different lengths differ everywhere.
std::pair<qsizetype, qsizetype> ChangedSpan(const QByteArray& before, const QByteArray& after) {
    if (before.size() != after.size()) return {0, std::numeric_limits<qsizetype>::max()};
    qsizetype first = 0, last = after.size() - 1;
    while (first < after.size() && after[first] == before[first]) ++first;
    while (last > first && after[last] == before[last]) --last;
    return {first, first < after.size() ? last - first : 0};
}

// The plane as lines of text art, which a failed comparison shows.
QString Art(const GlyphPlane& plane) {
    QString art;
    for (const std::string& line : ArtOf(plane)) art += QString::fromStdString(line) + u'/';
    return art;
}

// A window with prompts that record what they were asked and answer as told.
struct Window : dotforge::testing::WindowDriver {
    Window() {
        prompts.onUnsaved = [this](const QString& file) {
            asked << file;
            return unsavedAnswer;
        };
        prompts.onOverwrite = [this](const QString&) {
            ++overwriteAsked;
            return overwrite;
        };
        prompts.onTable = [this](const QStringList& tables) {
            offeredTables = tables;
            return table;
        };
    }
    void save() { trigger("saveFontAction"); }

    QStringList asked;
    QMessageBox::StandardButton unsavedAnswer = QMessageBox::Cancel;
    int overwriteAsked = 0;
    bool overwrite = false;
    QStringList offeredTables;
    std::optional<QString> table;
};

}  // namespace

class FontTableTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        errors.clear();
        ErrorBoundary::setPresenter(
            [this](const QString&, const QString& text) { errors << text; });
        QVERIFY(folder.isValid());
    }
    void cleanup() { ErrorBoundary::setPresenter({}); }

    void each_format_opens_edits_and_saves_only_the_changed_glyph_data() {
        // A BDF font, a real console font gzip'd, a GFX font, a Unifont hex file of glyphs 8 and 16
        // wide and one table of a C file: open, choose a glyph, toggle a pixel, save; the file
        // read back has that glyph changed and every other glyph as it was.
        struct Case {
            const char* name;
            QString source;
            int glyph;
            std::string table;
        };
        const Case cases[] = {
            {"tiny.bdf", QStringLiteral(DOTFORGE_TEST_DATA "/fonts/tiny.bdf"), 1, {}},
            {"Lat15-Fixed16.psf.gz",
             QStringLiteral("/usr/share/consolefonts/Lat15-Fixed16.psf.gz"),
             65,
             {}},
            {"tiny_gfx.h", QStringLiteral(DOTFORGE_TEST_DATA "/fonts/tiny_gfx.h"), 0, {}},
            {"tiny.hex", QStringLiteral(DOTFORGE_TEST_DATA "/fonts/tiny.hex"), 2, {}},
            {"two_tables.c", QStringLiteral(DOTFORGE_TEST_DATA "/fonts/two_tables.c"), 1,
             "letters"},
        };
        for (const Case& c : cases) {
            if (!QFile::exists(c.source)) QSKIP("a console font of console-setup-linux is missing");
            const QString path = folder.filePath(QString::fromLatin1(c.name));
            QFile::remove(path);
            QVERIFY(QFile::copy(c.source, path));
            const QByteArray original = FileBytes(path);
            const LoadedFont before = ReadFontFile(path, c.table);

            Window w;
            if (!c.table.empty()) w.table = QString::fromStdString(c.table);
            const QSize bare = w.window.size();
            QVERIFY2(w.window.openFont(path), qPrintable(errors.join(u'\n')));
            if (!c.table.empty()) QVERIFY(w.offeredTables.contains(QStringLiteral("letters")));
            QVERIFY(Child<QWidget>(w.window, "tablePanel").isVisible());
            QCOMPARE(w.window.width(), bare.width() + dotforge::ui::TablePanel::kDesignWidth);
            QCOMPARE(w.view().model()->rowCount(), static_cast<int>(before.table.glyphs.size()));
            QVERIFY(w.window.windowTitle().startsWith(QString::fromLatin1(c.name)));
            QVERIFY(!w.window.isWindowModified());

            w.choose(c.glyph);
            const GlyphPlane shown = w.window.session().plane();
            QCOMPARE(ArtOf(shown), ArtOf(w.window.session().font().glyphPlane(c.glyph)));
            w.window.session().toggle(QPoint(0, 0));
            QVERIFY(w.window.isWindowModified());
            w.save();
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
            QVERIFY(!w.window.isWindowModified());

            const LoadedFont after = ReadFontFile(path, c.table);
            QCOMPARE(after.table.glyphs.size(), before.table.glyphs.size());
            for (std::size_t g = 0; g < before.table.glyphs.size(); ++g) {
                const auto& was = before.table.glyphs[g];
                const auto& now = after.table.glyphs[g];
                if (static_cast<int>(g) != c.glyph) {
                    QVERIFY2(was.bitmap == now.bitmap && was.code == now.code,
                             qPrintable(QStringLiteral("%1: glyph %2 changed")
                                            .arg(QString::fromLatin1(c.name))
                                            .arg(g)));
                    continue;
                }
                QCOMPARE(now.code, was.code);
                QCOMPARE(now.advance, was.advance);
            }
            // The glyph reads back as edited, in the table's cell.
            dotforge::ui::FontDocument reread;
            dotforge::FontReadOptions options;
            options.table.name = c.table;
            QVERIFY(reread.open(path, options).ok());
            GlyphPlane edited = shown;
            edited.toggle(0, 0);
            QCOMPARE(ArtOf(reread.glyphPlane(c.glyph)), ArtOf(edited));
            if (c.table == "letters") {
                // The C file: only the bytes of the changed glyph differ, all else is as it was.
                const QByteArray saved = FileBytes(path);
                const auto [first, length] = ChangedSpan(original, saved);
                QVERIFY(length < 5);
                QVERIFY(saved.left(first).contains("letters[] = {"));
            }
        }
    }

    void a_character_typed_over_the_list_chooses_exactly_its_glyph() {
        // A real console font that holds both cases: 'a' is U+0061, not 'A'; 'é' is U+00E9,
        // not 'É'; typed again, the same glyph stays. Go to code takes what no keyboard types.
        Window w;
        QVERIFY(w.window.openFont(QStringLiteral("/usr/share/consolefonts/Lat15-Fixed16.psf.gz")));
        const auto shownCode = [&] {
            const int shown = w.session().shownGlyph();
            const auto code = shown >= 0 ? w.session().font().glyph(shown).code : std::nullopt;
            return code ? static_cast<long>(*code) : -1L;
        };
        // Keys as a keyboard layout sends them: the key and the text it types.
        const auto type = [&](Qt::Key key, const QString& text) {
            QTest::sendKeyEvent(QTest::Click, &w.view(), key, text, Qt::NoModifier);
        };
        w.view().setFocus();
        type(Qt::Key_A, QStringLiteral("a"));
        QCOMPARE(shownCode(), 0x61L);
        type(Qt::Key_Eacute, QStringLiteral("é"));
        QCOMPARE(shownCode(), 0xE9L);
        type(Qt::Key_Eacute, QStringLiteral("é"));
        QCOMPARE(shownCode(), 0xE9L);
        type(Qt::Key_Eacute, QStringLiteral("É"));
        QCOMPARE(shownCode(), 0xC9L);

        for (const auto& [typed, code] :
             {std::pair{"U+00B0", 0xB0L}, {"0x2591", 0x2591L}, {"°", 0xB0L}, {"65", 0x41L}}) {
            w.prompts.onValue = [typed = typed](const QString&, const QString&, const QString&) {
                return std::optional<QString>(QString::fromUtf8(typed));
            };
            w.trigger("goToCodeAction");
            QCOMPARE(shownCode(), code);
        }
        // A code the font lacks leaves the glyph and says so.
        w.prompts.onValue = [](const QString&, const QString&, const QString&) {
            return std::optional<QString>(QStringLiteral("U+4E2D"));
        };
        w.trigger("goToCodeAction");
        QCOMPARE(shownCode(), 0x41L);
        QCOMPARE(w.window.statusBar()->currentMessage(),
                 QStringLiteral("No glyph of the table has the code U+4E2D"));
        QVERIFY(errors.isEmpty());
    }

    void a_five_by_seven_table_is_edited_at_its_size() {
        const QString path = copied("fonts/two_tables.c", "clock.c");
        Window w;
        w.table = QStringLiteral("letters");
        QVERIFY(w.window.openFont(path));
        QCOMPARE(w.window.session().columns(), 5);
        QCOMPARE(w.window.session().rows(), 7);
        auto& columns = Child<QAbstractSpinBox>(w.window, "columnsField");
        QCOMPARE(columns.text(), QStringLiteral("5"));
        QCOMPARE(Child<QAbstractSpinBox>(w.window, "rowsField").text(), QStringLiteral("7"));
        // The cell is the table's: the fields show it and do not change it.
        QVERIFY(columns.isReadOnly());
        // The letter A, column by column.
        QVERIFY(w.window.session().isLit(1, 0));
        QVERIFY(!w.window.session().isLit(0, 0));
        QVERIFY(w.window.session().isLit(0, 6));

        // None chosen of several tables: nothing opens.
        Window other;
        QVERIFY(!other.window.openFont(path));
        QCOMPARE(other.offeredTables, QStringList({"digits", "letters"}));
        QVERIFY(Child<QWidget>(other.window, "tablePanel").isHidden());
        QVERIFY(errors.isEmpty());
    }

    void the_sample_text_is_set_in_the_font_and_follows_every_edit() {
        const QString path = copied("fonts/tiny.bdf", "sample.bdf");
        Window w;
        QVERIFY(w.window.openFont(path));
        auto& field = Child<QLineEdit>(w.window, "sampleField");
        auto& actual = Child<QLabel>(w.window, "sampleActual");
        auto& zoomed = Child<QLabel>(w.window, "sampleZoomed");
        QVERIFY(actual.pixmap().isNull());
        field.setText(QStringLiteral("AgA"));
        // Two A's of advance 6 and a g of 5, on the font's line of 9.
        const QImage before = actual.pixmap().toImage();
        QCOMPARE(before.size(), QSize(17, 9));
        QCOMPARE(zoomed.pixmap().size(), before.size() * 2);
        // A pixel of A changed in the editor shows in both A's at once.
        w.choose(1);
        w.window.session().toggle(QPoint(1, 0));
        const QImage after = actual.pixmap().toImage();
        QVERIFY(after != before);
        // The editor's cell (1, 0) is A's top left pixel, as the cell starts one left of it;
        // the second A stands at 6 + 5.
        QVERIFY(after.pixel(0, 0) != before.pixel(0, 0));
        QVERIFY(after.pixel(11, 0) != before.pixel(11, 0));
        QCOMPARE(after.pixel(1, 0), before.pixel(1, 0));
        field.clear();
        QVERIFY(actual.pixmap().isNull());
    }

    void the_whole_table_is_copied_as_c_in_the_targets_layout() {
        const QString path = copied("fonts/two_tables.c", "lcd.c");
        Window w;
        w.table = QStringLiteral("letters");
        QVERIFY(w.window.openFont(path));
        dotforge::ui::HexTarget target = w.window.session().hexTarget();
        target = target.withLayout(dotforge::TargetInfo(dotforge::DisplayTarget::Pages).layout);
        w.window.session().setHexTarget(target);
        Child<QAction>(w.window, "copyTableAction").trigger();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        const std::string text = QGuiApplication::clipboard()->text().toStdString();
        QVERIFY(text.find("pages") != std::string::npos && text.find("lcd[") != std::string::npos);
        const auto copied = dotforge::ReadFont(
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        QVERIFY(copied.ok());
        const GlyphTable& table = w.window.session().font().table();
        QCOMPARE(copied->table.glyphs.size(), table.glyphs.size());
        for (std::size_t g = 0; g < table.glyphs.size(); ++g) {
            QVERIFY(copied->table.glyphs[g].bitmap == table.glyphs[g].bitmap);
            QCOMPARE(copied->table.glyphs[g].code, table.glyphs[g].code);
        }
    }

    void a_plain_array_of_unknown_shape_opens_in_the_reading_picked() {
        // Ten digits of a character LCD's font that say nothing of their size: guess offers its
        // readings; none taken opens nothing, the first opens the table at 5 x 8 in columns.
        const QString path = copied("window/lcd_digits.c", "digits.c");
        Window w;
        std::optional<std::size_t> answer;
        std::size_t offered = 0;
        w.prompts.onReading = ([&](std::span<const std::uint8_t>,
                                   const std::vector<dotforge::GuessCandidate>& readings) {
            offered = readings.size();
            return answer;
        });
        QVERIFY(!w.window.openFont(path));
        QVERIFY(offered > 1);
        QVERIFY(errors.isEmpty());
        QVERIFY(Child<QWidget>(w.window, "tablePanel").isHidden());

        answer = 0;
        QVERIFY(w.window.openFont(path));
        QCOMPARE(w.window.session().font().glyphCount(), 10);
        const std::vector<std::string> zero = {".###.", "#...#", "#..##", "#.#.#",
                                               "##..#", "#...#", ".###.", "....."};
        QCOMPARE(ArtOf(w.window.session().plane()), zero);
        // Saved back in the layout it was read in: only the edited glyph's bytes change.
        const QByteArray original = FileBytes(path);
        w.choose(1);
        w.window.session().toggle(QPoint(0, 0));
        w.save();
        QVERIFY(ChangedSpan(original, FileBytes(path)).second < 5);
    }

    void a_new_table_is_edited_and_saved_where_the_user_says() {
        Window w;
        std::optional<dotforge::ui::NewTableShape> shape;
        w.prompts.onNewTable = ([&]() { return shape; });
        QString target;
        w.prompts.onSaveFile = ([&](const QString&) { return target; });
        // Cancelled: nothing.
        Child<QAction>(w.window, "newTableAction").trigger();
        QVERIFY(!w.window.session().font().isOpen());
        // Too large to be real: said so, nothing.
        shape = dotforge::ui::NewTableShape{1024, 1024, 0, 0xFFFF};
        Child<QAction>(w.window, "newTableAction").trigger();
        QCOMPARE(errors.size(), 1);
        QVERIFY(!w.window.session().font().isOpen());

        shape = dotforge::ui::NewTableShape{5, 7, 0x30, 0x39};
        Child<QAction>(w.window, "newTableAction").trigger();
        QVERIFY(w.window.session().font().isOpen());
        QCOMPARE(w.view().model()->rowCount(), 10);
        QCOMPARE(w.window.session().columns(), 5);
        QCOMPARE(w.window.session().rows(), 7);
        QVERIFY(w.window.windowTitle().startsWith(QStringLiteral("New table")));
        w.choose(3);
        w.window.session().toggle(QPoint(2, 3));
        QVERIFY(w.window.isWindowModified());
        // Ctrl+S asks where; cancelled, it stays unsaved.
        w.save();
        QVERIFY(w.window.isWindowModified());
        target = folder.filePath(QStringLiteral("digits5x7.c"));
        QFile::remove(target);
        w.save();
        QVERIFY2(errors.size() == 1, qPrintable(errors.join(u'\n')));
        QVERIFY(!w.window.isWindowModified());
        QCOMPARE(w.window.session().font().path(), target);
        dotforge::ui::FontDocument reread;
        QVERIFY(reread.open(target).ok());
        QCOMPARE(reread.glyphCount(), 10);
        QCOMPARE(reread.table().glyphs[3].code, std::optional<std::uint32_t>(0x33));
        QVERIFY(reread.glyphPlane(3).isLit(2, 3));
    }

    void unsaved_changes_are_asked_about() {
        const QString path = copied("fonts/tiny.bdf", "asked.bdf");
        const QByteArray original = FileBytes(path);
        {
            // Cancel keeps the window open and the file as it was; Discard closes it unsaved.
            Window w;
            QVERIFY(w.window.openFont(path));
            w.choose(1);
            w.window.session().toggle(QPoint(0, 0));
            QVERIFY(!w.window.close());
            QCOMPARE(w.asked, QStringList{"asked.bdf"});
            QVERIFY(w.window.isVisible());
            // Opening another file asks too.
            QVERIFY(!w.window.openFont(path));
            w.unsavedAnswer = QMessageBox::Discard;
            QVERIFY(w.window.close());
            QCOMPARE(FileBytes(path), original);
        }
        {
            // Save writes the file, then closes.
            Window w;
            QVERIFY(w.window.openFont(path));
            w.choose(1);
            w.window.session().toggle(QPoint(0, 0));
            w.unsavedAnswer = QMessageBox::Save;
            QVERIFY(w.window.close());
            QVERIFY(FileBytes(path) != original);
        }
        {
            // Nothing changed: nothing asked.
            Window w;
            QVERIFY(w.window.openFont(path));
            w.choose(2);
            QVERIFY(w.window.close());
            QVERIFY(w.asked.isEmpty());
        }
    }

    void closing_the_table_gives_the_window_back() {
        const QString path = copied("fonts/tiny.bdf", "closed.bdf");
        Window w;
        const QSize bare = w.window.size();
        QVERIFY(w.window.openFont(path));
        w.choose(1);
        w.window.session().toggle(QPoint(0, 0));
        auto& close = Child<QAction>(w.window, "closeFontAction");
        // Unsaved: Cancel keeps the table open.
        close.trigger();
        QCOMPARE(w.asked, QStringList{"closed.bdf"});
        QVERIFY(w.window.session().font().isOpen());
        w.unsavedAnswer = QMessageBox::Discard;
        close.trigger();
        QVERIFY(!w.window.session().font().isOpen());
        QVERIFY(Child<QWidget>(w.window, "tablePanel").isHidden());
        QCOMPARE(w.window.size(), bare);
        QCOMPARE(w.window.windowTitle(), QStringLiteral("Dotforge"));
        QVERIFY(!Child<QAbstractSpinBox>(w.window, "columnsField").isReadOnly());
        QCOMPARE(w.window.session().undoStack().count(), 0);
        // The editor's glyph is of no table now: an edit changes no file and asks nothing.
        const qsizetype asked = w.asked.size();
        w.window.session().toggle(QPoint(1, 1));
        QVERIFY(w.window.close());
        QCOMPARE(w.asked.size(), asked);
    }

    void a_file_changed_by_another_program_is_not_overwritten_unasked() {
        const QString path = copied("fonts/tiny.bdf", "changed.bdf");
        Window w;
        QVERIFY(w.window.openFont(path));
        w.choose(1);
        w.window.session().toggle(QPoint(0, 0));
        const QByteArray theirs = FileBytes(path) + "COMMENT theirs\n";
        WriteBytes(path, theirs);
        w.save();
        QCOMPARE(w.overwriteAsked, 1);
        QCOMPARE(FileBytes(path), theirs);
        QVERIFY(w.window.isWindowModified());
        w.overwrite = true;
        w.save();
        QVERIFY(FileBytes(path) != theirs);
        QVERIFY(!w.window.isWindowModified());
    }

    void save_as_writes_another_format_which_the_window_edits_from_then_on() {
        const QString path = copied("fonts/tiny.bdf", "as.bdf");
        const QByteArray original = FileBytes(path);
        Window w;
        QString target;
        w.prompts.onSaveFile = ([&](const QString&) { return target; });
        QVERIFY(w.window.openFont(path));
        w.choose(1);
        w.window.session().toggle(QPoint(0, 0));
        const GlyphPlane edited = w.window.session().plane();

        // Unifont hex takes glyphs 8 or 16 wide only: the error says so, nothing changes.
        target = folder.filePath(QStringLiteral("as.hex"));
        Child<QAction>(w.window, "saveFontAsAction").trigger();
        QCOMPARE(errors.size(), 1);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(w.window.session().font().path(), path);
        QVERIFY(w.window.isWindowModified());

        // A C table: written, read back, edited further and saved in place.
        target = folder.filePath(QStringLiteral("clock-font.c"));
        Child<QAction>(w.window, "saveFontAsAction").trigger();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(w.window.session().font().path(), target);
        QCOMPARE(w.window.session().font().format(), FontFormat::CTable);
        QVERIFY(w.window.windowTitle().startsWith(QStringLiteral("clock-font.c")));
        QVERIFY(!w.window.isWindowModified());
        QCOMPARE(Art(w.window.session().plane()), Art(edited));
        QVERIFY(FileBytes(target).contains("clock_font"));
        QCOMPARE(FileBytes(path), original);
        w.window.session().toggle(QPoint(1, 1));
        w.save();
        QCOMPARE(errors.size(), 1);
        LoadedFont saved = ReadFontFile(target);
        QCOMPARE(saved.format, FontFormat::CTable);
        dotforge::ui::FontDocument reread;
        QVERIFY(reread.open(target).ok());
        GlyphPlane twice = edited;
        twice.toggle(1, 1);
        // The C table holds every code from space to g: A is its 34th glyph.
        QCOMPARE(reread.table().glyphs[33].code, std::optional<std::uint32_t>(0x41));
        QCOMPARE(Art(reread.glyphPlane(33)), Art(twice));
    }

    void files_that_cannot_be_read_or_written_say_so_and_change_nothing() {
        Window w;
        const QSize bare = w.window.size();
        // Not a font; then a PCF font (read only) saved back.
        const QString text = folder.filePath(QStringLiteral("notes.bdf"));
        WriteBytes(text, "just some words\n");
        QVERIFY(!w.window.openFont(text));
        QCOMPARE(errors.size(), 1);
        QVERIFY(Child<QWidget>(w.window, "tablePanel").isHidden());
        QCOMPARE(w.window.size(), bare);
        QCOMPARE(w.window.windowTitle(), QStringLiteral("Dotforge"));
        QVERIFY(!w.window.openFont(folder.filePath(QStringLiteral("none.bdf"))));
        QCOMPARE(errors.size(), 2);

        const QString pcf = QStringLiteral("/usr/share/fonts/X11/misc/6x13.pcf.gz");
        if (!QFile::exists(pcf)) return;
        const QString copy = folder.filePath(QStringLiteral("6x13.pcf.gz"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(pcf, copy));
        const QByteArray original = FileBytes(copy);
        QVERIFY(w.window.openFont(copy));
        w.choose(33);
        w.window.session().toggle(QPoint(1, 1));
        w.save();
        QCOMPARE(errors.size(), 3);
        QVERIFY(errors.last().contains(QStringLiteral("PCF")));
        QCOMPARE(FileBytes(copy), original);
        QVERIFY(w.window.isWindowModified());
        w.unsavedAnswer = QMessageBox::Discard;
    }

  private:
    QString copied(const char* fixture, const char* name) {
        return dotforge::testing::CopyFixture(folder, fixture, name);
    }

    QTemporaryDir folder;
    QStringList errors;
};

QTEST_MAIN(FontTableTest)
#include "font_table_test.moc"
