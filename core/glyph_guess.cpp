#include "core/glyph_guess.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>

namespace dotforge {
namespace {

// The first pass scores every reading on a small sample; the best of them are scored again on a
// larger one, which gives the ranking.
constexpr std::size_t kFirstCells = 2048;
// The cells of all readings together in the first pass: with more readings than this allows at
// kFirstCells each (a table whose length has very many divisors), each gets fewer, down to
// kFewestCells, so that the time stays bounded.
constexpr std::size_t kFirstBudget = std::size_t{1} << 24;
constexpr std::size_t kFewestCells = 256;
constexpr std::size_t kFirstGlyphs = 16;
constexpr std::size_t kFinalCells = std::size_t{1} << 16;
constexpr std::size_t kFinalGlyphs = 64;
// A table of up to this many cells is scored whole in the second pass, so that every reading of
// it is judged on the same pixels.
constexpr std::size_t kWholeTableCells = std::size_t{1} << 18;
constexpr std::size_t kFinalists = 256;
// The bytes of the largest glyph, 1024 x 1024.
constexpr std::size_t kMaxGlyphBytes = std::size_t{1} << 17;

struct Reading {
    GuessCandidate candidate;
    std::size_t glyphBytes = 0;
    std::size_t order = 0;      // of enumeration: among equal pictures the first is the simplest
    std::uint64_t picture = 0;  // a hash of the sampled pixels
};

// The share of the most common value among values.
std::uint64_t ModeCount(const std::vector<std::uint32_t>& histogram) {
    return histogram.empty() ? 0 : *std::max_element(histogram.begin(), histogram.end());
}

// The entropy of a bit that is 1 with probability p.
double Entropy(double p) {
    if (p <= 0 || p >= 1) return 0;
    return -(p * std::log2(p) + (1 - p) * std::log2(1 - p));
}

// How often a cell of a drawn glyph is lit, by its context: bit 0 the cell to its left, bit 1 the
// one above, bit 2 above left, bit 3 above right. Counted over the printable glyphs of two Linux
// console fonts (Lat15-Fixed14 and Lat15-TerminusBold16), which the measurement of the guesser
// leaves out.
constexpr std::array<double, 16> kDrawnLit = {0.025, 0.566, 0.778, 0.319, 0.228, 0.127,
                                              0.375, 0.832, 0.145, 0.869, 0.688, 0.764,
                                              0.415, 0.305, 0.123, 0.394};
// How many cells' worth of weight that experience has against what the glyphs at hand show.
constexpr double kDrawnWeight = 16;

// The bits that an adaptive model needs for the cells of the glyphs, one after another, each
// cell coded from its neighbours to the left, above, above left and above right (dark outside
// the glyph), the model starting from what drawn glyphs show.
double ContextCodeLength(const std::vector<std::vector<std::uint8_t>>& glyphs, int width,
                         int height) {
    std::array<double, 16> zeros{}, ones{};
    for (std::size_t i = 0; i < 16; ++i) {
        ones[i] = kDrawnWeight * kDrawnLit[i];
        zeros[i] = kDrawnWeight - ones[i];
    }
    double bits = 0;
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    for (const auto& cells : glyphs) {
        for (std::size_t y = 0; y < h; ++y) {
            const std::uint8_t* row = cells.data() + y * w;
            const std::uint8_t* above = y > 0 ? row - w : nullptr;
            for (std::size_t x = 0; x < w; ++x) {
                const unsigned context = (x > 0 ? row[x - 1] : 0u) |
                                         (above != nullptr ? above[x] << 1 : 0u) |
                                         (above != nullptr && x > 0 ? above[x - 1] << 2 : 0u) |
                                         (above != nullptr && x + 1 < w ? above[x + 1] << 3 : 0u);
                const double total = zeros[context] + ones[context];
                const bool lit = row[x] != 0;
                bits -= std::log2((lit ? ones[context] : zeros[context]) / total);
                ++(lit ? ones : zeros)[context];
            }
        }
    }
    return bits;
}

// The table index of sampled glyph k of sampled: pairs of glyphs that follow each other, the pairs
// spread evenly over the table.
std::size_t GlyphIndex(std::size_t k, std::size_t sampled, std::size_t glyphs) {
    if (sampled >= glyphs) return k;
    const std::size_t pairs = (sampled + 1) / 2;
    return std::min(glyphs - 1, k / 2 * (glyphs / pairs) + k % 2);
}

// Samples a reading: glyphs spread over the table, each decoded down to as many rows as the
// budget allows. Fills features and returns a hash of the pixels.
std::uint64_t Measure(std::span<const std::uint8_t> bytes, const Reading& reading,
                      std::size_t maxCells, std::size_t maxGlyphs, PictureFeatures& features) {
    const GuessCandidate& c = reading.candidate;
    const int width = c.width;
    const int rows = static_cast<int>(std::clamp<std::size_t>(
        maxCells / static_cast<std::size_t>(width), 1, static_cast<std::size_t>(c.height)));
    const std::size_t cellsPerGlyph =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
    const std::size_t sampled =
        std::clamp<std::size_t>(maxCells / cellsPerGlyph, 1, std::min(maxGlyphs, c.glyphs));

    // Where each sampled cell's bit lies in its glyph's bytes.
    std::vector<std::uint32_t> byteOf(cellsPerGlyph);
    std::vector<std::uint8_t> bitOf(cellsPerGlyph);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < width; ++column) {
            const BitPosition at = CellBit(c.layout, width, c.height, column, row);
            const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(column);
            byteOf[i] = static_cast<std::uint32_t>(at.byte);
            bitOf[i] = static_cast<std::uint8_t>(at.bit);
        }

    std::vector<std::vector<std::uint8_t>> glyphs(sampled);
    std::vector<std::size_t> indices(sampled);
    std::uint64_t hash = 1469598103934665603u;
    for (std::size_t k = 0; k < sampled; ++k) {
        const std::size_t index = GlyphIndex(k, sampled, c.glyphs);
        indices[k] = index;
        const std::uint8_t* base = bytes.data() + index * reading.glyphBytes;
        auto& cells = glyphs[k];
        cells.resize(cellsPerGlyph);
        for (std::size_t i = 0; i < cellsPerGlyph; ++i) {
            cells[i] = static_cast<std::uint8_t>((base[byteOf[i]] >> bitOf[i]) & 1);
            hash = (hash ^ cells[i]) * 1099511628211u;
        }
    }
    // Padding bits of the sampled glyphs that hold ink, and the share of 1 bits, over as many of
    // each glyph's first bytes as the measured rows take, so that the time follows the budget.
    const std::size_t checked =
        std::min(reading.glyphBytes, reading.glyphBytes * static_cast<std::size_t>(rows) /
                                             static_cast<std::size_t>(c.height) +
                                         1);
    std::uint64_t dropped = 0;
    std::vector<std::uint8_t> used(checked);
    for (std::size_t b = 0; b < used.size(); ++b) used[b] = UsedBits(c.layout, width, c.height, b);
    for (std::size_t k = 0; k < sampled; ++k) {
        const std::uint8_t* base =
            bytes.data() + GlyphIndex(k, sampled, c.glyphs) * reading.glyphBytes;
        for (std::size_t b = 0; b < used.size(); ++b)
            dropped += static_cast<std::uint64_t>(
                std::popcount(static_cast<unsigned>(base[b] & ~used[b])));
    }
    features = MeasureGlyphs(width, rows, glyphs, indices);
    // The code lengths: the cells from their contexts, the bytes' bits from their share.
    const double contextBits = ContextCodeLength(glyphs, width, rows);
    std::uint64_t ones = 0, bits = 0;
    for (std::size_t k = 0; k < sampled; ++k) {
        const std::uint8_t* base =
            bytes.data() + GlyphIndex(k, sampled, c.glyphs) * reading.glyphBytes;
        for (std::size_t b = 0; b < checked; ++b)
            ones += static_cast<std::uint64_t>(std::popcount(static_cast<unsigned>(base[b])));
        bits += checked * 8;
    }
    // The bits measured: all of the glyphs' unless they are cut to the budget.
    const auto measured = static_cast<double>(bits);
    const double plainBits =
        measured * Entropy(static_cast<double>(ones) / static_cast<double>(bits));
    features.saved = (plainBits - contextBits - 8.0 * static_cast<double>(dropped)) / measured;
    features.dropped = dropped;
    features.usualOrder = c.layout.order == DefaultLayout(c.layout.layout).order;
    features.glyphs = c.glyphs;
    features.height = c.height;
    hash ^= static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint64_t>(c.height);
    return hash;
}

}  // namespace

namespace {

// Cells of character LCDs and LED signs (5 x 7, 5 x 8), OLED and e-paper fonts, console and BDF
// fonts, and icons.
bool IsCommonCell(int width, int height) {
    static constexpr std::pair<int, int> kCells[] = {
        {5, 7},   {5, 8},   {6, 8},   {8, 8},   {6, 12},  {8, 12},  {8, 14},  {8, 16},
        {10, 20}, {12, 16}, {12, 24}, {16, 16}, {16, 32}, {24, 24}, {32, 32}};
    for (const auto& [w, h] : kCells)
        if (w == width && h == height) return true;
    return false;
}

}  // namespace

double LooksDrawnScore(const PictureFeatures& f) {
    // A blank or a full picture shows nothing.
    if (f.lit == 0 || f.lit == f.cells || f.pairsAcross + f.pairsDown == 0) return -10;
    const double lit = static_cast<double>(f.lit);
    const double share = lit / static_cast<double>(f.cells);
    double score = 0;
    // The main signal: how much better the cells are told from their neighbours than from
    // chance, in bits saved per bit of the bytes (ink in padding included), weight 6.
    score += 6 * f.saved;
    // Padding is zero in every table that a program wrote: ink in bits that no cell reads means
    // the reading cuts the bytes wrongly: 1 more, beyond the bits it costs in `saved`.
    if (f.dropped > 0) score -= 1.0;
    // Glyphs keep a margin: ink on their outer ring beyond the picture's average share hints at
    // glyphs cut in the wrong places; weight 1 on the excess.
    if (f.ringCells > 0)
        score -= 1.0 * (static_cast<double>(f.ringLit) / static_cast<double>(f.ringCells) - share);
    if (f.inked > 0) {
        const double inked = static_cast<double>(f.inked);
        // A glyph cut from its neighbours in the right place touches few sides of its cell (a
        // letter at most its left and bottom); one cut in the wrong place touches the cut: 0.25
        // per side touched, on average over the glyphs (a font without margins in its cells
        // touches every side in every reading).
        score -= 0.25 * static_cast<double>(f.touchedSides) / inked;
        // Glyph cells mostly leave their spacing at the right (as most console fonts do): 0.2
        // when every glyph does, to tell a reading from its mirror image, which shows the same
        // strokes.
        score += 0.2 * static_cast<double>(f.rightMargins) / inked;
        // Latin letters mostly hold their stems at the left (B, D, E, F, K, L, P, R, b, h, k, p):
        // 0.2 when every glyph is heavier at the left, for the same.
        score += 0.2 * static_cast<double>(f.leftHeavy) / inked;
    }
    if (f.inked >= 4) {
        const double inked = static_cast<double>(f.inked);
        // A table's glyphs share a baseline more than a top line (capitals, x-height and
        // ascenders differ at the top, descenders are few): 0.3 on the difference of the shares,
        // which sets an upright table apart from an upside-down or turned reading of it.
        score += 0.3 * (static_cast<double>(f.sameBottom) - static_cast<double>(f.sameTop)) / inked;
        // Glyphs cut from a table in the right places share their margins and much of their
        // strokes; cut in the wrong places, the margins of one fall on the ink of another and
        // every position looks alike: 1 on the structure.
        score += 1.0 * f.structure;
        // A band of rows or columns dark in every glyph, inside the glyph, is where two glyphs
        // stacked into one meet: 0.5 each.
        score -= 0.5 * static_cast<double>(f.innerBands);
    }
    // Strokes that run on from one glyph into the next show a glyph cut in two or glyphs cut
    // apart where they are not: of the ink on the sparer side of the seams, the share that meets
    // ink on the other side, beyond the share that ink would meet by chance, costs 1.5 (the
    // stronger way). Box-drawing glyphs that join on purpose cost a little.
    const auto seam = [](std::uint64_t both, std::uint64_t ends, std::uint64_t starts,
                         std::uint64_t pairs) {
        if (pairs == 0 || std::min(ends, starts) == 0) return 0.0;
        return static_cast<double>(both) / static_cast<double>(std::min(ends, starts)) -
               static_cast<double>(std::max(ends, starts)) / static_cast<double>(pairs);
    };
    score -=
        1.5 *
        std::max({0.0, seam(f.seamLitDown, f.seamEndsDown, f.seamStartsDown, f.seamPairsDown),
                  seam(f.seamLitAcross, f.seamEndsAcross, f.seamStartsAcross, f.seamPairsAcross)});
    // Among readings that show the same strokes, a table of more, smaller glyphs explains the
    // bytes better than one of glyphs stacked two or more at a time: 0.15 per doubling of the
    // glyph count.
    score += 0.15 * std::log2(static_cast<double>(std::max<std::size_t>(f.glyphs, 1)));
    // Glyphs and pictures are seldom more than four times as long one way as the other; a
    // reading that makes them so mostly lays a table's glyphs end to end: 0.5 per doubling
    // beyond that.
    const double aspect = static_cast<double>(std::max(f.width, f.height)) /
                          static_cast<double>(std::max(1, std::min(f.width, f.height)));
    if (aspect > 4) score -= 0.5 * std::log2(aspect / 4);
    // Most tables use their layout's usual bit order: 0.1, which settles a mirror image that
    // the glyphs' own shapes leave open.
    if (f.usualOrder) score += 0.1;
    // Letters are taller than wide, and a turned reading of a table is wider than high: 0.3
    // for a glyph that is not wider than high.
    if (f.height >= f.width) score += 0.3;
    // Font tables are mostly drawn in a few cells that displays and font formats made common;
    // where the pixels leave the height of a table open (glyphs with no blank rows between
    // them), one of these is the likelier: 0.4.
    if (IsCommonCell(f.width, f.height)) score += 0.4;
    return score;
}

PictureFeatures MeasureGlyphs(int width, int height,
                              const std::vector<std::vector<std::uint8_t>>& glyphs,
                              const std::vector<std::size_t>& indices) {
    const std::size_t count = glyphs.size();
    PictureFeatures f;
    f.width = width;
    f.height = height;
    f.glyphs = count;
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<std::uint32_t> bottoms(h), tops(h);
    std::vector<std::uint32_t> litAt(w * h);
    std::vector<std::uint8_t> inRun(w * h);
    for (std::size_t g = 0; g < count; ++g) {
        const std::uint8_t* cells = glyphs[g].data();
        const auto at = [&](std::size_t x, std::size_t y) -> std::uint8_t {
            return cells[y * w + x];
        };
        std::fill(inRun.begin(), inRun.end(), std::uint8_t{0});
        std::size_t top = h, bottom = 0, left = w, right = 0;
        std::uint64_t glyphLit = 0, glyphAcross = 0, glyphDown = 0;
        for (std::size_t y = 0; y < h; ++y) {
            std::size_t run = 0;
            for (std::size_t x = 0; x <= w; ++x) {
                const bool lit = x < w && at(x, y) != 0;
                if (lit) {
                    ++run;
                    continue;
                }
                if (run >= 3)
                    for (std::size_t k = x - run; k < x; ++k) inRun[y * w + k] = 1;
                run = 0;
            }
        }
        for (std::size_t x = 0; x < w; ++x) {
            std::size_t run = 0;
            for (std::size_t y = 0; y <= h; ++y) {
                const bool lit = y < h && at(x, y) != 0;
                if (lit) {
                    ++run;
                    continue;
                }
                if (run >= 3)
                    for (std::size_t k = y - run; k < y; ++k) inRun[k * w + x] = 1;
                run = 0;
            }
        }
        for (std::size_t y = 0; y < h; ++y) {
            for (std::size_t x = 0; x < w; ++x) {
                const bool lit = at(x, y) != 0;
                const bool ring = x == 0 || y == 0 || x + 1 == w || y + 1 == h;
                f.ringCells += ring;
                if (x + 1 < w) {
                    ++f.pairsAcross;
                    glyphAcross += lit && at(x + 1, y) != 0;
                }
                if (y + 1 < h) {
                    ++f.pairsDown;
                    glyphDown += lit && at(x, y + 1) != 0;
                }
                if (!lit) continue;
                ++glyphLit;
                ++litAt[y * w + x];
                f.ringLit += ring;
                f.inRuns += inRun[y * w + x];
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
                bool alone = true;
                for (std::size_t ny = y > 0 ? y - 1 : 0; alone && ny <= std::min(y + 1, h - 1);
                     ++ny)
                    for (std::size_t nx = x > 0 ? x - 1 : 0; nx <= std::min(x + 1, w - 1); ++nx)
                        if ((nx != x || ny != y) && at(nx, ny) != 0) {
                            alone = false;
                            break;
                        }
                f.isolated += alone;
            }
        }
        f.cells += w * h;
        f.lit += glyphLit;
        f.litAcross += glyphAcross;
        f.litDown += glyphDown;
        if (glyphLit == 0) continue;
        ++f.inked;
        std::uint64_t leftInk = 0, rightInk = 0;
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w / 2; ++x) {
                leftInk += at(x, y);
                rightInk += at(w - 1 - x, y);
            }
        f.leftHeavy += leftInk > rightInk ? 1 : leftInk < rightInk ? -1 : 0;
        const auto sign = [](std::size_t a, std::size_t b) { return a > b ? 1 : a < b ? -1 : 0; };
        f.touchedSides += (top == 0) + (bottom + 1 == h) + (left == 0) + (right + 1 == w);
        f.rightMargins += sign(w - 1 - right, left);
        ++bottoms[bottom];
        ++tops[top];
    }
    for (std::size_t g = 0; g + 1 < count; ++g) {
        if (indices[g + 1] != indices[g] + 1) continue;
        const std::uint8_t* first = glyphs[g].data();
        const std::uint8_t* next = glyphs[g + 1].data();
        for (std::size_t x = 0; x < w; ++x) {
            const bool end = first[(h - 1) * w + x] != 0, start = next[x] != 0;
            ++f.seamPairsDown;
            f.seamEndsDown += end;
            f.seamStartsDown += start;
            f.seamLitDown += end && start;
        }
        for (std::size_t y = 0; y < h; ++y) {
            const bool end = first[y * w + w - 1] != 0, start = next[y * w] != 0;
            ++f.seamPairsAcross;
            f.seamEndsAcross += end;
            f.seamStartsAcross += start;
            f.seamLitAcross += end && start;
        }
    }
    f.sameBottom = ModeCount(bottoms);
    f.sameTop = ModeCount(tops);
    // Inner bands of always dark rows and columns.
    const auto bands = [](const std::vector<bool>& dark) {
        std::uint64_t found = 0;
        std::size_t first = 0;
        while (first < dark.size() && dark[first]) ++first;
        std::size_t last = dark.size();
        while (last > first && dark[last - 1]) --last;
        for (std::size_t i = first; i < last; ++i)
            if (dark[i] && !dark[i - 1]) ++found;
        return found;
    };
    std::vector<bool> darkRow(h, true), darkColumn(w, true);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x)
            if (litAt[y * w + x] != 0) darkRow[y] = darkColumn[x] = false;
    f.innerBands = bands(darkRow) + bands(darkColumn);
    if (count >= 2 && f.lit > 0 && f.lit < f.cells) {
        // The variance of the positions' lit shares against that of one cell, less what a
        // sample of count glyphs adds by chance.
        const double share = static_cast<double>(f.lit) / static_cast<double>(f.cells);
        double variance = 0;
        for (const std::uint32_t lit : litAt) {
            const double d = static_cast<double>(lit) / static_cast<double>(count) - share;
            variance += d * d;
        }
        variance /= static_cast<double>(litAt.size());
        const double single = share * (1 - share);
        f.structure = (variance - single / static_cast<double>(count)) / single;
    }
    return f;
}

std::vector<GuessCandidate> GuessLayouts(std::span<const std::uint8_t> bytes,
                                         const GuessOptions& options) {
    const std::size_t total = bytes.size();
    std::vector<Reading> readings;
    if (total == 0) return {};

    // Every layout variant of a width x height glyph that the table holds.
    const auto add = [&](Layout layout, int width, int height) {
        const std::size_t glyphBytes = GlyphBytes(layout, width, height);
        if (glyphBytes == 0 || glyphBytes > total) return;
        const bool fixed = options.width && options.height;
        if (!fixed && total % glyphBytes != 0) return;
        const ByteLayout natural = DefaultLayout(layout);
        const BitOrder other = natural.order == BitOrder::Msb ? BitOrder::Lsb : BitOrder::Msb;
        for (const BitOrder order : {natural.order, other})
            for (const PartialByte partial : {PartialByte::Low, PartialByte::High}) {
                if (partial == PartialByte::High && !HasPartialBytes(layout, width, height))
                    continue;
                Reading reading;
                reading.candidate = {
                    width, height, {layout, order, partial}, total / glyphBytes, 0};
                reading.glyphBytes = glyphBytes;
                reading.order = readings.size();
                readings.push_back(reading);
            }
    };
    const int maxSide = GlyphPlane::kMaxSide;
    const auto fits = [&](int width, int height) {
        if (options.width && *options.width != width) return false;
        if (options.height && *options.height != height) return false;
        const int least = options.width || options.height ? 1 : kGuessSmallestSide;
        return width >= least && height >= least && width <= maxSide && height <= maxSide;
    };
    for (const Layout layout : {Layout::Rows, Layout::Pages, Layout::Columns, Layout::Packed}) {
        if (options.width && options.height) {
            add(layout, *options.width, *options.height);
            continue;
        }
        if (layout == Layout::Packed) {
            // Glyphs of d bytes hold 8d - 7 to 8d cells.
            for (std::size_t d = 1; d <= total && d <= kMaxGlyphBytes; ++d) {
                if (total % d != 0) continue;
                for (int width = 1; width <= maxSide; ++width) {
                    const std::size_t cells = d * 8;
                    const auto w = static_cast<std::size_t>(width);
                    for (std::size_t height = (cells - 7 + w - 1) / w; height * w <= cells;
                         ++height)
                        if (height <= static_cast<std::size_t>(maxSide) &&
                            fits(width, static_cast<int>(height)))
                            add(layout, width, static_cast<int>(height));
                }
            }
            continue;
        }
        // Rows: a glyph is bytesPerLine x lines bytes, lines its height and its width up to
        // 8 x bytesPerLine; pages and columns the same turned.
        for (int lines = 1; lines <= maxSide; ++lines)
            for (int perLine = 1; perLine * 8 <= maxSide + 7; ++perLine) {
                const auto glyphBytes = static_cast<std::size_t>(lines * perLine);
                if (glyphBytes > total || total % glyphBytes != 0) continue;
                for (int across = perLine * 8 - 7; across <= perLine * 8; ++across) {
                    const int width = layout == Layout::Rows ? across : lines;
                    const int height = layout == Layout::Rows ? lines : across;
                    if (fits(width, height)) add(layout, width, height);
                }
            }
    }

    // First pass: every reading on a small sample.
    const std::size_t firstCells = std::clamp(
        kFirstBudget / std::max<std::size_t>(readings.size(), 1), kFewestCells, kFirstCells);
    for (Reading& reading : readings) {
        PictureFeatures features;
        Measure(bytes, reading, firstCells, kFirstGlyphs, features);
        reading.candidate.score = LooksDrawnScore(features);
    }
    const auto better = [](const Reading& a, const Reading& b) {
        if (a.candidate.score != b.candidate.score) return a.candidate.score > b.candidate.score;
        return a.order < b.order;
    };
    const std::size_t finalists = std::min(readings.size(), kFinalists + options.top);
    std::partial_sort(readings.begin(), readings.begin() + static_cast<std::ptrdiff_t>(finalists),
                      readings.end(), better);
    readings.resize(finalists);
    // The ranking: the finalists on a larger sample.
    const bool whole = total * 8 <= kWholeTableCells;
    for (Reading& reading : readings) {
        PictureFeatures features;
        reading.picture = Measure(bytes, reading, whole ? kWholeTableCells : kFinalCells,
                                  whole ? reading.candidate.glyphs : kFinalGlyphs, features);
        reading.candidate.score = LooksDrawnScore(features);
        reading.candidate.saved = features.saved;
    }
    std::sort(readings.begin(), readings.end(), better);

    std::vector<GuessCandidate> best;
    std::vector<std::uint64_t> shown;
    for (const Reading& reading : readings) {
        if (best.size() == options.top) break;
        if (std::find(shown.begin(), shown.end(), reading.picture) != shown.end()) continue;
        shown.push_back(reading.picture);
        best.push_back(reading.candidate);
    }
    return best;
}

GlyphPlane GlyphOfTable(std::span<const std::uint8_t> bytes, const GuessCandidate& candidate,
                        std::size_t index) {
    GlyphPlane plane(candidate.width, candidate.height);
    const std::size_t glyphBytes =
        GlyphBytes(candidate.layout.layout, candidate.width, candidate.height);
    const std::size_t start = std::min(bytes.size(), index * glyphBytes);
    UnpackGlyph(bytes.subspan(start, std::min(glyphBytes, bytes.size() - start)), candidate.layout,
                plane);
    return plane;
}

}  // namespace dotforge
