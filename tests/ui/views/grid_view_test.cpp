/*
 * Tests the grid views inside a real main window: how presses and keys change cells and the
 * current cell, what gets repainted, and what the thumbnail shows at different zooms. Input goes
 * to the editor as mouse and key events, and results are read from the session's plane, the
 * editor's cursor and the views themselves. Window bundles the main window with its two grids, and
 * event filters record painting without stopping it. Tests wait until the window is active or
 * exposed before they send input or look at pixels.
 */
#include "ui/views/grid_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSlider>
#include <QTest>
#include <functional>
#include <set>

#include "support/window_support.h"
#include "ui/document/glyph_document.h"
#include "ui/widgets/dimension_field.h"
#include "ui/window/main_window.h"

using dotforge::GlyphPlane;
using dotforge::testing::Child;
using dotforge::testing::ViewsDiffer;
using dotforge::ui::GridView;
using dotforge::ui::MainWindow;

namespace {

using Cells = std::set<std::pair<int, int>>;
using Actions = std::function<void(MainWindow&, GridView&)>;

// Aims at the middle of the cell, clear of the lines that also belong to it. The cell must be in
// view for the click to land on it.
void Click(GridView& grid, int column, int row, Qt::KeyboardModifiers modifiers = {},
           Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&grid, button, modifiers, grid.cellRect(column, row).center());
}

// A double-click as the platform delivers it: press, release, double-click press, release; the
// second press may land on another cell, as a shaky hand makes it.
void ShakyDoubleClick(GridView& grid, QPoint first, QPoint second) {
    // The first click toggles the cell and makes it current before the second press arrives.
    Click(grid, first.x(), first.y());
    const QPointF at = grid.cellRect(second).center();
    // Built by hand because the second press may be at another place than the first. sendEvent()
    // delivers it at once and does not take ownership, so it can live on the stack.
    QMouseEvent press(QEvent::MouseButtonDblClick, at, grid.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &press);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, at.toPoint());
}

// Collects every lit cell within the plane's dimensions, so a comparison also fails on a cell lit
// by mistake elsewhere.
Cells LitCells(const GlyphPlane& plane) {
    Cells lit;
    plane.forEachCell([&](int c, int r) {
        if (plane.isLit(c, r)) lit.insert({c, r});
    });
    return lit;
}

// The window must stay the first member: the references below are looked up in it, and members are
// initialised in the order of declaration.
struct Window {
    MainWindow window{{QStringLiteral("en_US")}};
    GridView& editor = Child<GridView>(window, "editorGrid");
    GridView& thumbnail = Child<GridView>(window, "thumbnailGrid");
};

// Records the regions that a widget is asked to paint.
class PaintRecorder : public QObject {
  public:
    // The filter does not own the widget. Qt drops it when the recorder is destroyed.
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;
    // Returning false passes the event on, so the widget still paints.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

}  // namespace

// Needed for data columns of these types. The alias also hides the comma in the pair, which the
// macro would take as a separator between arguments.
Q_DECLARE_METATYPE(Actions)
Q_DECLARE_METATYPE(Cells)

class GridViewTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Each row gives the actions to run, the complete set of cells lit afterwards and the current
    // cell. The grid starts at 16 x 16 and dark.
    void presses_data() {
        QTest::addColumn<Actions>("actions");
        QTest::addColumn<Cells>("lit");
        QTest::addColumn<QPoint>("current");

        QTest::newRow("plain press") << Actions([](MainWindow&, GridView& g) { Click(g, 3, 2); })
                                     << Cells{{3, 2}} << QPoint(3, 2);
        QTest::newRow("pressed twice") << Actions([](MainWindow&, GridView& g) {
            Click(g, 3, 2);
            Click(g, 3, 2);
        }) << Cells{} << QPoint(3, 2);
        // The shift press at (4, 4) extends the range but toggles (1, 1), the current cell, which
        // goes dark again.
        QTest::newRow("shift press toggles the current cell")
            << Actions([](MainWindow&, GridView& g) {
                   Click(g, 1, 1);
                   Click(g, 4, 4, Qt::ShiftModifier);
               })
            << Cells{} << QPoint(1, 1);
        QTest::newRow("double-click toggles twice") << Actions([](MainWindow&, GridView& g) {
            ShakyDoubleClick(g, {2, 2}, {2, 2});
        }) << Cells{} << QPoint(2, 2);
        // The second press lands on (3, 2) but still toggles (2, 2), so nothing stays lit.
        QTest::newRow("double-click ending on a neighbour")
            << Actions([](MainWindow&, GridView& g) {
                   ShakyDoubleClick(g, {2, 2}, {3, 2});
               })
            << Cells{} << QPoint(2, 2);
        // A stray press beside or below the cells, or on the frame, toggles nothing and moves
        // nothing, with Shift too.
        QTest::newRow("press past the last column") << Actions([](MainWindow&, GridView& g) {
            Click(g, 5, 5);
            QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(g.cellRect(15, 0).right() + 5, 30));
        }) << Cells{{5, 5}} << QPoint(5, 5);
        QTest::newRow("press below the last row") << Actions([](MainWindow&, GridView& g) {
            Click(g, 5, 5);
            QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(30, g.cellRect(0, 15).bottom() + 5));
        }) << Cells{{5, 5}} << QPoint(5, 5);
        QTest::newRow("shift press beside the cells") << Actions([](MainWindow&, GridView& g) {
            Click(g, 5, 5);
            QTest::mouseClick(
                &g, Qt::LeftButton, Qt::ShiftModifier,
                QPoint(g.cellRect(15, 15).right() + 5, g.cellRect(15, 15).bottom() + 5));
        }) << Cells{{5, 5}} << QPoint(5, 5);
        // cellRect() includes the line on the right and below: right() and bottom() are its last
        // pixels, and a press there counts for the cell.
        QTest::newRow("grid line right of a cell") << Actions([](MainWindow&, GridView& g) {
            const QRect cell = g.cellRect(2, 3);
            QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(cell.right(), cell.center().y()));
        }) << Cells{{2, 3}} << QPoint(2, 3);
        QTest::newRow("grid line below a cell") << Actions([](MainWindow&, GridView& g) {
            const QRect cell = g.cellRect(2, 3);
            QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(cell.center().x(), cell.bottom()));
        }) << Cells{{2, 3}} << QPoint(2, 3);
        QTest::newRow("frame left of the first cell") << Actions([](MainWindow&, GridView& g) {
            Click(g, 4, 4);
            QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(0, 30));
        }) << Cells{{4, 4}} << QPoint(4, 4);
        // Other buttons toggle and move nothing, yet the grid must have focus afterwards.
        QTest::newRow("right and middle buttons") << Actions([](MainWindow&, GridView& g) {
            Click(g, 3, 3, {}, Qt::RightButton);
            Click(g, 4, 4, {}, Qt::MiddleButton);
            QVERIFY(g.hasFocus());
        }) << Cells{} << QPoint(0, 0);
        QTest::newRow("drag selects only") << Actions([](MainWindow&, GridView& g) {
            QTest::mousePress(&g, Qt::LeftButton, {}, g.cellRect(1, 1).center());
            for (int i = 2; i <= 4; ++i) {
                // A move carries no button of its own; the held one goes in the buttons argument,
                // which marks it as a drag.
                QMouseEvent move(QEvent::MouseMove, g.cellRect(i, i).center(),
                                 g.mapToGlobal(g.cellRect(i, i).center()), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&g, &move);
            }
            QTest::mouseRelease(&g, Qt::LeftButton, {}, g.cellRect(4, 4).center());
            // The press lit (1, 1) and the moves took the far corner to (4, 4), making 4 x 4
            // cells.
            QCOMPARE(g.cursor().selection(), QRect(1, 1, 4, 4));
        }) << Cells{{1, 1}} << QPoint(1, 1);
        // The keys go from (0, 0) to (2, 1) without lighting anything. The shift press then
        // toggles (2, 1), not (7, 7).
        QTest::newRow("arrow keys, then a shift press") << Actions([](MainWindow&, GridView& g) {
            Click(g, 0, 0);
            QTest::keyClick(&g, Qt::Key_Right);
            QTest::keyClick(&g, Qt::Key_Right);
            QTest::keyClick(&g, Qt::Key_Down);
            Click(g, 7, 7, Qt::ShiftModifier);
        }) << Cells{{0, 0}, {2, 1}} << QPoint(2, 1);
        // The cell reached at the end, (0, 15), shows that the keys did arrive while the plane
        // stayed dark.
        QTest::newRow("keys never toggle") << Actions([](MainWindow&, GridView& g) {
            g.setFocus();
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Return,
                                      Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown})
                QTest::keyClick(&g, key);
        }) << Cells{} << QPoint(0, 15);
        QTest::newRow("shrink with the current cell beyond") << Actions([](MainWindow& w,
                                                                           GridView& g) {
            // Lights a cell that the shrink cuts off. LitCells visits the cells inside the new
            // dimensions, so none is expected.
            Click(g, 12, 3);
            w.session().glyph().setDimensions(8, 16);
            QCOMPARE(g.currentCell(), QPoint(7, 3));
            QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(g.cellRect(7, 0).right() + 20, 30));
        }) << Cells{} << QPoint(7, 3);
    }
    void presses() {
        QFETCH(Actions, actions);
        QFETCH(Cells, lit);
        QFETCH(QPoint, current);
        // A new window for each row, so cells, cursor and undo history start afresh.
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        actions(w.window, w.editor);
        // A failed check inside the actions returns from that function alone, so the test has to
        // stop here itself.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(LitCells(w.window.session().plane()), lit);
        QCOMPARE(w.editor.currentCell(), current);
        QCOMPARE(ViewsDiffer(w.editor, w.thumbnail, w.window.session().plane()), QString());
    }

    void a_press_on_a_partly_visible_cell_scrolls_it_into_view() {
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // 128 columns at cell size 2: 99 whole columns fit into the design width.
        w.window.session().glyph().setDimensions(128, 128);
        w.editor.setCellSize(2);
        // The frame takes 2 pixels and each column 2 + 1. At a width of 301 that gives 299 div 3 =
        // 99, so column 99 is the first one cut off.
        const int wholeColumns = (w.editor.width() - 2) / 3;
        const QRect partly = w.editor.cellRect(wholeColumns, 0);
        // At that width column 99 covers x from 298 to 300, while the last pixel inside the frame
        // is 299.
        QVERIFY(partly.right() > w.editor.width() - 2);
        // Columns added by the resize need not be dark, so the test remembers the state and
        // expects its opposite.
        const bool wasLit = w.window.session().isLit(wholeColumns, 0);
        // One pixel into the cell is still inside the frame, so the press reaches the visible
        // part.
        QTest::mouseClick(&w.editor, Qt::LeftButton, {}, QPoint(partly.left() + 1, 1));
        QCOMPARE(w.editor.currentCell(), QPoint(wholeColumns, 0));
        // One column of scrolling is enough to show column 99 whole.
        QCOMPARE(w.editor.firstVisible(), QPoint(1, 0));
        QCOMPARE(w.window.session().isLit(wholeColumns, 0), !wasLit);
        QVERIFY(w.editor.cellRect(wholeColumns, 0).right() <= w.editor.width() - 2);
    }

    void a_toggle_repaints_two_small_rects() {
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // Makes (1, 1) the current cell, so it is known which cell loses that mark later.
        Click(w.editor, 1, 1);
        // Lets the paints of this click finish before the recorders start; otherwise they would be
        // counted below.
        QTest::qWait(50);
        PaintRecorder editor(w.editor);
        PaintRecorder thumbnail(w.thumbnail);
        Click(w.editor, 9, 6);
        // Painting comes later through the event loop, so this waits until both views have
        // painted.
        QTRY_VERIFY(!editor.painted.isEmpty() && !thumbnail.painted.isEmpty());
        // The old and the new current cell in the editor, the toggled pixel in the thumbnail.
        const QRegion expected = QRegion(w.editor.cellRect(1, 1)) + w.editor.cellRect(9, 6);
        // The regions must be equal, so painting even one pixel more fails. The thumbnail needs no
        // repaint at the old cell.
        QCOMPARE(editor.painted, expected);
        QCOMPARE(thumbnail.painted, QRegion(w.thumbnail.cellRect(9, 6)));
    }

    void clear_and_reverse_repaint_each_view_once() {
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTest::qWait(50);
        int editorPaints = 0;
        // A plain event filter without Q_OBJECT, which a local class cannot have. It counts paint
        // events and lets them through.
        struct Counter : QObject {
            int& count;
            explicit Counter(int& c) : count(c) {}
            bool eventFilter(QObject*, QEvent* e) override {
                count += e->type() == QEvent::Paint;
                return false;
            }
        } counter(editorPaints);
        w.editor.installEventFilter(&counter);
        QTest::mouseClick(&Child<QWidget>(w.window, "reverseButton"), Qt::LeftButton);
        QTRY_COMPARE(editorPaints, 1);
        // A second repaint could still be pending when the count reaches 1. The extra wait gives
        // it time to arrive and be counted.
        QTest::qWait(50);
        QCOMPARE(editorPaints, 1);
        // All 16 x 16 cells were dark, so reversing lights 256.
        QCOMPARE(LitCells(w.window.session().plane()).size(), 256u);
        QTest::mouseClick(&Child<QWidget>(w.window, "clearButton"), Qt::LeftButton);
        QTRY_COMPARE(editorPaints, 2);
        QCOMPARE(LitCells(w.window.session().plane()).size(), 0u);
    }

    // 115 pixels fit inside the frame. 16 cells at zoom 10 need 160 and 128 at zoom 1 need 128, so
    // both are cut off.
    void thumbnail_zoom_and_cut_off_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("zoom");
        QTest::newRow("16 at zoom 1") << 16 << 1;
        QTest::newRow("16 at zoom 10: cut off") << 16 << 10;
        QTest::newRow("128 at zoom 1: cut off") << 128 << 1;
        QTest::newRow("128 at zoom 10") << 128 << 10;
    }
    void thumbnail_zoom_and_cut_off() {
        QFETCH(int, side);
        QFETCH(int, zoom);
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // The loop below toggles just the cells that differ from the pattern, so it works whatever
        // state the resize leaves them in.
        w.window.session().glyph().setDimensions(side, side);
        // A checkerboard, so every cell edge shows.
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                if ((r + c) % 2 != w.window.session().isLit(c, r))
                    w.window.session().glyph().toggle(c, r);
        // Goes through the slider, so its connection to the thumbnail is tested as well.
        Child<QSlider>(w.window, "zoomSlider").setValue(zoom);
        QCOMPARE(w.thumbnail.cellSize(), zoom);
        // The widget keeps its size at every zoom: 115 pixels of cells and a one-pixel frame on
        // each side.
        QCOMPARE(w.thumbnail.size(), QSize(117, 117));
        const QImage shot = w.thumbnail.grab().toImage();
        // Inside the one-pixel frame every pixel belongs to cell ((x - 1) div zoom, (y - 1) div
        // zoom): solid squares without gaps, the last ones cut off at the frame.
        for (int y = 1; y < 116; ++y)
            for (int x = 1; x < 116; ++x) {
                // At zoom 10, x = 115 gives 114 div 10 = column 11, which starts at x = 111 and so
                // shows 5 of its 10 pixels.
                const int c = (x - 1) / zoom;
                const int r = (y - 1) / zoom;
                // Past the last cell the base colour must show. This happens with 16 cells at zoom
                // 1, from x = 17 and y = 17 on.
                const QColor expected = c < side && r < side
                                            ? ((r + c) % 2 ? QColor(Qt::white) : QColor(Qt::black))
                                            : w.thumbnail.palette().color(QPalette::Base);
                // Compared by hand so that a failure names the pixel.
                if (shot.pixelColor(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
    }
};

// Creates the QApplication that widgets need, then runs the private slots as tests, with each
// _data slot supplying the rows of its test.
QTEST_MAIN(GridViewTest)
#include "grid_view_test.moc"
