// A Japanese session is Japanese throughout: every sentence the core words and the window shows
// has its translation, Qt's own dialogs speak Japanese, and the messages of the window do.

#include "app/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <functional>

#include "core/error/error_text.h"
#include "support/window_driver.h"
#include "ui/controllers/error_boundary.h"
#include "ui/text/messages.h"
#include "ui/widgets/hex_text_area.h"
#include "ui/window/main_window.h"

using dotforge::Error;
using dotforge::ErrorCode;
using dotforge::testing::Child;
using dotforge::ui::MainWindow;
using dotforge::ui::Translated;

// Qt Test runs the private slots one after another in a single process, so the translators that
// initTestCase() installs stay in force for the tests below it. The tests check in two ways. Where
// the English source is known, its translation must differ from it. Where only the finished text
// of a widget can be read, that text must hold a character outside Latin-1, which Japanese script
// does.
class TranslationsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this slot before the tests and runs none of them if it fails, so no test below
    // can be reached without the Japanese catalogues.
    void initTestCase() {
        // An English session has nothing to install, and the call reports that as false. It stands
        // before the Japanese call, so the application still has its source texts when the answer
        // is checked.
        QVERIFY(!dotforge::app::InstallTranslations(*QCoreApplication::instance(), "en_US"));
        QVERIFY(dotforge::app::InstallTranslations(*QCoreApplication::instance(), "ja_JP"));
    }

    // Builds errors of each code with varied details, takes the words the core finds for them and
    // looks each sentence up. Missing ones are gathered instead of failing at once, so a single
    // run names them all.
    void every_sentence_of_the_core_has_its_japanese() {
        QStringList missing;
        // Translated() gives a sentence back as it was when the catalogue lacks it, so equality
        // with the English counts as missing. A translation spelled exactly like its source would
        // be reported too. The pattern "%1" is a bare placeholder with no words to translate and
        // is left out.
        const auto check = [&](const std::string& english) {
            if (english == "%1") return;
            if (Translated(english) == QString::fromStdString(english))
                missing << QString::fromStdString(english);
        };
        // A wording is a pattern with arguments, and an argument may carry phrases that are
        // sentences of their own. Both are looked up, since a translated pattern around an English
        // phrase would still read as a mixture.
        const auto checkWords = [&](const dotforge::Wording& words) {
            check(words.pattern);
            for (const auto& argument : words.arguments)
                for (const std::string& phrase : argument.phrases) check(phrase);
        };
        // Every code, with details that reach each of its wordings: the variants, and every value
        // of the flags that name a fault of a font or a limit of a format.
        for (int code = 0; code <= static_cast<int>(dotforge::kLastErrorCode); ++code)
            for (int variant = 0; variant < 4 + 24; ++variant) {
                // A fresh Error for each round keeps details of one variant from leaking into the
                // next. The 28 variants run from 0 to 27: the first four vary subject, path and
                // reason, and the other 24 step through values of the flags.
                Error error;
                error.code = static_cast<ErrorCode>(code);
                // The subject is a closing brace in variant 1, an opening one in variant 2 and a
                // plain letter otherwise, so wordings that depend on the character named are
                // reached as well.
                error.subject = variant == 1 ? "}" : variant == 2 ? "{" : "x";
                // Only variant 3 has a path, and only variant 0 lacks a reason, so wordings with
                // and without each of them come up for every code.
                error.path = variant == 3 ? "/a" : "";
                error.reason = variant == 0 ? "" : "why";
                // The value and the width both take the number of the variant, 0 to 27, while the
                // height stays 1. Wordings that depend on a zero, a one or a larger number thus
                // get their turn.
                error.value = static_cast<std::uint64_t>(variant);
                error.width = static_cast<std::uint64_t>(variant);
                error.height = 1;
                // Variant 0 has no flag set and variants 1 to 3 have all sixteen. From variant 4
                // on the flags count up from 0: variant 4 gives 0, variant 9 gives 5 and variant
                // 27 gives 23. A wording chosen by a flag value above 23 needs a higher bound in
                // the loop.
                error.flags = variant == 0  ? 0
                              : variant < 4 ? 0xFFFF
                                            : static_cast<std::uint16_t>(variant - 4);
                error.line = static_cast<std::uint64_t>(variant % 2);
                error.kind = "BDF";
                checkWords(dotforge::Words(error));
                // The same error is also described in three parts, the place, the item and the
                // fault, each with a wording of its own that Words() need not use.
                const dotforge::ItemWords item = dotforge::DescribeItem(error);
                checkWords(item.where);
                checkWords(item.item);
                checkWords(item.fault);
            }
        // The same sentence comes back in many variants and codes; one mention of it is enough in
        // the failure.
        missing.removeDuplicates();
        QCOMPARE(missing, QStringList());
    }

    // These texts belong to Qt and come from its own catalogue, not from that of the program, so
    // they show that the Japanese session loads both.
    void qts_own_dialogs_speak_japanese() {
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("開く"));
        // Qt looks up the captions of standard buttons in the context QPlatformTheme, so this
        // stands for the buttons of its message boxes and dialogs.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("キャンセル"));
    }

    // Drives a real window through three failures and compares the whole message each time, so the
    // order of the Japanese sentence and the filled-in arguments are checked along with the words.
    void the_windows_messages_are_japanese() {
        MainWindow window({QStringLiteral("ja_JP")});
        dotforge::testing::ScriptedPrompts prompts;
        // The scripted prompts answer in place of dialogs; a real file dialog would wait for a
        // user and stop the test.
        window.setPrompts(prompts);
        Child<dotforge::ui::HexTextArea>(window, "hexText").setText(QStringLiteral("0x3C,0x4G"));
        QTest::mouseClick(&Child(window, "hexToGlyphButton"), Qt::LeftButton);
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("Hex-> 絵: 1 行目 6 文字目の 2 番目の項目 \"4G\" は16進数ではあり"
                                "ません。絵は変わっていません"));
        // Setting a text replaces whatever the clipboard held, so it has no picture when the
        // button is clicked.
        QGuiApplication::clipboard()->setText(QStringLiteral("no picture"));
        QTest::mouseClick(&Child(window, "pasteImageButton"), Qt::LeftButton);
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("画像貼付: クリップボードに画像がありません"));

        QString shown;
        // The presenter receives the text of an error in place of the message box, which would
        // block the test. It belongs to the whole program and not to this window, and it writes to
        // the local variable shown, so it must be taken out again before this function returns.
        dotforge::ui::ErrorBoundary::setPresenter(
            [&](const QString&, const QString& text) { shown = text; });
        // The macro holds a string literal, which the compiler joins with the rest of the path.
        // The file ends in .png, but its first eight bytes are not the PNG signature, so opening
        // it has to fail.
        const QString path = QStringLiteral(DOTFORGE_TEST_DATA "/pngsuite/xs1n0g01.png");
        prompts.onImageFile = ([&]() { return path; });
        QTest::mouseClick(&Child(window, "openImageButton"), Qt::LeftButton);
        // This comes before the comparison because a failed QCOMPARE returns at once and would
        // leave a presenter that refers to a variable already gone.
        dotforge::ui::ErrorBoundary::setPresenter({});
        // The error box's rule puts a "." after the last character.
        QCOMPARE(shown, path + QStringLiteral(": PNG ファイルではありません: 先頭の 8 バイトが PNG "
                                              "のシグネチャではありません."));
    }

    // The sentences are listed by hand, so a new or reworded one has to be entered here to be
    // checked. Each must match its source to the character, ellipses and double spaces included,
    // because the English text is the key of the lookup.
    void the_sentences_of_fonts_and_tables_are_japanese() {
        // The loop stops at the first sentence without a translation and gives it as the message
        // of the failure. The list is read as UTF-8, since some entries hold characters such as
        // the ellipsis and the middle dot.
        for (const char* english :
             {"Fonts and glyph tables",
              "Open a font or glyph table",
              "Unsaved changes",
              "Save the changes to %1 before closing it?",
              "File changed",
              "%1 was changed by another program since it was opened. Save over it?",
              "Saved %1",
              "Open a glyph table",
              "The file holds several tables; open:",
              "Reading the pasted bytes…",
              "Cancel",
              "Sample text",
              "Save the table as",
              "Copy the table as C",
              "The table is on the clipboard as C: %1 glyphs",
              "New glyph table",
              "Cell width",
              "Cell height",
              "First code",
              "Last code",
              "New table",
              "A table of %1 glyphs of %2 x %3 is too large",
              "Close the table",
              "Add a glyph",
              "Remove the glyphs",
              "Set the code…",
              "Set the advance…",
              "Copy the glyphs",
              "Paste the glyphs",
              "Cell size…",
              "Baseline…",
              "  ·  %1 x %2, advance %3, baseline %4",
              "The glyph was fitted to the table's %1 x %2 cell",
              "The table holds as many glyphs as it can",
              "Glyphs cannot be removed from a table in a C file: its array keeps its length",
              "A table keeps at least one glyph",
              "In a %1 a glyph's code is its place in the table",
              "Set the code",
              "The glyph's code point:",
              "\"%1\" is no code point: type U+0041, 0x41, 65 or the character",
              "%1 is the code of another glyph",
              "Every glyph of a fixed-cell table advances by its cell",
              "Set the advance",
              "How far the pen moves after the glyph:",
              "The advance is a number from 0 to %1",
              "The glyphs of a proportional font have no one cell size",
              "A table in a C file keeps the cell its array is read in; Save As writes it anew",
              "Cell size",
              "Width x height of every cell (pixels are kept, cut or padded at the right and "
              "bottom):",
              "A cell is 1 to %1 pixels each way, typed as 8 x 16",
              "Baseline",
              "Rows above the baseline, from the cell's top (0 to %1):",
              "The baseline lies 0 to %1 rows under the cell's top",
              "%1 glyphs on the clipboard",
              "The clipboard holds no glyphs",
              "%1 glyphs pasted",
              "%1 of %2 glyphs pasted: the table ends",
              "C table",
              "GFX font",
              "Cut",
              "Copy",
              "Paste",
              "Delete",
              "Select all",
              "Drop the selection",
              "Shift",
              "Up",
              "Down",
              "Left",
              "Right",
              "Up, around the edge",
              "Down, around the edge",
              "Left, around the edge",
              "Right, around the edge",
              "Flip horizontally",
              "Flip vertically",
              "Rotate clockwise",
              "Rotate counter-clockwise",
              "Fill",
              "Line to here",
              "Rectangle to here",
              "Canvas size…",
              "Canvas size",
              "%1 x %2 cells on the clipboard, as a picture and as text",
              "Paste: the clipboard holds no picture and no text art",
              "Only a square glyph turns whole: select the cells to turn",
              "Point at the cell to draw to",
              "A table's glyphs take its cell: change it with the table's Cell size",
              "Width",
              "Height",
              "Anchor",
              "Keep the picture at the top left",
              "Keep the picture at the top, centred",
              "Keep the picture at the top right",
              "Keep the picture at the left, centred",
              "Keep the picture in the centre",
              "Keep the picture at the right, centred",
              "Keep the picture at the bottom left",
              "Keep the picture at the bottom, centred",
              "Keep the picture at the bottom right",
              "Column %1, row %2: %3",
              "lit",
              "dark",
              "Columns",
              "The glyph's width in cells",
              "Rows",
              "The glyph's height in cells",
              "Makes every cell of the glyph dark",
              "Toggles every cell of the glyph",
              "Editor grid",
              "The glyph, one cell per pixel: a click toggles a cell, a drag with the right button "
              "paints, the context menu holds the drawing operations",
              "Opens a picture to trace or to turn into pixels",
              "Takes the picture on the clipboard",
              "Preview",
              "The picture under a grid of the glyph's cells",
              "Thumbnail",
              "The glyph at the zoom chosen under it",
              "Zoom",
              "The thumbnail's cell size, 1 to 10 pixels",
              "Picture settings and display target",
              "How a picture becomes pixels, and how the glyph is written as bytes",
              "How the picture fits the glyph",
              "How the picture's colours become dark and lit cells",
              "Level",
              "The threshold between dark and lit",
              "Takes the threshold from the picture",
              "Swaps dark and lit in the picture's pixels",
              "Shows the picture's pixels in the preview",
              "Puts the picture's pixels into the glyph",
              "Display",
              "The display the bytes are for",
              "How the glyph's cells are laid out in bytes",
              "Bit order",
              "Which bit of a byte holds the first cell",
              "Partial byte",
              "Where the cells of a byte that is not full go",
              "How the bytes are written as text",
              "Array name",
              "The name of the C array written",
              "Puts the array in program memory",
              "Bytes per line",
              "How many bytes a line of the text holds",
              "Hex prefix",
              "Written before every byte, such as 0x",
              "Writes the glyph as bytes into the hex text",
              "Reads the hex text into the glyph",
              "Copies the hex text to the clipboard",
              "Puts the clipboard's text into the hex text",
              "Writes the picture's pixels as bytes into the hex text",
              "Hex text",
              "Bytes as text: the glyph written, or bytes to read",
              "Glyphs",
              "Every glyph of the table open: the one chosen is edited",
              "Current glyph",
              "The code, cell, advance and baseline of the glyph edited",
              "A text to set in the font under the glyphs",
              "Sample at full size",
              "The sample text set in the font",
              "Sample zoomed",
              "The sample text set in the font, twice the size"})
            QVERIFY2(Translated(english) != QString::fromUtf8(english), english);
    }

    // The menus give only their finished texts, so there is no source to compare with. A text that
    // comes back unchanged from Latin-1 has no Japanese character in it: 開く would return as two
    // question marks and differ, while Open returns as Open and is listed.
    void every_menu_and_its_actions_are_japanese() {
        MainWindow window({QStringLiteral("ja_JP")});
        QStringList english;
        // The walk calls itself for submenus, and a lambda can do that only through a variable
        // whose type is already known, hence std::function instead of auto.
        std::function<void(const QMenu&)> walk = [&](const QMenu& menu) {
            for (const QAction* action : menu.actions()) {
                // A separator has an empty text, which would come back unchanged and be listed as
                // English.
                if (action->isSeparator()) continue;
                if (action->text() == QString::fromLatin1(action->text().toLatin1()))
                    english << action->text();
                // The entry that opens a submenu has been checked above by its own text; this goes
                // on to what the submenu holds, at any depth.
                if (action->menu() != nullptr) walk(*action->menu());
            }
        };
        for (const QAction* menu : window.menuBar()->actions()) {
            if (menu->text() == QString::fromLatin1(menu->text().toLatin1()))
                english << menu->text();
            // Relies on each entry of the menu bar having a menu; a plain action placed in the bar
            // would need a test for null here.
            walk(*menu->menu());
        }
        QCOMPARE(english, QStringList());
    }

    void the_picture_settings_and_the_target_are_japanese() {
        // Every caption, choice and tip of the panels below the zoom slider.
        MainWindow window({QStringLiteral("ja_JP")});
        QStringList english;
        // findChildren() descends through all levels, so widgets inside nested layouts and groups
        // are found too.
        QList<QWidget*> children = Child(window, "pictureSettings").findChildren<QWidget*>();
        children += Child(window, "targetPanel").findChildren<QWidget*>();
        for (QWidget* child : children) {
            // The tip is taken from every widget, and what else is read depends on its kind. An
            // empty tip is common and is let through by the first branch of the pattern below.
            QStringList texts{child->toolTip()};
            if (auto* label = qobject_cast<QLabel*>(child)) texts << label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(child)) texts << button->text();
            // All choices of a box are read, not just the current one, since the others show as
            // soon as the list is opened.
            if (auto* choice = qobject_cast<QComboBox*>(child))
                for (int i = 0; i < choice->count(); ++i) texts << choice->itemText(i);
            for (const QString& text : texts) {
                // Names of methods, functions and formats, and numbers, stay as they are.
                static const QRegularExpression kept(QStringLiteral(
                    "^$|^\\d+%$|^(Floyd|Atkinson|Jarvis|Stucki|Sierra|Bayer)|^(drawBitmap|XBM|"
                    "PROGMEM)$"));
                // A text is listed only if it is not one of the kept names and has no character
                // outside Latin-1. So 50% passes by the pattern, a Japanese caption passes by its
                // characters, and a caption such as Level is reported.
                if (!kept.match(text).hasMatch() && text == QString::fromLatin1(text.toLatin1()))
                    english << text;
            }
        }
        QCOMPARE(english, QStringList());
    }
};

// Makes a QApplication, which the windows and the clipboard need, and then runs the slots. The
// class is declared in a source file, so the output of moc is included below.
QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
