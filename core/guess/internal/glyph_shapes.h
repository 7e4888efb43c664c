#pragma once

#include <compare>
#include <cstdint>
#include <span>

namespace dotforge {

// The shape of a glyph apart from its size and place in the cell: the box around its ink sampled
// at 8 x 8 points, row by row from the top left, the first point in the most significant bit, and
// the box's proportions, round(2 log2(height / width)).
struct GlyphShape {
    std::uint64_t points = 0;
    int aspect = 0;

    friend auto operator<=>(const GlyphShape&, const GlyphShape&) = default;
};

// A glyph whose ink is less than this wide or high (a dot, a dash, a bar) fills its box: every
// such glyph has the same shape, which tells nothing of it.
inline constexpr int kShapedSide = 3;

// The shape of a glyph of width x height cells (row by row, nonzero for ink); none for a glyph
// whose ink is smaller than kShapedSide either way or that has none, and for a block of ink
// (almost every point lit) or strokes too thin for the points (almost none).
bool ShapeOf(const std::uint8_t* cells, int width, int height, GlyphShape& shape);

// The shape of the glyph turned one of the eight ways of a square (0 as it is; 1 mirrored left to
// right, 2 upside down, 3 both; 4 to 7 the same, then rows and columns swapped): its points
// moved, its proportions inverted by a swap. For a box of ink of 8 x 8 cells it is the shape of the
// turned glyph; for others the points fall on other cells of the turned glyph, a cell or so away.
GlyphShape Turned(const GlyphShape& shape, int way);

// How far a shape lies from the nearest of the shapes of drawn glyphs that the guesser knows (the
// printable ASCII glyphs of many bitmap fonts): the points that differ, and 4 per step of their
// proportions. A letter, digit or sign of another font lies near one of them; the same glyph
// mirrored, upside down or turned, or cut in the wrong place, mostly does not. A distance of
// `cap` or more is given as cap.
int DistanceToKnownShapes(const GlyphShape& shape, int cap);

// The known shapes are those of glyphs of fonts, whose cells are at most this wide and high; a
// larger picture is not compared with them.
inline constexpr int kShapedCell = 48;

// What DistanceToKnownShapes gives, about, for the glyphs of no font, and what a glyph whose ink
// is too small for a shape counts.
inline constexpr int kUnknownShapeDistance = 12;

}  // namespace dotforge
