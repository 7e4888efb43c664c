/*
 * Types, pastes, steps and clicks in the column and row fields of a real main window and checks
 * what the session, the grid and the undo stack make of it. A fixture opens the window, lights the
 * glyph and logs the session's size and darkness at each text change, so a test can compare the
 * run of intermediate states and not just the last. The size follows the text while it is typed,
 * even out of range; leaving the field then clamps a number to 8 to 128.
 */
#include "ui/widgets/dimension_field.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QUndoStack>

#include "support/window_support.h"
#include "ui/document/glyph_document.h"
#include "ui/views/grid_view.h"
#include "ui/window/main_window.h"

using dotforge::testing::Child;
using dotforge::ui::DimensionField;
using dotforge::ui::GridView;
using dotforge::ui::MainWindow;

namespace {

// What the window showed right after each change of a field's text.
struct Change {
    QString text;
    int columns;
    int rows;
    bool allDark;
    bool operator==(const Change&) const = default;
};

}  // namespace

namespace QTest {
// QCOMPARE prints through this when two logs differ, for example "(1 1x16 1) (12 12x16 1) ". Qt
// Test frees the result with delete[], hence qstrdup. The specialization has to stand before the
// first comparison of such a vector.
template <>
char* toString(const std::vector<Change>& changes) {
    QString text;
    for (const Change& c : changes)
        text +=
            QStringLiteral("(%1 %2x%3 %4) ").arg(c.text).arg(c.columns).arg(c.rows).arg(c.allDark);
    return qstrdup(qPrintable(text));
}
}  // namespace QTest

namespace {

bool AllDark(const dotforge::GlyphPlane& plane) {
    bool dark = true;
    plane.forEachCell([&](int c, int r) { dark = dark && !plane.isLit(c, r); });
    return dark;
}

// Member order matters: window is built first, since columns and rows are references to its
// children, and changes exists before the constructor body connects the handler that appends to
// it.
class Fixture {
  public:
    Fixture() {
        window.show();
        if (!QTest::qWaitForWindowActive(&window)) qFatal("window not active");
        // The expected logs pair each text with its new size, so the session must have followed
        // the text before this handler runs. Qt calls slots in connection order, and this one is
        // connected after the window is built.
        for (DimensionField* field : {&columns, &rows})
            QObject::connect(
                field, &DimensionField::textChanged, &window, [this](const QString& t) {
                    changes.push_back({t, window.session().columns(), window.session().rows(),
                                       AllDark(window.session().plane())});
                });
        // Light every pixel, so that each clearing shows.
        window.session().glyph().reverse();
    }
    // Ctrl+A makes the first key replace the old text: "12" over "16" passes through "1" and "12",
    // with no empty text between.
    void selectAllAndType(DimensionField& field, const QString& keys) {
        field.setFocus();
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&field, keys);
    }
    // The button is no widget of its own, so the style computes its place from an option filled in
    // by hand. The rectangle is in the field's coordinates, as the mouse events need.
    QRect upButton(DimensionField& field) {
        QStyleOptionSpinBox option;
        option.initFrom(&field);
        option.subControls = QStyle::SC_SpinBoxUp;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        return field.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp,
                                             &field);
    }

    MainWindow window{{QStringLiteral("en_US")}};
    DimensionField& columns = Child<DimensionField>(window, "columnsField");
    DimensionField& rows = Child<DimensionField>(window, "rowsField");
    std::vector<Change> changes;
};

}  // namespace

class DimensionFieldTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Builds its own window, because the fixture lights the glyph and the check for a dark plane
    // would fail there.
    void nothing_changes_at_start_up() {
        MainWindow window({QStringLiteral("en_US")});
        QCOMPARE(window.session().undoStack().count(), 0);
        QVERIFY(AllDark(window.session().plane()));
    }

    void typing_one_then_two() {
        Fixture f;
        f.selectAllAndType(f.columns, QStringLiteral("12"));
        QCOMPARE(f.changes, (std::vector<Change>{{"1", 1, 16, true}, {"12", 12, 16, true}}));
    }

    void thirteen_then_up() {
        Fixture f;
        f.selectAllAndType(f.columns, QStringLiteral("13"));
        QCOMPARE(Child<GridView>(f.window, "editorGrid").cellSize(), 16);
        // The step adds 8 to the number as read, 13 + 8 = 21, and does not round to a multiple of
        // 8.
        QTest::keyClick(&f.columns, Qt::Key_Up);
        QCOMPARE(f.columns.text(), QStringLiteral("21"));
        QCOMPARE(f.window.session().columns(), 21);
    }

    void three_hundred_then_tab() {
        Fixture f;
        f.selectAllAndType(f.columns, QStringLiteral("300"));
        // At 300 columns the grid's cell size falls to 0, yet the session takes the full width
        // until the field is left.
        QCOMPARE(Child<GridView>(f.window, "editorGrid").cellSize(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The fourth entry comes from the Tab: leaving rewrites 300 as 128, and that text change
        // resizes the session once more.
        QCOMPARE(f.changes, (std::vector<Change>{{"3", 3, 16, true},
                                                 {"30", 30, 16, true},
                                                 {"300", 300, 16, true},
                                                 {"128", 128, 16, true}}));
        QVERIFY(!f.columns.hasFocus());
    }

    void a_number_in_range_stays_as_typed_on_leaving() {
        Fixture f;
        f.selectAllAndType(f.columns, QStringLiteral("08"));
        // A lone 0 gives one column, so the glyph keeps a width while the number is half typed.
        QCOMPARE(f.changes, (std::vector<Change>{{"0", 1, 16, true}, {"08", 8, 16, true}}));
        f.window.session().glyph().reverse();  // lit again, so that a clearing would show
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!f.columns.hasFocus());
        QCOMPARE(f.columns.text(), QStringLiteral("08"));
        // Still two entries: 08 reads as 8, which is in range, so leaving does not shorten the
        // text or resize again.
        QCOMPARE(f.changes.size(), std::size_t{2});
        QVERIFY(f.window.session().isLit(0, 0));
    }

    void pasted_letters_read_eight_and_stay() {
        Fixture f;
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        f.rows.setFocus();
        QTest::keyClick(&f.rows, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&f.rows, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.rows.text(), QStringLiteral("abc"));
        QCOMPARE(f.window.session().rows(), 8);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(f.rows.text(), QStringLiteral("abc"));
        // One entry: the paste replaces the selection in a single change, and leaving adds none.
        QCOMPARE(f.changes, (std::vector<Change>{{"abc", 16, 8, true}}));
    }

    void steps_at_the_bounds_change_nothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::newRow("up at 128") << "128" << int(Qt::Key_Up);
        QTest::newRow("down at 8") << "8" << int(Qt::Key_Down);
    }
    // The text is set before the pixels are lit and the log emptied, since setting it resizes and
    // clears the glyph. An empty log and a lit pixel after the key then show that the step did not
    // apply the same size again.
    void steps_at_the_bounds_change_nothing() {
        QFETCH(QString, text);
        QFETCH(int, key);
        Fixture f;
        f.columns.setText(text);
        f.window.session().glyph().reverse();  // the change cleared it; light it again
        f.changes.clear();
        f.columns.setFocus();
        QTest::keyClick(&f.columns, static_cast<Qt::Key>(key));
        QCOMPARE(f.columns.text(), text);
        QVERIFY(f.changes.empty());
        QCOMPARE(f.window.session().isLit(0, 0), true);
    }

    void refused_characters_leave_the_text() {
        Fixture f;
        f.columns.setFocus();
        // Puts the cursor behind the 6, so that the Backspace below takes that digit and the later
        // keys follow the 1.
        QTest::keyClick(&f.columns, Qt::Key_End);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_X, Qt::Key_Space})
            QTest::keyClick(&f.columns, key);
        // Of point and comma, the one typed here is not the locale's decimal separator and must be
        // refused.
        const QString separator = f.columns.locale().decimalPoint();
        QTest::keyClicks(&f.columns,
                         separator == "," ? QStringLiteral("a$.") : QStringLiteral("a$,"));
        QCOMPARE(f.columns.text(), QStringLiteral("16"));
        QVERIFY(f.changes.empty());
        // Signs, digits, the decimal separator and editing keys go through.
        QTest::keyClick(&f.columns, Qt::Key_Backspace);
        QTest::keyClicks(&f.columns, "-4" + separator);
        QCOMPARE(f.columns.text(), "1-4" + separator);
    }

    void a_held_up_button_repeats() {
        Fixture f;
        const QPoint up = f.upButton(f.columns).center();
        QTest::mousePress(&f.columns, Qt::LeftButton, {}, up);
        // Long enough for at least two repeats after the first step. Their number varies, so only
        // the first text, 16 + 8 = 24, is fixed, and the end is compared with the field's own
        // value.
        QTest::qWait(1200);
        QTest::mouseRelease(&f.columns, Qt::LeftButton, {}, up);
        QVERIFY2(f.changes.size() >= 3, qPrintable(QString::number(f.changes.size())));
        QCOMPARE(f.changes.front().text, QStringLiteral("24"));
        QCOMPARE(f.window.session().columns(), f.columns.value());
    }

    void one_undo_takes_back_a_whole_edit_of_a_field() {
        Fixture f;
        f.window.session().glyph().toggle(3, 3);  // a glyph to get back: all lit but one pixel
        f.selectAllAndType(f.columns, QStringLiteral("300"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(f.columns.text(), QStringLiteral("128"));
        // The reverse and the toggle made directly on the glyph add no step; the texts 3, 30, 300
        // and the 128 from leaving merge into this one.
        QCOMPARE(f.window.session().undoStack().count(), 1);
        f.window.session().undoStack().undo();
        QCOMPARE(f.columns.text(), QStringLiteral("16"));
        QCOMPARE(f.window.session().columns(), 16);
        QCOMPARE(Child<GridView>(f.window, "editorGrid").cellSize(), 16);
        // One dark pixel among lit ones tells the old glyph from a plane merely cleared or filled.
        QVERIFY(!f.window.session().isLit(3, 3));
        QVERIFY(f.window.session().isLit(4, 3));
        f.window.session().undoStack().redo();
        QCOMPARE(f.columns.text(), QStringLiteral("128"));
        QCOMPARE(f.window.session().columns(), 128);
        QVERIFY(AllDark(f.window.session().plane()));
        // A later edit of the field is a step of its own.
        f.selectAllAndType(f.columns, QStringLiteral("8"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(f.window.session().undoStack().count(), 2);
    }
};

QTEST_MAIN(DimensionFieldTest)
#include "dimension_field_test.moc"
