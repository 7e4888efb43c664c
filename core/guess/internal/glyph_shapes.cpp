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

// The bits set in a word, inline: without a popcount instruction in the baseline that Debian
// builds for, std::popcount is a call, and every shape is compared with thousands.
int BitsSet(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}
constexpr int kBlankPoints = 4;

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

int DistanceToKnownShapes(const GlyphShape& shape, int cap) {
    // The known shapes by their proportions, so that only those whose proportions alone do not
    // put them at the cap are compared.
    static const std::vector<GlyphShape> kByAspect = [] {
        std::vector<GlyphShape> shapes(std::begin(kKnownShapes), std::end(kKnownShapes));
        std::sort(shapes.begin(), shapes.end(),
                  [](const GlyphShape& a, const GlyphShape& b) { return a.aspect < b.aspect; });
        return shapes;
    }();
    const int reach = std::max(0, cap - 1) / kAspectStep;
    const auto first =
        std::lower_bound(kByAspect.begin(), kByAspect.end(), shape.aspect - reach,
                         [](const GlyphShape& known, int aspect) { return known.aspect < aspect; });
    int nearest = cap;
    for (auto known = first; known != kByAspect.end() && known->aspect <= shape.aspect + reach;
         ++known) {
        const int distance = BitsSet(shape.points ^ known->points) +
                             kAspectStep * std::abs(shape.aspect - known->aspect);
        nearest = std::min(nearest, distance);
        if (nearest == 0) break;
    }
    return nearest;
}

}  // namespace dotforge
