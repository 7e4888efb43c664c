/*
 * Supplies the numbers behind the dithering methods: error-diffusion kernels written out as tap
 * lists, and ordered matrices as rank tables. KernelOf and MatrixOf look up one method and return
 * a small struct whose span points at storage that lives as long as the program, so callers need
 * no copy. A method of the other kind gets an empty struct, and ToOneBit takes an empty matrix as
 * the sign to compare with its plain level.
 */
#include "core/picture/dither_matrices.h"

#include <array>
#include <vector>

#include "core/picture/internal/blue_noise.h"

namespace dotforge {
namespace {

// Diffused keeps three rows and two spare columns on each side, so a tap may reach at most two
// columns sideways and two rows down. With dy 0, dx must be positive, or the error would land on a
// pixel already decided.
constexpr DiffusionTap kFloydSteinberg[] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
// Atkinson spreads 6/8 of the error and lets the rest go, which keeps highlights and shadows clean.
constexpr DiffusionTap kAtkinson[] = {{1, 0, 1}, {2, 0, 1}, {-1, 1, 1},
                                      {0, 1, 1}, {1, 1, 1}, {0, 2, 1}};
constexpr DiffusionTap kJarvisJudiceNinke[] = {{1, 0, 7},  {2, 0, 5}, {-2, 1, 3}, {-1, 1, 5},
                                               {0, 1, 7},  {1, 1, 5}, {2, 1, 3},  {-2, 2, 1},
                                               {-1, 2, 3}, {0, 2, 5}, {1, 2, 3},  {2, 2, 1}};
constexpr DiffusionTap kStucki[] = {{1, 0, 8},  {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4},
                                    {0, 1, 8},  {1, 1, 4}, {2, 1, 2},  {-2, 2, 1},
                                    {-1, 2, 2}, {0, 2, 4}, {1, 2, 2},  {2, 2, 1}};
constexpr DiffusionTap kSierraLite[] = {{1, 0, 2}, {-1, 1, 1}, {0, 1, 1}};

// Bayer's recursive matrix: M(2n) = [4M, 4M + 2; 4M + 3, 4M + 1].
template <int Side>
std::array<std::uint16_t, Side * Side> Bayer() {
    // Doubling from a single 0 gives 0 2 / 3 1, then a 4 x 4 matrix with the top row 0 8 2 10.
    // Side must be a power of two: 3 would grow to 16 values and overrun the 9 of out.
    std::vector<std::uint16_t> m{0};
    for (int side = 1; side < Side; side *= 2) {
        std::vector<std::uint16_t> next(static_cast<std::size_t>(4 * side * side));
        const int wide = 2 * side;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const auto v =
                    static_cast<std::uint16_t>(4 * m[static_cast<std::size_t>(y * side + x)]);
                next[static_cast<std::size_t>(y * wide + x)] = v;
                next[static_cast<std::size_t>(y * wide + x + side)] =
                    static_cast<std::uint16_t>(v + 2);
                next[static_cast<std::size_t>((y + side) * wide + x)] =
                    static_cast<std::uint16_t>(v + 3);
                next[static_cast<std::size_t>((y + side) * wide + x + side)] =
                    static_cast<std::uint16_t>(v + 1);
            }
        m = std::move(next);
    }
    std::array<std::uint16_t, Side * Side> out{};
    std::copy(m.begin(), m.end(), out.begin());
    return out;
}

}  // namespace

DiffusionKernel KernelOf(ToneMethod method) {
    switch (method) {
        case ToneMethod::FloydSteinberg:
            return {16, kFloydSteinberg};
        case ToneMethod::Atkinson:
            return {8, kAtkinson};
        case ToneMethod::JarvisJudiceNinke:
            return {48, kJarvisJudiceNinke};
        case ToneMethod::Stucki:
            return {42, kStucki};
        case ToneMethod::SierraLite:
            return {4, kSierraLite};
        default:
            return {};
    }
}

OrderedMatrix MatrixOf(ToneMethod method) {
    // Both tables are built on the first call, whatever the method; being static, they outlive the
    // spans returned.
    static const std::array<std::uint16_t, 16> bayer4 = Bayer<4>();
    static const std::array<std::uint16_t, 64> bayer8 = Bayer<8>();
    switch (method) {
        case ToneMethod::Bayer4:
            return {4, bayer4};
        case ToneMethod::Bayer8:
            return {8, bayer8};
        case ToneMethod::BlueNoise:
            return {kBlueNoiseSide, BlueNoiseRanks()};
        default:
            return {};
    }
}

}  // namespace dotforge
