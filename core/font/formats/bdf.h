#pragma once

#include <string>
#include <string_view>

#include "core/error/error.h"
#include "core/font/glyph_table.h"

namespace dotforge {

// BDF 2.1, X11's text format of bitmap fonts. Everything a BDF file holds is kept: the header's
// lines and comments, every property, and each glyph's lines besides its bitmap and metrics.
// A PSF font's Unicode table and header details travel in comments, so that a console font
// converted to BDF and back comes back byte for byte.

// Reads a BDF file. Bitmap rows may carry more hex digits than the glyph's width needs (the
// padding is dropped) or fewer (the rest is clear); faults are given with their line.
Result<GlyphTable> ReadBdf(std::string_view text);

// The table as a BDF file that X's bdftopcf and FreeType read: FONT_ASCENT and FONT_DESCENT
// carry the table's, and a glyph without SWIDTH gets one worked out from its advance.
std::string WriteBdf(const GlyphTable& table);

}  // namespace dotforge
