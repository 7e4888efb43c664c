#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/glyph/byte_layout.h"
#include "core/glyph/glyph_plane.h"
#include "core/guess/table_hints.h"

namespace dotforge {

// One reading of a byte table: glyphs of width x height in a layout.
struct GuessCandidate {
    int width = 0;
    int height = 0;
    ByteLayout layout;
    std::size_t glyphs = 0;  // in the table
    // How much the glyphs look like drawn pixels rather than noise: higher is more, for ranking
    // the readings of one table against each other.
    double score = 0;
    // Bits saved per bit of the bytes when each cell is told from its neighbours rather than by
    // chance: 0 or less for noise.
    double saved = 0;
    // The reading was among those that the text's hints allow.
    bool hinted = false;
    // Other sizes that show the same pixels, blank columns or rows of padding aside (a glyph of
    // 6 columns stored in bytes of 8 reads the same at widths 6, 7 and 8), as width and height,
    // each once, smallest first.
    std::vector<std::pair<int, int>> samePixels;
};

// Sides below this are too thin to show a drawing; only a size the user gives goes below it.
inline constexpr int kGuessSmallestSide = 3;

struct GuessOptions {
    // The glyph size when the user knows it; otherwise every size of 3 x 3 to 1024 x 1024 whose
    // glyph bytes divide the table.
    std::optional<int> width;
    std::optional<int> height;
    std::size_t top = 3;
    // What the table's text says of it (ReadTableHints): readings that contradict it are left
    // out, unless none is left, when the hints are set aside. A size given above stands over the
    // hints' size.
    TableHints hints;
    // When given and set, from another thread, the ranking stops soon and gives no readings.
    const std::atomic<bool>* cancel = nullptr;
};

// A best reading that saves less than this (GuessCandidate::saved) shows noise rather than a
// picture.
inline constexpr double kLooksDrawn = 0.03;

// Tries every size, layout, bit order and partial byte that fits the table's bytes, and gives the
// best `top` readings, best first; readings that show the same pixels as a better one are left
// out. Sizes that show the same pixels but for padding are one family, given as its best reading
// with the others in samePixels. Every reading is first scored on a sample of at most 16 of its
// glyphs and 512 cells (fewer when there are more than 32768 readings, so that all of them take at
// most 2^24 cells); the best of them (at least 64), with the best 3 of every layout and glyph
// length, again on 32 glyphs and 3072 cells, their glyphs' shapes compared with those of known
// fonts; and the best 32 of those on the whole table when it has at most 2^18 cells, else on 64
// glyphs and 2^16 cells: the time stays bounded whatever the table's length or the size asked
// for. A cancelled ranking gives no readings.
std::vector<GuessCandidate> GuessLayouts(std::span<const std::uint8_t> bytes,
                                         const GuessOptions& options);

// Glyph `index` of the table as a reading lays it out.
GlyphPlane GlyphOfTable(std::span<const std::uint8_t> bytes, const GuessCandidate& candidate,
                        std::size_t index);

}  // namespace dotforge
