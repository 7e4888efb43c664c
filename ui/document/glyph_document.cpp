#include "ui/document/glyph_document.h"

#include <utility>

namespace dotforge::ui {

GlyphDocument::GlyphDocument(int columns, int rows, QObject* parent)
    : QObject(parent),
      plane_(columns, rows),
      sizeTexts_{QString::number(columns), QString::number(rows)} {}

void GlyphDocument::setDimensions(int columns, int rows) {
    const QSize before(plane_.width(), plane_.height());
    plane_.setDimensions(columns, rows);
    if (QSize(plane_.width(), plane_.height()) != before) Q_EMIT dimensionsChanged(currentGlyph());
}

void GlyphDocument::toggle(int column, int row) {
    if (!bounds().contains(column, row)) return;
    plane_.toggle(column, row);
    Q_EMIT cellsChanged(currentGlyph(), QRect(column, row, 1, 1));
}

void GlyphDocument::clear() {
    plane_.clear();
    Q_EMIT cellsChanged(currentGlyph(), bounds());
}

void GlyphDocument::reverse() {
    plane_.reverse();
    Q_EMIT cellsChanged(currentGlyph(), bounds());
}

void GlyphDocument::assign(const GlyphPlane& plane) {
    const QSize before(plane_.width(), plane_.height());
    plane_ = plane;
    announceAll(before);
}

void GlyphDocument::restore(const PlaneSnapshot& snapshot) {
    const QSize before(plane_.width(), plane_.height());
    snapshot.restore(plane_);
    announceAll(before);
}

void GlyphDocument::setSize(const SizeTexts& texts, const GlyphPlane& plane) {
    const QSize before(plane_.width(), plane_.height());
    const bool newTexts = texts != sizeTexts_;
    sizeTexts_ = texts;
    plane_ = plane;
    if (QSize(plane_.width(), plane_.height()) != before) Q_EMIT dimensionsChanged(currentGlyph());
    if (newTexts) Q_EMIT sizeTextsChanged();
    Q_EMIT cellsChanged(currentGlyph(), bounds());
}

void GlyphDocument::announceAll(QSize before) {
    if (QSize(plane_.width(), plane_.height()) != before) Q_EMIT dimensionsChanged(currentGlyph());
    Q_EMIT cellsChanged(currentGlyph(), bounds());
}

void GlyphDocument::setImageSource(ImageSource source) {
    if (source == imageSource_) return;
    imageSource_ = source;
    Q_EMIT imageChanged();
}

void GlyphDocument::setFileImage(RasterImage image) {
    fileImage_ = std::move(image);
    Q_EMIT imageChanged();
}

void GlyphDocument::setPastedImage(RasterImage image) {
    pastedImage_ = std::move(image);
    Q_EMIT imageChanged();
}

void GlyphDocument::setPictureSettings(const OneBitSettings& settings) {
    if (settings == pictureSettings_) return;
    pictureSettings_ = settings;
    Q_EMIT pictureSettingsChanged();
}

void GlyphDocument::setHexTarget(const HexTarget& target) {
    if (target == hexTarget_) return;
    hexTarget_ = target;
    Q_EMIT hexTargetChanged();
}

}  // namespace dotforge::ui
