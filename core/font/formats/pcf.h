#pragma once

#include <cstdint>
#include <span>

#include "core/error/error.h"
#include "core/font/glyph_table.h"

namespace dotforge {

// X11's Portable Compiled Format, as bdftopcf writes it and Debian's xfonts packages ship it (the
// caller inflates gzip'd files first): its properties, metrics (compressed or not), bitmaps in any
// padding, byte and bit order, encodings, glyph names and scalable widths, the ascent and descent
// of its accelerators. Read only: BDF is the form to write.
Result<GlyphTable> ReadPcf(std::span<const std::uint8_t> bytes);

}  // namespace dotforge
