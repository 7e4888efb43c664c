#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <random>

#include "core/glyph/byte_layout.h"
#include "core/glyph/display_target.h"
#include "core/glyph/text_art.h"
#include "core/guess/glyph_guess.h"
#include "core/hex/glyph_to_hex.h"
#include "support/glyph_art.h"
#include "support/window_driver.h"
#include "ui/controllers/error_boundary.h"
#include "ui/document/glyph_document.h"
#include "ui/views/grid_view.h"
#include "ui/widgets/hex_text_area.h"
#include "ui/widgets/readings_popup.h"
#include "ui/window/main_window.h"

using dotforge::ByteFormat;
using dotforge::DisplayTarget;
using dotforge::DisplayTargets;
using dotforge::GlyphPlane;
using dotforge::TargetInfo;
using dotforge::testing::ArtOf;
using dotforge::testing::Child;
using dotforge::ui::ErrorBoundary;
using dotforge::ui::HexTextArea;
using dotforge::ui::MainWindow;

namespace {

// A glyph of width x height with about half its pixels lit, the same for the same seed.
GlyphPlane Speckled(int width, int height, unsigned seed) {
    GlyphPlane plane(width, height);
    std::mt19937 random(seed);
    plane.forEachCell([&](int column, int row) {
        plane.set(column, row, random() % 2 ? dotforge::CellState::Lit : dotforge::CellState::Dark);
    });
    return plane;
}

// A text file of the tests' data.
QString DataText(const char* name) {
    QFile file(QStringLiteral(DOTFORGE_TEST_DATA "/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// What dotforge-cli glyph2hex writes for the plane with these options.
QString ToolHex(const GlyphPlane& plane, const QStringList& options) {
    QProcess tool;
    tool.start(QStringLiteral(DOTFORGE_CLI), QStringList{QStringLiteral("glyph2hex")} + options);
    if (!tool.waitForStarted()) return QStringLiteral("(the tool did not start)");
    tool.write(QByteArray::fromStdString(dotforge::TextArtOf(plane)));
    tool.closeWriteChannel();
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
}

QStringList LayoutOptions(const dotforge::ByteLayout& layout) {
    QStringList options = {
        QStringLiteral("--layout"), QString::fromLatin1(LayoutName(layout.layout)),
        QStringLiteral("--bit-order"), QString::fromLatin1(BitOrderName(layout.order))};
    // The packed stream has no partial bytes but its last.
    if (layout.layout != dotforge::Layout::Packed)
        options << QStringLiteral("--partial-byte")
                << QString::fromLatin1(PartialByteName(layout.partial));
    return options;
}

struct Window : dotforge::testing::WindowDriver {
    using WindowDriver::click;
    // Chooses the entry of a list in the target panel whose data is value, as a user would.
    void choose(const char* list, int value) {
        auto& choice = Child<QComboBox>(window, list);
        choice.setCurrentIndex(choice.findData(value));
    }
    QString hex() { return text.text(); }

    HexTextArea& text = Child<HexTextArea>(window, "hexText");
};

}  // namespace

class HexTargetTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() { ErrorBoundary::setPresenter({}); }

    void the_start_values_write_what_the_window_always_wrote() {
        Window w;
        const GlyphPlane glyph = Speckled(12, 16, 1);
        w.window.session().glyph().assign(glyph);
        QCOMPARE(Child<QComboBox>(w.window, "targetChoice").currentData().toInt(),
                 static_cast<int>(DisplayTarget::Rows));
        QVERIFY(w.window.session().hexTarget().isClassic());
        w.click("glyphToHexButton");
        QCOMPARE(w.hex().toStdString(), dotforge::GlyphToHex(glyph, "0x"));
    }

    void every_preset_writes_what_the_tool_writes() {
        // Each preset as a list and as a C array, at the sizes of a character LCD's font, a tile,
        // a large font and a 128 x 64 display, against dotforge-cli glyph2hex with the same
        // layout and format.
        Window w;
        for (const auto& info : DisplayTargets())
            for (const ByteFormat format : {ByteFormat::List, ByteFormat::C})
                for (const auto& [width, height] :
                     std::vector<std::pair<int, int>>{{5, 7}, {8, 8}, {12, 16}, {128, 64}}) {
                    const GlyphPlane glyph = Speckled(width, height, width * 131 + height);
                    w.window.session().glyph().assign(glyph);
                    w.choose("targetChoice", static_cast<int>(info.target));
                    w.choose("formatChoice", static_cast<int>(format));
                    w.click("glyphToHexButton");
                    QStringList options = LayoutOptions(info.layout);
                    if (format == ByteFormat::C)
                        options << QStringLiteral("--format") << QStringLiteral("c");
                    QString expected = ToolHex(glyph, options);
                    // The window's own list has always ended without a line break.
                    if (w.window.session().hexTarget().isClassic()) expected.chop(1);
                    const QString what = QStringLiteral("%1, %2 x %3, %4")
                                             .arg(QString::fromLatin1(info.name))
                                             .arg(width)
                                             .arg(height)
                                             .arg(static_cast<int>(format));
                    QVERIFY2(w.hex() == expected, qPrintable(what + ": " + expected.left(200)));
                }
    }

    void every_preset_and_format_reads_back_what_it_wrote() {
        Window w;
        for (const auto& info : DisplayTargets())
            for (const ByteFormat format : {ByteFormat::List, ByteFormat::C, ByteFormat::Binary})
                for (const auto& [width, height] :
                     std::vector<std::pair<int, int>>{{5, 7}, {12, 16}, {128, 64}}) {
                    const GlyphPlane glyph = Speckled(width, height, width + height * 7);
                    w.window.session().glyph().assign(glyph);
                    w.choose("targetChoice", static_cast<int>(info.target));
                    w.choose("formatChoice", static_cast<int>(format));
                    w.click("glyphToHexButton");
                    w.click("reverseButton");
                    w.click("hexToGlyphButton");
                    QVERIFY2(ArtOf(w.window.session().plane()) == ArtOf(glyph),
                             qPrintable(QString::fromLatin1(info.name) + " " +
                                        QString::number(static_cast<int>(format))));
                }
    }

    void a_custom_layout_and_the_c_options_reach_the_text() {
        Window w;
        const GlyphPlane glyph = Speckled(12, 8, 3);
        w.window.session().glyph().assign(glyph);
        auto& target = Child<QComboBox>(w.window, "targetChoice");
        target.setCurrentIndex(target.count() - 1);  // Custom
        QVERIFY(Child<QComboBox>(w.window, "layoutChoice").isEnabled());
        w.choose("layoutChoice", static_cast<int>(dotforge::Layout::Columns));
        w.choose("bitOrderChoice", static_cast<int>(dotforge::BitOrder::Msb));
        w.choose("partialChoice", static_cast<int>(dotforge::PartialByte::High));
        w.choose("formatChoice", static_cast<int>(ByteFormat::C));
        QCOMPARE(Child<QSpinBox>(w.window, "perLineField").value(), 16);
        Child<QSpinBox>(w.window, "perLineField").setValue(4);
        Child<QCheckBox>(w.window, "progmemBox").setChecked(true);
        auto& name = Child<QLineEdit>(w.window, "arrayNameField");
        name.clear();
        QTest::keyClicks(&name, QStringLiteral("logo"));
        w.click("glyphToHexButton");
        const QString expected =
            ToolHex(glyph, {"--layout", "columns", "--bit-order", "msb", "--partial-byte", "high",
                            "--format", "c", "--per-line", "4", "--progmem", "--array", "logo"});
        QCOMPARE(w.hex(), expected);
        // The presets' layouts wait, disabled, for Custom.
        w.choose("targetChoice", static_cast<int>(DisplayTarget::Pages));
        QVERIFY(!Child<QComboBox>(w.window, "layoutChoice").isEnabled());
        QCOMPARE(Child<QComboBox>(w.window, "layoutChoice").currentData().toInt(),
                 static_cast<int>(dotforge::Layout::Pages));
    }

    void image_to_hex_writes_in_the_target_with_its_own_prefix() {
        Window w;
        w.choose("targetChoice", static_cast<int>(DisplayTarget::Pages));
        Child<QLineEdit>(w.window, "prefixField").setText(QStringLiteral("$"));
        w.click("imageToHexButton");
        // An empty picture source gives a blank 16 x 16 glyph: 32 bytes of pages, each "0x00".
        QCOMPARE(w.hex(), QString(QStringLiteral("0x00,")).repeated(31) + "0x00\n");
    }

    void the_status_bar_names_the_byte_under_the_pointer() {
        // 12 x 8 in pages: cell (3, 5) is bit 5 of byte 3; in the start target, rows of two
        // bytes, it is bit 8 - 1 - 3 = 4 of byte 10.
        Window w;
        GlyphPlane glyph(12, 8);
        glyph.clear();
        glyph.set(3, 5, dotforge::CellState::Lit);
        glyph.set(4, 5, dotforge::CellState::Lit);
        w.window.session().glyph().assign(glyph);
        auto& editor = Child<dotforge::ui::GridView>(w.window, "editorGrid");
        auto& label = Child<QLabel>(w.window, "cellByteLabel");
        QCOMPARE(label.text(), QString());
        QTest::mouseMove(&editor, editor.cellRect(3, 5).center());
        QCOMPARE(label.text(), QStringLiteral("3, 5: byte 10 = 0x18, bit 4"));
        w.choose("targetChoice", static_cast<int>(DisplayTarget::Pages));
        QTest::mouseMove(&editor, editor.cellRect(2, 5).center());
        QTest::mouseMove(&editor, editor.cellRect(3, 5).center());
        QCOMPARE(label.text(), QStringLiteral("3, 5: byte 3 = 0x20, bit 5"));
    }

    void the_byte_under_the_pointer_follows_a_click_and_the_target() {
        // The pointer stays on its cell: a click lights it, an undo darkens it, another target
        // places it in another byte; the line says so each time.
        Window w;
        auto& editor = Child<dotforge::ui::GridView>(w.window, "editorGrid");
        auto& label = Child<QLabel>(w.window, "cellByteLabel");
        const QPoint cell = editor.cellRect(0, 0).center();
        QTest::mouseMove(&editor, cell);
        QCOMPARE(label.text(), QStringLiteral("0, 0: byte 0 = 0x00, bit 7"));
        QTest::mouseClick(&editor, Qt::LeftButton, {}, cell);
        QCOMPARE(label.text(), QStringLiteral("0, 0: byte 0 = 0x80, bit 7"));
        w.window.session().undoStack().undo();
        QCOMPARE(label.text(), QStringLiteral("0, 0: byte 0 = 0x00, bit 7"));
        w.window.session().undoStack().redo();
        w.choose("targetChoice", static_cast<int>(DisplayTarget::Xbm));
        QCOMPARE(label.text(), QStringLiteral("0, 0: byte 0 = 0x01, bit 0"));
    }

    void a_size_and_layout_that_the_text_states_are_taken() {
        // An X bitmap: its #defines give the size, its own layout the bits; one step to undo.
        Window w;
        w.text.setText(
            QStringLiteral("#define mark_width 12\n#define mark_height 3\n"
                           "static unsigned char mark_bits[] = {\n"
                           "   0x01, 0x08, 0x00, 0x00, 0xff, 0x0f };\n"));
        w.click("hexToGlyphButton");
        const std::vector<std::string> mark = {"#..........#", "............", "############"};
        QCOMPARE(ArtOf(w.window.session().plane()), mark);
        QCOMPARE(Child<QAbstractSpinBox>(w.window, "columnsField").text(), QStringLiteral("12"));
        QCOMPARE(Child<QAbstractSpinBox>(w.window, "rowsField").text(), QStringLiteral("3"));
        QCOMPARE(w.window.session().hexTarget().preset, std::optional(DisplayTarget::Xbm));
        w.window.session().undoStack().undo();
        QCOMPARE(w.window.session().columns(), 16);

        // A C array that the window wrote for an SSD1306 at 24 x 16 comes back at its size and
        // in pages, though the window was set to 8 x 8 rows since.
        const GlyphPlane logo = Speckled(24, 16, 9);
        w.window.session().glyph().assign(logo);
        w.choose("targetChoice", static_cast<int>(DisplayTarget::Pages));
        w.choose("formatChoice", static_cast<int>(ByteFormat::C));
        w.click("glyphToHexButton");
        w.choose("targetChoice", static_cast<int>(DisplayTarget::Rows));
        w.window.session().glyph().assign(GlyphPlane(8, 8));
        w.click("hexToGlyphButton");
        QCOMPARE(ArtOf(w.window.session().plane()), ArtOf(logo));
        QCOMPARE(w.window.session().hexTarget().preset, std::optional(DisplayTarget::Pages));
    }

    void a_pasted_table_offers_its_readings() {
        // Ten digits of a character LCD's font, column by column, top row in bit 0, in a C array
        // that says nothing of their size: the readings are offered, the first is taken; its
        // first glyph, at its size and in its layout, comes into the editor.
        const QString table = DataText("window/lcd_digits.c");
        Window w;
        std::size_t offered = 0;
        std::optional<std::size_t> answer;
        w.prompts.onReading = ([&](std::span<const std::uint8_t>,
                                   const std::vector<dotforge::GuessCandidate>& readings) {
            offered = readings.size();
            return answer;
        });
        const GlyphPlane before = w.window.session().plane();
        w.text.setText(table);

        // Left: everything as it was.
        w.click("hexToGlyphButton");
        QVERIFY(offered > 1);
        QCOMPARE(ArtOf(w.window.session().plane()), ArtOf(before));
        QVERIFY(w.window.session().hexTarget().isClassic());

        answer = 0;
        w.click("hexToGlyphButton");
        const std::vector<std::string> zero = {".###.", "#...#", "#..##", "#.#.#",
                                               "##..#", "#...#", ".###.", "....."};
        QCOMPARE(ArtOf(w.window.session().plane()), zero);
        QCOMPARE(Child<QAbstractSpinBox>(w.window, "columnsField").text(), QStringLiteral("5"));
        QCOMPARE(Child<QAbstractSpinBox>(w.window, "rowsField").text(), QStringLiteral("8"));
        // A pixel edited, the glyph goes back in the table's layout with that pixel changed.
        w.window.session().glyph().toggle(2, 0);
        w.click("glyphToHexButton");
        QCOMPARE(w.hex(), QStringLiteral("0x3E,0x51,0x48,0x45,0x3E\n"));
    }

    void a_long_ranking_shows_its_progress_and_can_be_stopped() {
        // A table of many divisors takes a while to rank: past the quiet time (shortened here,
        // where the ranking is quick) the window shows that it is working, the user may stop it
        // and nothing changes, or wait and pick as for any table.
        QString table = QStringLiteral("const uint8_t table[] = {");
        for (int i = 0; i < 27720; ++i)
            table += QStringLiteral("0x%1,").arg((i * 37 + i / 96 * 11) & 0xFF, 2, 16, QChar(u'0'));
        table += QStringLiteral("};");
        Window w;
        int offered = 0;
        w.prompts.onReading =
            ([&](std::span<const std::uint8_t>, const std::vector<dotforge::GuessCandidate>&) {
                ++offered;
                return std::optional<std::size_t>();
            });
        w.window.setGuessQuietTime(std::chrono::milliseconds(0));
        bool stop = true;
        int shown = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* progress = w.window.findChild<QProgressDialog*>("guessProgress");
            if (progress == nullptr || !progress->isVisible()) return;
            ++shown;
            if (stop) QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
            watch.stop();
        });
        const GlyphPlane before = w.window.session().plane();
        w.text.setText(table);

        watch.start(10);
        w.click("hexToGlyphButton");
        QCOMPARE(shown, 1);
        QCOMPARE(offered, 0);
        QCOMPARE(ArtOf(w.window.session().plane()), ArtOf(before));
        QCOMPARE(w.window.findChild<QProgressDialog*>("guessProgress"), nullptr);

        stop = false;
        watch.start(10);
        w.click("hexToGlyphButton");
        QCOMPARE(shown, 2);
        QCOMPARE(offered, 1);
    }

    void a_size_in_a_comment_puts_the_right_reading_first() {
        // The same digits under "// 5x7 font": the size is said, the layout not; the first
        // reading offered is 5 x 7 and shows the digit.
        Window w;
        std::optional<dotforge::GuessCandidate> first;
        w.prompts.onReading = ([&](std::span<const std::uint8_t>,
                                   const std::vector<dotforge::GuessCandidate>& readings) {
            first = readings.front();
            return std::optional<std::size_t>(0);
        });
        w.text.setText(
            QStringLiteral("// 5x7 font\nconst uint8_t digits[] = {\n"
                           "  0x3E, 0x51, 0x49, 0x45, 0x3E,  0x00, 0x42, 0x7F, 0x40, "
                           "0x00 };\n"));
        w.click("hexToGlyphButton");
        QVERIFY(first.has_value());
        QCOMPARE(first->width, 5);
        QCOMPARE(first->height, 7);
        QVERIFY(first->hinted);
        const std::vector<std::string> zero = {".###.", "#...#", "#..##", "#.#.#",
                                               "##..#", "#...#", ".###."};
        QCOMPARE(ArtOf(w.window.session().plane()), zero);
    }

    void pasted_pictures_and_tables_with_and_without_their_size() {
        // A 128 x 64 logo in pages, a 16 x 16 icon in rows and ten 5 x 7 digits in columns, as C
        // arrays: with the size in a comment the exact reading is offered first; without it the
        // right pixels are among the readings offered.
        GlyphPlane logo(128, 64), icon(16, 16);
        logo.clear();
        icon.clear();
        logo.forEachCell([&](int x, int y) {
            // A disc and a thick stroke rising to the right.
            const bool disc = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 22 * 22;
            const bool stroke = x >= 60 && x < 120 && std::abs(5 * (y - 8) - 4 * (x - 60)) < 15;
            if (disc || stroke) logo.set(x, y, dotforge::CellState::Lit);
        });
        icon.forEachCell([&](int x, int y) {
            const int dx = 2 * x - 15, dy = 2 * y - 15, r = dx * dx + dy * dy;
            if ((r > 100 && r < 196) || (x == 7 && y > 3 && y < 12))
                icon.set(x, y, dotforge::CellState::Lit);
        });
        const std::vector<std::uint8_t> digits = {
            0x3E, 0x51, 0x49, 0x45, 0x3E, 0x00, 0x42, 0x7F, 0x40, 0x00, 0x72, 0x49, 0x49,
            0x49, 0x46, 0x21, 0x41, 0x49, 0x4D, 0x33, 0x18, 0x14, 0x12, 0x7F, 0x10, 0x27,
            0x45, 0x45, 0x45, 0x39, 0x3C, 0x4A, 0x49, 0x49, 0x31, 0x41, 0x21, 0x11, 0x09,
            0x07, 0x36, 0x49, 0x49, 0x49, 0x36, 0x46, 0x49, 0x49, 0x29, 0x1E};
        GlyphPlane zero(5, 7);
        dotforge::UnpackGlyph(std::span(digits).first(5), TargetInfo(DisplayTarget::Columns).layout,
                              zero);
        const struct {
            const char* size;
            std::vector<std::uint8_t> bytes;
            GlyphPlane first;  // the first glyph of the right reading
        } cases[] = {
            {"128x64", dotforge::PackGlyph(logo, TargetInfo(DisplayTarget::Pages).layout), logo},
            {"16x16", dotforge::PackGlyph(icon, TargetInfo(DisplayTarget::Rows).layout), icon},
            {"5x7", digits, zero},
        };
        for (const auto& c : cases)
            for (const bool said : {true, false}) {
                Window w;
                // A glyph of another size, so that each table holds more bytes than it takes.
                w.window.session().glyph().assign(GlyphPlane(8, 8));
                std::vector<dotforge::GuessCandidate> offered;
                std::vector<std::uint8_t> table;
                w.prompts.onReading = ([&](std::span<const std::uint8_t> bytes,
                                           const std::vector<dotforge::GuessCandidate>& r) {
                    offered = r;
                    table.assign(bytes.begin(), bytes.end());
                    return std::optional<std::size_t>();
                });
                QString text =
                    said ? QStringLiteral("// %1\n").arg(QLatin1String(c.size)) : QString();
                text += QStringLiteral("const uint8_t table[] = {");
                for (const std::uint8_t byte : c.bytes)
                    text += QStringLiteral(" 0x%1,").arg(byte, 2, 16, QLatin1Char('0'));
                w.text.setText(text + QStringLiteral(" };\n"));
                w.click("hexToGlyphButton");
                const QString what = QString::fromLatin1(c.size) + (said ? " said" : " not said");
                QVERIFY2(!offered.empty(), qPrintable(what));
                const auto shows = [&](const dotforge::GuessCandidate& reading) {
                    return reading.width == c.first.width() && reading.height == c.first.height() &&
                           ArtOf(dotforge::GlyphOfTable(table, reading, 0)) == ArtOf(c.first);
                };
                if (said)
                    QVERIFY2(shows(offered.front()), qPrintable(what));
                else
                    QVERIFY2(std::any_of(offered.begin(), offered.end(), shows) ||
                                 std::any_of(offered.begin(), offered.end(),
                                             [&](const dotforge::GuessCandidate& reading) {
                                                 return std::find(reading.samePixels.begin(),
                                                                  reading.samePixels.end(),
                                                                  std::pair(c.first.width(),
                                                                            c.first.height())) !=
                                                        reading.samePixels.end();
                                             }),
                             qPrintable(what));
            }
    }

    void the_readings_popup_shows_them_and_escape_leaves_it() {
        Window w;
        // The window's own dialog, not the test's answers.
        dotforge::ui::DialogPrompts dialogs(&w.window);
        w.window.setPrompts(dialogs);
        w.text.setText(
            QStringLiteral("const uint8_t logo[] = { 0x00, 0x3C, 0x42, 0x42, 0x7E, "
                           "0x42, 0x42, 0x00, 0x00, 0x3C, 0x42, 0x42, 0x7E, 0x42, "
                           "0x42, 0x00 };"));
        const GlyphPlane before = w.window.session().plane();
        int shown = 0;
        QTimer::singleShot(0, [&] {
            auto* popup =
                qobject_cast<dotforge::ui::ReadingsPopup*>(QApplication::activeModalWidget());
            if (popup == nullptr) return;
            shown = Child<QListWidget>(*popup, "readingsList").count();
            QTest::keyClick(popup, Qt::Key_Escape);
        });
        w.click("hexToGlyphButton");
        QVERIFY(shown > 0);
        QCOMPARE(ArtOf(w.window.session().plane()), ArtOf(before));
    }

    void a_pasted_c_array_reads_in_the_start_target() {
        // A project's array, which the list reading refuses at "const", is read as the tool
        // reads it.
        Window w;
        Child<QLineEdit>(w.window, "prefixField").setText(QStringLiteral("0x"));
        w.window.session().glyph().assign(GlyphPlane(8, 8));
        w.text.setText(
            QStringLiteral("static const uint8_t letter[] PROGMEM = {\n"
                           "  0x00, 0x3C, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00 };\n"));
        w.click("hexToGlyphButton");
        const std::vector<std::string> letter = {"........", "..####..", ".#....#.", ".#....#.",
                                                 ".######.", ".#....#.", ".#....#.", "........"};
        QCOMPARE(ArtOf(w.window.session().plane()), letter);
    }
};

QTEST_MAIN(HexTargetTest)
#include "hex_target_test.moc"
