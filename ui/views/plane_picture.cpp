/*
 * Builds a 32-bit image of a glyph plane by writing pixels straight into each scan line.
 */
#include "ui/views/plane_picture.h"

namespace dotforge::ui {

QImage PictureOfPlane(const GlyphPlane& plane) {
    QImage image(plane.width(), plane.height(), QImage::Format_RGB32);
    for (int row = 0; row < plane.height(); ++row) {
        // Format_RGB32 keeps one QRgb per pixel, which this cast relies on.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < plane.width(); ++column)
            line[column] = plane.isLit(column, row) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return image;
}

}  // namespace dotforge::ui
