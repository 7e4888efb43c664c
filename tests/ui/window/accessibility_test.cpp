// What assistive technology reads of the window: a name and a description for every control, in
// the window's language; the editor grid's current cell and its state as they change; and
// Enter pressing a focused button as Space does.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "app/translations.h"
#include "support/window_driver.h"
#include "ui/document/glyph_document.h"
#include "ui/views/grid_view.h"
#include "ui/widgets/new_table_dialog.h"
#include "ui/window/main_window.h"

using dotforge::testing::Child;
using dotforge::ui::GridView;
using dotforge::ui::MainWindow;

namespace {

QString Read(QWidget& widget, QAccessible::Text kind) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible == nullptr ? QString() : accessible->text(kind);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void the_editor_grid_tells_its_current_cell_and_what_it_holds() {
        MainWindow window{{QStringLiteral("en_US")}};
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto& grid = Child<GridView>(window, "editorGrid");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&grid);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::Canvas);
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("Column 0, row 0: dark"));

        // The press moves to (3, 5) and lights it; the key goes on to (4, 5). (The value is also
        // sent as an event when it changes, which Qt delivers only to a running screen reader.)
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(3, 5).center());
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("Column 3, row 5: lit"));
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("Column 4, row 5: dark"));
    }

    void enter_presses_a_focused_button_as_space_does() {
        MainWindow window{{QStringLiteral("en_US")}};
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto& reverse = Child<QPushButton>(window, "reverseButton");
        const bool before = window.session().isLit(0, 0);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            reverse.setFocus();
            QTest::keyClick(&reverse, key);
            // The click of Enter is animated: it lands after a short while.
            QTRY_COMPARE(window.session().isLit(0, 0), !before);
            window.session().glyph().reverse();
        }
    }

    // Last: the Japanese translations it installs stay for the rest of the program.
    void every_control_has_a_name_and_a_description() {
        for (const QString& locale : {QStringLiteral("en_US"), QStringLiteral("ja_JP")}) {
            // The program's translations, as it installs them at start-up.
            const bool japanese = locale == QStringLiteral("ja_JP");
            if (japanese)
                QVERIFY(dotforge::app::InstallTranslations(*QCoreApplication::instance(), "ja_JP"));
            MainWindow window{{locale}};
            dotforge::testing::ScriptedPrompts prompts;
            window.setPrompts(prompts);
            prompts.onNewTable = ([]() { return dotforge::ui::NewTableShape{5, 7, 0x41, 0x43}; });
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            // A table open shows its panel's controls too.
            Child<QAction>(window, "newTableAction").trigger();
            QStringList missing;
            int controls = 0;
            for (QWidget* widget : window.findChildren<QWidget*>()) {
                if (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty() ||
                    widget->objectName().startsWith(QStringLiteral("qt_")))
                    continue;
                ++controls;
                if (Read(*widget, QAccessible::Name).isEmpty() ||
                    Read(*widget, QAccessible::Description).isEmpty())
                    missing << widget->objectName();
            }
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
            QVERIFY(controls > 30);
            if (japanese) {
                QVERIFY(Read(Child(window, "editorGrid"), QAccessible::Name) !=
                        QStringLiteral("Editor grid"));
                QCOMPARE(Read(Child(window, "clearButton"), QAccessible::Name),
                         QStringLiteral("消去"));
            }
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
