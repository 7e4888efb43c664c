// The operations on an open table, each one step to undo: edits of the editor's glyph, glyphs
// added and removed, codes, advances, the cell size and the baseline, whole glyphs copied and
// pasted between windows; and what a format does not allow, refused with a message.

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QListView>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <span>
#include <vector>

#include "core/font/font_file.h"
#include "support/glyph_art.h"
#include "support/table_files.h"
#include "support/window_driver.h"
#include "ui/controllers/error_boundary.h"
#include "ui/document/font_document.h"
#include "ui/document/glyph_document.h"
#include "ui/views/grid_view.h"
#include "ui/widgets/hex_text_area.h"
#include "ui/widgets/new_table_dialog.h"
#include "ui/window/main_window.h"

using dotforge::GlyphPlane;
using dotforge::LoadedFont;
using dotforge::TableGlyph;
using dotforge::testing::ArtOf;
using dotforge::testing::Child;
using dotforge::testing::ReadFontFile;
using dotforge::ui::ErrorBoundary;
using dotforge::ui::MainWindow;

namespace {

std::vector<std::optional<std::uint32_t>> Codes(const dotforge::GlyphTable& table) {
    std::vector<std::optional<std::uint32_t>> codes;
    for (const TableGlyph& glyph : table.glyphs) codes.push_back(glyph.code);
    return codes;
}

// A window whose prompts answer as the test says.
struct Window : dotforge::testing::WindowDriver {
    Window() {
        prompts.onValue = [this](const QString&, const QString&,
                                 const QString& current) -> std::optional<QString> {
            shown = current;
            return answer;
        };
        prompts.onUnsaved = [](const QString&) { return QMessageBox::Discard; };
    }
    void run(const char* action, std::optional<QString> typed = std::nullopt) {
        answer = std::move(typed);
        trigger(action);
    }
    const dotforge::GlyphTable& table() { return window.session().font().table(); }

    std::optional<QString> answer;
    QString shown;
};

}  // namespace

class TableEditsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        errors.clear();
        ErrorBoundary::setPresenter(
            [this](const QString&, const QString& text) { errors << text; });
        QVERIFY(folder.isValid());
    }
    void cleanup() { ErrorBoundary::setPresenter({}); }

    void edits_of_several_glyphs_undo_each_on_its_own_glyph() {
        const QString path = copied("fonts/tiny.bdf", "undo.bdf");
        Window w;
        QVERIFY(w.window.openFont(path));
        const GlyphPlane a = w.window.session().font().glyphPlane(1);
        const GlyphPlane g = w.window.session().font().glyphPlane(2);
        w.choose(1);
        w.click(0, 0);
        w.click(1, 1);
        w.choose(2);
        w.click(2, 2);
        QCOMPARE(w.undo().count(), 3);
        QVERIFY(w.window.isWindowModified());

        // Undone: g first, in the editor; then A's two, A coming into the editor.
        w.undo().undo();
        QCOMPARE(ArtOf(w.window.session().font().glyphPlane(2)), ArtOf(g));
        QCOMPARE(ArtOf(w.window.session().plane()), ArtOf(g));
        w.choose(0);
        w.undo().undo();
        QCOMPARE(w.view().currentIndex().row(), 1);
        w.undo().undo();
        QCOMPARE(ArtOf(w.window.session().font().glyphPlane(1)), ArtOf(a));
        QCOMPARE(ArtOf(w.window.session().plane()), ArtOf(a));
        // Back where the file was read: nothing to save.
        QVERIFY(!w.window.isWindowModified());
        w.undo().redo();
        QVERIFY(w.window.isWindowModified());
        QVERIFY(w.window.session().font().glyphPlane(1).isLit(0, 0) != a.isLit(0, 0));

        // Saved, then undone: unsaved again; redone, as saved.
        Child<QAction>(w.window, "saveFontAction").trigger();
        QVERIFY(!w.window.isWindowModified());
        w.undo().undo();
        QVERIFY(w.window.isWindowModified());
        w.undo().redo();
        QVERIFY(!w.window.isWindowModified());
        QVERIFY(errors.isEmpty());
    }

    void glyphs_are_added_removed_and_renumbered_in_a_bdf_font() {
        const QString path = copied("fonts/tiny.bdf", "codes.bdf");
        Window w;
        QVERIFY(w.window.openFont(path));
        const auto codes = Codes(w.table());  // space A g j, and a glyph of no code

        // Added after A, of the first free code after it, blank, named as its neighbours.
        w.choose(1);
        w.run("addGlyphAction");
        QCOMPARE(w.window.session().font().glyphCount(), 6);
        const TableGlyph& added = w.table().glyphs[2];
        QCOMPARE(added.code, std::optional<std::uint32_t>(0x42));
        QCOMPARE(added.name, std::string("uni0042"));
        QVERIFY(added.bitmap.blank());
        QCOMPARE(w.view().currentIndex().row(), 2);
        w.click(1, 1);

        // A and the new glyph's neighbour j removed together: one step brings both back.
        w.select({1, 4});
        w.run("removeGlyphsAction");
        QCOMPARE(w.window.session().font().glyphCount(), 4);
        QCOMPARE(w.table().glyphs[1].code, std::optional<std::uint32_t>(0x42));
        w.undo().undo();
        QCOMPARE(w.window.session().font().glyphCount(), 6);
        QCOMPARE(w.table().glyphs[1].name, std::string("A"));
        QCOMPARE(w.table().glyphs[4].name, std::string("j"));

        // Codes as a user types them; a code taken and a text of no code are refused.
        w.choose(2);
        const struct {
            const char* typed;
            std::optional<std::uint32_t> code;
            int errors;
        } typings[] = {{"U+00E9", 0xE9, 0}, {"0x43", 0x43, 0},     {"68", 68, 0},    {"é", 0xE9, 0},
                       {"A", 0xE9, 1},      {"U+110000", 0xE9, 2}, {"word", 0xE9, 3}};
        for (const auto& typing : typings) {
            w.run("setCodeAction", QString::fromUtf8(typing.typed));
            QCOMPARE(errors.size(), typing.errors);
            QCOMPARE(w.table().glyphs[2].code, typing.code);
        }
        QCOMPARE(w.shown, QStringLiteral("U+00E9"));

        // Every glyph selected cannot go: a table keeps one.
        w.view().selectAll();
        w.run("removeGlyphsAction");
        QCOMPARE(errors.size(), 4);
        QCOMPARE(w.window.session().font().glyphCount(), 6);

        // Saved: the file holds the new glyph with its code and pixel, the rest as they were.
        Child<QAction>(w.window, "saveFontAction").trigger();
        const LoadedFont saved = ReadFontFile(path);
        auto expected = codes;
        expected.insert(expected.begin() + 2, 0xE9);
        QCOMPARE(Codes(saved.table), expected);
        QVERIFY(!saved.table.glyphs[2].bitmap.blank());
        // Every step undone: the table is the file as it was read.
        while (w.undo().canUndo()) w.undo().undo();
        QCOMPARE(Codes(w.table()), codes);
        QCOMPARE(w.table(), ReadFontFile(copied("fonts/tiny.bdf", "again.bdf")).table);
    }

    void a_c_files_table_grows_at_its_end_and_keeps_its_codes() {
        const QString path = copied("fonts/two_tables.c", "lcd.c");
        Window w;
        w.prompts.onTable =
            ([](const QStringList&) -> std::optional<QString> { return QString("letters"); });
        QVERIFY(w.window.openFont(path));
        // Its codes are places, its array keeps its length and cells: offered greyed out.
        for (const char* action : {"removeGlyphsAction", "setCodeAction", "cellSizeAction"})
            QVERIFY2(!Child<QAction>(w.window, action).isEnabled(), action);
        QVERIFY(Child<QAction>(w.window, "addGlyphAction").isEnabled());
        // A console font with a Unicode table takes any code, as the tool gives it one; its
        // glyphs may go, its cells change size.
        const QString console = QStringLiteral("/usr/share/consolefonts/Lat15-Fixed16.psf.gz");
        if (QFile::exists(console)) {
            Window psf;
            QVERIFY(psf.window.openFont(console));
            QVERIFY(Child<QAction>(psf.window, "setCodeAction").isEnabled());
            QVERIFY(!Child<QAction>(psf.window, "setAdvanceAction").isEnabled());
            QVERIFY(Child<QAction>(psf.window, "removeGlyphsAction").isEnabled());
            QVERIFY(Child<QAction>(psf.window, "cellSizeAction").isEnabled());
        }
        w.choose(0);
        errors.clear();

        // Added at the end whichever glyph is current: D.
        w.run("addGlyphAction");
        QCOMPARE(w.table().glyphs.back().code, std::optional<std::uint32_t>(0x44));
        QCOMPARE(w.view().currentIndex().row(), 3);
        w.click(0, 0);
        Child<QAction>(w.window, "saveFontAction").trigger();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        const LoadedFont saved = ReadFontFile(path, "letters");
        QCOMPARE(saved.table.glyphs.size(), std::size_t{4});
        QVERIFY(saved.table.glyphs[3].bitmap.at(0, 0));
    }

    void a_fixed_tables_cells_change_size_keeping_their_pixels() {
        Window w;
        w.prompts.onNewTable = ([]() { return dotforge::ui::NewTableShape{5, 7, 0x41, 0x43}; });
        w.run("newTableAction");
        w.choose(1);
        for (const QPoint cell : {QPoint(0, 0), QPoint(2, 2), QPoint(4, 6), QPoint(0, 3)})
            w.click(cell.x(), cell.y());
        const auto b = ArtOf(w.window.session().plane());
        const auto before = w.table();

        // Grown by one each way: the glyph padded at the right and bottom, the editor at 6 x 8.
        w.run("cellSizeAction", QStringLiteral("6x8"));
        QCOMPARE(w.shown, QStringLiteral("5 x 7"));
        QCOMPARE(w.window.session().columns(), 6);
        QCOMPARE(w.window.session().rows(), 8);
        auto padded = b;
        for (std::string& line : padded) line += '.';
        padded.push_back("......");
        QCOMPARE(ArtOf(w.window.session().plane()), padded);
        QCOMPARE(w.view().currentIndex().row(), 1);
        QCOMPARE(Child<QWidget>(w.window, "columnsField").property("text").toString(),
                 QStringLiteral("6"));

        // Cut to 3 x 4: the top left of every glyph stays.
        w.run("cellSizeAction", QStringLiteral("3 x 4"));
        std::vector<std::string> cut;
        for (std::size_t row = 0; row < 4; ++row) cut.push_back(b[row].substr(0, 3));
        QCOMPARE(ArtOf(w.window.session().plane()), cut);

        // Refused: no size, too large.
        w.run("cellSizeAction", QStringLiteral("big"));
        w.run("cellSizeAction", QStringLiteral("200 x 8"));
        QCOMPARE(errors.size(), 2);

        // Two steps back: the table as it was, every pixel.
        w.undo().undo();
        w.undo().undo();
        QCOMPARE(w.table(), before);
        QCOMPARE(ArtOf(w.window.session().plane()), b);

        // A table in a C file keeps the cell its array is read in.
        Window file;
        file.prompts.onTable =
            ([](const QStringList&) -> std::optional<QString> { return QString("letters"); });
        QVERIFY(file.window.openFont(copied("fonts/two_tables.c", "cells.c")));
        QVERIFY(!Child<QAction>(file.window, "cellSizeAction").isEnabled());
        QVERIFY(Child<QAction>(w.window, "cellSizeAction").isEnabled());
    }

    void a_fixed_tables_glyphs_advance_by_the_new_cell() {
        // Each glyph of a fixed table advances by its cell: so it does after the cell grows, and
        // the table stays one of fixed cells.
        Window w;
        w.prompts.onNewTable = ([]() { return dotforge::ui::NewTableShape{5, 7, 0x41, 0x43}; });
        w.run("newTableAction");
        w.run("cellSizeAction", QStringLiteral("6x8"));
        for (const TableGlyph& glyph : w.table().glyphs) QCOMPARE(glyph.advance, 6);
        QVERIFY(dotforge::IsFixedCell(w.table()));
        QVERIFY(!Child<QAction>(w.window, "setAdvanceAction").isEnabled());
        QVERIFY(errors.isEmpty());
    }

    void the_baseline_moves_without_moving_a_pixel() {
        const QString path = copied("fonts/tiny.bdf", "baseline.bdf");
        Window w;
        QVERIFY(w.window.openFont(path));
        w.choose(2);
        const auto g = ArtOf(w.window.session().plane());
        const int yOffset = w.table().glyphs[2].yOffset;
        // Seven rows above the baseline; six now.
        w.run("baselineAction", QStringLiteral("6"));
        QCOMPARE(w.shown, QStringLiteral("7"));
        QCOMPARE(w.table().ascent, 6);
        QCOMPARE(w.table().descent, 3);
        QCOMPARE(w.table().glyphs[2].yOffset, yOffset - 1);
        QCOMPARE(ArtOf(w.window.session().plane()), g);
        QCOMPARE(w.view().currentIndex().row(), 2);
        w.run("baselineAction", QStringLiteral("10"));
        QCOMPARE(errors.size(), 1);
        Child<QAction>(w.window, "saveFontAction").trigger();
        QCOMPARE(ReadFontFile(path).table.ascent, 6);
        w.undo().undo();
        QCOMPARE(w.table().ascent, 7);
        QCOMPARE(w.table().glyphs[2].yOffset, yOffset);
    }

    void advances_are_set_on_a_proportional_font_only() {
        const QString path = copied("fonts/tiny.bdf", "advance.bdf");
        Window w;
        QVERIFY(w.window.openFont(path));
        w.select({1, 3});
        w.run("setAdvanceAction", QStringLiteral("7"));
        QCOMPARE(w.table().glyphs[1].advance, 7);
        QCOMPARE(w.table().glyphs[2].advance, 5);  // between them, not selected
        QCOMPARE(w.table().glyphs[3].advance, 7);
        w.run("setAdvanceAction", QStringLiteral("-1"));
        QCOMPARE(errors.size(), 1);
        w.undo().undo();
        QCOMPARE(w.table().glyphs[1].advance, 6);

        Window fixed;
        fixed.prompts.onNewTable = ([]() { return dotforge::ui::NewTableShape{5, 7, 0x41, 0x43}; });
        fixed.run("newTableAction");
        QVERIFY(!Child<QAction>(fixed.window, "setAdvanceAction").isEnabled());
        QVERIFY(Child<QAction>(w.window, "setAdvanceAction").isEnabled());
    }

    void whole_glyphs_go_from_one_window_to_another_through_the_clipboard() {
        const QString path = copied("fonts/tiny.bdf", "source.bdf");
        Window from;
        QVERIFY(from.window.openFont(path));
        from.select({1, 2});  // A and g
        from.run("copyGlyphsAction");
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(
            QStringLiteral("application/x-dotforge-glyphs")));
        // Plain text of the clipboard is a BDF font of the two.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("STARTFONT")));

        // Into a new table of 6 x 9 cells, the baseline two rows above its bottom: A and g
        // stand on it as they do in the font, each keeping the code of its cell.
        Window to;
        to.prompts.onNewTable = ([]() { return dotforge::ui::NewTableShape{6, 9, 0x30, 0x33}; });
        to.run("newTableAction");
        to.choose(1);
        to.run("baselineAction", QStringLiteral("7"));
        to.run("pasteGlyphsAction");
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        const std::vector<std::string> a = {"..#...", ".#.#..", "#...#.", "#...#.", "#####.",
                                            "#...#.", "#...#.", "......", "......"};
        QCOMPARE(ArtOf(to.window.session().font().glyphPlane(1)), a);
        QCOMPARE(ArtOf(to.window.session().plane()), a);
        QVERIFY(to.window.session().font().glyphPlane(2).isLit(0, 8));  // g's tail
        QCOMPARE(to.table().glyphs[1].code, std::optional<std::uint32_t>(0x31));
        // Pasted on the last glyph: one fits, the status bar says so.
        to.choose(3);
        to.run("pasteGlyphsAction");
        QCOMPARE(ArtOf(to.window.session().font().glyphPlane(3)), a);
        to.undo().undo();
        QVERIFY(ArtOf(to.window.session().font().glyphPlane(3)) != a);
        to.undo().undo();
        QVERIFY(to.table().glyphs[1].bitmap.blank());

        // A clipboard of words holds no glyphs: said so, nothing changes.
        QGuiApplication::clipboard()->setText(QStringLiteral("STARTFONT but not really"));
        const int steps = to.undo().count();
        to.run("pasteGlyphsAction");
        QCOMPARE(errors.size(), 1);
        QCOMPARE(to.undo().count(), steps);
    }

    void a_glyph_of_another_size_is_fitted_to_the_cell_in_one_step() {
        // Hex -> Glyph of an X bitmap that says it is 8 x 8, in a table of 5 x 7 cells: the
        // glyph's top left goes into the cell, the editor stays at 5 x 7.
        Window w;
        w.prompts.onNewTable = ([]() { return dotforge::ui::NewTableShape{5, 7, 0x41, 0x42}; });
        w.run("newTableAction");
        auto& text = Child<dotforge::ui::HexTextArea>(w.window, "hexText");
        text.setText(
            QStringLiteral("#define box_width 8\n#define box_height 8\n"
                           "static unsigned char box_bits[] = {\n"
                           "0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};\n"));
        QTest::mouseClick(&Child<QWidget>(w.window, "hexToGlyphButton"), Qt::LeftButton);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        const std::vector<std::string> corner = {"#####", "#....", "#....", "#....",
                                                 "#....", "#....", "#...."};
        QCOMPARE(ArtOf(w.window.session().plane()), corner);
        QCOMPARE(ArtOf(w.window.session().font().glyphPlane(0)), corner);
        QCOMPARE(w.window.session().columns(), 5);
        QCOMPARE(w.undo().count(), 1);
        w.undo().undo();
        QVERIFY(w.table().glyphs[0].bitmap.blank());
        QVERIFY(!w.window.session().isLit(0, 0));
    }

  private:
    QString copied(const char* fixture, const char* name) {
        return dotforge::testing::CopyFixture(folder, fixture, name);
    }

    QTemporaryDir folder;
    QStringList errors;
};

QTEST_MAIN(TableEditsTest)
#include "table_edits_test.moc"
