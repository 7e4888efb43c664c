#include "core/guess/internal/picture_features.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// The share of the most common value among values.
std::uint64_t ModeCount(const std::vector<std::uint32_t>& histogram) {
    return histogram.empty() ? 0 : *std::max_element(histogram.begin(), histogram.end());
}

// PictureFeatures::torn of glyphs with the ink given, each at indices[i] in its table.
double Torn(const std::vector<std::uint64_t>& ink, const std::vector<std::size_t>& indices) {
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

double ContextCodeLength(const std::vector<std::vector<std::uint8_t>>& glyphs, int width,
                         int height) {
    // The adaptive model's cost of a context's bits does not depend on their order: with prior
    // counts z and o and n0 zeros and n1 ones seen, it is log2 of
    // Gamma(z + o + n) Gamma(z) Gamma(o) / (Gamma(z + o) Gamma(z + n0) Gamma(o + n1)). So the
    // cells are only counted, and the cost worked out once per context.
    std::array<std::uint64_t, 16> zerosSeen{}, onesSeen{};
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
                ++(row[x] != 0 ? onesSeen : zerosSeen)[context];
            }
        }
    }
    double nats = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const double ones = kDrawnWeight * kDrawnLit[i];
        const double zeros = kDrawnWeight - ones;
        const auto n0 = static_cast<double>(zerosSeen[i]);
        const auto n1 = static_cast<double>(onesSeen[i]);
        nats += std::lgamma(zeros + ones + n0 + n1) - std::lgamma(zeros + ones) -
                (std::lgamma(zeros + n0) - std::lgamma(zeros)) -
                (std::lgamma(ones + n1) - std::lgamma(ones));
    }
    return nats / std::log(2.0);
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
    std::vector<std::uint64_t> glyphInk(count);
    for (std::size_t g = 0; g < count; ++g) {
        const std::uint8_t* cells = glyphs[g].data();
        const auto at = [&](std::size_t x, std::size_t y) -> std::uint8_t {
            return cells[y * w + x];
        };
        std::size_t top = h, bottom = 0, left = w, right = 0;
        std::uint64_t glyphLit = 0;
        for (std::size_t y = 0; y < h; ++y) {
            for (std::size_t x = 0; x < w; ++x) {
                const bool lit = at(x, y) != 0;
                const bool ring = x == 0 || y == 0 || x + 1 == w || y + 1 == h;
                f.ringCells += ring;
                if (!lit) continue;
                ++glyphLit;
                ++litAt[y * w + x];
                f.ringLit += ring;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        f.pairsAcross += (w - 1) * h;
        f.pairsDown += w * (h - 1);
        f.cells += w * h;
        f.lit += glyphLit;
        glyphInk[g] = glyphLit;
        if (glyphLit == 0) continue;
        ++f.inked;
        std::uint64_t leftInk = 0, rightInk = 0;
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w / 2; ++x) {
                leftInk += at(x, y);
                rightInk += at(w - 1 - x, y);
            }
        f.leftHeavy += leftInk > rightInk ? 1 : leftInk < rightInk ? -1 : 0;
        f.touchedSides += (top == 0) + (bottom + 1 == h) + (left == 0) + (right + 1 == w);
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
    f.torn = Torn(glyphInk, indices);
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

}  // namespace dotforge
