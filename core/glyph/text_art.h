#pragma once

#include <string>
#include <string_view>

#include "core/error/error.h"
#include "core/glyph/glyph_plane.h"

namespace dotforge {

// Glyphs as text art: one line per row, '#' for a lit cell and '.' for a dark one, every row of
// the same length. Each line break is LF with an optional CR before it; the last one is optional.

// Reads text art into a plane as wide as its rows and as high as its line count, 1 to
// GlyphPlane::kMaxSide each way. Reads nothing past the first fault, which it gives with its line
// and column (from 1; column 0 where the fault concerns the whole line).
Result<GlyphPlane> ParseTextArt(std::string_view text);

// The plane as text art: every row followed by LF.
std::string TextArtOf(const GlyphPlane& plane);

}  // namespace dotforge
