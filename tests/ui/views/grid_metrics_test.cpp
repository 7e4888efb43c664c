/*
 * Checks FitGrid with a table of grid dimensions and editor sizes, giving the cell size and
 * preview size expected of each. The cell size is the smaller of two quotients, across and down:
 * the editor's length divided by n div 8 + n for n cells. The preview then takes cell size + 1
 * pixels per cell.
 */
#include "ui/views/grid_metrics.h"

#include <QTest>

using dotforge::ui::FitGrid;
using dotforge::ui::GridMetrics;

class GridMetricsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void fits_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QSize>("editor");
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<QSize>("preview");
        const QSize design(301, 300);
        // The worked examples at the editor grid's design size.
        QTest::newRow("16x16") << 16 << 16 << design << 16 << QSize(272, 272);
        // Both ways 8 div 8 + 8 = 9, so 301 div 9 = 33, and the preview is 8 x 34 = 272.
        QTest::newRow("8x8") << 8 << 8 << design << 33 << QSize(272, 272);
        // 301 div 27 = 11 across beats 300 div 18 = 16 down; the preview is 24 x 12 by 16 x 12.
        QTest::newRow("24x16") << 24 << 16 << design << 11 << QSize(288, 192);
        QTest::newRow("128x8") << 128 << 8 << design << 2 << QSize(384, 24);
        QTest::newRow("128x128") << 128 << 128 << design << 2 << QSize(384, 384);
        // 301 div 14 = 21 across, 300 div 18 = 16 down.
        QTest::newRow("13x16") << 13 << 16 << design << 16 << QSize(221, 272);
        // Here the width decides: 301 div (13 div 8 + 13 = 14) = 21 across, 300 div 9 = 33 down.
        QTest::newRow("13x8") << 13 << 8 << design << 21 << QSize(286, 176);
        // 301 div 337 = 0: only grid lines, one pixel per column.
        QTest::newRow("300x16") << 300 << 16 << design << 0 << QSize(300, 16);
        // 20 div 18 = 1, so each cell takes 2 preview pixels.
        QTest::newRow("narrow") << 16 << 16 << QSize(20, 300) << 1 << QSize(32, 32);
        QTest::newRow("wider") << 16 << 16 << QSize(389, 433) << 21 << QSize(352, 352);
        // Counts the grids cannot hold are taken as the plane takes them: 1 and 1024.
        QTest::newRow("0 columns") << 0 << 16 << design << 16 << QSize(17, 272);
        QTest::newRow("-8 rows") << 16 << -8 << design << 16 << QSize(272, 17);
        // 1024 cells need 1152 pixels, so the size is 0 and each cell keeps one line pixel.
        QTest::newRow("99999") << 99999 << 99999 << design << 0 << QSize(1024, 1024);
        QTest::newRow("no room") << 16 << 16 << QSize(0, 0) << 0 << QSize(16, 16);
        // Gives the same result as no room at all, not a negative cell size.
        QTest::newRow("negative size") << 16 << 16 << QSize(-5, -5) << 0 << QSize(16, 16);
    }
    void fits() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QSize, editor);
        QFETCH(int, cellSize);
        QFETCH(QSize, preview);
        const GridMetrics metrics = FitGrid(columns, rows, editor);
        QCOMPARE(metrics.cellSize, cellSize);
        QCOMPARE(metrics.previewSize, preview);
    }
};

QTEST_APPLESS_MAIN(GridMetricsTest)
#include "grid_metrics_test.moc"
