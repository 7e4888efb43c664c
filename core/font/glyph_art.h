#pragma once

#include <string>
#include <string_view>

#include "core/error/error.h"
#include "core/font/font_edit.h"
#include "core/font/glyph_table.h"

namespace dotforge {

// One glyph of a font as text: its text art (core/glyph/text_art.h), after an optional first
// line that gives its size and metrics in the words of the tool's options,
//   # 5x9 --advance 6 --x-offset 0 --y-offset -2
// so that what `font get --metrics` writes, `font set` reads back. The size on that line is a
// reminder for the reader of the file: the art says how large the glyph is, except for a glyph
// without pixels (a space), whose line says 0 and is followed by no art.

// The first line for the glyph, LF included.
std::string MetricsLine(const TableGlyph& glyph);

struct GlyphArt {
    GlyphBitmap bitmap;
    GlyphMetrics metrics;  // those the metrics line gives; none without one
};

// Reads text art with or without a metrics line. A fault is given with its line and column in
// the whole text.
Result<GlyphArt> ParseGlyphArt(std::string_view text);

}  // namespace dotforge
