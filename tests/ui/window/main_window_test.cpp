/*
 * Builds a real main window for each test and checks from outside what a user meets: geometry,
 * smallest size, start state, menus, captions, tooltips, icons, Tab order and odd dimension input.
 * Controls are looked up by object name through Child, so renaming a widget breaks the tests that
 * ask for it. One table of names, parents and rectangles feeds both the placement and the overlap
 * tests, so a control that moves is changed there. Each test owns its window and shares no state
 * with the others; those that measure or move the focus show the window first and wait for it.
 */
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <functional>

#include "support/window_support.h"
#include "ui/document/glyph_document.h"
#include "ui/text/captions.h"
#include "ui/views/grid_view.h"
#include "ui/views/preview_surface.h"
#include "ui/widgets/dimension_field.h"

using dotforge::testing::Child;
using dotforge::ui::MainWindow;
using dotforge::ui::MainWindowOptions;

namespace {

// Fixing the locale keeps captions, and the label widths that follow from them, independent of the
// machine that runs the tests.
MainWindowOptions English() {
    return {QStringLiteral("en_US")};
}

// Every visible control and the place it has inside its parent with the window's regions under
// the menu bar at 824 x 467 (design) and at 1001 x 600, where the strips keep their thickness, the
// halves share the rest (the left one gets the smaller half), the editor grid and the hex text keep
// their distances to their parent's four edges, and everything else keeps its place. A width or
// height of 0 stands for a control sized by its content (labels), of which only the place is
// checked.
struct Place {
    const char* name;
    const char* parent;
    // Both rectangles are x, y, width, height in the parent's coordinates. Of the entries only
    // statusBar has the window itself as parent, so it alone is shifted by the menu bar's height
    // before comparing.
    QRect design;
    QRect resized;
};

// The 177 extra pixels of width are split 88 to the left half and 89 to the right, so editorGrid
// grows from 301 to 389, while hexText takes them all, 736 to 913. The 133 extra pixels of height
// go to the grid: 300 to 433. reverseButton belongs to clientArea although it lies over leftHalf:
// with that half starting at x 1, it spans 130 to 179, between rowsField, which ends at 124, and
// clearButton, which starts at 185.
const Place kPlaces[] = {
    {"statusBar", "MainWindow", {0, 448, 824, 19}, {0, 581, 1001, 19}},
    {"bottomStrip", "clientArea", {0, 368, 824, 80}, {0, 501, 1001, 80}},
    {"rightStrip", "clientArea", {664, 0, 160, 368}, {841, 0, 160, 501}},
    {"gridPanel", "clientArea", {0, 0, 664, 368}, {0, 0, 841, 501}},
    {"reverseButton", "clientArea", {130, 20, 49, 25}, {130, 20, 49, 25}},
    {"leftHalf", "gridPanel", {1, 1, 331, 366}, {1, 1, 419, 499}},
    {"rightHalf", "gridPanel", {332, 1, 331, 366}, {420, 1, 420, 499}},
    {"columnsLabel", "leftHalf", {15, 3, 0, 0}, {15, 3, 0, 0}},
    {"columnsField", "leftHalf", {15, 22, 45, 22}, {15, 22, 45, 22}},
    {"rowsLabel", "leftHalf", {78, 3, 0, 0}, {78, 3, 0, 0}},
    {"rowsField", "leftHalf", {78, 22, 45, 22}, {78, 22, 45, 22}},
    {"clearButton", "leftHalf", {184, 19, 49, 25}, {184, 19, 49, 25}},
    {"editorGrid", "leftHalf", {10, 50, 301, 300}, {10, 50, 389, 433}},
    {"openImageButton", "rightHalf", {25, 15, 88, 25}, {25, 15, 88, 25}},
    {"pasteImageButton", "rightHalf", {119, 15, 87, 25}, {119, 15, 87, 25}},
    // 16 x 16 cells of 16, then of min(389 div 18, 433 div 18) = 21 pixels, each with its line.
    {"previewSurface", "rightHalf", {23, 50, 272, 272}, {23, 50, 352, 352}},
    {"thumbnailGrid", "rightStrip", {20, 24, 117, 117}, {20, 24, 117, 117}},
    {"zoomSlider", "rightStrip", {19, 163, 126, 32}, {19, 163, 126, 32}},
    {"prefixLabel", "bottomStrip", {11, 8, 0, 0}, {11, 8, 0, 0}},
    {"prefixField", "bottomStrip", {65, 5, 24, 21}, {65, 5, 24, 21}},
    {"glyphToHexButton", "bottomStrip", {95, 5, 90, 25}, {95, 5, 90, 25}},
    {"hexToGlyphButton", "bottomStrip", {191, 5, 90, 25}, {191, 5, 90, 25}},
    {"copyButton", "bottomStrip", {296, 5, 75, 25}, {296, 5, 75, 25}},
    {"pasteButton", "bottomStrip", {377, 5, 75, 25}, {377, 5, 75, 25}},
    {"imageToHexButton", "bottomStrip", {458, 5, 119, 25}, {458, 5, 119, 25}},
    {"hexLabel", "bottomStrip", {11, 36, 0, 0}, {11, 36, 0, 0}},
    {"hexText", "bottomStrip", {58, 36, 736, 38}, {58, 36, 913, 38}},
};

// The menu bar's height, over the regions.
int MenuHeight(const MainWindow& window) {
    // Read from the window instead of written as a number, because style and font decide it.
    return window.menuBar()->height();
}

// A failed check returns from this helper only: the test is marked as failed, but its caller goes
// on with the next statement.
void CheckPlaces(const MainWindow& window, bool resized) {
    for (const Place& place : kPlaces) {
        const QWidget& widget = Child(window, place.name);
        QRect expected = resized ? place.resized : place.design;
        // The regions stand under the menu bar; a region's children keep their places in it.
        if (QLatin1String(place.parent) == u"MainWindow") expected.translate(0, MenuHeight(window));
        // The parent is checked before the place because the rectangles are relative to it: the
        // same numbers under another parent would be another spot in the window.
        QVERIFY2(widget.parentWidget() &&
                     widget.parentWidget()->objectName() == QLatin1String(place.parent),
                 place.name);
        // A width of 0 marks a content-sized label; its real size depends on the font, so only its
        // top left corner is compared.
        if (expected.width() == 0)
            QCOMPARE(widget.pos(), expected.topLeft());
        else
            QCOMPARE(widget.geometry(), expected);
    }
}

}  // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data is no test:
// it fills the table for the slot of the same name without the ending, which then runs once per
// row.
class MainWindowTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void every_control_has_its_design_place() {
        MainWindow window(English());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The design height of 467 covers the regions only, so the menu bar comes on top of it.
        QCOMPARE(window.size(), QSize(824, 467 + MenuHeight(window)));
        QCOMPARE(window.menuBar()->geometry(), QRect(0, 0, 824, MenuHeight(window)));
        QCOMPARE(window.windowTitle(), QStringLiteral("Dotforge"));
        CheckPlaces(window, false);
    }

    void resizing_keeps_strips_and_stretches_grid_and_text() {
        MainWindow window(English());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(1001, 600 + MenuHeight(window));
        // The new size reaches the nested layouts through events, so this polls until the grid has
        // it. Comparing the places straight after resize could still see the old geometry.
        QTRY_COMPARE(Child(window, "editorGrid").size(), QSize(389, 433));
        CheckPlaces(window, true);
        // Back to the design size, everything is where it started.
        window.resize(window.designSize());
        QTRY_COMPARE(Child(window, "editorGrid").size(), QSize(301, 300));
        CheckPlaces(window, false);
    }

    // Below the design size the window keeps every control whole and apart, down to a minimum
    // that it does not go under.
    void controls_never_overlap_down_to_the_minimum_size() {
        MainWindow window(English());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList names;
        for (const Place& place : kPlaces) names << QString::fromLatin1(place.name);
        // Returns the first fault found as text, or an empty string if there is none, so that a
        // failed comparison names the control. It reads the current geometry at each call and can
        // be used again after every resize.
        const auto overlaps = [&]() -> QString {
            QList<QRect> rects;
            for (const QString& name : names) {
                const QWidget& widget = Child(window, name.toLatin1().constData());
                // Invisible controls take no room, and children of the window itself are regions,
                // which their own children would otherwise seem to overlap.
                if (!widget.isVisible() || widget.parentWidget() == &window) continue;
                // Controls, not the regions that hold them.
                if (name.endsWith(u"Strip") || name.endsWith(u"Half") || name == u"gridPanel" ||
                    name == u"statusBar")
                    continue;
                // Controls have different parents, so their rectangles are brought into window
                // coordinates before they are compared with each other.
                const QRect rect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
                // A control squeezed to no width or height counts as cut off too, since an empty
                // rectangle could pass the tests for overlap unnoticed.
                if (!window.rect().contains(rect) || rect.isEmpty())
                    return name + QStringLiteral(" is cut off");
                const QRect parent(widget.parentWidget()->mapTo(&window, QPoint(0, 0)),
                                   widget.parentWidget()->size());
                // reverseButton is left out of this check only; it is still held to the window's
                // bounds and to not overlapping others.
                if (!parent.contains(rect) && name != u"reverseButton")
                    return name + QStringLiteral(" leaves its region");
                // Comparing with the rectangles collected so far covers each pair once.
                for (int i = 0; i < rects.size(); ++i)
                    if (rects[i].intersects(rect))
                        return name + QStringLiteral(" overlaps another");
                rects << rect;
            }
            return {};
        };
        const QSize minimum = window.minimumSize();
        // Without these two checks a minimum equal to the design size would pass, and the sizes
        // below would test nothing new.
        QVERIFY(minimum.width() < window.designSize().width());
        QVERIFY(minimum.height() < window.designSize().height());
        // The design size, the minimum, and each minimum dimension paired with the other one's
        // design value, because a width that fits at full height may still fail when the height
        // shrinks, and the reverse.
        for (const QSize size :
             {window.designSize(), minimum, QSize(minimum.width(), 467 + MenuHeight(window)),
              QSize(824, minimum.height())}) {
            window.resize(size);
            // Gives the event loop time to lay out the children before they are measured.
            QTest::qWait(20);
            QCOMPARE(window.size(), size);
            QCOMPARE(overlaps(), QString());
        }
        window.resize(400, 300);
        QTest::qWait(20);
        // expandedTo takes the larger value in each dimension, so the check holds whichever side
        // the minimum limits: a minimum of 700 x 250, say, would give 700 x 300.
        QCOMPARE(window.size(), minimum.expandedTo(QSize(400, 300)));
    }

    void starts_with_a_dark_16_by_16_plane() {
        MainWindow window(English());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto& plane = window.session().plane();
        QCOMPARE(plane.width(), 16);
        QCOMPARE(plane.height(), 16);
        int lit = 0;
        // Adds 1 for each lit cell, so a sum of 0 means that the whole plane is dark.
        plane.forEachCell([&](int c, int r) { lit += plane.isLit(c, r); });
        QCOMPARE(lit, 0);
        // The editor grid's 301 x 300 pixels give min(301 div 18, 300 div 18) = 16, the cell size
        // that the preview's 272 = 16 x (16 + 1) rests on as well.
        QCOMPARE(Child<dotforge::ui::GridView>(window, "editorGrid").cellSize(), 16);
        QCOMPARE(Child<dotforge::ui::GridView>(window, "thumbnailGrid").cellSize(), 1);
        QCOMPARE(Child<dotforge::ui::DimensionField>(window, "columnsField").text(), "16");
        QCOMPARE(Child<dotforge::ui::DimensionField>(window, "rowsField").text(), "16");
        QCOMPARE(Child<QLineEdit>(window, "prefixField").text(), "0x");
        // The text starts as a single line break and not as an empty string.
        QCOMPARE(Child<QPlainTextEdit>(window, "hexText").toPlainText(), "\n");
        QCOMPARE(Child<QSlider>(window, "zoomSlider").value(), 1);
        QCOMPARE(Child<QSlider>(window, "zoomSlider").minimum(), 1);
        QCOMPARE(Child<QSlider>(window, "zoomSlider").maximum(), 10);
        // The menus above the regions, every action of the window in them.
        QStringList menus;
        for (const QAction* menu : window.menuBar()->actions()) menus << menu->text();
        QCOMPARE(menus, QStringList({"&File", "&Edit", "&Table", "&View", "&Help"}));
    }

    void every_action_stands_in_a_menu_with_its_keys() {
        // Nothing a user can do is known only from the README: every action of the window is in
        // the menu bar, and Save As has keys on every desktop.
        MainWindow window(English());
        // A set, so that an action standing in several menus counts once.
        QSet<const QAction*> inMenus;
        // A std::function because the lambda calls itself for submenus, which a lambda held in an
        // auto variable cannot do by its own name.
        std::function<void(const QMenu&)> walk = [&](const QMenu& menu) {
            for (const QAction* action : menu.actions()) {
                inMenus << action;
                if (action->menu() != nullptr) walk(*action->menu());
            }
        };
        // The menu of each entry is dereferenced unchecked, so every entry of the menu bar has to
        // open a menu; a plain action placed there would break this loop.
        for (const QAction* menu : window.menuBar()->actions()) walk(*menu->menu());
        QStringList missing;
        // The name ending picks out the window's own commands and passes over unnamed actions,
        // such as the ones Qt creates for the menus themselves. A new action is covered only if
        // its object name ends in Action.
        for (const QAction* action : window.findChildren<QAction*>())
            if (action->objectName().endsWith(u"Action") && !inMenus.contains(action))
                missing << action->objectName();
        QCOMPARE(missing, QStringList());
        // Shows that the walk really went through the menus. The count includes whatever stands in
        // them, submenu entries and separators too.
        QVERIFY(inMenus.size() > 60);
        const auto& saveAs = Child<QAction>(window, "saveFontAsAction");
        // Compared with explicit keys and not with QKeySequence::SaveAs, which is empty on some
        // platforms.
        QCOMPARE(saveAs.shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QCOMPARE(Child<QAction>(window, "flipHorizontallyAction").shortcut(),
                 QKeySequence(Qt::Key_H));
    }

    // Japanese is chosen when the name contains a lower-case "ja" at any position: "xx_ja"
    // qualifies, while "JA_JP" and "Ja_JP" fall back to English, as does an empty name.
    void captions_follow_the_locale_name_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("japanese");
        QTest::newRow("ja_JP") << "ja_JP" << true;
        QTest::newRow("ja") << "ja" << true;
        QTest::newRow("anywhere") << "xx_ja" << true;
        QTest::newRow("en_US") << "en_US" << false;
        QTest::newRow("JA_JP") << "JA_JP" << false;
        QTest::newRow("Ja_JP") << "Ja_JP" << false;
        QTest::newRow("empty") << "" << false;
    }
    void captions_follow_the_locale_name() {
        QFETCH(QString, locale);
        QFETCH(bool, japanese);
        MainWindow window({locale});
        // This list, the translated one and the control names are parallel: entry i of each
        // belongs to the same control. A caption added to one needs its partner at the same index
        // in the other two, and the loop's 13 raised.
        const QStringList english = {"Cols",         "Rows",         "Hex  I/O", "Hex prefix",
                                     "Glyph -> Hex", "Hex -> Glyph", "Clear",    "Paste Image",
                                     "Copy",         "Paste",        "Reverse",  "B/W Image -> Hex",
                                     "Open Image"};
        const QStringList translated = {
            "列",       "行",   "Hex入出", "Hex記号", "絵-> Hex",      "Hex-> 絵", "消去",
            "画像貼付", "複写", "貼付",    "反転",    "B/W画像-> Hex", "画像選択"};
        const char* controls[] = {"columnsLabel",   "rowsLabel",        "hexLabel",
                                  "prefixLabel",    "glyphToHexButton", "hexToGlyphButton",
                                  "clearButton",    "pasteImageButton", "copyButton",
                                  "pasteButton",    "reverseButton",    "imageToHexButton",
                                  "openImageButton"};
        for (int i = 0; i < 13; ++i) {
            const QWidget& control = Child(window, controls[i]);
            // Labels and buttons each have a text() but share no base class that offers it, so the
            // cast to QLabel decides which one to call. Names in the list therefore have to be
            // labels or buttons.
            const QString text = qobject_cast<const QLabel*>(&control)
                                     ? qobject_cast<const QLabel*>(&control)->text()
                                     : qobject_cast<const QAbstractButton*>(&control)->text();
            QCOMPARE(text, (japanese ? translated : english)[i]);
        }
        // Neither the title, the status text nor the tooltips change with the language.
        QCOMPARE(window.windowTitle(), QStringLiteral("Dotforge"));
        QCOMPARE(Child<QLabel>(window, "versionLabel").text(), dotforge::ui::kVersionText);
        QCOMPARE(Child(window, "glyphToHexButton").toolTip(), QStringLiteral("絵から16進を作成"));
    }

    void status_bar_shows_the_version_at_its_right_end() {
        MainWindow window(English());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto& label = Child<QLabel>(window, "versionLabel");
        QCOMPARE(label.text(), QStringLiteral("K.M Ver 1.0        "));
        // The text ends in eight blanks after eleven other characters, 11 + 8 = 19; they keep the
        // right-aligned words away from the edge, so trimming them would move the text.
        QCOMPARE(label.text().size(), 19);
        QVERIFY(label.alignment() & Qt::AlignRight);
        const auto& bar = Child<QStatusBar>(window, "statusBar");
        QVERIFY(bar.isSizeGripEnabled());
        // The label sits at the bar's right end, before the size grip.
        QVERIFY(label.geometry().right() > bar.width() - 40);
    }

    void only_the_conversion_buttons_have_tooltips() {
        // Of the controls the window started with; the picture settings added below the zoom
        // slider explain themselves.
        MainWindow window(English());
        // The window is English here, yet the tooltips are Japanese: they are the same for every
        // locale.
        QCOMPARE(Child(window, "glyphToHexButton").toolTip(), QStringLiteral("絵から16進を作成"));
        QCOMPARE(Child(window, "hexToGlyphButton").toolTip(), QStringLiteral("16進から絵を作成"));
        QCOMPARE(Child(window, "imageToHexButton").toolTip(),
                 QStringLiteral("白黒画像から16進作成"));
        const QWidget& added = Child(window, "pictureArea");
        // The search goes through all levels, so it also meets widgets that Qt creates inside
        // others. isAncestorOf is false for the widget itself, so pictureArea must have no tooltip
        // of its own; only what lies inside it may.
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (name == "glyphToHexButton" || name == "hexToGlyphButton" ||
                name == "imageToHexButton" || added.isAncestorOf(widget))
                continue;
            QVERIFY2(widget->toolTip().isEmpty(), qPrintable(name));
        }
    }

    void buttons_carry_their_icons() {
        MainWindow window(English());
        for (const char* name :
             {"glyphToHexButton", "hexToGlyphButton", "copyButton", "pasteButton",
              "imageToHexButton", "openImageButton", "pasteImageButton"})
            QVERIFY2(!Child<QAbstractButton>(window, name).icon().isNull(), name);
        for (const char* name : {"clearButton", "reverseButton"})
            QVERIFY2(Child<QAbstractButton>(window, name).icon().isNull(), name);
    }

    void tab_walks_the_regions_in_order() {
        MainWindow window(English());
        window.show();
        // Waits for an active window, not merely an exposed one, because keyboard focus is only
        // given to widgets of the active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // A fixed starting point. The 24 expected steps end on this same button, which shows that
        // the chain closes.
        Child(window, "glyphToHexButton").setFocus();
        // The picture settings and then the target follow the zoom slider, the last control of
        // the right strip (the level and Auto wait, disabled, for a threshold; the layout's lists
        // for a custom target, the array's name and PROGMEM for a C array).
        const QStringList expected = {
            "hexToGlyphButton",   "prefixField",     "copyButton",    "pasteButton",
            "imageToHexButton",   "hexText",         "thumbnailGrid", "zoomSlider",
            "fitChoice",          "methodChoice",    "invertBox",     "showPixelsBox",
            "imageToGlyphButton", "targetChoice",    "formatChoice",  "perLineField",
            "editorGrid",         "rowsField",       "clearButton",   "columnsField",
            "pasteImageButton",   "openImageButton", "reverseButton", "glyphToHexButton"};
        QStringList walked;
        for (int i = 0; i < expected.size(); ++i) {
            // The key goes to whichever widget has the focus now, so each step depends on the one
            // before. It also shows that hexText passes Tab on and does not insert it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // A spin field's text line has the focus on the field's behalf.
            while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
            walked << (focus ? focus->objectName() : QString());
        }
        QCOMPARE(walked, expected);
    }

    // Preview sizes are columns x (cell + 1) by 16 x (cell + 1), the 1 being the line. 13 columns
    // of 16 give 221 x 272; at 300 columns the cell size drops to 0, which leaves 300 x 16.
    // Numbers are held within 1 to 1024, so "-8" gives 1, and text that is no number gives 8.
    void odd_field_values_neither_fail_nor_stall_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<QSize>("preview");
        QTest::newRow("0") << "0" << 1 << 16 << QSize(17, 272);
        QTest::newRow("-8") << "-8" << 1 << 16 << QSize(17, 272);
        QTest::newRow("300") << "300" << 300 << 0 << QSize(300, 16);
        QTest::newRow("99999") << "99999" << 1024 << 0 << QSize(1024, 16);
        QTest::newRow("letters") << "abc" << 8 << 16 << QSize(136, 272);
        QTest::newRow("13") << "13" << 13 << 16 << QSize(221, 272);
    }
    void odd_field_values_neither_fail_nor_stall() {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, cellSize);
        QFETCH(QSize, preview);
        MainWindow window(English());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Child<dotforge::ui::DimensionField>(window, "columnsField").setText(text);
        // Called directly, so the comparisons below need no wait for the event loop.
        window.layoutGrids();
        QCOMPARE(window.session().columns(), columns);
        QCOMPARE(window.session().rows(), 16);
        QCOMPARE(Child<dotforge::ui::GridView>(window, "editorGrid").cellSize(), cellSize);
        QCOMPARE(Child(window, "previewSurface").size(), preview);
        // Painting at that size works too.
        QVERIFY(!window.grab().isNull());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
