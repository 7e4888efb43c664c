/*
 * Paints a glyph plane as square cells and maps between cells and widget pixels. The model's
 * signals drive the repaints: changed cells update their own pixels, new dimensions the whole
 * widget. cellRect, cellAt and paintEvent share one arithmetic of frame, pitch and first visible
 * cell, so a change to it in one must be made in the others.
 */
#include "ui/grid_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/glyph_model.h"

namespace dotforge::ui {

GridView::GridView(const GlyphModel& model, Kind kind, QWidget* parent)
    : QWidget(parent), model_(model), kind_(kind) {
    // Qt no longer erases the background first, which leaves the pixels to paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    connect(&model_, &GlyphModel::cellsChanged, this, &GridView::repaintCells);
    connect(&model_, &GlyphModel::dimensionsChanged, this, qOverload<>(&QWidget::update));
}

void GridView::setCellSize(int size) {
    size = std::max(size, 0);
    if (size == cellSize_) return;
    cellSize_ = size;
    update();
}

QRect GridView::cellRect(int column, int row) const {
    return {kFrame + (column - firstVisible_.x()) * pitch(),
            kFrame + (row - firstVisible_.y()) * pitch(), pitch(), pitch()};
}

std::optional<QPoint> GridView::cellAt(QPointF point) const {
    // The pitch is 0 for a thumbnail of cell size 0, and the divisions below need it positive.
    if (pitch() <= 0 || !cellArea().contains(point.toPoint())) return std::nullopt;
    // With pitch 10, column 1 covers x 11 to 20: x = 20 gives 1.9 and so 1. Floor matters at the
    // edge, as x = 0.6 rounds into the area but gives -0.04, which must become -1 and not 0.
    const int column =
        firstVisible_.x() + static_cast<int>(std::floor((point.x() - kFrame) / pitch()));
    const int row =
        firstVisible_.y() + static_cast<int>(std::floor((point.y() - kFrame) / pitch()));
    if (!model_.bounds().contains(column, row)) return std::nullopt;
    return QPoint(column, row);
}

void GridView::repaintCells(QRect cells) {
    const QRect pixels =
        cellRect(cells.left(), cells.top()).united(cellRect(cells.right(), cells.bottom()));
    // Clipped because the cells may lie partly or wholly out of view.
    update(pixels.intersected(cellArea()));
}

CellLook GridView::look() const {
    CellLook look;
    look.cellSize = cellSize_;
    look.lineWidth = lineWidth();
    look.insetFill = kind_ == Kind::Editor;
    look.background = palette().color(QPalette::Base).rgb();
    look.line = palette().color(QPalette::Mid).rgb();
    look.selection = palette().color(QPalette::Highlight).rgb();
    return look;
}

void GridView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = cellArea();
    const QRect dirty = event->rect().intersected(area);
    if (pitch() > 0 && !dirty.isEmpty()) {
        // The whole cells that the dirty rectangle touches, drawn in one image and blitted.
        const int firstColumn = firstVisible_.x() + (dirty.left() - kFrame) / pitch();
        const int firstRow = firstVisible_.y() + (dirty.top() - kFrame) / pitch();
        // right() is the last pixel inside, so it needs no minus one. With pitch 10 and nothing
        // scrolled, dirty pixels 15 to 34 touch columns 1 to 3, drawn as an image 30 pixels wide
        // from x = 11.
        const int lastColumn = firstVisible_.x() + (dirty.right() - kFrame) / pitch();
        const int lastRow = firstVisible_.y() + (dirty.bottom() - kFrame) / pitch();
        const QRect cells(QPoint(firstColumn, firstRow), QPoint(lastColumn, lastRow));
        const QPoint origin = cellRect(firstColumn, firstRow).topLeft();
        QImage image(cells.width() * pitch(), cells.height() * pitch(), QImage::Format_RGB32);
        RenderCells(model_.plane(), cells, look(), image);
        // Whole cells can reach past the area at the right and bottom, so the clip keeps them off
        // the frame.
        painter.setClipRect(area);
        painter.drawImage(origin, image);
        painter.setClipping(false);
    }
    painter.setPen(palette().color(QPalette::Dark));
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace dotforge::ui
