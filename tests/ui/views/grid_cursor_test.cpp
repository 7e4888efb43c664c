/*
 * Checks the rules of GridCursor as a table: each row holds a function that acts on a fresh
 * cursor, then the current cell, the selected range and the first visible cell that must result.
 * Start gives all rows the same 16 x 16 grid with a 5 x 5 view. Presses, drags, key moves, corner
 * steps and changes of size are covered, along with the scrolling they cause.
 */
#include "ui/views/grid_cursor.h"

#include <QTest>
#include <functional>
#include <optional>

using dotforge::ui::GridCursor;

// Lets QTest keep the functions in a data column. It must stand at global scope; the alias Steps
// names the same type, so it needs no declaration of its own.
Q_DECLARE_METATYPE(std::function<void(GridCursor&)>)

namespace {

using Steps = std::function<void(GridCursor&)>;

// A 16 x 16 grid showing 5 x 5 whole cells, so that scrolling shows.
GridCursor Start() {
    // With 5 of 16 cells in view, the furthest first visible column or row is 16 - 5 = 11.
    GridCursor cursor;
    cursor.setDimensions(16, 16);
    cursor.setView(5, 5);
    return cursor;
}

QPoint At(int column, int row) {
    return {column, row};
}

}  // namespace

class GridCursorTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void rules_data() {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QPoint>("current");
        QTest::addColumn<QRect>("selection");
        QTest::addColumn<QPoint>("first");

        QTest::newRow("starts at the first cell")
            << Steps([](GridCursor&) {}) << At(0, 0) << QRect(0, 0, 1, 1) << At(0, 0);
        QTest::newRow("plain press moves the current cell")
            << Steps([](GridCursor& c) { c.press(At(3, 2), false, false); }) << At(3, 2)
            << QRect(3, 2, 1, 1) << At(0, 0);
        // The range runs from the current cell to the far corner, both included: columns 1 to 3
        // and rows 1 to 4 make 3 x 4.
        QTest::newRow("shift press moves only the far corner") << Steps([](GridCursor& c) {
            c.press(At(1, 1), false, false);
            c.press(At(3, 4), true, false);
        }) << At(1, 1) << QRect(1, 1, 3, 4) << At(0, 0);
        QTest::newRow("a new plain press shrinks the range") << Steps([](GridCursor& c) {
            c.press(At(1, 1), false, false);
            c.press(At(3, 4), true, false);
            c.press(At(2, 2), false, false);
        }) << At(2, 2) << QRect(2, 2, 1, 1) << At(0, 0);
        // The last argument marks the second press of a double-click, which must be ignored even
        // on another cell.
        QTest::newRow("second press of a double-click stays") << Steps([](GridCursor& c) {
            c.press(At(2, 2), false, false);
            c.press(At(3, 2), false, true);
        }) << At(2, 2) << QRect(2, 2, 1, 1) << At(0, 0);
        QTest::newRow("press on no cell stays") << Steps([](GridCursor& c) {
            c.press(At(2, 2), false, false);
            c.press(std::nullopt, false, false);
        }) << At(2, 2) << QRect(2, 2, 1, 1) << At(0, 0);
        QTest::newRow("drag moves the far corner, not the current cell")
            << Steps([](GridCursor& c) {
                   c.press(At(1, 1), false, false);
                   c.dragTo(At(3, 3));
                   // The corner may pass to the left of the current cell. The range then spans
                   // columns 0 to 1 and rows 1 to 2.
                   c.dragTo(At(0, 2));
               })
            << At(1, 1) << QRect(0, 1, 2, 2) << At(0, 0);
        QTest::newRow("keys move the current cell") << Steps([](GridCursor& c) {
            c.moveTo(At(1, 0), false);
            c.moveTo(At(1, 1), false);
        }) << At(1, 1) << QRect(1, 1, 1, 1) << At(0, 0);
        QTest::newRow("shift keys move the far corner") << Steps([](GridCursor& c) {
            c.moveTo(At(1, 1), false);
            c.moveTo(At(2, 1), true);
        }) << At(1, 1) << QRect(1, 1, 2, 1) << At(0, 0);
        // (-1, 40) is clamped to (0, 15), and showing row 15 last puts row 11 first.
        QTest::newRow("keys stop at the edges")
            << Steps([](GridCursor& c) { c.moveTo(At(-1, 40), false); }) << At(0, 15)
            << QRect(0, 15, 1, 1) << At(0, 11);
        // Columns and rows 0 to 4 are whole, so cell 5 needs a scroll by one each way.
        QTest::newRow("a partly visible cell scrolls whole into view")
            << Steps([](GridCursor& c) { c.press(At(5, 5), false, false); }) << At(5, 5)
            << QRect(5, 5, 1, 1) << At(1, 1);
        QTest::newRow("moving back left scrolls back") << Steps([](GridCursor& c) {
            c.press(At(5, 0), false, false);
            c.moveTo(At(0, 0), false);
        }) << At(0, 0) << QRect(0, 0, 1, 1) << At(0, 0);
        // Column 4 is the last whole one. Each step takes the corner one further, to 5 and 6, and
        // the view follows to columns 2 to 6.
        QTest::newRow("held drag beyond the view steps one cell at a time")
            << Steps([](GridCursor& c) {
                   c.press(At(4, 0), false, false);
                   c.stepCorner(1, 0);
                   c.stepCorner(1, 0);
               })
            << At(4, 0) << QRect(4, 0, 3, 1) << At(2, 0);
        // 40 steps are more than the 15 available, so the corner must stay at column 15.
        QTest::newRow("held drag stops at the last column") << Steps([](GridCursor& c) {
            for (int i = 0; i < 40; ++i) c.stepCorner(1, 0);
        }) << At(0, 0) << QRect(0, 0, 16, 1) << At(11, 0);
        // The view is widened first, so nothing scrolls and the clamp from column 12 to 7 shows
        // alone.
        QTest::newRow("shrinking moves the current cell inside") << Steps([](GridCursor& c) {
            c.setView(16, 16);
            c.press(At(12, 3), false, false);
            c.setDimensions(8, 16);
        }) << At(7, 3) << QRect(7, 3, 1, 1) << At(0, 0);
        // The press scrolls to (11, 11); with all 16 cells fitting, no offset may remain.
        QTest::newRow("a larger view scrolls back to the start") << Steps([](GridCursor& c) {
            c.press(At(15, 15), false, false);
            c.setView(16, 16);
        }) << At(15, 15) << QRect(15, 15, 1, 1) << At(0, 0);
        // Scrolling must still act as if one cell fits: the current cell itself becomes the first.
        QTest::newRow("no whole cell in view") << Steps([](GridCursor& c) {
            c.setView(0, 0);
            c.press(At(3, 3), false, false);
        }) << At(3, 3) << QRect(3, 3, 1, 1) << At(3, 3);
    }
    void rules() {
        QFETCH(Steps, steps);
        QFETCH(QPoint, current);
        QFETCH(QRect, selection);
        QFETCH(QPoint, first);
        // A new cursor for each row, so no state carries over.
        GridCursor cursor = Start();
        steps(cursor);
        QCOMPARE(cursor.current(), current);
        QCOMPARE(cursor.selection(), selection);
        QCOMPARE(cursor.firstVisible(), first);
    }
};

QTEST_APPLESS_MAIN(GridCursorTest)
#include "grid_cursor_test.moc"
