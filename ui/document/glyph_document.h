#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include "core/glyph/glyph_plane.h"
#include "ui/document/plane_snapshot.h"

namespace dotforge::ui {

// The editor's own glyph, the one it edits when no table is open: its plane and the size as the
// size fields hold it. Every change is announced; undo steps change it through these calls.
class GlyphDocument : public QObject {
    Q_OBJECT

  public:
    // The size fields' texts, as typed: their values (DimensionValue) are the glyph's size, and a
    // text that is no number stays as typed.
    struct SizeTexts {
        QString columns;
        QString rows;
        friend bool operator==(const SizeTexts&, const SizeTexts&) = default;
    };

    // A glyph of columns x rows whose cells were never written (lit), with those sizes as texts.
    GlyphDocument(int columns, int rows, QObject* parent = nullptr);

    const GlyphPlane& plane() const { return plane_; }
    int columns() const { return plane_.width(); }
    int rows() const { return plane_.height(); }
    bool isLit(int column, int row) const { return plane_.isLit(column, row); }
    // All cells of the plane as a rectangle, (0, 0) to (columns - 1, rows - 1).
    QRect bounds() const { return {0, 0, columns(), rows()}; }

    // Edits as GlyphPlane's own: stored cells stay across a change of the dimensions, counts are
    // kept within 1..kMaxSide.
    void setDimensions(int columns, int rows);
    void toggle(int column, int row);
    void clear();
    void reverse();
    // Replaces the whole plane, stored cells and dimensions alike.
    void assign(const GlyphPlane& plane);
    // Puts back the cells and dimensions of a snapshot.
    void restore(const PlaneSnapshot& snapshot);

    const SizeTexts& sizeTexts() const { return sizeTexts_; }
    // The size fields' texts and the plane that goes with them, together.
    void setSize(const SizeTexts& texts, const GlyphPlane& plane);

  Q_SIGNALS:
    // Cells changed: the rectangle of cells touched.
    void cellsChanged(QRect cells);
    // The width or height changed.
    void dimensionsChanged();
    void sizeTextsChanged();

  private:
    void announceAll(QSize before);

    GlyphPlane plane_;
    SizeTexts sizeTexts_;
};

}  // namespace dotforge::ui
