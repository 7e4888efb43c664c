/*
 * Renders small planes into images with RenderCells and checks single pixels against the colour
 * each must have. Look and Render build the settings and a fitting image. EditorPixel states the
 * expected colour of inset cells separately from the renderer, so the two can be compared pixel by
 * pixel. Other cases cover solid cells, a range reaching past the plane, a range that starts
 * further in, and cells of size zero.
 */
#include "ui/views/cell_raster.h"

#include <QTest>

#include "support/glyph_art.h"

using dotforge::GlyphPlane;
using dotforge::testing::PlaneFromArt;
using dotforge::ui::CellLook;
using dotforge::ui::RenderCells;

namespace {

// Five different opaque colours, so a wrong pixel tells which part was painted there. The alpha
// must be ff because QImage::pixel() returns it so for RGB32 images.
constexpr QRgb kDark = 0xff000000;
constexpr QRgb kLit = 0xffffffff;
constexpr QRgb kBackground = 0xff102030;
constexpr QRgb kLine = 0xff405060;
constexpr QRgb kSelection = 0xff0078d7;

CellLook Look(int cellSize, int lineWidth, bool inset) {
    CellLook look;
    look.cellSize = cellSize;
    look.lineWidth = lineWidth;
    look.insetFill = inset;
    look.dark = kDark;
    look.lit = kLit;
    look.background = kBackground;
    look.line = kLine;
    look.selection = kSelection;
    return look;
}

// The image holds exactly the given cells: 3 x 2 cells of size 16 with one-pixel lines give 51 x
// 34 pixels. It starts magenta, which no look uses, so a pixel left unpainted fails the
// comparison.
QImage Render(const GlyphPlane& plane, QRect cells, const CellLook& look) {
    const int pitch = look.cellSize + look.lineWidth;
    QImage image(cells.width() * pitch, cells.height() * pitch, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    RenderCells(plane, cells, look, image);
    return image;
}

// What the editor shows at pixel (x, y) of a cell, by the rule: a line right of and below the
// cell, the leftmost column background (or selection), the fill everywhere else.
QRgb EditorPixel(int x, int y, int size, QRgb fill, bool marked) {
    // The line test must come first. At size 2 a row of pixels is background, fill, line; at size
    // 1 it is background, line, with no room for fill.
    if (x == size || y == size) return kLine;
    if (x == 0) return marked ? kSelection : kBackground;
    return fill;
}

}  // namespace

class CellRasterTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void editor_cells_follow_the_fill_rule_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("16") << 16;
        QTest::newRow("2: one-pixel fills") << 2;
        QTest::newRow("1: background and lines only") << 1;
    }
    void editor_cells_follow_the_fill_rule() {
        QFETCH(int, size);
        const GlyphPlane plane = PlaneFromArt({
            "#.#",
            ".#.",
        });
        CellLook look = Look(size, 1, true);
        look.selected = QRect(0, 0, 2, 2);  // four cells in the range ...
        look.unmarked = QPoint(0, 0);       // ... the current one, focused, unmarked
        const QImage image = Render(plane, QRect(0, 0, 3, 2), look);
        QCOMPARE(image.size(), QSize(3 * (size + 1), 2 * (size + 1)));
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column) {
                const QRgb fill = plane.isLit(column, row) ? kLit : kDark;
                // Marked are (1, 0), (0, 1) and (1, 1); column 2 lies outside the selection.
                const bool marked =
                    look.selected.contains(column, row) && QPoint(column, row) != QPoint(0, 0);
                // Runs up to and including size, so the line pixels are compared as well.
                for (int y = 0; y <= size; ++y)
                    for (int x = 0; x <= size; ++x)
                        QCOMPARE(image.pixel(column * (size + 1) + x, row * (size + 1) + y),
                                 EditorPixel(x, y, size, fill, marked));
            }
    }

    void thumbnail_cells_are_solid_squares() {
        const GlyphPlane plane = PlaneFromArt({
            "#.",
            ".#",
        });
        // Without lines the pitch is 3, so x / 3 and y / 3 give the cell of each of the 6 x 6
        // pixels.
        const QImage image = Render(plane, QRect(0, 0, 2, 2), Look(3, 0, false));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                QCOMPARE(image.pixel(x, y), plane.isLit(x / 3, y / 3) ? kLit : kDark);
    }

    void past_the_plane_only_background_shows() {
        const GlyphPlane plane = PlaneFromArt({"##"});
        const QImage image = Render(plane, QRect(1, 0, 2, 2), Look(4, 1, true));
        // Cell (1, 0) lit with its lines, then column 2 and row 1, which the plane lacks.
        QCOMPARE(image.pixel(2, 2), kLit);
        QCOMPARE(image.pixel(4, 2), kLine);
        QCOMPARE(image.pixel(2, 4), kLine);
        // The pitch is 5, so x from 5 is column 2 and y from 5 is row 1. (9, 4) and (9, 9) would
        // be line pixels if those cells existed.
        for (const QPoint p : {QPoint(5, 0), QPoint(9, 4), QPoint(0, 5), QPoint(9, 9)})
            QCOMPARE(image.pixel(p), kBackground);
    }

    void a_view_scrolled_in_starts_at_its_first_cell() {
        GlyphPlane plane(4, 1);
        plane.clear();
        plane.set(3, 0, dotforge::CellState::Lit);
        // Column 3 is the one lit cell, so drawing from column 0 instead would give a dark pixel.
        const QImage image = Render(plane, QRect(3, 0, 1, 1), Look(2, 0, false));
        QCOMPARE(image.pixel(0, 0), kLit);
    }

    void cell_size_zero_is_all_lines() {
        const GlyphPlane plane(3, 3);
        // The pitch is just the line, one pixel per cell, giving a 3 x 3 image.
        const QImage image = Render(plane, QRect(0, 0, 3, 3), Look(0, 1, true));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) QCOMPARE(image.pixel(x, y), kLine);
    }
};

QTEST_APPLESS_MAIN(CellRasterTest)
#include "cell_raster_test.moc"
