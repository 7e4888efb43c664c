#pragma once

#include <cstdint>
#include <span>

namespace dotforge {

inline constexpr int kBlueNoiseSide = 64;

// A kBlueNoiseSide-square matrix of ranks made by Ulichney's void-and-cluster method (a Gaussian
// of sigma 1.5 on the torus, a fixed seed), worked out once on first use: thresholds whose dark
// pixels spread evenly at every level, without the cross-hatch of Bayer's matrices.
std::span<const std::uint16_t> BlueNoiseRanks();

}  // namespace dotforge
