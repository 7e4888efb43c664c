#pragma once

#include <QObject>
#include <QRect>

#include "core/glyph_plane.h"
#include "ui/plane_snapshot.h"

namespace dotforge::ui {

// The window's one glyph plane, announcing every change so that the views that draw it can
// repaint just the cells concerned. Cells are addressed (column, row) as in the plane; a change
// is announced as the rectangle of cells it touched.
class GlyphModel : public QObject {
    Q_OBJECT

  public:
    GlyphModel(int columns, int rows, QObject* parent = nullptr);

    const GlyphPlane& plane() const { return plane_; }
    int columns() const { return plane_.width(); }
    int rows() const { return plane_.height(); }
    bool isLit(int column, int row) const { return plane_.isLit(column, row); }
    // All cells of the plane as a rectangle, (0, 0) to (columns - 1, rows - 1).
    QRect bounds() const { return {0, 0, columns(), rows()}; }

    // As GlyphPlane::setDimensions: stored cells stay, counts are kept within 1..kMaxSide.
    void setDimensions(int columns, int rows);
    void toggle(int column, int row);
    void clear();
    void reverse();
    // Replaces the whole plane, stored cells and dimensions alike.
    void assign(const GlyphPlane& plane);
    // Puts back the cells and dimensions of a snapshot.
    void restore(const PlaneSnapshot& snapshot);

  Q_SIGNALS:
    void cellsChanged(QRect cells);
    void dimensionsChanged();

  private:
    GlyphPlane plane_;
};

}  // namespace dotforge::ui
