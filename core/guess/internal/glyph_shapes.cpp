#include "core/guess/internal/glyph_shapes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace dotforge {
namespace {

// Written by bench/make_glyph_shapes from the fonts that the guesser is tuned on; the fonts that
// measure it (bench/guess_heldout) are not among them.
constexpr GlyphShape kKnownShapes[] = {
#include "core/guess/internal/known_shapes.inc"
};

constexpr int kAspectStep = 4;

constexpr int kBlankPoints = 4;

// Builds a function also for processors with a popcount instruction, which the baseline that
// Debian builds for lacks, the one to run chosen when the program starts. Not under
// ThreadSanitizer, whose checks in the chooser run before its runtime is ready.
#ifdef __SANITIZE_THREAD__
#define DOTFORGE_WITH_POPCOUNT
#else
#define DOTFORGE_WITH_POPCOUNT __attribute__((target_clones("popcnt", "default")))
#endif

// The fewest points in which query differs from any of count shapes. The guesser spends much of
// its time here.
DOTFORGE_WITH_POPCOUNT int NearestOf(const std::uint64_t* shapes, std::size_t count,
                                     std::uint64_t query) {
    // Four minima at a time, so that each comparison need not wait for the one before.
    int a = 64, b = 64, c = 64, d = 64;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        a = std::min(a, std::popcount(query ^ shapes[i]));
        b = std::min(b, std::popcount(query ^ shapes[i + 1]));
        c = std::min(c, std::popcount(query ^ shapes[i + 2]));
        d = std::min(d, std::popcount(query ^ shapes[i + 3]));
    }
    for (; i < count; ++i) a = std::min(a, std::popcount(query ^ shapes[i]));
    return std::min({a, b, c, d});
}

}  // namespace

bool ShapeOf(const std::uint8_t* cells, int width, int height, GlyphShape& shape) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (cells[y * width + x] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const int across = right - left + 1, down = bottom - top + 1;
    if (right < 0 || across < kShapedSide || down < kShapedSide) return false;
    shape.points = 0;
    for (int i = 0; i < 8; ++i) {
        const int y = top + (2 * i + 1) * down / 16;
        for (int j = 0; j < 8; ++j) {
            const int x = left + (2 * j + 1) * across / 16;
            shape.points =
                shape.points << 1 | static_cast<std::uint64_t>(cells[y * width + x] != 0);
        }
    }
    // A block of ink, or a few thin strokes that the points miss, has no shape of its own.
    const int points = std::popcount(shape.points);
    if (points > 64 - kBlankPoints || points < kBlankPoints) return false;
    shape.aspect = static_cast<int>(std::lround(2 * std::log2(static_cast<double>(down) / across)));
    return true;
}

GlyphShape Turned(const GlyphShape& shape, int way) {
    std::uint64_t x = shape.points;
    if ((way & 1) != 0) {
        // Each row, a byte, read from the other end.
        x = (x >> 1 & 0x5555555555555555u) | (x & 0x5555555555555555u) << 1;
        x = (x >> 2 & 0x3333333333333333u) | (x & 0x3333333333333333u) << 2;
        x = (x >> 4 & 0x0F0F0F0F0F0F0F0Fu) | (x & 0x0F0F0F0F0F0F0F0Fu) << 4;
    }
    if ((way & 2) != 0) {
        // The rows in the other order.
        x = (x >> 8 & 0x00FF00FF00FF00FFu) | (x & 0x00FF00FF00FF00FFu) << 8;
        x = (x >> 16 & 0x0000FFFF0000FFFFu) | (x & 0x0000FFFF0000FFFFu) << 16;
        x = x >> 32 | x << 32;
    }
    if (way >= 4) {
        // Rows become columns: the 8 x 8 bits transposed about the main diagonal.
        std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAu;
        x ^= t ^ (t << 7);
        t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCu;
        x ^= t ^ (t << 14);
        t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0u;
        x ^= t ^ (t << 28);
    }
    return {x, way >= 4 ? -shape.aspect : shape.aspect};
}

int DistanceToKnownShapes(const GlyphShape& shape, int cap) {
    // The known shapes' points by their proportions, so that the shapes of the glyph's own
    // proportions, which may lie nearest, are compared first, and those whose proportions alone
    // put them as far as the nearest so far are not compared at all.
    struct ByAspect {
        std::vector<std::uint64_t> points;
        std::vector<std::size_t> starts;  // of each aspect from kLowest, and the end
        int lowest = 0;
    };
    static const ByAspect kByAspect = [] {
        std::vector<GlyphShape> shapes(std::begin(kKnownShapes), std::end(kKnownShapes));
        std::sort(shapes.begin(), shapes.end(),
                  [](const GlyphShape& a, const GlyphShape& b) { return a.aspect < b.aspect; });
        ByAspect known;
        known.lowest = shapes.front().aspect;
        for (const GlyphShape& s : shapes) {
            while (static_cast<int>(known.starts.size()) <= s.aspect - known.lowest)
                known.starts.push_back(known.points.size());
            known.points.push_back(s.points);
        }
        known.starts.push_back(known.points.size());
        return known;
    }();
    const auto& known = kByAspect;
    const int count = static_cast<int>(known.starts.size()) - 1;  // of aspects
    int nearest = cap;
    for (int step = 0; kAspectStep * step < nearest; ++step) {
        const int aspects[] = {shape.aspect - step, shape.aspect + step};
        for (int side = 0; side < (step == 0 ? 1 : 2); ++side) {
            const int at = aspects[side] - known.lowest;
            if (at < 0 || at >= count) continue;
            const std::size_t from = known.starts[static_cast<std::size_t>(at)];
            const int bucketNearest =
                NearestOf(known.points.data() + from,
                          known.starts[static_cast<std::size_t>(at) + 1] - from, shape.points);
            nearest = std::min(nearest, bucketNearest + kAspectStep * step);
        }
    }
    return nearest;
}

}  // namespace dotforge
