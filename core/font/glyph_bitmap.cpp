/*
 * Keeps a glyph's pixels packed eight to a byte and converts them to and from a GlyphPlane. at and
 * set find a pixel the same way, by row, then byte, then bit from the top, and both conversions go
 * through them, so the layout of the bits matters only inside the class.
 */
#include "core/font/glyph_bitmap.h"

#include <algorithm>

namespace dotforge {

// Members are initialised in the order of their declaration: bits_ needs rowBytes_ and height_, so
// these must stay declared before it.
GlyphBitmap::GlyphBitmap(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      rowBytes_(RowBytesOf(width)),
      bits_(rowBytes_ * static_cast<std::size_t>(height_)) {}

bool GlyphBitmap::at(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return false;
    const std::uint8_t byte =
        bits_[static_cast<std::size_t>(row) * rowBytes_ + static_cast<std::size_t>(column) / 8];
    // Column 10 is bit 2 from the top of the row's second byte, hence a shift by 7 - 2 = 5.
    return (byte >> (7 - column % 8) & 1) != 0;
}

void GlyphBitmap::set(int column, int row, bool ink) {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return;
    std::uint8_t& byte =
        bits_[static_cast<std::size_t>(row) * rowBytes_ + static_cast<std::size_t>(column) / 8];
    const auto mask = static_cast<std::uint8_t>(0x80 >> (column % 8));
    byte = static_cast<std::uint8_t>(ink ? byte | mask : byte & ~mask);
}

bool GlyphBitmap::blank() const {
    // Masks the padding out of a row's last byte: width 5 gives 0xF8, the top five bits.
    const auto lastMask =
        static_cast<std::uint8_t>(width_ % 8 == 0 ? 0xFF : 0xFF << (8 - width_ % 8));
    for (std::size_t i = 0; i < bits_.size(); ++i) {
        // Without row bytes there are no bits either, so the loop never divides by zero.
        const bool last = (i + 1) % rowBytes_ == 0;
        if ((bits_[i] & (last ? lastMask : 0xFF)) != 0) return false;
    }
    return true;
}

GlyphPlane PlaneOf(const GlyphBitmap& bitmap) {
    // An empty bitmap does not survive the way there and back: BitmapOf makes it 1 x 1.
    GlyphPlane plane(std::max(bitmap.width(), 1), std::max(bitmap.height(), 1));
    plane.forEachCell([&](int column, int row) {
        plane.set(column, row, bitmap.at(column, row) ? CellState::Lit : CellState::Dark);
    });
    return plane;
}

GlyphBitmap BitmapOf(const GlyphPlane& plane) {
    GlyphBitmap bitmap(plane.width(), plane.height());
    plane.forEachCell(
        [&](int column, int row) { bitmap.set(column, row, plane.isLit(column, row)); });
    return bitmap;
}

}  // namespace dotforge
