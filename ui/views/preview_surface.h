#pragma once

#include <QRgb>
#include <QSize>
#include <QWidget>

#include "core/image/raster_image.h"

namespace dotforge::ui {

// The surface in the window's right half that shows the image source stretched over the size of
// the editor's cells, under a red grid of the same pitch. It keeps no scaled copy of the picture:
// every paint draws it afresh. The outline is black at the first paint and red from then on.
class PreviewSurface : public QWidget {
    Q_OBJECT

  public:
    explicit PreviewSurface(QWidget* parent = nullptr);

    // The picture to show from the next paint on, owned by the window; null or empty shows none.
    void setImage(const RasterImage* image) { image_ = image; }
    // The counts of the red grid's columns and rows, from the next paint on.
    void setGrid(int columns, int rows);
    // The surface's size, set by the grid layout; the panel's layout places it at this size.
    void setSurfaceSize(QSize size);
    QSize sizeHint() const override { return surfaceSize_; }

    // What the next paint shows.
    QImage render() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const RasterImage* image_ = nullptr;
    int columns_ = 1;
    int rows_ = 1;
    QSize surfaceSize_;
    QRgb outline_ = qRgb(0, 0, 0);
};

}  // namespace dotforge::ui
