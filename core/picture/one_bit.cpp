/*
 * Turns a plane of linear greys into lit and dark cells, with the tone adjustment and the
 * automatic level that come before it. Callers run AdjustTones first, since it rewrites the greys
 * in place and OtsuLevel should measure what ToOneBit will compare. ToOneBit then either diffuses
 * the error of each decision over later pixels or compares each grey with a limit, taken from a
 * tiled matrix or from the given level. Dark greys become lit cells throughout.
 */
#include "core/picture/one_bit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/picture/dither_matrices.h"

namespace dotforge {
namespace {

// Works in a ring of three rows, row y living in slot y % 3, so the greys themselves stay
// untouched and memory does not grow with the height.
GlyphPlane Diffused(const GreyPlane& greys, const DiffusionKernel& kernel) {
    GlyphPlane plane(greys.width, greys.height);
    // Rows of the greys plus the error they have received, two columns of slack on each side
    // and as many rows as the kernel reaches down, so that no tap needs a bounds check.
    constexpr int kSlack = 2;
    const int stride = greys.width + 2 * kSlack;
    constexpr int kRows = 3;
    std::vector<float> rows(static_cast<std::size_t>(kRows * stride), 0.0f);
    // Points at column 0 of the row, past the left slack, so indices -2 to width + 1 are valid.
    // Error that falls into the slack is lost.
    const auto rowOf = [&](int y) {
        return rows.data() + static_cast<std::size_t>(y % kRows) * stride + kSlack;
    };
    for (int y = 0; y < std::min(kRows, greys.height); ++y)
        std::copy_n(&greys.values[static_cast<std::size_t>(y) * greys.width], greys.width,
                    rowOf(y));

    const float divisor = static_cast<float>(kernel.divisor);
    for (int y = 0; y < greys.height; ++y) {
        float* current = rowOf(y);
        // Serpentine: odd rows run right to left with the kernel mirrored.
        const int step = y % 2 == 0 ? 1 : -1;
        for (int i = 0; i < greys.width; ++i) {
            const int x = step > 0 ? i : greys.width - 1 - i;
            const float value = current[x];
            const bool dark = value < 0.5f;
            plane.set(x, y, dark ? CellState::Lit : CellState::Dark);
            // The error is what the choice of black (0) or white (1) left over. With
            // Floyd-Steinberg a value of 0.4 turns black, its error is 0.4 / 16 = 0.025, and the
            // next pixel receives 7 x 0.025 = 0.175.
            const float error = (value - (dark ? 0.0f : 1.0f)) / divisor;
            for (const DiffusionTap& tap : kernel.taps) {
                if (y + tap.dy >= greys.height) continue;
                rowOf(y + tap.dy)[x + step * tap.dx] += error * static_cast<float>(tap.weight);
            }
        }
        // The row leaves the window; the row kRows below takes its place.
        std::fill(current - kSlack, current - kSlack + stride, 0.0f);
        // Row y + 3 shares this slot. No tap reaches three rows down, so that row has received no
        // error yet and plain greys can be loaded. The clearing before it also empties the slack
        // columns, which the copy does not touch.
        if (y + kRows < greys.height)
            std::copy_n(&greys.values[static_cast<std::size_t>(y + kRows) * greys.width],
                        greys.width, current);
    }
    return plane;
}

}  // namespace

void AdjustTones(GreyPlane& greys, const OneBitSettings& settings) {
    const double gamma = std::clamp(settings.gamma, kMinGamma, kMaxGamma);
    const double brightness = std::clamp(settings.brightness, -1.0, 1.0);
    // A factor of 0 to 2: at 0 every grey ends at one half, at 2 distances from one half double.
    const double contrast = 1 + std::clamp(settings.contrast, -1.0, 1.0);
    if (gamma == 1 && brightness == 0 && contrast == 1) return;
    for (float& value : greys.values) {
        double v = gamma == 1 ? value : std::pow(static_cast<double>(value), 1 / gamma);
        // A grey of 0.25 with gamma 2, brightness 0.1 and contrast 0.5 becomes 0.5 by the power,
        // then (0.5 + 0.1 - 0.5) x 1.5 + 0.5 = 0.65.
        v = (v + brightness - 0.5) * contrast + 0.5;
        value = static_cast<float>(std::clamp(v, 0.0, 1.0));
    }
}

double OtsuLevel(const GreyPlane& greys, DrawRect area) {
    constexpr int kBins = 256;
    std::array<double, kBins> count{};
    double total = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, greys.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, greys.width); ++x) {
            // A grey of exactly 1 would give bin 256, so it is held in the last bin.
            const int bin = std::clamp(static_cast<int>(greys.at(x, y) * kBins), 0, kBins - 1);
            count[static_cast<std::size_t>(bin)] += 1;
            total += 1;
        }
    double sumAll = 0;
    for (int i = 0; i < kBins; ++i) sumAll += i * count[static_cast<std::size_t>(i)];

    // Class 0 holds bins below t. Several t can tie (the empty bins between two tones); the
    // level is the middle of the best run, as far from both tones as it can be.
    double best = 0, weight0 = 0, sum0 = 0;
    int firstBest = -1, lastBest = -1;
    for (int t = 1; t < kBins; ++t) {
        weight0 += count[static_cast<std::size_t>(t - 1)];
        sum0 += (t - 1) * count[static_cast<std::size_t>(t - 1)];
        const double weight1 = total - weight0;
        // A split with an empty class has no mean on that side. A single tone or an empty area
        // never gets past this, which leaves firstBest at -1.
        if (weight0 == 0 || weight1 == 0) continue;
        const double mean0 = sum0 / weight0;
        const double mean1 = (sumAll - sum0) / weight1;
        const double between = weight0 * weight1 * (mean0 - mean1) * (mean0 - mean1);
        // The tiny relative margin keeps rounding noise from breaking up a run of equal splits.
        if (between > best * (1 + 1e-12)) {
            best = between;
            firstBest = lastBest = t;
        } else if (between >= best * (1 - 1e-12) && lastBest == t - 1) {
            lastBest = t;
        }
    }
    if (firstBest < 0) return 0.5;
    // Tones 0.2 and 0.8 fall into bins 51 and 204; every t from 52 to 204 ties, and the level is
    // (52 + 204) / 2 / 256 = 0.5.
    return (firstBest + lastBest) / 2.0 / kBins;
}

GlyphPlane ToOneBit(const GreyPlane& greys, ToneMethod method, double level) {
    if (DiffusesError(method)) return Diffused(greys, KernelOf(method));
    GlyphPlane plane(greys.width, greys.height);
    const OrderedMatrix matrix = MatrixOf(method);
    const double cells = static_cast<double>(matrix.side) * matrix.side;
    for (int y = 0; y < greys.height; ++y)
        for (int x = 0; x < greys.width; ++x) {
            double below = level;
            // The half centres each limit in its step: a 4 x 4 matrix gives limits from 0.5 / 16
            // to 15.5 / 16, so pure black is lit and pure white dark at every position.
            if (matrix.side > 0)
                below = (matrix.ranks[static_cast<std::size_t>((y % matrix.side) * matrix.side +
                                                               x % matrix.side)] +
                         0.5) /
                        cells;
            plane.set(x, y, greys.at(x, y) < below ? CellState::Lit : CellState::Dark);
        }
    return plane;
}

}  // namespace dotforge
