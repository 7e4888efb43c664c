/*
 * Changes the plane first and signals afterwards, so a slot that reads the plane sees the new
 * state. dimensionsChanged is sent only when the size really differs, and ahead of cellsChanged
 * where both are sent.
 */
#include "ui/glyph_model.h"

namespace dotforge::ui {

GlyphModel::GlyphModel(int columns, int rows, QObject* parent)
    : QObject(parent), plane_(columns, rows) {}

void GlyphModel::setDimensions(int columns, int rows) {
    const int oldColumns = plane_.width();
    const int oldRows = plane_.height();
    plane_.setDimensions(columns, rows);
    // Compares what the plane ended up with, not the arguments: asking for 0 columns when it has 1
    // changes nothing and stays silent.
    if (plane_.width() != oldColumns || plane_.height() != oldRows) Q_EMIT dimensionsChanged();
}

void GlyphModel::toggle(int column, int row) {
    // A cell outside the dimensions is ignored without a signal.
    if (!bounds().contains(column, row)) return;
    plane_.toggle(column, row);
    Q_EMIT cellsChanged(QRect(column, row, 1, 1));
}

void GlyphModel::clear() {
    plane_.clear();
    Q_EMIT cellsChanged(bounds());
}

void GlyphModel::reverse() {
    plane_.reverse();
    Q_EMIT cellsChanged(bounds());
}

void GlyphModel::assign(const GlyphPlane& plane) {
    const bool resized = plane.width() != plane_.width() || plane.height() != plane_.height();
    plane_ = plane;
    if (resized) Q_EMIT dimensionsChanged();
    Q_EMIT cellsChanged(bounds());
}

void GlyphModel::restore(const PlaneSnapshot& snapshot) {
    const QSize before(plane_.width(), plane_.height());
    snapshot.restore(plane_);
    if (before != snapshot.dimensions()) Q_EMIT dimensionsChanged();
    Q_EMIT cellsChanged(bounds());
}

}  // namespace dotforge::ui
