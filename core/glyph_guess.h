#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/byte_layout.h"
#include "core/glyph_plane.h"

namespace dotforge {

// What a set of glyphs shows, counted over their cells, for LooksDrawnScore.
struct PictureFeatures {
    std::uint64_t cells = 0;
    std::uint64_t lit = 0;
    // Cells side by side, and cells one above the other, in one glyph; and of those, both lit.
    std::uint64_t pairsAcross = 0;
    std::uint64_t pairsDown = 0;
    std::uint64_t litAcross = 0;
    std::uint64_t litDown = 0;
    std::uint64_t isolated = 0;   // lit cells with none of their eight neighbours lit
    std::uint64_t inRuns = 0;     // lit cells in a straight run of 3 or more, across or down
    std::uint64_t dropped = 0;    // lit bits of the glyphs' bytes that no cell reads: padding
    std::uint64_t ringCells = 0;  // cells on the outer ring of their glyph
    std::uint64_t ringLit = 0;
    // Glyphs with a lit cell, and how many of them share the most common lowest lit row (a
    // baseline), highest lit row, leftmost and rightmost lit column.
    std::uint64_t inked = 0;
    std::uint64_t sameBottom = 0;
    std::uint64_t sameTop = 0;
    std::uint64_t sameLeft = 0;
    std::uint64_t sameRight = 0;
    // Over the inked glyphs: how many have a wider empty margin at the right than at the left,
    // less that of the other way round; the same for the bottom against the top.
    std::int64_t rightMargins = 0;
    std::int64_t bottomMargins = 0;
    // The same for glyphs with more ink in their left half than in their right half.
    std::int64_t leftHeavy = 0;
    // Where glyphs 2k and 2k + 1 meet, as if set one under the other (the last row of one against
    // the first of the next) and side by side (last column against first column): cell pairs,
    // and those both lit.
    std::uint64_t seamPairsDown = 0;
    std::uint64_t seamLitDown = 0;
    std::uint64_t seamPairsAcross = 0;
    std::uint64_t seamLitAcross = 0;
    int width = 0;
    int height = 0;
    std::size_t glyphs = 0;  // in the table, measured or not
};

// How much the glyphs look like drawn pixels rather than noise: higher is more; about 0 or less
// for random bytes, 1.5 and more for letters and icons.
double LooksDrawnScore(const PictureFeatures& features);

// The features of count glyphs of width x height, each a row-major array of cells, 1 for lit;
// glyphs 2k and 2k + 1 follow each other in their table.
PictureFeatures MeasureGlyphs(int width, int height, std::size_t count,
                              const std::vector<std::vector<std::uint8_t>>& glyphs);

// One reading of a byte table: glyphs of width x height in a layout.
struct GuessCandidate {
    int width = 0;
    int height = 0;
    ByteLayout layout;
    std::size_t glyphs = 0;  // in the table
    double score = 0;
};

struct GuessOptions {
    // The glyph size when the user knows it; otherwise every size of 3 x 3 to 1024 x 1024 whose
    // glyph bytes divide the table.
    std::optional<int> width;
    std::optional<int> height;
    std::size_t top = 3;
};

// A best score below this looks like noise rather than a picture.
inline constexpr double kLooksDrawn = 1.0;

// Tries every size, layout, bit order and partial byte that fits the table's bytes, and gives the
// best `top` readings, best first; readings that show the same pixels as a better one are left
// out. Each reading is scored on at most 64 of its glyphs and 2^16 of their cells, spread over the
// table, so the time is bounded by the number of sizes that fit, whatever the table's length.
std::vector<GuessCandidate> GuessLayouts(std::span<const std::uint8_t> bytes,
                                         const GuessOptions& options);

// Glyph `index` of the table as a reading lays it out.
GlyphPlane GlyphOfTable(std::span<const std::uint8_t> bytes, const GuessCandidate& candidate,
                        std::size_t index);

}  // namespace dotforge
