/*
 * Paints the picture at the widget's current size, rendering it anew each time through
 * RenderPreview.
 */
#include "ui/views/preview_surface.h"

#include <QPainter>

#include "ui/views/preview_render.h"

namespace dotforge::ui {

PreviewSurface::PreviewSurface(QWidget* parent) : QWidget(parent) {
    // Every paint covers the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewSurface::setGrid(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
}

void PreviewSurface::setSurfaceSize(QSize size) {
    if (size == surfaceSize_) return;
    surfaceSize_ = size;
    resize(size);
    // sizeHint() has just changed; this makes the parent's layout ask for it again.
    updateGeometry();
}

QImage PreviewSurface::render() const {
    static const RasterImage kNoImage;
    return RenderPreview(image_ ? *image_ : kNoImage, size(), columns_, rows_, outline_);
}

void PreviewSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, render());
    // Changed only after render() has used the old colour.
    outline_ = kGridRed;
}

}  // namespace dotforge::ui
