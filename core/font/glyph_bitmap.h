#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/glyph/glyph_plane.h"

namespace dotforge {

// The pixels of one glyph of a table: width x height (either may be 0, as for a space), each row
// in whole bytes, the leftmost pixel in the most significant bit. The form in which BDF, PCF and
// PSF store their glyphs, so reading and writing them copies rows. The bits past the width in a
// row's last byte are 0 unless a file gave them otherwise (some console fonts do), kept so that
// such a file is written back as it was; no pixel reads them.
class GlyphBitmap {
  public:
    GlyphBitmap() = default;
    // All pixels clear. Sizes below 0 are taken as 0.
    GlyphBitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::size_t rowBytes() const { return rowBytes_; }

    // Pixels outside the bitmap read clear and write nothing.
    bool at(int column, int row) const;
    void set(int column, int row, bool ink);

    // Inline: readers and writers copy a table's glyphs row by row.
    std::span<std::uint8_t> row(int row) {
        return std::span(bits_).subspan(static_cast<std::size_t>(row) * rowBytes_, rowBytes_);
    }
    std::span<const std::uint8_t> row(int row) const {
        return std::span(bits_).subspan(static_cast<std::size_t>(row) * rowBytes_, rowBytes_);
    }
    // Every row, one after the other.
    const std::vector<std::uint8_t>& bytes() const { return bits_; }
    std::vector<std::uint8_t>& bytes() { return bits_; }

    // True when no pixel is set (the bits past the width do not count).
    bool blank() const;

    friend bool operator==(const GlyphBitmap&, const GlyphBitmap&) = default;

  private:
    int width_ = 0;
    int height_ = 0;
    std::size_t rowBytes_ = 0;
    std::vector<std::uint8_t> bits_;
};

// Bytes per row of a bitmap width pixels wide.
inline std::size_t RowBytesOf(int width) {
    return width <= 0 ? 0 : (static_cast<std::size_t>(width) + 7) / 8;
}

// The bitmap as a plane of the same size, set pixels lit; an empty bitmap gives a 1 x 1 plane,
// dark, the smallest a plane holds.
GlyphPlane PlaneOf(const GlyphBitmap& bitmap);

// The plane's lit cells as a bitmap of the plane's size.
GlyphBitmap BitmapOf(const GlyphPlane& plane);

}  // namespace dotforge
