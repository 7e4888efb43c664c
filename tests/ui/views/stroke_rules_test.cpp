// What presses and drags of the editor grid do, by the rules alone: a click toggles, strokes
// paint in one state from cell to cell, Shift draws lines and rectangles, a right click opens the
// menu, and another button during a stroke changes nothing.

#include "ui/views/stroke_rules.h"

#include <QTest>

using dotforge::CellState;
using dotforge::GlyphPlane;
using dotforge::ui::StrokeRules;
using Kind = StrokeRules::Step::Kind;

class StrokeRulesTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void clicks_toggle_and_open_the_menu() {
        GlyphPlane plane(8, 8);
        plane.clear();
        StrokeRules rules;
        const auto left = rules.press(Qt::LeftButton, {}, QPoint(2, 3), QPoint(2, 3), plane);
        QCOMPARE(left.kind, Kind::Toggle);
        QCOMPARE(left.to, QPoint(2, 3));
        QCOMPARE(rules.release(false).kind, Kind::Nothing);
        // Beside the cells a left click changes nothing, a right click opens the menu.
        QCOMPARE(rules.press(Qt::LeftButton, {}, std::nullopt, QPoint(2, 3), plane).kind,
                 Kind::Nothing);
        QCOMPARE(rules.press(Qt::RightButton, {}, std::nullopt, QPoint(2, 3), plane).kind,
                 Kind::Nothing);
        const auto beside = rules.release(false);
        QCOMPARE(beside.kind, Kind::Menu);
        QVERIFY(!beside.onCell);
        // On a cell, a right click that stays there opens the menu for that cell.
        QCOMPARE(rules.press(Qt::RightButton, {}, QPoint(5, 5), QPoint(2, 3), plane).kind,
                 Kind::Nothing);
        const auto menu = rules.release(false);
        QCOMPARE(menu.kind, Kind::Menu);
        QVERIFY(menu.onCell);
        QCOMPARE(menu.to, QPoint(5, 5));
        // Shift: a line from the current cell; Ctrl too: a rectangle. Neither opens the menu.
        const auto line =
            rules.press(Qt::RightButton, Qt::ShiftModifier, QPoint(6, 1), QPoint(2, 3), plane);
        QCOMPARE(line.kind, Kind::Shape);
        QCOMPARE(line.from, QPoint(2, 3));
        QVERIFY(!line.rectangle);
        QCOMPARE(rules.release(false).kind, Kind::Nothing);
        QVERIFY(rules
                    .press(Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(6, 1),
                           QPoint(2, 3), plane)
                    .rectangle);
    }

    void strokes_paint_the_opposite_of_their_first_cell() {
        GlyphPlane plane(8, 8);
        plane.clear();
        plane.set(1, 1, CellState::Lit);
        StrokeRules rules;
        // A right drag from a lit cell paints dark from that cell on, once it leaves it.
        QCOMPARE(rules.press(Qt::RightButton, {}, QPoint(1, 1), QPoint(0, 0), plane).kind,
                 Kind::Nothing);
        QVERIFY(!rules.painting());
        const auto first = rules.move(QPoint(4, 1), plane);
        QCOMPARE(first.kind, Kind::Paint);
        QCOMPARE(first.from, QPoint(1, 1));
        QCOMPARE(first.to, QPoint(4, 1));
        QCOMPARE(first.state, CellState::Dark);
        QVERIFY(rules.painting());
        // Another button during the stroke changes nothing; the stroke goes on from its last cell.
        QCOMPARE(rules.press(Qt::LeftButton, {}, QPoint(4, 1), QPoint(4, 1), plane).kind,
                 Kind::Nothing);
        QVERIFY(rules.painting());
        const auto next = rules.move(QPoint(4, 6), plane);
        QCOMPARE(next.from, QPoint(4, 1));
        QCOMPARE(next.state, CellState::Dark);
        QCOMPARE(rules.release(true).kind, Kind::Nothing);
        QVERIFY(!rules.painting());
        // Ctrl with the left button paints the current cell's new state at once.
        const auto ctrl =
            rules.press(Qt::LeftButton, Qt::ControlModifier, QPoint(3, 3), QPoint(3, 3), plane);
        QCOMPARE(ctrl.kind, Kind::Paint);
        QCOMPARE(ctrl.from, QPoint(3, 3));
        QCOMPARE(ctrl.state, CellState::Lit);
    }
};

QTEST_MAIN(StrokeRulesTest)
#include "stroke_rules_test.moc"
