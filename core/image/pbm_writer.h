#pragma once

#include <cstdint>
#include <vector>

#include "core/glyph/glyph_plane.h"

namespace dotforge {

// The plane as a binary PBM file (P4): the header "P4\n<width> <height>\n", then each row from
// the top in bytes from the left, the leftmost cell the most significant bit, the last byte of a
// row padded with zeros at the right; a lit cell is 1, black.
std::vector<std::uint8_t> EncodePbm(const GlyphPlane& plane);

}  // namespace dotforge
