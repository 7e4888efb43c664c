#include "core/guess/internal/picture_features.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "core/glyph/glyph_plane.h"

namespace dotforge {
namespace {

// How often a cell of a drawn glyph is lit, by its context: bit 0 the cell to its left, bit 1 the
// one above, bit 2 above left, bit 3 above right. Counted over the printable glyphs of two Linux
// console fonts (Lat15-Fixed14 and Lat15-TerminusBold16), which the measurement of the guesser
// leaves out.
constexpr std::array<double, 16> kDrawnLit = {0.025, 0.566, 0.778, 0.319, 0.228, 0.127,
                                              0.375, 0.832, 0.145, 0.869, 0.688, 0.764,
                                              0.415, 0.305, 0.123, 0.394};
// How many cells' worth of weight that experience has against what the glyphs at hand show.
constexpr double kDrawnWeight = 16;

// The logarithm of Gamma(x), for x > 0. std::lgamma stores the sign in a global, which the
// threads that measure readings side by side would race on; lgamma_r returns it instead.
double LogGamma(double x) {
    int sign = 0;
    return ::lgamma_r(x, &sign);
}

// The share of the most common value among values.
std::uint64_t ModeCount(const std::vector<std::uint32_t>& histogram) {
    return histogram.empty() ? 0 : *std::max_element(histogram.begin(), histogram.end());
}

// PictureFeatures::torn of glyphs with the ink given, each at indices[i] in its table.
double Torn(const std::vector<std::uint64_t>& ink, std::span<const std::size_t> indices) {
    double torn = 0;
    for (std::size_t k = 2; k <= 4; ++k) {
        if (ink.size() < 2 * k) break;
        std::array<double, 4> sum{}, count{};
        for (std::size_t g = 0; g < ink.size(); ++g) {
            sum[indices[g] % k] += static_cast<double>(ink[g]);
            ++count[indices[g] % k];
        }
        std::size_t sparse = 0;
        for (std::size_t r = 1; r < k; ++r)
            if (sum[r] * count[sparse] < sum[sparse] * count[r]) sparse = r;
        double othersInk = 0, others = 0;
        for (std::size_t r = 0; r < k; ++r)
            if (r != sparse) {
                othersInk += sum[r];
                others += count[r];
            }
        if (count[sparse] == 0 || others == 0 || othersInk == 0) continue;
        const double half = othersInk / others / 2;
        double lowSparse = 0, lowOthers = 0;
        for (std::size_t g = 0; g < ink.size(); ++g)
            if (static_cast<double>(ink[g]) < half)
                ++(indices[g] % k == sparse ? lowSparse : lowOthers);
        torn = std::max(torn, lowSparse / count[sparse] - lowOthers / others);
    }
    return torn;
}

}  // namespace

double ContextCodeLength(const SampledGlyphs& glyphs) {
    // The adaptive model's cost of a context's bits does not depend on their order: with prior
    // counts z and o and n0 zeros and n1 ones seen, it is log2 of
    // Gamma(z + o + n) Gamma(z) Gamma(o) / (Gamma(z + o) Gamma(z + n0) Gamma(o + n1)). So the
    // cells are only counted, and the cost worked out once per context.
    // Gamma's logarithms at the priors plus the counts up to kCachedCounts, worked out once:
    // the guesser's first pass measures thousands of readings, and the calls cost each about as
    // much as counting its cells. Every prior pair adds up to kDrawnWeight, so the sum's table
    // is one for all contexts.
    constexpr std::size_t kCachedCounts = 512;
    struct LogGammas {
        std::array<double, 16> zeros, ones;  // the priors
        std::array<std::array<double, kCachedCounts>, 16> ofZeros, ofOnes;
        std::array<double, kCachedCounts> ofBoth;
    };
    static const std::unique_ptr<const LogGammas> kLogGammas = [] {
        auto tables = std::make_unique<LogGammas>();
        for (std::size_t i = 0; i < 16; ++i) {
            tables->ones[i] = kDrawnWeight * kDrawnLit[i];
            tables->zeros[i] = kDrawnWeight - tables->ones[i];
            for (std::size_t n = 0; n < kCachedCounts; ++n) {
                tables->ofZeros[i][n] = LogGamma(tables->zeros[i] + static_cast<double>(n));
                tables->ofOnes[i][n] = LogGamma(tables->ones[i] + static_cast<double>(n));
            }
        }
        for (std::size_t n = 0; n < kCachedCounts; ++n)
            tables->ofBoth[n] = LogGamma(kDrawnWeight + static_cast<double>(n));
        return tables;
    }();
    const LogGammas& gammas = *kLogGammas;
    const auto logGamma = [](const std::array<double, kCachedCounts>& table, double prior,
                             std::uint32_t count) {
        return count < kCachedCounts ? table[count] : LogGamma(prior + static_cast<double>(count));
    };

    // counts[2 * context + cell]. Each row's indices are worked out first, in a loop that the
    // compiler can vectorise (the cells at the left and right edges apart, so that it needs no
    // test), then counted in four sets taken in turn, so that a run of cells of one context
    // (mostly blank) does not wait on one count's every increment.
    std::array<std::array<std::uint32_t, 32>, 4> counts{};
    const auto w = static_cast<std::size_t>(glyphs.width);
    const auto h = static_cast<std::size_t>(glyphs.height);
    static const std::uint8_t kDark[GlyphPlane::kMaxSide + 2] = {};
    std::uint8_t index[GlyphPlane::kMaxSide];
    for (std::size_t g = 0; g < glyphs.count(); ++g) {
        const std::uint8_t* cells = glyphs.glyph(g);
        for (std::size_t y = 0; y < h; ++y) {
            const std::uint8_t* row = cells + y * w;
            const std::uint8_t* above = y > 0 ? row - w : kDark;
            if (w == 1) {
                ++counts[0][(above[0] << 2u) | row[0]];
                continue;
            }
            index[0] = static_cast<std::uint8_t>(above[0] << 2u | above[1] << 4u | row[0]);
            for (std::size_t x = 1; x + 1 < w; ++x)
                index[x] =
                    static_cast<std::uint8_t>(row[x - 1] << 1u | above[x] << 2u |
                                              above[x - 1] << 3u | above[x + 1] << 4u | row[x]);
            index[w - 1] = static_cast<std::uint8_t>(row[w - 2] << 1u | above[w - 1] << 2u |
                                                     above[w - 2] << 3u | row[w - 1]);
            std::size_t x = 0;
            for (; x + 4 <= w; x += 4) {
                ++counts[0][index[x]];
                ++counts[1][index[x + 1]];
                ++counts[2][index[x + 2]];
                ++counts[3][index[x + 3]];
            }
            for (; x < w; ++x) ++counts[0][index[x]];
        }
    }
    std::array<std::uint32_t, 32> seen{};
    for (const auto& some : counts)
        for (std::size_t i = 0; i < seen.size(); ++i) seen[i] += some[i];
    double nats = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint32_t n0 = seen[2 * i], n1 = seen[2 * i + 1];
        // A context never seen costs nothing (each difference below is exactly zero).
        if (n0 == 0 && n1 == 0) continue;
        const double zerosCost =
            n0 == 0 ? 0.0 : logGamma(gammas.ofZeros[i], gammas.zeros[i], n0) - gammas.ofZeros[i][0];
        const double onesCost =
            n1 == 0 ? 0.0 : logGamma(gammas.ofOnes[i], gammas.ones[i], n1) - gammas.ofOnes[i][0];
        nats += logGamma(gammas.ofBoth, kDrawnWeight, n0 + n1) - gammas.ofBoth[0] - zerosCost -
                onesCost;
    }
    return nats / std::log(2.0);
}

PictureFeatures MeasureGlyphs(const SampledGlyphs& glyphs, MeasureBuffers& buffers) {
    const std::size_t count = glyphs.count();
    PictureFeatures f;
    f.width = glyphs.width;
    f.height = glyphs.height;
    f.glyphs = count;
    const auto w = static_cast<std::size_t>(glyphs.width);
    const auto h = static_cast<std::size_t>(glyphs.height);
    const auto reset = [](auto& counts, std::size_t size) { counts.assign(size, 0); };
    reset(buffers.bottoms, h);
    reset(buffers.tops, h);
    reset(buffers.litAt, w * h);
    reset(buffers.glyphInk, count);
    reset(buffers.rowLit, h);
    reset(buffers.columnLit, w);
    // Through plain pointers: stores of bytes could change the vectors' own pointers for all the
    // compiler knows, which it would then load again for every cell.
    buffers.columnInk.resize(w);
    std::uint32_t* const columnInk = buffers.columnInk.data();
    std::uint32_t* const litAt = buffers.litAt.data();
    std::uint8_t* const rowLit = buffers.rowLit.data();
    std::uint8_t* const columnLit = buffers.columnLit.data();
    // Every cell lies on the outer ring of a glyph one or two cells wide or high.
    const bool allRing = w <= 2 || h <= 2;
    const std::size_t ringCells = allRing ? w * h : 2 * (w + h) - 4;
    for (std::size_t g = 0; g < count; ++g) {
        const std::uint8_t* cells = glyphs.glyph(g);
        const auto at = [&](std::size_t x, std::size_t y) -> std::uint32_t {
            return cells[y * w + x];
        };
        // Ink by row and by column, from which the box of the ink, the ring's ink and the halves'
        // follow.
        std::fill_n(columnInk, w, 0);
        std::size_t top = h, bottom = 0;
        std::uint64_t glyphLit = 0;
        std::uint32_t firstRowInk = 0, lastRowInk = 0;
        for (std::size_t y = 0; y < h; ++y) {
            const std::uint8_t* row = cells + y * w;
            std::uint32_t* lit = litAt + y * w;
            std::uint32_t rowInk = 0;
            for (std::size_t x = 0; x < w; ++x) {
                rowInk += row[x];
                columnInk[x] += row[x];
                lit[x] += row[x];
            }
            if (y == 0) firstRowInk = rowInk;
            if (y + 1 == h) lastRowInk = rowInk;
            if (rowInk == 0) continue;
            rowLit[y] = 1;
            top = std::min(top, y);
            bottom = y;
            glyphLit += rowInk;
        }
        f.ringCells += ringCells;
        f.pairsAcross += (w - 1) * h;
        f.pairsDown += w * (h - 1);
        f.cells += w * h;
        f.lit += glyphLit;
        buffers.glyphInk[g] = glyphLit;
        if (glyphLit == 0) continue;
        f.ringLit += allRing ? glyphLit
                             : firstRowInk + lastRowInk + columnInk[0] + columnInk[w - 1] -
                                   at(0, 0) - at(w - 1, 0) - at(0, h - 1) - at(w - 1, h - 1);
        ++f.inked;
        for (std::size_t x = 0; x < w; ++x) columnLit[x] |= columnInk[x] != 0 ? 1 : 0;
        std::size_t left = 0, right = w - 1;
        while (columnInk[left] == 0) ++left;
        while (columnInk[right] == 0) --right;
        std::uint64_t leftInk = 0, rightInk = 0;
        for (std::size_t x = 0; x < w / 2; ++x) {
            leftInk += columnInk[x];
            rightInk += columnInk[w - 1 - x];
        }
        f.leftHeavy += leftInk > rightInk ? 1 : leftInk < rightInk ? -1 : 0;
        f.touchedSides += (top == 0) + (bottom + 1 == h) + (left == 0) + (right + 1 == w);
        ++buffers.bottoms[bottom];
        ++buffers.tops[top];
    }
    const auto& indices = glyphs.indices;
    for (std::size_t g = 0; g + 1 < count; ++g) {
        if (indices[g + 1] != indices[g] + 1) continue;
        const std::uint8_t* first = glyphs.glyph(g);
        const std::uint8_t* next = glyphs.glyph(g + 1);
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
    f.torn = Torn(buffers.glyphInk, indices);
    f.sameBottom = ModeCount(buffers.bottoms);
    f.sameTop = ModeCount(buffers.tops);
    // Inner bands of always dark rows and columns.
    const auto bands = [](const std::vector<std::uint8_t>& lit) {
        std::uint64_t found = 0;
        std::size_t first = 0;
        while (first < lit.size() && lit[first] == 0) ++first;
        std::size_t last = lit.size();
        while (last > first && lit[last - 1] == 0) --last;
        for (std::size_t i = first; i < last; ++i)
            found += static_cast<std::uint64_t>(lit[i] == 0 && lit[i - 1] != 0);
        return found;
    };
    f.innerBands = bands(buffers.rowLit) + bands(buffers.columnLit);
    if (count >= 2 && f.lit > 0 && f.lit < f.cells) {
        // The variance of the positions' lit shares against that of one cell, less what a
        // sample of count glyphs adds by chance.
        const double share = static_cast<double>(f.lit) / static_cast<double>(f.cells);
        double variance = 0;
        for (const std::uint32_t lit : buffers.litAt) {
            const double d = static_cast<double>(lit) / static_cast<double>(count) - share;
            variance += d * d;
        }
        variance /= static_cast<double>(buffers.litAt.size());
        const double single = share * (1 - share);
        f.structure = (variance - single / static_cast<double>(count)) / single;
    }
    return f;
}

}  // namespace dotforge
