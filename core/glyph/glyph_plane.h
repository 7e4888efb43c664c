#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dotforge {

// Bit values of the two cell states, as they appear in bit strings and hex text.
enum class CellState : std::uint8_t { Dark = 0, Lit = 1 };

// The monochrome picture being edited: width x height cells addressed (column, row) from the
// top-left. Cell states are stored by address, independent of the dimensions, so shrinking and
// growing the plane again shows the cells as they were. A cell never written reads lit.
class GlyphPlane {
  public:
    // The window passes whatever a dimension field holds while it is being typed into (300,
    // 99999): the plane follows such values up to this side length, the command-line tool's limit
    // too, and takes larger ones as this, so storage never passes one mebibyte.
    static constexpr int kMaxSide = 1024;

    GlyphPlane(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Values below 1 are taken as 1 and above kMaxSide as kMaxSide; no stored cell changes.
    void setDimensions(int width, int height);

    // Addresses outside the current dimensions read dark and write nothing.
    CellState at(int column, int row) const;
    bool isLit(int column, int row) const { return at(column, row) == CellState::Lit; }
    void set(int column, int row, CellState state);
    void toggle(int column, int row);

    // Every cell inside the dimensions becomes dark.
    void clear();
    // Every cell inside the dimensions is toggled.
    void reverse();

    // Calls f(column, row) for every cell, rows from the top, each row from the left.
    template <class F>
    void forEachCell(F&& f) const {
        for (int row = 0; row < height_; ++row)
            for (int column = 0; column < width_; ++column) f(column, row);
    }

    // Every cell inside the dimensions takes stateOf(column, row), rows from the top, each row
    // from the left: set() on every cell, in a loop that the compiler keeps tight (the stores of
    // bytes could otherwise change the plane's own members for all it knows).
    template <class F>
    void assignCells(F&& stateOf) {
        const int width = width_;
        const int height = height_;
        const auto stride = static_cast<std::size_t>(storedWidth_);
        std::uint8_t* const cells = dark_.data();
        for (int row = 0; row < height; ++row) {
            std::uint8_t* const line = cells + static_cast<std::size_t>(row) * stride;
            for (int column = 0; column < width; ++column)
                line[column] = stateOf(column, row) == CellState::Dark ? 1 : 0;
        }
    }

  private:
    bool contains(int column, int row) const;
    std::size_t index(int column, int row) const;

    int width_ = 1;
    int height_ = 1;
    // Dark flags (1 dark, 0 lit) of every cell ever inside the plane, row-major with a stride of
    // storedWidth_; grows to the largest dimensions seen and never shrinks.
    int storedWidth_ = 0;
    int storedHeight_ = 0;
    std::vector<std::uint8_t> dark_;
};

}  // namespace dotforge
