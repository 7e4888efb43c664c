#include "core/picture/internal/blue_noise.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace dotforge {
namespace {

constexpr int kSide = kBlueNoiseSide;
constexpr std::size_t kCells = static_cast<std::size_t>(kSide) * kSide;
constexpr double kSigma = 1.5;

// The pattern being ranked and, for every cell, the Gaussian-weighted count of set cells around
// it on the torus: high where set cells crowd (a cluster), low where none are near (a void).
class Pattern {
  public:
    Pattern() : set_(kCells, 0), energy_(kCells, 0.0), kernel_(kCells) {
        for (int dy = 0; dy < kSide; ++dy)
            for (int dx = 0; dx < kSide; ++dx) {
                const int wx = std::min(dx, kSide - dx);
                const int wy = std::min(dy, kSide - dy);
                kernel_[Index(dx, dy)] = std::exp(-(wx * wx + wy * wy) / (2 * kSigma * kSigma));
            }
    }

    bool isSet(std::size_t cell) const { return set_[cell] != 0; }

    void flip(std::size_t cell) {
        set_[cell] = !set_[cell];
        const double sign = set_[cell] ? 1.0 : -1.0;
        const int cx = static_cast<int>(cell % kSide);
        const int cy = static_cast<int>(cell / kSide);
        for (int y = 0; y < kSide; ++y) {
            const int dy = (y - cy + kSide) % kSide;
            for (int x = 0; x < kSide; ++x)
                energy_[Index(x, y)] += sign * kernel_[Index((x - cx + kSide) % kSide, dy)];
        }
    }

    // The set cell with the most set cells around it.
    std::size_t tightestCluster() const { return Extreme(true); }
    // The empty cell with the fewest set cells around it.
    std::size_t largestVoid() const { return Extreme(false); }

  private:
    static std::size_t Index(int x, int y) {
        return static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
    }

    std::size_t Extreme(bool ofSet) const {
        std::size_t best = kCells;
        for (std::size_t i = 0; i < kCells; ++i) {
            if (isSet(i) != ofSet) continue;
            if (best == kCells || (ofSet ? energy_[i] > energy_[best] : energy_[i] < energy_[best]))
                best = i;
        }
        return best;
    }

    std::vector<char> set_;
    std::vector<double> energy_;
    std::vector<double> kernel_;
};

std::vector<std::uint16_t> Rank() {
    // The initial pattern: a tenth of the cells from a fixed generator, then set cells moved from
    // the tightest cluster to the largest void until the move would undo itself.
    Pattern start;
    std::uint32_t state = 0x2545F491u;
    std::size_t placed = 0;
    while (placed < kCells / 10) {
        state = state * 1664525u + 1013904223u;
        const std::size_t cell = (state >> 8) % kCells;
        if (start.isSet(cell)) continue;
        start.flip(cell);
        ++placed;
    }
    for (std::size_t moves = 0; moves < kCells; ++moves) {
        const std::size_t cluster = start.tightestCluster();
        start.flip(cluster);
        const std::size_t gap = start.largestVoid();
        if (gap == cluster) {
            start.flip(cluster);
            break;
        }
        start.flip(gap);
    }

    std::vector<std::uint16_t> ranks(kCells);
    // Below the initial pattern's count: take away the tightest clusters, highest rank first.
    Pattern thinning = start;
    for (std::size_t rank = placed; rank-- > 0;) {
        const std::size_t cell = thinning.tightestCluster();
        thinning.flip(cell);
        ranks[cell] = static_cast<std::uint16_t>(rank);
    }
    // From there up: fill the largest voids. (With a kernel whose sum is the same everywhere, the
    // largest void is also the tightest cluster of empty cells, so one rule serves both halves.)
    Pattern filling = start;
    for (std::size_t rank = placed; rank < kCells; ++rank) {
        const std::size_t cell = filling.largestVoid();
        filling.flip(cell);
        ranks[cell] = static_cast<std::uint16_t>(rank);
    }
    return ranks;
}

}  // namespace

std::span<const std::uint16_t> BlueNoiseRanks() {
    static const std::vector<std::uint16_t> ranks = Rank();
    return ranks;
}

}  // namespace dotforge
