#include "core/guess/internal/looks_drawn_score.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/guess/internal/glyph_shapes.h"

namespace dotforge {
namespace {

// Cells of character LCDs and LED signs (5 x 7, 5 x 8), OLED and e-paper fonts, console and BDF
// fonts, and icons.
bool IsCommonCell(int width, int height) {
    static constexpr std::pair<int, int> kCells[] = {
        {5, 7},   {5, 8},   {6, 8},   {8, 8},   {6, 12},  {8, 12},  {8, 14}, {8, 16},
        {10, 20}, {12, 16}, {12, 24}, {16, 16}, {16, 32}, {24, 24}, {32, 32}};
    for (const auto& [w, h] : kCells)
        if (w == width && h == height) return true;
    return false;
}

// Of the ink on the sparer side of a seam, the share that meets ink on the other side, beyond
// the share that it would meet by chance.
double SeamExcess(std::uint64_t both, std::uint64_t ends, std::uint64_t starts,
                  std::uint64_t pairs) {
    if (pairs == 0 || std::min(ends, starts) == 0) return 0.0;
    return static_cast<double>(both) / static_cast<double>(std::min(ends, starts)) -
           static_cast<double>(std::max(ends, starts)) / static_cast<double>(pairs);
}

}  // namespace

double LooksDrawnScore(const PictureFeatures& f) {
    const ScoreWeights& w = kScoreWeights;
    // A blank or a full picture shows nothing.
    if (f.lit == 0 || f.lit == f.cells || f.pairsAcross + f.pairsDown == 0) return -10;
    const double share = static_cast<double>(f.lit) / static_cast<double>(f.cells);
    double score = w.saved * f.saved;
    if (f.dropped > 0) score -= w.inkInPadding;
    if (f.ringCells > 0)
        score -= w.inkOnRing *
                 (static_cast<double>(f.ringLit) / static_cast<double>(f.ringCells) - share);
    if (f.inked > 0) {
        const double inked = static_cast<double>(f.inked);
        score -= w.touchedSide * static_cast<double>(f.touchedSides) / inked;
        score += w.leftHeavy * static_cast<double>(f.leftHeavy) / inked;
    }
    if (f.inked >= 4) {
        const double inked = static_cast<double>(f.inked);
        score += w.baseline * (static_cast<double>(f.sameBottom) - static_cast<double>(f.sameTop)) /
                 inked;
        score += w.structure * f.structure;
        score -= w.innerBand * static_cast<double>(f.innerBands);
    }
    score -=
        w.seam *
        std::max(
            {0.0, SeamExcess(f.seamLitDown, f.seamEndsDown, f.seamStartsDown, f.seamPairsDown),
             SeamExcess(f.seamLitAcross, f.seamEndsAcross, f.seamStartsAcross, f.seamPairsAcross)});
    score += w.glyphCount * std::log2(static_cast<double>(std::max<std::size_t>(f.glyphs, 1)));
    const double aspect = static_cast<double>(std::max(f.width, f.height)) /
                          static_cast<double>(std::max(1, std::min(f.width, f.height)));
    if (aspect > 4) score -= w.elongation * std::log2(aspect / 4);
    if (f.usualOrder) score += w.usualOrder;
    if (f.height >= f.width && f.width <= kShapedCell && f.height <= kShapedCell)
        score += w.upright;
    if (IsCommonCell(f.width, f.height)) score += w.commonCell;
    score -= w.torn * f.torn;
    // Readings whose glyphs were not compared with known shapes count as unlike them.
    if (f.shaped > 0)
        score += w.likeKnown *
                 (kUnknownShapeDistance -
                  static_cast<double>(f.shapeDistance) / static_cast<double>(f.shaped)) /
                 64.0;
    // A glyph or two say little of the orientation: the share is of at least four glyphs.
    if (f.shaped > 0)
        score += w.orientation * (static_cast<double>(f.upright) - static_cast<double>(f.turned)) /
                 static_cast<double>(std::max<std::uint64_t>(f.shaped, 4));
    return score;
}

}  // namespace dotforge
