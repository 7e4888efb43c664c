/*
 * Copies a rectangle of a plane's cells into a flat list of bits and later writes it back together
 * with the dimensions. The constructor and restore walk the same area row by row, so a bit's
 * position in the list is its only link to its cell.
 */
#include "ui/document/plane_snapshot.h"

#include <algorithm>

namespace dotforge::ui {
namespace {

// An area wholly outside the plane's limits comes back empty, and the loops over it then run zero
// times.
QRect WithinPlane(QRect area) {
    return area.intersected(QRect(0, 0, GlyphPlane::kMaxSide, GlyphPlane::kMaxSide));
}

}  // namespace

PlaneSnapshot::PlaneSnapshot(const GlyphPlane& plane, QRect area)
    : dimensions_(plane.width(), plane.height()), area_(WithinPlane(area)) {
    // A plane reads only the cells inside its dimensions; a copy widened over the area reads the
    // stored states beyond them too.
    GlyphPlane wide = plane;
    wide.setDimensions(std::max(plane.width(), area_.right() + 1),
                       std::max(plane.height(), area_.bottom() + 1));
    lit_.reserve(static_cast<std::size_t>(area_.width()) *
                 static_cast<std::size_t>(area_.height()));
    for (int row = area_.top(); row <= area_.bottom(); ++row)
        for (int column = area_.left(); column <= area_.right(); ++column)
            lit_.push_back(wide.isLit(column, row));
}

void PlaneSnapshot::restore(GlyphPlane& plane) const {
    // Dimensions of 5 columns with an area up to column 7 are written at 8 columns, and return to
    // 5 after the loops.
    plane.setDimensions(std::max(dimensions_.width(), area_.right() + 1),
                        std::max(dimensions_.height(), area_.bottom() + 1));
    std::size_t i = 0;
    for (int row = area_.top(); row <= area_.bottom(); ++row)
        for (int column = area_.left(); column <= area_.right(); ++column)
            plane.set(column, row, lit_[i++] ? CellState::Lit : CellState::Dark);
    plane.setDimensions(dimensions_.width(), dimensions_.height());
}

}  // namespace dotforge::ui
