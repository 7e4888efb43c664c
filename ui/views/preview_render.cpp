/*
 * Composes the preview in memory, with no widget involved. The order of drawing decides what stays
 * visible: white fill, outline, picture, then the red grid on top. The picture is written straight
 * into the image's own buffer.
 */
#include "ui/views/preview_render.h"

#include <algorithm>

#include "core/image/draw_image.h"

namespace dotforge::ui {
namespace {

void SetPixel(QImage& image, int x, int y, QRgb colour) {
    // RGB888 takes three bytes per pixel, in the order red, green, blue.
    uchar* pixel = image.scanLine(y) + qsizetype{3} * x;
    pixel[0] = static_cast<uchar>(qRed(colour));
    pixel[1] = static_cast<uchar>(qGreen(colour));
    pixel[2] = static_cast<uchar>(qBlue(colour));
}

void HorizontalLine(QImage& image, int y, QRgb colour) {
    for (int x = 0; x < image.width(); ++x) SetPixel(image, x, y, colour);
}

void VerticalLine(QImage& image, int x, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) SetPixel(image, x, y, colour);
}

}  // namespace

QImage RenderPreview(const RasterImage& image, QSize size, int columns, int rows, QRgb outline) {
    // A negative side becomes 0, and an image with a zero side is null, so the return below keeps
    // height - 1 and width - 1 on the surface.
    QImage surface(size.expandedTo(QSize(0, 0)), QImage::Format_RGB888);
    if (surface.isNull()) return surface;
    surface.fill(Qt::white);
    const int width = surface.width();
    const int height = surface.height();
    HorizontalLine(surface, 0, outline);
    HorizontalLine(surface, height - 1, outline);
    VerticalLine(surface, 0, outline);
    VerticalLine(surface, width - 1, outline);

    DrawImage(image, RgbSurface{surface.bits(), width, height, surface.bytesPerLine()},
              DrawRect{0, 0, width, height});

    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    const int rowPitch = height / rows;
    const int columnPitch = width / columns;
    // With height 32 and 4 rows the pitch is 8: lines fall at 0, 8, 16 and 24, and 32 is skipped.
    // With more rows than pixels the pitch is 0, and the bound on a still ends the loop.
    for (int a = 0; a <= rows && a * rowPitch < height; ++a)
        HorizontalLine(surface, a * rowPitch, kGridRed);
    for (int a = 0; a <= columns && a * columnPitch < width; ++a)
        VerticalLine(surface, a * columnPitch, kGridRed);
    return surface;
}

}  // namespace dotforge::ui
