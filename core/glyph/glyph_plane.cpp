/*
 * Keeps the cells of an editable picture in a store that can be larger than the visible
 * dimensions. Reads and writes check the visible size first, then find the cell by the stored
 * width, so resizing need not move cells unless the store has to grow.
 */
#include "core/glyph/glyph_plane.h"

#include <algorithm>

namespace dotforge {

GlyphPlane::GlyphPlane(int width, int height) {
    setDimensions(width, height);
}

void GlyphPlane::setDimensions(int width, int height) {
    width_ = std::clamp(width, 1, kMaxSide);
    height_ = std::clamp(height, 1, kMaxSide);
    if (width_ <= storedWidth_ && height_ <= storedHeight_) return;

    // Each side grows on its own: 10 x 4 followed by 4 x 10 leaves a store of 10 x 10.
    const int newWidth = std::max(width_, storedWidth_);
    const int newHeight = std::max(height_, storedHeight_);
    // A zero flag means lit, so newly stored cells start out lit.
    std::vector<std::uint8_t> grown(
        static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), 0);
    // The stride changes with the width, so rows are copied one at a time to keep each cell at its
    // address.
    for (int row = 0; row < storedHeight_; ++row) {
        const auto from = dark_.begin() + static_cast<std::ptrdiff_t>(row) * storedWidth_;
        std::copy(from, from + storedWidth_,
                  grown.begin() + static_cast<std::ptrdiff_t>(row) * newWidth);
    }
    dark_ = std::move(grown);
    storedWidth_ = newWidth;
    storedHeight_ = newHeight;
}

bool GlyphPlane::contains(int column, int row) const {
    return column >= 0 && column < width_ && row >= 0 && row < height_;
}

// Callers must check contains first; the address is not tested here.
std::size_t GlyphPlane::index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(storedWidth_) +
           static_cast<std::size_t>(column);
}

CellState GlyphPlane::at(int column, int row) const {
    if (!contains(column, row)) return CellState::Dark;
    return dark_[index(column, row)] ? CellState::Dark : CellState::Lit;
}

void GlyphPlane::set(int column, int row, CellState state) {
    if (!contains(column, row)) return;
    dark_[index(column, row)] = state == CellState::Dark ? 1 : 0;
}

void GlyphPlane::toggle(int column, int row) {
    if (!contains(column, row)) return;
    dark_[index(column, row)] ^= 1;
}

void GlyphPlane::clear() {
    forEachCell([this](int column, int row) { dark_[index(column, row)] = 1; });
}

void GlyphPlane::reverse() {
    forEachCell([this](int column, int row) { dark_[index(column, row)] ^= 1; });
}

}  // namespace dotforge
