#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/glyph_plane.h"

namespace dotforge {

// The first item of a hex text that is not a valid hex number.
struct HexItemError {
    std::size_t index = 0;  // position among the text's items, empty ones included, from 0
    // Byte offset in the text as given where the item starts: its first character, its opening
    // quote if quoted, or the first of the prefixes removed right in front of it.
    std::size_t offset = 0;
    std::string item;  // the item as split, prefix removed
};

// Removes every occurrence of prefix from a copy of text (RemovePrefix), splits it into items
// (ForEachHexItem) and lays the items' bits, four per hex digit, into the plane's cells in
// row-major order, without regard to row ends; cells that the bits do not reach become dark and
// bits past the last cell are dropped. Empty items give no bits. If any item is not a valid hex
// number (IsValidHexNumber) the plane is left exactly as it was and the first invalid item is
// returned. Time and memory are linear in the text's length, plus one byte per cell.
std::optional<HexItemError> HexToGlyph(std::string_view text, std::string_view prefix,
                                       GlyphPlane& plane);

}  // namespace dotforge
