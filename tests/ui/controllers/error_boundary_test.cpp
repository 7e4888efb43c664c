/*
 * Follows an exception from a throwing handler to the error box that reports it. Tables of
 * examples first pin how the box's text and title are formed. Handlers that throw are then run
 * inside ErrorBoundary::run while a recorder stands in for the box, and the last test lets a real
 * QMessageBox open. The presenter is shared by the whole program, so each recorder must be gone
 * before a test that needs the real box.
 */
#include "ui/controllers/error_boundary.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <exception>
#include <stdexcept>

using dotforge::ui::ErrorBoundary;
using dotforge::ui::ErrorBoxText;
using dotforge::ui::ErrorBoxTitle;
using dotforge::ui::UserError;

namespace {

// The count tells one box from several; title and text are those of the latest box only.
struct Shown {
    int count = 0;
    QString title;
    QString text;
};

// Records what the boundary would show, for as long as it lives.
class RecordedBoxes {
  public:
    // The presenter keeps a pointer to this object, so the recorder must stay in place until its
    // destructor clears the presenter.
    RecordedBoxes() {
        ErrorBoundary::setPresenter([this](const QString& title, const QString& text) {
            ++shown.count;
            shown.title = title;
            shown.text = text;
        });
    }
    // Clears the presenter instead of restoring an earlier one, so recorders must not be nested:
    // the end of the inner one would also stop the outer one.
    ~RecordedBoxes() { ErrorBoundary::setPresenter({}); }
    Shown shown;
};

}  // namespace

class ErrorBoundaryTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test pairs this slot with the test of the same name without "_data" and runs that test
    // once for each row.
    void text_gets_a_full_stop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ends in a full stop") << "File not found."
                                             << "File not found.";
        QTest::newRow("ends in a letter") << "File not found"
                                          << "File not found.";
        // There is no last character to judge, so nothing is added.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("ends in a blank") << "ファイル /a.png は開けません。 No such file "
                                         << "ファイル /a.png は開けません。 No such file ";
        QTest::newRow("ends in a digit") << "Error 5"
                                         << "Error 5.";
        // Codes below that of "." take none, those above take one: "-" and "/" stand either side.
        QTest::newRow("ends in -") << "range 1-"
                                   << "range 1-";
        QTest::newRow("ends in /") << "path a/"
                                   << "path a/.";
        QTest::newRow("ends in )") << "(twice)"
                                   << "(twice)";
        // This mark is U+3002, well above the 0x2E of ".", so by the same comparison it gets a
        // full stop after it.
        QTest::newRow("ends in an ideographic full stop")
            << "対応するパレット エントリがありません。"
            << "対応するパレット エントリがありません。.";
    }
    void text_gets_a_full_stop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBoxText(message), shown);
    }

    void title_comes_from_the_program_file_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed") << "/usr/bin/dotforge"
                                   << "dotforge";
        // The file name is "DotForge.bin.exe"; cut at its first dot it is "DotForge", and lowering
        // all but the first letter gives "Dotforge". That first letter is kept as it is, so
        // "dotforge" above stays in lower case.
        QTest::newRow("cut at the first dot") << "/opt/DotForge.bin.exe"
                                              << "Dotforge";
        QTest::newRow("upper case") << "DOTFORGE"
                                    << "Dotforge";
        // The folders must go before the cut: cutting the whole path at its first dot would leave
        // "/home/a".
        QTest::newRow("dot in a folder") << "/home/a.b/prog"
                                         << "prog";
        QTest::newRow("one letter") << "/bin/X"
                                    << "X";
    }
    void title_comes_from_the_program_file() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ErrorBoxTitle(path), title);
    }

    void an_error_ends_the_handler_and_is_shown_once() {
        RecordedBoxes boxes;
        bool after = false;
        ErrorBoundary::run([&] {
            throw UserError(QStringLiteral("The picture is damaged"));
            // Out of reach after the throw; it would set the flag only if the handler carried on.
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(boxes.shown.count, 1);
        QCOMPARE(boxes.shown.text, QStringLiteral("The picture is damaged."));
        QCOMPARE(boxes.shown.title, ErrorBoxTitle(QCoreApplication::applicationFilePath()));

        // The next handler runs as if nothing had happened.
        ErrorBoundary::run([&] { after = true; });
        QVERIFY(after);
        QCOMPARE(boxes.shown.count, 1);
    }

    void the_innermost_error_is_shown() {
        RecordedBoxes boxes;
        ErrorBoundary::run([] {
            try {
                throw std::runtime_error("inflate: invalid distance");
            } catch (...) {
                // Must be called inside the catch block: it attaches the exception being handled
                // to the new one, and the box is to show the attached one, the original cause.
                std::throw_with_nested(std::runtime_error("cannot read the picture"));
            }
        });
        QCOMPARE(boxes.shown.text, QStringLiteral("inflate: invalid distance."));
    }

    void any_exception_is_caught() {
        RecordedBoxes boxes;
        // An int has no what() to take a text from, so the test asks only that the box is not
        // empty.
        ErrorBoundary::run([] { throw 42; });
        QCOMPARE(boxes.shown.count, 1);
        QVERIFY(!boxes.shown.text.isEmpty());
    }

    void the_box_has_an_error_icon_and_one_ok_button() {
        QWidget front;
        front.show();
        QVERIFY(QTest::qWaitForWindowExposed(&front));
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QList<QAbstractButton*> buttons;
        // Queued before the error is thrown, because the box blocks run() until it is closed. The
        // timer fires in the box's own event loop, copies what is shown and clicks OK, which lets
        // run() return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            buttons = box->buttons();
            box->button(QMessageBox::Ok)->click();
        });
        ErrorBoundary::run([] { throw UserError(QStringLiteral("Broken")); });
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(text, QStringLiteral("Broken."));
        QCOMPARE(title, ErrorBoxTitle(QCoreApplication::applicationFilePath()));
        // Only the number of pointers is used here: the buttons belong to the box, which may be
        // gone by now.
        QCOMPARE(buttons.size(), 1);
    }
};

// Makes a QApplication, which the widgets and the message box need.
QTEST_MAIN(ErrorBoundaryTest)
#include "error_boundary_test.moc"
