#pragma once

#include "core/font/glyph_table.h"

namespace dotforge::font_internal {

// For a table of fixed cells height pixels high whose format records no baseline: sets ascent and
// descent from where the letters stand (the row under H, else under other capitals and digits),
// the baseline at the cell's bottom when it has none of them, and every glyph's y offset to match.
void PlaceBaseline(GlyphTable& table, int height);

}  // namespace dotforge::font_internal
