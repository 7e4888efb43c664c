#pragma once

#include <cstdint>
#include <string_view>

#include "core/error/error.h"
#include "core/font/glyph_table.h"

namespace dotforge {

// Text set in the table's glyphs by their metrics, as a display would draw it: each glyph at the
// pen, offset by its x and y offsets, the pen moving on by its advance; lines (at line feeds) a
// line height apart. A character without a glyph takes the font's DEFAULT_CHAR glyph, or else a
// blank the width of the font's box. The picture spans every glyph's pixels and every line's
// height, at least 1 x 1. text is UTF-8; bytes that are not are taken one by one, as Latin-1.
// Fails with SampleTooLarge for a picture of more than kMaxSamplePixels.
inline constexpr std::uint64_t kMaxSamplePixels = std::uint64_t{1} << 26;
Result<GlyphBitmap> RenderText(const GlyphTable& table, std::string_view text);

}  // namespace dotforge
