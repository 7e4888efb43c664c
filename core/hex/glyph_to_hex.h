#pragma once

#include <string>
#include <string_view>

#include "core/glyph/glyph_plane.h"

namespace dotforge {

// Hex text of the plane: each row cut from the left into groups of eight cells (lit = 1, the
// leftmost cell the most significant bit), the last group of a row holding the remaining
// width mod 8 cells in its low bits; every group written as prefix + two upper-case hex digits,
// tokens separated by single commas, no comma at the end. The prefix is used exactly as given.
std::string GlyphToHex(const GlyphPlane& plane, std::string_view prefix);

}  // namespace dotforge
