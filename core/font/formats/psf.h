#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/error/error.h"
#include "core/font/glyph_table.h"

namespace dotforge {

// PC Screen Fonts, versions 1 and 2: the Linux console's fonts. Every glyph fills the font's
// cell; a glyph's code is the first character its Unicode entry gives, or its number when the font
// has no Unicode table. The baseline, which PSF does not record, is found under the letter H.

Result<GlyphTable> ReadPsf(std::span<const std::uint8_t> bytes);

// The table as PSF: the version and header it was read with, when it still fits them (PSF 1 holds
// 256 or 512 glyphs 8 pixels wide, characters up to U+FFFF), else PSF 2; each glyph in the cell
// that holds every glyph. A table read from PSF is written back byte for byte (but for a
// sequence of one character in its Unicode table, which is written as that character). Fails
// when that cell would be larger than 1024 x 1024.
Result<std::vector<std::uint8_t>> WritePsf(const GlyphTable& table);

}  // namespace dotforge
