// Drawing in the editor grid: strokes of the right button and of Ctrl with the left one, the
// selection's keys, the glyph operations of the context menu, and the canvas resized about its
// anchors; each one step to undo. A left press and drag without Ctrl stay as they were.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include "support/glyph_art.h"
#include "support/window_driver.h"
#include "ui/controllers/error_boundary.h"
#include "ui/document/font_document.h"
#include "ui/document/glyph_document.h"
#include "ui/views/grid_view.h"
#include "ui/widgets/canvas_dialog.h"
#include "ui/widgets/dimension_field.h"
#include "ui/widgets/new_table_dialog.h"
#include "ui/window/main_window.h"

using dotforge::Anchor;
using dotforge::GlyphPlane;
using dotforge::testing::ArtOf;
using dotforge::testing::Child;
using dotforge::testing::PlaneFromArt;
using dotforge::ui::GridView;
using dotforge::ui::MainWindow;

namespace {

using Art = std::vector<std::string>;

Art Blank(int columns, int rows) {
    return Art(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '.'));
}

struct Window : dotforge::testing::WindowDriver {
    QPoint at(int column, int row) { return grid().cellRect(column, row).center(); }
    // The glyph becomes the art, at its size.
    void set(const Art& art) {
        const GlyphPlane plane = PlaneFromArt(art);
        window.session().glyph().setSize(
            {QString::number(plane.width()), QString::number(plane.height())}, plane);
    }
    Art art() { return ArtOf(window.session().plane()); }
    QMenu& menu() { return Child<QMenu>(window, "editorMenu"); }
};

}  // namespace

class DrawingTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void a_right_drag_paints_every_cell_it_crosses_as_one_step() {
        Window w;
        // From (1, 2) to (14, 2) in one move, then down to (14, 5): no cell between is missed.
        w.drag(Qt::RightButton, {QPoint(1, 2), QPoint(14, 2), QPoint(14, 5)});
        Art expected = Blank(16, 16);
        for (int c = 1; c <= 14; ++c) expected[2][static_cast<std::size_t>(c)] = '#';
        for (int r = 3; r <= 5; ++r) expected[static_cast<std::size_t>(r)][14] = '#';
        QCOMPARE(w.art(), expected);
        QCOMPARE(w.undo().count(), 1);
        // A stroke that starts on a lit cell paints dark.
        w.drag(Qt::RightButton, {QPoint(5, 2), QPoint(5, 0)});
        QVERIFY(!w.window.session().isLit(5, 2) && !w.window.session().isLit(5, 1));
        w.undo().undo();
        w.undo().undo();
        QCOMPARE(w.art(), Blank(16, 16));

        // A left press during a stroke toggles nothing; the stroke goes on and is one step.
        w.mouse(QEvent::MouseButtonPress, QPoint(0, 8), Qt::RightButton, Qt::RightButton);
        w.mouse(QEvent::MouseMove, QPoint(3, 8), Qt::NoButton, Qt::RightButton);
        w.mouse(QEvent::MouseButtonPress, QPoint(3, 8), Qt::LeftButton,
                Qt::RightButton | Qt::LeftButton);
        w.mouse(QEvent::MouseButtonRelease, QPoint(3, 8), Qt::LeftButton, Qt::RightButton);
        w.mouse(QEvent::MouseMove, QPoint(5, 8), Qt::NoButton, Qt::RightButton);
        w.mouse(QEvent::MouseButtonRelease, QPoint(5, 8), Qt::RightButton, Qt::NoButton);
        QCOMPARE(w.art()[8], std::string("######.........."));
        QCOMPARE(w.undo().count(), 1);
    }

    void a_right_click_changes_nothing_and_opens_the_menu() {
        Window w;
        w.drag(Qt::RightButton, {QPoint(3, 3)});
        QCOMPARE(w.art(), Blank(16, 16));
        QCOMPARE(w.undo().count(), 0);
        QVERIFY(w.menu().isVisible());
        // The menu's line goes from the current cell (0, 0) to the cell clicked.
        Child<QAction>(w.window, "lineAction").trigger();
        w.menu().hide();
        Art expected = Blank(16, 16);
        for (std::size_t i = 0; i < 4; ++i) expected[i][i] = '#';
        QCOMPARE(w.art(), expected);
        QCOMPARE(w.undo().count(), 1);
    }

    void ctrl_with_the_left_button_toggles_then_paints_and_without_it_a_drag_only_selects() {
        Window w;
        // Without Ctrl: the pressed cell toggles, the drag selects and toggles nothing.
        w.drag(Qt::LeftButton, {QPoint(2, 2), QPoint(6, 2), QPoint(6, 4)});
        Art expected = Blank(16, 16);
        expected[2][2] = '#';
        QCOMPARE(w.art(), expected);
        QCOMPARE(w.grid().selection(), QRect(QPoint(2, 2), QPoint(6, 4)));
        // With Ctrl: the press toggles the cell as before, the drag paints its new state.
        w.drag(Qt::LeftButton, {QPoint(2, 2), QPoint(2, 5)}, Qt::ControlModifier);
        expected[2][2] = '.';
        QCOMPARE(w.art(), expected);
        w.drag(Qt::LeftButton, {QPoint(8, 8), QPoint(11, 8)}, Qt::ControlModifier);
        expected[8].replace(8, 4, "####");
        QCOMPARE(w.art(), expected);
        // Three presses, three steps: a Ctrl click is one toggle, as a click is.
        QCOMPARE(w.undo().count(), 3);
        w.undo().undo();
        expected[8].replace(8, 4, "....");
        QCOMPARE(w.art(), expected);
    }

    void shift_and_a_right_click_draw_lines_and_rectangles_from_the_current_cell() {
        Window w;
        w.set(Blank(8, 8));
        w.mouse(QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton);
        w.mouse(QEvent::MouseButtonRelease, QPoint(1, 1), Qt::LeftButton, Qt::NoButton);
        w.drag(Qt::RightButton, {QPoint(5, 3)}, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(!w.menu().isVisible());
        // The press lit (1, 1); the rectangle is drawn in the other state, dark.
        w.set(Blank(8, 8));
        w.drag(Qt::RightButton, {QPoint(5, 3)}, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(w.art(), (Art{"........", ".#####..", ".#...#..", ".#####..", "........",
                               "........", "........", "........"}));
        w.set(Blank(8, 8));
        w.drag(Qt::RightButton, {QPoint(5, 3)}, Qt::ShiftModifier);
        QCOMPARE(w.art(), (Art{"........", ".#......", "..##....", "....##..", "........",
                               "........", "........", "........"}));
    }

    void the_selection_is_cut_copied_pasted_and_deleted_by_its_keys() {
        Window w;
        const Art picture = {"##......", "#.......", "........", "........",
                             "........", "........", "........", "........"};
        w.set(picture);
        w.grid().setSelection(QRect(0, 0, 1, 1));
        // A single cell selected is no selection: Delete and Ctrl+X change nothing.
        w.key(Qt::Key_Delete);
        w.key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(w.art(), picture);
        QCOMPARE(w.undo().count(), 0);

        w.grid().setSelection(QRect(0, 0, 2, 2));
        w.key(Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(copied->text(), QStringLiteral("##\n#.\n"));
        const QImage image = qvariant_cast<QImage>(copied->imageData());
        QCOMPARE(image.size(), QSize(2, 2));
        QCOMPARE(QColor(image.pixel(1, 1)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::white));

        w.key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(w.art(), Blank(8, 8));
        // Pasted at the current cell: the selection moves there and covers what came.
        w.grid().setSelection(QRect(5, 6, 1, 1));
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.art()[6], std::string(".....##."));
        QCOMPARE(w.art()[7], std::string(".....#.."));
        QCOMPARE(w.grid().selection(), QRect(5, 6, 2, 2));
        w.key(Qt::Key_Delete);
        QCOMPARE(w.art(), Blank(8, 8));
        w.key(Qt::Key_Escape);
        QCOMPARE(w.grid().selection(), QRect(5, 6, 1, 1));
        // A picture from another program: its pixels by the image settings, clipped at the edge.
        QImage drawn(3, 3, QImage::Format_RGB32);
        drawn.fill(Qt::black);
        drawn.setPixel(0, 0, qRgb(255, 255, 255));
        QGuiApplication::clipboard()->setImage(drawn);
        w.grid().setSelection(QRect(6, 0, 1, 1));
        w.key(Qt::Key_V, Qt::ControlModifier);
        // Black ink is lit, as Image -> Glyph reads a picture.
        QCOMPARE(w.art()[0], std::string(".......#"));
        QCOMPARE(w.art()[1], std::string("......##"));
        QCOMPARE(w.grid().selection(), QRect(6, 0, 2, 3));
        // Cut, delete, two pastes: four steps back to the picture.
        QCOMPARE(w.undo().count(), 4);
        while (w.undo().canUndo()) w.undo().undo();
        QCOMPARE(w.art(), picture);
        // Words on the clipboard are no picture: nothing changes.
        QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.art(), picture);
    }

    void operations_act_on_the_selection_or_the_whole_glyph_one_step_each() {
        // A 4 x 4 glyph, the current cell at its top left; a selection of one cell is none.
        const Art start = {"##..", "#...", "....", "...."};
        const QRect none(0, 0, 1, 1);
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers around = Qt::ControlModifier | Qt::ShiftModifier;
        const struct {
            int key;
            Qt::KeyboardModifiers modifiers;
            QRect selection;
            Art expected;
        } cases[] = {
            {Qt::Key_Right, ctrl, none, {".##.", ".#..", "....", "...."}},
            {Qt::Key_Left, around, none, {"#..#", "...#", "....", "...."}},
            {Qt::Key_Down, ctrl, QRect(0, 0, 2, 2), {"....", "##..", "....", "...."}},
            {Qt::Key_Up, around, QRect(0, 0, 1, 3), {"##..", "....", "#...", "...."}},
            {Qt::Key_H, {}, none, {"..##", "...#", "....", "...."}},
            {Qt::Key_V, {}, none, {"....", "....", "#...", "##.."}},
            {Qt::Key_R, {}, none, {"..##", "...#", "....", "...."}},
            {Qt::Key_R, Qt::ShiftModifier, none, {"....", "....", "#...", "##.."}},
            {Qt::Key_R, {}, QRect(0, 0, 2, 1), {"#...", "#...", "....", "...."}},
            {Qt::Key_I, {}, QRect(0, 0, 2, 2), {"....", ".#..", "....", "...."}},
            {Qt::Key_F, {}, none, {"....", "....", "....", "...."}},
        };
        for (const auto& c : cases) {
            Window w;
            w.set(start);
            w.grid().setSelection(c.selection);
            w.key(c.key, c.modifiers);
            QCOMPARE(w.art(), c.expected);
            QCOMPARE(w.undo().count(), 1);
            w.undo().undo();
            QCOMPARE(w.art(), start);
        }
        // A turned selection stays selected; a glyph that is not square does not turn whole.
        Window w;
        w.set(start);
        w.grid().setSelection(QRect(0, 0, 2, 1));
        w.key(Qt::Key_R);
        QCOMPARE(w.grid().selection(), QRect(0, 0, 1, 2));
        w.set({"##..", "#...", "...."});
        w.grid().setSelection(none);
        w.key(Qt::Key_R);
        QCOMPARE(w.art(), (Art{"##..", "#...", "...."}));
    }

    void the_canvas_keeps_its_picture_where_the_anchor_says() {
        Window w;
        Art picture = Blank(8, 8);
        picture[0][0] = '#';
        picture[7][7] = '#';
        w.set(picture);
        std::optional<dotforge::ui::CanvasShape> shape;
        w.prompts.onCanvas = ([&](QSize current) {
            if (current != QSize(8, 8)) qFatal("the dialog starts from the glyph's size");
            return shape;
        });
        auto& canvas = Child<QAction>(w.window, "canvasSizeAction");
        canvas.trigger();  // cancelled
        QCOMPARE(w.undo().count(), 0);
        shape = dotforge::ui::CanvasShape{QSize(16, 10), Anchor::BottomRight};
        canvas.trigger();
        QCOMPARE(w.window.session().columns(), 16);
        QCOMPARE(w.window.session().rows(), 10);
        QCOMPARE(Child<dotforge::ui::DimensionField>(w.window, "columnsField").text(),
                 QStringLiteral("16"));
        // Nothing cleared: the picture at the bottom right.
        QVERIFY(w.window.session().isLit(8, 2));
        QVERIFY(w.window.session().isLit(15, 9));
        QCOMPARE(w.undo().count(), 1);
        w.undo().undo();
        QCOMPARE(w.art(), picture);

        // The dialog: its nine buttons in reading order give the nine anchors.
        dotforge::ui::CanvasDialog dialog(QSize(8, 8));
        const char* names[] = {"anchorTopLeft",    "anchorTop",    "anchorTopRight",
                               "anchorLeft",       "anchorCentre", "anchorRight",
                               "anchorBottomLeft", "anchorBottom", "anchorBottomRight"};
        for (int i = 0; i < 9; ++i) {
            Child<QToolButton>(dialog, names[i]).click();
            QCOMPARE(dialog.shape().anchor, static_cast<Anchor>(i));
        }
        QCOMPARE(dialog.shape().size, QSize(8, 8));
    }

    void a_stroke_in_a_table_is_one_step_of_the_table() {
        Window w;
        w.prompts.onNewTable = ([]() { return dotforge::ui::NewTableShape{16, 16, 0x41, 0x42}; });
        Child<QAction>(w.window, "newTableAction").trigger();
        w.drag(Qt::RightButton, {QPoint(0, 0), QPoint(15, 0)});
        QCOMPARE(w.undo().count(), 1);
        QVERIFY(w.window.session().font().glyphPlane(0).isLit(15, 0));
        QVERIFY(w.window.isWindowModified());
        w.undo().undo();
        QVERIFY(w.window.session().font().table().glyphs[0].bitmap.blank());
        // The canvas is the table's cell: the action says so and changes nothing.
        Child<QAction>(w.window, "canvasSizeAction").trigger();
        QCOMPARE(w.window.session().columns(), 16);
    }
};

QTEST_MAIN(DrawingTest)
#include "drawing_test.moc"
