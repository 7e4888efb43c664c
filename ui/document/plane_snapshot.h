#pragma once

#include <QRect>
#include <QSize>
#include <vector>

#include "core/glyph/glyph_plane.h"

namespace dotforge::ui {

// The states of a plane's cells inside an area, stored ones past its dimensions included, and
// its dimensions, taken to be put back later (undo). One bit per cell of the area.
class PlaneSnapshot {
  public:
    PlaneSnapshot() = default;
    PlaneSnapshot(const GlyphPlane& plane, QRect area);

    QSize dimensions() const { return dimensions_; }
    QRect area() const { return area_; }
    // Writes the cells of the area and then sets the dimensions, as they were.
    void restore(GlyphPlane& plane) const;

  private:
    QSize dimensions_;
    QRect area_;
    std::vector<bool> lit_;
};

}  // namespace dotforge::ui
