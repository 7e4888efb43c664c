/*
 * Wraps the glyph's plane so that edits to it are followed by signals. Calls that may alter the
 * size note it first, change the plane, then compare, so dimensionsChanged goes out only for a
 * real difference.
 */
#include "ui/document/glyph_document.h"

namespace dotforge::ui {

GlyphDocument::GlyphDocument(int columns, int rows, QObject* parent)
    : QObject(parent),
      plane_(columns, rows),
      sizeTexts_{QString::number(columns), QString::number(rows)} {}

void GlyphDocument::setDimensions(int columns, int rows) {
    const QSize before(plane_.width(), plane_.height());
    plane_.setDimensions(columns, rows);
    // Compares what the plane took, not what was asked: since counts are kept to at least 1,
    // asking a 1 x 1 plane for 0 x 0 emits nothing.
    if (QSize(plane_.width(), plane_.height()) != before) Q_EMIT dimensionsChanged();
}

void GlyphDocument::toggle(int column, int row) {
    if (!bounds().contains(column, row)) return;
    plane_.toggle(column, row);
    Q_EMIT cellsChanged(QRect(column, row, 1, 1));
}

void GlyphDocument::clear() {
    plane_.clear();
    Q_EMIT cellsChanged(bounds());
}

void GlyphDocument::reverse() {
    plane_.reverse();
    Q_EMIT cellsChanged(bounds());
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

// Texts and plane are both in place before the first signal, so a slot that reads either finds the
// matching pair.
void GlyphDocument::setSize(const SizeTexts& texts, const GlyphPlane& plane) {
    const QSize before(plane_.width(), plane_.height());
    const bool newTexts = texts != sizeTexts_;
    sizeTexts_ = texts;
    plane_ = plane;
    if (QSize(plane_.width(), plane_.height()) != before) Q_EMIT dimensionsChanged();
    if (newTexts) Q_EMIT sizeTextsChanged();
    Q_EMIT cellsChanged(bounds());
}

// The size goes first, so listeners know it before they receive a rectangle measured in it.
void GlyphDocument::announceAll(QSize before) {
    if (QSize(plane_.width(), plane_.height()) != before) Q_EMIT dimensionsChanged();
    Q_EMIT cellsChanged(bounds());
}

}  // namespace dotforge::ui
