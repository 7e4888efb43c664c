#pragma once

#include <QByteArray>
#include <QString>

#include "core/error/error.h"
#include "core/image/raster_image.h"

namespace dotforge::ui {

// Reads a picture file: PNG (by its ending or its signature) through the program's own reader,
// with its exact rules; any other format that Qt's image readers take (JPEG, BMP, GIF, WebP,
// PBM/PGM/PPM, XBM, TIFF...) through them, transparency kept as each pixel's opacity. A file that
// no reader takes fails with NotAPicture, one that cannot be opened with CannotOpen.
Result<RasterImage> ReadPictureFile(const QString& path);

// Whether a file that the user drops is a picture rather than a text: by its ending for C and
// text files (an X bitmap is C as well), else by what Qt's readers see in it.
bool IsPictureFile(const QString& path);

// Reads a text file, up to 64 MiB; fails with CannotOpen, InputTooLarge, or NotText for a file
// that is not UTF-8 text.
Result<QString> ReadTextFile(const QString& path);

// Reads a file's bytes, up to limit; fails with CannotOpen or InputTooLarge.
Result<QByteArray> ReadFileBytes(const QString& path, qint64 limit);

// The file dialog's filters for Open Image: PNG first, then every picture format the readers
// take, then all files.
QString PictureFileFilters();

}  // namespace dotforge::ui
