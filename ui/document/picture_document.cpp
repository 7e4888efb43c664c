/*
 * Keeps the file's and the pasted image with the settings that turn the chosen one into pixels,
 * and announces changes.
 */
#include "ui/document/picture_document.h"

#include <utility>

namespace dotforge::ui {

PictureDocument::PictureDocument(QObject* parent) : QObject(parent) {}

void PictureDocument::setImageSource(ImageSource source) {
    if (source == imageSource_) return;
    imageSource_ = source;
    oneBits_.forget();
    Q_EMIT imageChanged();
}

void PictureDocument::setFileImage(RasterImage image) {
    fileImage_ = std::move(image);
    // The new image sits at the old one's address, which the cache's key cannot tell apart.
    oneBits_.forget();
    Q_EMIT imageChanged();
}

void PictureDocument::setPastedImage(RasterImage image) {
    pastedImage_ = std::move(image);
    oneBits_.forget();
    Q_EMIT imageChanged();
}

void PictureDocument::setPictureSettings(const OneBitSettings& settings) {
    if (settings == pictureSettings_) return;
    // The greys are kept: a new fit is noticed by the cache's key, and other settings apply after
    // scaling.
    pictureSettings_ = settings;
    Q_EMIT pictureSettingsChanged();
}

Result<OneBitPicture> PictureDocument::sourcePixels(int columns, int rows) {
    return oneBits_.pixels(sourceImage(), columns, rows, pictureSettings_);
}

}  // namespace dotforge::ui
