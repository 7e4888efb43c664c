#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/glyph_plane.h"

namespace dotforge {

// The first item of a hex text that is not a valid hex number.
struct HexItemError {
    std::size_t index = 0;   // position among the text's items, from 0
    std::size_t offset = 0;  // byte offset in the original text where the item starts
    std::string item;        // the item as split, prefix removed
};

// Removes every occurrence of prefix from a copy of text, splits it into items and lays the
// items' bits, four per hex digit, into the plane's cells in row-major order; cells that the
// bits do not reach become dark. If any item is invalid the plane is left exactly as it was and
// the first invalid item is returned.
std::optional<HexItemError> HexToGlyph(std::string_view text, std::string_view prefix,
                                       GlyphPlane& plane);

}  // namespace dotforge
