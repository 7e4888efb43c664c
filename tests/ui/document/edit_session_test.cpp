// The editing session without a window: the glyph the editor shows, edits of it as single steps
// on the document that holds it, the modified flag from the steps alone, and a table's operations
// with what its format refuses.

#include "ui/document/edit_session.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "core/font/font_file.h"
#include "support/glyph_art.h"
#include "support/table_files.h"

using dotforge::FontFormat;
using dotforge::GlyphPlane;
using dotforge::TableGlyph;
using dotforge::testing::ArtOf;
using dotforge::testing::PlaneFromArt;
using dotforge::ui::EditSession;

namespace {

using Art = std::vector<std::string>;

// A table of three blank 4 x 3 cells, codes A to C.
void NewTable(EditSession& session) {
    session.createTable(dotforge::FixedCellTable(4, 3, 'A', 3));
}

}  // namespace

class EditSessionTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { QVERIFY(folder.isValid()); }

    void the_editor_shows_its_own_glyph_or_the_tables() {
        EditSession session;
        QCOMPARE(session.columns(), 16);
        QVERIFY(!session.showsTableGlyph());
        session.toggle({1, 1});
        QCOMPARE(session.undoStack().count(), 1);
        const Art own = ArtOf(session.plane());

        // A table: its first glyph in the cell, the size texts the cell's, no steps.
        QSignalSpy shown(&session, &EditSession::shownGlyphChanged);
        NewTable(session);
        QCOMPARE(session.shownGlyph(), 0);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(session.sizeTexts().columns, QStringLiteral("4"));
        QCOMPARE(ArtOf(session.plane()), Art(3, "...."));
        QCOMPARE(session.undoStack().count(), 0);
        // The editor's own glyph is untouched while the table is open.
        QCOMPARE(ArtOf(session.glyph().plane()), own);
        // Closed, the editor keeps the glyph it showed, of no table from then on.
        session.toggle({3, 2});
        session.closeFont();
        QVERIFY(!session.showsTableGlyph());
        QCOMPARE(ArtOf(session.plane()), (Art{"....", "....", "...#"}));
        QCOMPARE(session.sizeTexts().columns, QStringLiteral("4"));
    }

    void an_edit_of_a_tables_glyph_is_one_step_on_that_glyph() {
        EditSession session;
        NewTable(session);
        QSignalSpy cells(&session, &EditSession::cellsChanged);
        session.showGlyph(1);
        session.toggle({0, 0});
        QCOMPARE(session.undoStack().count(), 1);
        QVERIFY(session.font().glyphPlane(1).isLit(0, 0));
        QVERIFY(session.isLit(0, 0));
        // The views learn of the one cell that changed.
        QCOMPARE(cells.last().at(0).toRect(), QRect(0, 0, 1, 1));

        // A stroke's steps merge into one; another stroke is a step of its own.
        const int stroke = session.newStroke();
        for (int column = 1; column < 4; ++column) {
            GlyphPlane after = session.plane();
            after.set(column, 1, dotforge::CellState::Lit);
            session.changePlane(QStringLiteral("Paint"), after, stroke);
        }
        QCOMPARE(session.undoStack().count(), 2);
        QCOMPARE(ArtOf(session.font().glyphPlane(1)), (Art{"#...", ".###", "...."}));
        session.undoStack().undo();
        QCOMPARE(ArtOf(session.font().glyphPlane(1)), (Art{"#...", "....", "...."}));

        // Undone from another glyph, the step brings its glyph back into the editor.
        session.showGlyph(2);
        session.undoStack().undo();
        QCOMPARE(session.shownGlyph(), 1);
        QVERIFY(session.font().table().glyphs[1].bitmap.blank());
        // A glyph of another size than the cell is fitted to it.
        QVERIFY(session.takeGlyph(QStringLiteral("Import"), PlaneFromArt({"######", "#....#"})));
        QCOMPARE(ArtOf(session.font().glyphPlane(1)), (Art{"####", "#...", "...."}));
        // An edit that changes nothing is no step.
        const int steps = session.undoStack().count();
        session.changePlane(QStringLiteral("Same"), session.plane());
        QCOMPARE(session.undoStack().count(), steps);
    }

    void the_table_is_modified_exactly_while_its_steps_lead_away_from_the_file() {
        const QString path = dotforge::testing::CopyFixture(folder, "fonts/tiny.bdf", "m.bdf");
        EditSession session;
        QSignalSpy modified(&session, &EditSession::modifiedChanged);
        // Steps of the editor's own glyph are no table's.
        session.toggle({0, 0});
        QVERIFY(!session.isModified());
        QVERIFY(session.openFont(path).ok());
        QVERIFY(!session.isModified());
        session.showGlyph(1);
        session.toggle({0, 0});
        QVERIFY(session.isModified());
        session.undoStack().undo();
        QVERIFY(!session.isModified());
        session.undoStack().redo();
        QVERIFY(session.saveFont().ok());
        QVERIFY(!session.isModified());
        session.undoStack().undo();
        QVERIFY(session.isModified());
        QCOMPARE(modified.count(), 5);
        // Showing another glyph changes nothing.
        session.showGlyph(2);
        QVERIFY(session.isModified());
        session.closeFont();
        QVERIFY(!session.isModified());
    }

    void a_tables_operations_are_steps_and_its_format_refuses_what_it_cannot_hold() {
        EditSession session;
        NewTable(session);
        // Added at the end, where codes are places; one step each.
        QVERIFY(session.addGlyph(0).ok());
        QCOMPARE(session.font().glyphCount(), 4);
        QCOMPARE(session.font().glyph(3).code, std::optional<std::uint32_t>('D'));
        QCOMPARE(session.shownGlyph(), 3);
        QVERIFY(session.removeGlyphs({1, 2}).ok());
        QCOMPARE(session.font().glyphCount(), 2);
        QVERIFY(!session.removeGlyphs({0, 1}).ok());
        // A new table's codes are places: refused, nothing changed.
        QVERIFY(!session.setGlyphCode(0, 'Z').ok());
        QVERIFY(!session.setAdvance({0}, 3).ok());
        QVERIFY(session.setCellSize(6, 5).ok());
        QCOMPARE(session.sizeTexts().columns, QStringLiteral("6"));
        for (const TableGlyph& glyph : session.font().table().glyphs) QCOMPARE(glyph.advance, 6);
        QVERIFY(session.setBaseline(4).ok());
        QCOMPARE(session.font().table().ascent, 4);
        const int steps = session.undoStack().count();
        QCOMPARE(steps, 4);
        while (session.undoStack().canUndo()) session.undoStack().undo();
        QCOMPARE(session.font().table(), dotforge::FixedCellTable(4, 3, 'A', 3));

        // A proportional font takes codes and advances; its glyph count stays above none.
        const QString path = dotforge::testing::CopyFixture(folder, "fonts/tiny.bdf", "ops.bdf");
        QVERIFY(session.openFont(path).ok());
        QVERIFY(session.setGlyphCode(1, 0xE9).ok());
        QVERIFY(!session.setGlyphCode(2, 0xE9).ok());
        QVERIFY(session.setAdvance({1, 3}, 9).ok());
        QCOMPARE(session.font().glyph(1).advance, 9);
        QCOMPARE(session.font().glyph(2).advance, 5);
        QVERIFY(!session.setCellSize(8, 8).ok());
    }

  private:
    QTemporaryDir folder;
};

QTEST_MAIN(EditSessionTest)
#include "edit_session_test.moc"
