#pragma once

#include <QImage>

#include "core/image/raster_image.h"

namespace dotforge::ui {

// A Qt image as an opaque raster image of its own size: each pixel's colour as stored, its
// opacity ignored (a premultiplied pixel is first brought back to its colour). The pixels are
// copied once, straight from the image's own format; nothing else is copied on the way.
RasterImage OpaqueRasterFrom(const QImage& image);

// A Qt image as a raster image of its own size that keeps its transparency: with an alpha channel,
// each pixel's colour and opacity (the alpha kind); without, as OpaqueRasterFrom.
RasterImage RasterFrom(const QImage& image);

}  // namespace dotforge::ui
