#pragma once

#include <string_view>

#include "core/font/glyph_table.h"

namespace dotforge {

// Text set in the table's glyphs by their metrics, as a display would draw it: each glyph at the
// pen, offset by its x and y offsets, the pen moving on by its advance; lines (at line feeds) a
// line height apart. A character without a glyph takes the font's DEFAULT_CHAR glyph, or else a
// blank the width of the font's box. The picture spans every glyph's pixels and every line's
// height, at least 1 x 1. text is UTF-8; bytes that are not are taken one by one, as Latin-1.
GlyphBitmap RenderText(const GlyphTable& table, std::string_view text);

}  // namespace dotforge
