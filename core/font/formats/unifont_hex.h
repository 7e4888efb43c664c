#pragma once

#include <string>
#include <string_view>

#include "core/error/error.h"
#include "core/font/glyph_table.h"

namespace dotforge {

// The glyphs' height, the baseline's height above their bottom, and the widest glyph.
inline constexpr int kUnifontHeight = 16;
inline constexpr int kUnifontDescent = 2;
inline constexpr int kUnifontWidest = 32;

// GNU Unifont's hex format: a line "CODE:HEX" per glyph, the code in 4 to 6 hex digits, the glyph
// 16 pixels high in rows of whole bytes: 32 digits for 8 pixels wide, 64 for 16 (96 and 128 for
// 24 and 32). The baseline lies 2 pixels above the bottom, as Unifont's own fonts put it.

Result<GlyphTable> ReadUnifontHex(std::string_view text);

// The glyphs with a code, in the order of their codes, each in a cell 16 pixels high and as wide
// as its advance, rounded up to 8, 16, 24 or 32 pixels. Fails for a table whose line is not 16
// pixels high or with a glyph wider than 32.
Result<std::string> WriteUnifontHex(const GlyphTable& table);

}  // namespace dotforge
