#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace dotforge {

// What a set of glyphs shows, counted over their cells, for LooksDrawnScore.
struct PictureFeatures {
    std::uint64_t cells = 0;
    std::uint64_t lit = 0;
    // Bits saved per bit of the glyphs' bytes when each cell is coded from its neighbours to the
    // left and above (an adaptive model of 16 contexts) rather than from the share of 1 bits in
    // the bytes alone; padding costs nothing, ink in padding 8 bits a bit. Drawings save much,
    // noise nothing, a wrong size or layout less.
    double saved = 0;
    // Cells side by side, and cells one above the other, in one glyph.
    std::uint64_t pairsAcross = 0;
    std::uint64_t pairsDown = 0;
    std::uint64_t dropped = 0;    // lit bits of the glyphs' bytes that no cell reads: padding
    std::uint64_t ringCells = 0;  // cells on the outer ring of their glyph
    std::uint64_t ringLit = 0;
    // Glyphs with a lit cell, and how many of them share the most common lowest lit row (a
    // baseline) and the most common highest lit row.
    std::uint64_t inked = 0;
    std::uint64_t sameBottom = 0;
    std::uint64_t sameTop = 0;
    // How much the share of glyphs lit at a cell position differs from position to position,
    // beyond what the number of glyphs explains: 0 when every position is alike, 1 when each is
    // lit in every glyph or in none. The margins and strokes that a table's glyphs share.
    double structure = 0;
    // Sides of their glyph (top, bottom, left, right) that the ink of inked glyphs touches.
    std::uint64_t touchedSides = 0;
    // The same for glyphs with more ink in their left half than in their right half.
    std::int64_t leftHeavy = 0;
    // Bands of rows, or of columns, dark in every glyph with ink above and below them (left and
    // right): where two glyphs stacked into one meet.
    std::uint64_t innerBands = 0;
    // Where glyphs that follow each other in the table meet, as if set one under the other (the
    // last row of one against the first of the next) and side by side (last column against
    // first column): cell pairs, lit cells on each side, and pairs both lit.
    std::uint64_t seamPairsDown = 0;
    std::uint64_t seamEndsDown = 0;    // lit cells in the last rows
    std::uint64_t seamStartsDown = 0;  // lit cells in the first rows
    std::uint64_t seamLitDown = 0;
    std::uint64_t seamPairsAcross = 0;
    std::uint64_t seamEndsAcross = 0;
    std::uint64_t seamStartsAcross = 0;
    std::uint64_t seamLitAcross = 0;
    // How much glyphs at every k-th place of the table (k of 2 to 4) hold less ink than the
    // others, as where each glyph of a table was cut in two or more: of the glyphs at the
    // sparest places, the share with less than half the others' mean ink, less that share among
    // the others; 0 when no places are sparer, 1 for a table torn in strips.
    double torn = 0;
    // Of up to kShapedGlyphs inked glyphs measured whole: how many, and the sum of their shapes'
    // distances to the nearest known shape of a drawn glyph (DistanceToKnownShapes, each at most
    // kUnknownShapeDistance, which a glyph without a shape of its own counts).
    std::uint64_t shaped = 0;
    std::uint64_t shapeDistance = 0;
    // Of those, the glyphs nearer a known shape as they are than mirrored, upside down or turned
    // any way, and those nearer turned some way; the others (symmetric glyphs) are neither.
    std::uint64_t upright = 0;
    std::uint64_t turned = 0;
    int width = 0;
    int height = 0;
    std::size_t glyphs = 0;  // in the table, measured or not
    bool usualOrder = true;  // the bit order that the layout mostly has (lsb for pages, else msb)
};

// The most glyphs of a reading whose shapes are compared with those of known glyphs.
inline constexpr std::size_t kShapedGlyphs = 16;

// Glyphs of width x height, one after another, each a row-major array of cells: 1 for lit, 0 for
// dark.
struct SampledGlyphs {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> cells;
    std::span<const std::size_t> indices;  // of each glyph in its table

    std::size_t count() const { return indices.size(); }
    std::size_t cellsPerGlyph() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
    const std::uint8_t* glyph(std::size_t g) const { return cells.data() + g * cellsPerGlyph(); }
};

// Counts that MeasureGlyphs keeps from one call to the next: the guesser measures thousands of
// readings, and allocating them each time cost it a tenth of its time.
struct MeasureBuffers {
    std::vector<std::uint32_t> litAt, columnInk, bottoms, tops;
    std::vector<std::uint8_t> rowLit, columnLit;  // 1 where any glyph has ink
    std::vector<std::uint64_t> glyphInk;          // after a call, the lit cells of each glyph
};

// The features of the glyphs. Leaves saved, dropped, glyphs and usualOrder for the caller, who
// knows the bytes.
PictureFeatures MeasureGlyphs(const SampledGlyphs& glyphs, MeasureBuffers& buffers);

// The bits that an adaptive model needs for the cells of the glyphs, one after another, each
// cell coded from its neighbours to the left, above, above left and above right (dark outside
// the glyph), the model starting from what drawn glyphs show.
double ContextCodeLength(const SampledGlyphs& glyphs);

}  // namespace dotforge
