#pragma once

#include <cstdint>
#include <span>

#include "core/picture/one_bit_settings.h"

namespace dotforge {

// One neighbour of an error-diffusion kernel: the pixel dx across (in the scan's direction) and
// dy down gets weight / divisor of the error.
struct DiffusionTap {
    int dx = 0;
    int dy = 0;
    int weight = 0;
};

struct DiffusionKernel {
    int divisor = 1;
    std::span<const DiffusionTap> taps;
};

// The kernel of an error-diffusion method (DiffusesError); empty for the others.
DiffusionKernel KernelOf(ToneMethod method);

// An ordered method's matrix: side x side ranks 0 .. side^2 - 1, row by row; a pixel at (x, y)
// is dark where its grey is below (rank at (x mod side, y mod side) + 0.5) / side^2. Empty for
// the other methods.
struct OrderedMatrix {
    int side = 0;
    std::span<const std::uint16_t> ranks;
};
OrderedMatrix MatrixOf(ToneMethod method);

}  // namespace dotforge
