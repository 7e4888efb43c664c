/*
 * Drives undo and redo through the real main window with key presses and clicks, and once through
 * a bare document and undo stack. The window tests change the plane by clicking, save it as text
 * art, and expect undo and redo to pass through the saved states. The last test pushes a command
 * by hand to change dimensions and cells together. In the art '#' is a lit cell and '.' a dark
 * one.
 */
#include <QApplication>
#include <QTest>
#include <QUndoStack>
#include <functional>

#include "support/glyph_art.h"
#include "support/window_support.h"
#include "ui/document/glyph_commands.h"
#include "ui/document/glyph_document.h"
#include "ui/views/grid_view.h"
#include "ui/window/main_window.h"

using dotforge::testing::ArtOf;
using dotforge::testing::Child;
using dotforge::ui::GridView;
using dotforge::ui::MainWindow;

namespace {

using Art = std::vector<std::string>;

// Sends the key to the focused widget, as a real key press would go, and falls back on the window
// when nothing has focus.
void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key,
                    modifiers);
}

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void every_step_comes_back_and_goes_again() {
        MainWindow window({QStringLiteral("en_US")});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto& editor = Child<GridView>(window, "editorGrid");
        auto click = [&](int c, int r) {
            QTest::mouseClick(&editor, Qt::LeftButton, {}, editor.cellRect(c, r).center());
        };
        auto button = [&](const char* name) {
            QTest::mouseClick(&Child(window, name), Qt::LeftButton);
        };
        // The order makes every step change something: the clear finds lit cells, and after the
        // first reverse the clicks on (2, 1) and (15, 15) hit cells in opposite states.
        const std::vector<std::function<void()>> changes = {
            [&] { click(1, 1); },
            [&] { click(2, 1); },
            [&] { button("reverseButton"); },
            [&] { click(2, 1); },
            [&] { click(15, 15); },
            [&] { button("clearButton"); },
            [&] { click(7, 0); },
            [&] { button("reverseButton"); },
            [&] { click(0, 7); },
            [&] { button("reverseButton"); },
        };
        // planes[0] is the starting state and planes[i] the state after i changes, eleven entries
        // in the end.
        std::vector<Art> planes = {ArtOf(window.session().plane())};
        for (const auto& change : changes) {
            change();
            planes.push_back(ArtOf(window.session().plane()));
            // Two equal neighbours would let an undo that does nothing pass below.
            QVERIFY(planes.back() != planes[planes.size() - 2]);
        }
        // One entry per change: neither merged nor split.
        QCOMPARE(window.session().undoStack().count(), 10);

        // Ten changes are done, so the first undo must give planes[9] and the last planes[0].
        for (int i = 9; i >= 0; --i) {
            PressKey(window, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(ArtOf(window.session().plane()), planes[static_cast<std::size_t>(i)]);
        }
        // Odd steps redo with Ctrl+Y, even ones with Ctrl+Shift+Z, so both shortcuts are covered.
        for (int i = 1; i <= 10; ++i) {
            PressKey(window, i % 2 ? Qt::Key_Y : Qt::Key_Z,
                     i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(ArtOf(window.session().plane()), planes[static_cast<std::size_t>(i)]);
        }
    }

    void undoing_clear_shows_the_glyph_again_in_both_views() {
        MainWindow window({QStringLiteral("en_US")});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto& editor = Child<GridView>(window, "editorGrid");
        auto& thumbnail = Child<GridView>(window, "thumbnailGrid");
        QTest::mouseClick(&editor, Qt::LeftButton, {}, editor.cellRect(3, 2).center());
        QTest::mouseClick(&Child(window, "clearButton"), Qt::LeftButton);
        QVERIFY(!window.session().isLit(3, 2));
        QCOMPARE(dotforge::testing::ViewsDiffer(editor, thumbnail, window.session().plane()),
                 QString());
        PressKey(window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window.session().isLit(3, 2));
        QCOMPARE(dotforge::testing::ViewsDiffer(editor, thumbnail, window.session().plane()),
                 QString());
    }

    void undo_brings_back_dimensions_and_cells_beyond_them() {
        dotforge::ui::GlyphDocument glyph(4, 2);
        // Declared after the document, so it and its commands are destroyed first.
        QUndoStack stack;
        glyph.clear();
        glyph.setDimensions(8, 2);  // columns 4..7 were never written: lit
        const Art before = ArtOf(glyph.plane());
        // A separate copy: shrinking and clearing it leaves the document as it is until the
        // command runs.
        dotforge::GlyphPlane after = glyph.plane();
        after.setDimensions(2, 3);
        after.clear();
        // push() takes ownership and runs redo() at once, so the document is 2 x 3 straight after
        // it.
        stack.push(
            new dotforge::ui::ChangePlane(glyph, QStringLiteral("Resize"), glyph.plane(), after));
        QCOMPARE(glyph.columns(), 2);
        QCOMPARE(glyph.rows(), 3);
        stack.undo();
        QCOMPARE(glyph.columns(), 8);
        QCOMPARE(glyph.rows(), 2);
        QCOMPARE(ArtOf(glyph.plane()), before);
        // Spelled out too, so the check does not rest on the saved art alone.
        QCOMPARE(ArtOf(glyph.plane()), (Art{"....####", "....####"}));
        stack.redo();
        QCOMPARE(ArtOf(glyph.plane()), (Art{"..", "..", ".."}));
    }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
