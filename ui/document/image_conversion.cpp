/*
 * Copies Qt images row by row into raster images of four bytes per pixel: red, green, blue,
 * opacity. Common formats are read straight from the scan line, others through Qt, and images with
 * an alpha channel go through one conversion to ARGB32.
 */
#include "ui/document/image_conversion.h"

namespace dotforge::ui {
namespace {

// The channels are taken from the QRgb value by Qt's helpers, so the result does not depend on the
// machine's byte order.
void Store(std::uint8_t* out, QRgb colour) {
    out[0] = static_cast<std::uint8_t>(qRed(colour));
    out[1] = static_cast<std::uint8_t>(qGreen(colour));
    out[2] = static_cast<std::uint8_t>(qBlue(colour));
    out[3] = 255;
}

}  // namespace

RasterImage OpaqueRasterFrom(const QImage& image) {
    if (image.isNull()) return {};
    RasterImage raster(image.width(), image.height(), Transparency::Opaque);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* out = raster.row(y);
        // Fetched for each row because Qt pads scan lines to 4 bytes: 5 RGB888 pixels fill 15
        // bytes, but the next row starts at 16.
        const uchar* line = image.constScanLine(y);
        switch (image.format()) {
            case QImage::Format_RGB32:
            case QImage::Format_ARGB32: {
                const auto* pixels = reinterpret_cast<const QRgb*>(line);
                for (int x = 0; x < width; ++x, out += 4) Store(out, pixels[x]);
                break;
            }
            case QImage::Format_ARGB32_Premultiplied: {
                const auto* pixels = reinterpret_cast<const QRgb*>(line);
                // Premultiplied channels are scaled down by opacity: red 64 at opacity 128 comes
                // back as 128.
                for (int x = 0; x < width; ++x, out += 4) Store(out, qUnpremultiply(pixels[x]));
                break;
            }
            case QImage::Format_RGB888:
                for (int x = 0; x < width; ++x, out += 4, line += 3)
                    Store(out, qRgb(line[0], line[1], line[2]));
                break;
            default:
                // Other formats (indexed, 16-bit, greyscale) one pixel at a time through Qt.
                for (int x = 0; x < width; ++x, out += 4) Store(out, image.pixel(x, y));
                break;
        }
    }
    return raster;
}

RasterImage RasterFrom(const QImage& image) {
    if (image.isNull() || !image.hasAlphaChannel()) return OpaqueRasterFrom(image);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    RasterImage raster(argb.width(), argb.height(), Transparency::Alpha);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* out = raster.row(y);
        for (int x = 0; x < argb.width(); ++x, out += 4) {
            Store(out, pixels[x]);
            // Must follow Store, which sets this byte to 255: 0x80FF0000 gives 255, 0, 0 and then
            // opacity 128.
            out[3] = static_cast<std::uint8_t>(qAlpha(pixels[x]));
        }
    }
    return raster;
}

}  // namespace dotforge::ui
