#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>

#include "core/image/raster_image.h"

namespace dotforge::ui {

// The preview's red cell grid.
inline constexpr QRgb kGridRed = qRgb(255, 0, 0);

// The preview surface's picture at the given size: a white fill inside a one-pixel outline of
// the outline colour, the image drawn over all of it by the core's drawing rule (so an opaque
// picture covers the outline and a transparent pixel shows what lies under it), then red lines
// one pixel wide across the whole surface at a x (height div rows) for a from 0 to rows, and at
// a x (width div columns) for a from 0 to columns, those that fall on the surface. With the surface
// at columns x (cell size + 1) by rows x (cell size + 1) the lines fall on the editor's cell pitch.
// Counts below 1 are taken as 1.
QImage RenderPreview(const RasterImage& image, QSize size, int columns, int rows, QRgb outline);

}  // namespace dotforge::ui
