#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/error/error.h"
#include "core/font/font_formats.h"
#include "core/font/glyph_table.h"

namespace dotforge {

// The glyphs whose code or Unicode entries fall in the ranges, in their order; glyphs without a
// code go. The bounding box follows the glyphs kept.
GlyphTable SubsetTable(const GlyphTable& table, const std::vector<CodeRange>& keep);

// How a glyph stands, where it is to change: each value given replaces the glyph's own.
struct GlyphMetrics {
    std::optional<int> advance;
    std::optional<int> xOffset;
    std::optional<int> yOffset;
};

// Puts the bitmap in the glyph of the code, in a table read from format, or adds a glyph for the
// code where the format's rules allow (core/font/font_formats.h): BDF and Unifont hex in the order
// of codes, PSF at the end (at its next place when it has no Unicode table), GFX fonts and C
// tables after their last code (the codes between them blank). Formats of one cell size (PSF, C
// tables; Unifont hex 8 or 16 wide and 16 high) take a bitmap of their cell's size only. A new
// glyph advances by its width, its bottom row on the line's bottom (descent below the baseline)
// unless metrics say otherwise. In a GFX font the glyph is cut to its ink.
Status SetGlyph(GlyphTable& table, FontFormat format, std::uint32_t code, GlyphBitmap bitmap,
                const GlyphMetrics& metrics = {});

}  // namespace dotforge
