/*
 * Runs as a Qt Test program that checks looking up a named style, applying the startup style to
 * the application, and refusing a name that does not exist. FindStyle gives an optional style, and
 * ApplyStyle tells by its result whether the look was changed. The slots run in the order they are
 * declared and share the one application that QTEST_MAIN makes, so a palette or sheet set by one
 * is still there for the next.
 */
#include "app/style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

using dotforge::app::ApplyStyle;
using dotforge::app::FindStyle;

class StyleTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test pairs this with the slot of the same name less "_data" and runs that slot once per
    // row. Letter case may differ, but the whole name must match.
    void styles_are_found_by_name_ignoring_case_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("as named") << "Windows10 SlateGray" << true;
        QTest::newRow("lower case") << "windows10 slategray" << true;
        QTest::newRow("upper case") << "WINDOWS10 SLATEGRAY" << true;
        QTest::newRow("other") << "Windows10 Dark" << false;
        QTest::newRow("part of the name") << "SlateGray" << false;
        QTest::newRow("empty") << "" << false;
    }
    void styles_are_found_by_name_ignoring_case() {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QCOMPARE(FindStyle(name).has_value(), found);
    }

    void the_startup_style_sets_palette_and_sheet() {
        QVERIFY(ApplyStyle(*qApp, dotforge::app::kStartupStyle));
        const auto style = FindStyle(dotforge::app::kStartupStyle);
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 style->palette.color(QPalette::Window));
        QVERIFY(!qApp->styleSheet().isEmpty());
        // Disabled texts keep their own grey, which the colour of every group does not cover.
        const QPalette& palette = style->palette;
        for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            QVERIFY(palette.color(QPalette::Disabled, role) !=
                    palette.color(QPalette::Active, role));
    }

    void a_missing_style_is_named_and_the_look_stays() {
        // Clears the sheet that the startup style left, so that an empty sheet at the end shows
        // that nothing was applied.
        qApp->setStyleSheet(QString());
        const QPalette before = QApplication::palette();
        QString text;
        QList<QAbstractButton*> buttons;
        bool closeButton = false;
        // Must be queued before ApplyStyle: its modal box holds up this slot until closed, and the
        // timer fires inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Copied out while the box is open; afterwards the button pointers are counted, not
            // followed.
            text = box->text();
            buttons = box->buttons();
            closeButton = box->button(QMessageBox::Close) != nullptr;
            box->button(QMessageBox::Close)->click();
        });
        QVERIFY(!ApplyStyle(*qApp, QStringLiteral("Windows10 Purple")));
        QVERIFY(text.contains(QStringLiteral("\"Windows10 Purple\"")));
        QCOMPARE(buttons.size(), 1);
        QVERIFY(closeButton);
        QCOMPARE(QApplication::palette(), before);
        QVERIFY(qApp->styleSheet().isEmpty());
    }
};

QTEST_MAIN(StyleTest)
#include "style_test.moc"
