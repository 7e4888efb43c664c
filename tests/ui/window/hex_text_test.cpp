/*
 * Drives the main window through its buttons and fields and checks the hex text that leaves and
 * enters the glyph. Each test builds its own window, puts a glyph in by presses on the grid or
 * straight through the session, then follows it to hex, to the clipboard or back, comparing art,
 * text and status bar. Tests that need many inputs take them from a function of the same name
 * ending in _data. Two things outlive a window, the application's clipboard and the error
 * presenter: tests set the clipboard text they need, and the presenter is reset after each test.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QUndoStack>
#include <random>

#include "core/hex/glyph_to_hex.h"
#include "support/glyph_art.h"
#include "support/window_driver.h"
#include "ui/controllers/error_boundary.h"
#include "ui/document/glyph_document.h"
#include "ui/views/grid_view.h"
#include "ui/widgets/dimension_field.h"
#include "ui/widgets/hex_text_area.h"
#include "ui/window/main_window.h"

using dotforge::GlyphToHex;
using dotforge::testing::ArtOf;
using dotforge::testing::Child;
using dotforge::ui::DimensionField;
using dotforge::ui::ErrorBoundary;
using dotforge::ui::GridView;
using dotforge::ui::HexTextArea;
using dotforge::ui::MainWindow;

namespace {

using Art = std::vector<std::string>;

// One string per row, one byte per row: '#' is a 1 and the leftmost cell is the high bit, so
// "..####.." is 00111100, or 0x3C, and ".######." is 0x7E.
const Art kLetter = {
    "........", "..####..", ".#....#.", ".#....#.", ".######.", ".#....#.", ".#....#.", "........",
};

struct Window : dotforge::testing::WindowDriver {
    using WindowDriver::click;
    // Callers use the glyph at its new size straight after this, so the fields must resize it at
    // once, with no key press or loss of focus.
    void setSize(const char* columns, const char* rows) {
        Child<DimensionField>(window, "columnsField").setText(QString::fromLatin1(columns));
        Child<DimensionField>(window, "rowsField").setText(QString::fromLatin1(rows));
    }
    // Draws art into the top-left corner by presses on the editor grid.
    void draw(const Art& art) {
        // The first row's length counts for all rows, so art must be rectangular. Cells under '.'
        // are not touched: the result equals art only on a grid that is dark there.
        for (int r = 0; r < static_cast<int>(art.size()); ++r)
            for (int c = 0; c < static_cast<int>(art[0].size()); ++c)
                if (art[r][c] == '#') click(c, r);
    }
    // The whole text, even while the area shows only an excerpt of it.
    QString hex() { return text.text(); }

    // The references bind to children of the base class's window, which is built before these
    // members.
    HexTextArea& text = Child<HexTextArea>(window, "hexText");
    QLineEdit& prefix = Child<QLineEdit>(window, "prefixField");
};

}  // namespace

// Qt Test finds the private slots by name: cleanup runs after each test and each data row, a name
// ending in _data fills the table for the test it is named after, and the others are tests.
class HexTextTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A presenter may hold references to a test's local variables, so it must not stay set once
    // that test has returned.
    void cleanup() { ErrorBoundary::setPresenter({}); }

    void a_drawn_glyph_goes_to_hex_and_back() {
        Window w;
        w.setSize("8", "8");
        w.draw(kLetter);
        QCOMPARE(ArtOf(w.window.session().plane()), kLetter);
        w.click("glyphToHexButton");
        QCOMPARE(w.hex(), QStringLiteral("0x00,0x3C,0x42,0x42,0x7E,0x42,0x42,0x00"));
        QCOMPARE(w.hex().toStdString(), GlyphToHex(w.window.session().plane(), "0x"));
        // With the glyph cleared, the letter can come back only from the text.
        w.click("clearButton");
        w.click("hexToGlyphButton");
        QCOMPARE(ArtOf(w.window.session().plane()), kLetter);
        // The import is one step to undo.
        w.window.session().undoStack().undo();
        // Undo goes back to the glyph that Clear left, 8 rows of 8 dark cells, not to the drawn
        // letter.
        QCOMPARE(ArtOf(w.window.session().plane()), Art(8, std::string(8, '.')));
    }

    // The sizes are strings because setSize types them into the fields.
    void round_trip_for_widths_that_are_multiples_of_eight_data() {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("16 x 16") << "16"
                                 << "16"
                                 << "0x";
        QTest::newRow("24 x 9, no prefix") << "24"
                                           << "9"
                                           << "";
        QTest::newRow("128 x 128") << "128"
                                   << "128"
                                   << "0x";
        QTest::newRow("8 x 128, long prefix") << "8"
                                              << "128"
                                              << "byte:";
    }
    void round_trip_for_widths_that_are_multiples_of_eight() {
        QFETCH(QString, columns);
        QFETCH(QString, rows);
        QFETCH(QString, prefix);
        Window w;
        w.setSize(qPrintable(columns), qPrintable(rows));
        w.prefix.setText(prefix);
        // The reference is read again after the import, so importing must change this glyph
        // document in place, not replace it.
        auto& glyph = w.window.session().glyph();
        // The pattern shifts from row to row, so swapped rows or columns would show. In row 0,
        // columns 0, 3, 6 and 7 of the first eight are lit, which makes 10010011, or 0x93.
        for (int r = 0; r < glyph.rows(); ++r)
            for (int c = 0; c < glyph.columns(); ++c)
                if ((c * 5 + r * 3) % 7 < 3) glyph.toggle(c, r);
        const Art drawn = ArtOf(glyph.plane());
        w.click("glyphToHexButton");
        // For the empty prefix this holds for any text; there the round trip below is the real
        // check.
        QVERIFY(w.hex().startsWith(prefix));
        w.click("reverseButton");
        w.click("hexToGlyphButton");
        QCOMPARE(ArtOf(glyph.plane()), drawn);
    }

    void the_prefix_field_counts_for_glyph_to_hex_only() {
        Window w;
        w.setSize("8", "2");
        // The top-left cell is the high bit of the first byte, hence 80 for row 0 and 00 for row
        // 1.
        w.window.session().glyph().toggle(0, 0);
        w.prefix.setText(QStringLiteral("$"));
        w.click("glyphToHexButton");
        QCOMPARE(w.hex(), QStringLiteral("$80,$00"));
        // B/W Image -> Hex writes "0x" whatever the field says: here the empty pasted image.
        w.click("imageToHexButton");
        QCOMPARE(w.hex(), QStringLiteral("0x00,0x00"));
    }

    void image_to_hex_converts_the_image_source_at_the_fields_size() {
        Window w;
        w.setSize("16", "8");
        QImage picture(2, 1, QImage::Format_RGB32);
        picture.setPixelColor(0, 0, Qt::black);
        picture.setPixelColor(1, 0, Qt::white);
        QGuiApplication::clipboard()->setImage(picture);
        w.click("pasteImageButton");
        w.click("imageToHexButton");
        // Each row: the left half black (bits 1), the right half white.
        QCOMPARE(w.hex(), QStringList(8, QStringLiteral("0xFF,0x00")).join(u','));
        // Open Image, then Cancel: the empty file image gives only 0x00.
        w.prompts.onImageFile = ([]() { return QString(); });
        w.click("openImageButton");
        w.click("imageToHexButton");
        // Eight rows of two bytes make 16 items. An 0xFF here would mean that the pasted picture
        // was still the source.
        QCOMPARE(w.hex(), QStringList(16, QStringLiteral("0x00")).join(u','));
    }

    void a_picture_that_gives_no_ink_is_told_in_the_status_bar() {
        // Debian's logo under Black only: every byte 0x00, and the status bar says what to try;
        // Image -> Glyph says it too.
        Window w;
        // The picture is one installed on the system, not part of the tests' data, so the expected
        // message depends on that file being present.
        w.prompts.onImageFile = [] { return QStringLiteral("/usr/share/pixmaps/debian-logo.png"); };
        w.click("openImageButton");
        w.click("imageToHexButton");
        QCOMPARE(w.hex(), QStringList(32, QStringLiteral("0x00")).join(u','));
        const QString said = QStringLiteral(
            "No pixel is lit, though the picture is not blank: try Threshold with Auto, or a "
            "dither");
        QCOMPARE(w.window.statusBar()->currentMessage(), said);
        // Without this the second comparison would pass on the message left by the first button.
        w.window.statusBar()->clearMessage();
        w.trigger("imageToGlyphAction");
        QCOMPARE(w.window.statusBar()->currentMessage(), said);
    }

    // The selection covers the item as it stands in the text, while the message names it without
    // the prefix. Columns count from 1: after the five characters of "0x3C," the second item is at
    // column 6.
    void a_bad_item_changes_nothing_and_is_named_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("message");
        QTest::newRow("not hex") << "0x3C,0x4G"
                                 << "0x4G"
                                 << "Hex -> Glyph: item 2, \"4G\", at line 1, column 6, is not a "
                                    "hex number; the glyph is unchanged";
        // A semicolon does not separate items, so the whole text is one bad item.
        QTest::newRow("semicolon") << "0x3C;0x42"
                                   << "0x3C;0x42"
                                   << "Hex -> Glyph: item 1, \"3C;42\", at line 1, column 1, is "
                                      "not a hex number; the glyph is unchanged";
        // The prefix is matched with its case: "0X" is not taken off, and the message shows it.
        QTest::newRow("upper-case prefix") << "0x00\n 0X3C"
                                           << "0X3C"
                                           << "Hex -> Glyph: item 2, \"0X3C\", at line 2, column "
                                              "2, is not a hex number; the glyph is unchanged";
        QTest::newRow("not ASCII") << QStringLiteral("0x\u00e9,0x00") << QStringLiteral("0x\u00e9")
                                   << QStringLiteral(
                                          "Hex -> Glyph: item 1, \"\u00e9\", at line 1, "
                                          "column 1, is not a hex number; the glyph is "
                                          "unchanged");
        // A 1 and sixteen zeros is 16^16 = 2^64, the smallest value that is refused.
        QTest::newRow("value of 2^64") << "0x00,0x10000000000000000"
                                       << "0x10000000000000000"
                                       << "Hex -> Glyph: item 2, \"10000000000000000\", at line 1, "
                                          "column 6, is too large: items hold values below 2^64; "
                                          "the glyph is unchanged";
    }
    void a_bad_item_changes_nothing_and_is_named() {
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(QString, message);
        Window w;
        // One lit cell makes the glyph differ from a blank one, so an import that cleared it
        // before failing would be noticed.
        w.window.session().glyph().toggle(5, 5);
        const Art before = ArtOf(w.window.session().plane());
        w.text.setText(text);
        // Counted after the setup, so that only the import could add a step, even one that leaves
        // the picture the same.
        const int steps = w.window.session().undoStack().count();
        w.click("hexToGlyphButton");
        QCOMPARE(ArtOf(w.window.session().plane()), before);
        QCOMPARE(w.window.session().undoStack().count(), steps);
        QCOMPARE(w.hex(), text);
        QCOMPARE(w.text.textCursor().selectedText(), selected);
        QCOMPARE(w.window.statusBar()->currentMessage(), message);
        // The version stays where it is.
        QCOMPARE(Child<QLabel>(w.window, "versionLabel").text(),
                 QStringLiteral("K.M Ver 1.0        "));
        // The next import that succeeds takes the message away: it no longer holds.
        w.text.setText(QStringLiteral("0xFF"));
        // One item is enough for an import to succeed, though the 16 x 16 glyph has room for 32.
        w.click("hexToGlyphButton");
        QVERIFY(w.window.session().isLit(0, 0));
        QCOMPARE(w.window.statusBar()->currentMessage(), QString());
    }

    // What Glyph -> Hex writes, Hex -> Glyph reads back, at every width the fields take and for
    // every kind of prefix, through the buttons.
    void the_hex_of_any_width_reads_back_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("prefix");
        // Widths 8, 16 and 128 fill their last byte; the others leave it partly used, as 13 = 8 +
        // 5 does. With four prefixes each that makes 32 rows.
        for (const int width : {8, 9, 12, 13, 16, 100, 127, 128})
            for (const char* prefix : {"0x", "", "$", "0X"})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2").arg(width).arg(QLatin1String(prefix))))
                    << width << QString::fromLatin1(prefix);
    }
    void the_hex_of_any_width_reads_back() {
        QFETCH(int, width);
        QFETCH(QString, prefix);
        Window w;
        w.setSize(qPrintable(QString::number(width)), "9");
        w.prefix.setText(prefix);
        // Seeded by the width, the glyph is the same in every run and for all four prefixes of
        // that width.
        std::mt19937 random(static_cast<std::uint32_t>(width));
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < width; ++c)
                if (random() % 2) w.window.session().glyph().toggle(c, r);
        const Art drawn = ArtOf(w.window.session().plane());
        w.click("glyphToHexButton");
        w.click("clearButton");
        // Makes sure that the glyph really changed, or the last comparison would prove nothing.
        QVERIFY(ArtOf(w.window.session().plane()) != drawn);
        w.click("hexToGlyphButton");
        QCOMPARE(ArtOf(w.window.session().plane()), drawn);
    }

    void copy_and_paste_move_the_whole_text() {
        Window w;
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Right after start-up the area holds a single line break.
        w.click("copyButton");
        QCOMPARE(clipboard->text(), QStringLiteral("\n"));
        // Copy takes the whole text whatever is selected; Paste puts it back unchanged.
        w.text.setText(QStringLiteral("0x3C,\n0x42"));
        w.text.selectRange(0, 3);
        w.click("copyButton");
        QCOMPARE(clipboard->text(), QStringLiteral("0x3C,\n0x42"));
        // Other text in the area shows that Paste replaces what is there and does not insert into
        // it.
        w.text.setText(QStringLiteral("other"));
        w.click("pasteButton");
        QCOMPARE(w.hex(), QStringLiteral("0x3C,\n0x42"));
    }

    void paste_takes_the_text_as_the_clipboard_has_it_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("area");
        QTest::newRow("bare line feeds") << "0x3C\n0x42\n"
                                         << "0x3C\n0x42\n";
        QTest::newRow("carriage return line feeds") << "0x3C\r\n0x42"
                                                    << "0x3C\n0x42";
        // The NUL is added as a QChar because a string made from a plain literal would already end
        // there.
        QTest::newRow("up to a NUL") << QStringLiteral("0x3C") + QChar(0) + "0x42"
                                     << "0x3C";
        QTest::newRow("empty") << ""
                               << "";
    }
    void paste_takes_the_text_as_the_clipboard_has_it() {
        QFETCH(QString, clipboard);
        QFETCH(QString, area);
        Window w;
        // The clipboard takes ownership of the data, so the test must not delete it.
        auto* data = new QMimeData;
        data->setText(clipboard);
        QGuiApplication::clipboard()->setMimeData(data);
        w.click("pasteButton");
        QCOMPARE(w.hex(), area);
    }

    // Such a clipboard has no text, and Paste puts in that empty text instead of keeping the old
    // one.
    void a_clipboard_with_only_a_picture_empties_the_area() {
        Window w;
        w.text.setText(QStringLiteral("0x3C"));
        QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
        w.click("pasteButton");
        QCOMPARE(w.hex(), QString());
    }

    void long_texts_are_kept_and_imported() {
        Window w;
        // Five times the longest text the area lays out; the window takes megabytes alike.
        QString text;
        while (text.size() < 5 * HexTextArea::kEditableLimit) text += QStringLiteral("0xFF,0x00,");
        QGuiApplication::clipboard()->setText(text);
        w.click("pasteButton");
        QVERIFY(w.text.showsExcerpt());
        // The area displays an excerpt, in its placeholder, but still hands out every character.
        QCOMPARE(w.hex().size(), text.size());
        QVERIFY(w.text.placeholderText().startsWith(QStringLiteral("0xFF,0x00,")));
        w.click("hexToGlyphButton");
        // 16 x 16: each row is 0xFF,0x00 from the start of the text.
        QCOMPARE(ArtOf(w.window.session().plane()),
                 Art(16, std::string(8, '#') + std::string(8, '.')));
        w.click("copyButton");
        QCOMPARE(QGuiApplication::clipboard()->text().size(), text.size());
        // A short text makes the area an ordinary text box again.
        w.click("glyphToHexButton");
        QVERIFY(!w.text.showsExcerpt());
        QVERIFY(!w.text.isReadOnly());
        // 32 items of four characters and 31 commas: 128 + 31 = 159.
        QCOMPARE(w.hex().size(), 159);
    }

    void a_prefix_that_would_make_gigabytes_is_refused() {
        Window w;
        QString shown;
        // The presenter keeps the message in a local variable, which is valid only until cleanup
        // resets it.
        ErrorBoundary::setPresenter([&](const QString&, const QString& text) { shown = text; });
        w.text.setText(QStringLiteral("kept"));
        // 2,048 bytes of 128 x 128, each after 40,000 characters of prefix: 82 MB.
        w.setSize("128", "128");
        // Each item takes the prefix, two digits and a comma: 2,048 x 40,003 is about 82 million
        // characters.
        w.prefix.setText(QString(40'000, u'x'));
        w.click("glyphToHexButton");
        QVERIFY(shown.startsWith(QStringLiteral("The hex text would take")));
        // The refusal must come before the area is written, so the old text stays.
        QCOMPARE(w.hex(), QStringLiteral("kept"));
    }
};

// Supplies main with the application object that the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(HexTextTest)
#include "hex_text_test.moc"
