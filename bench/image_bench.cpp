// Drawing a large image and converting it to hex text, each beside a plain pass over the same
// destination pixels timed in the same run: the counter vs_plain_pass is the ratio of the two.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/glyph/glyph_plane.h"
#include "core/hex/glyph_to_hex.h"
#include "core/hex/image_to_hex.h"
#include "core/image/draw_image.h"

namespace dotforge {
namespace {

constexpr int kSourceSide = 4000;

// A 4000 x 4000 image of the given kind with varied colours and opacities, about one pixel in
// eight of them black and one in sixteen the key colour, built once per kind.
const RasterImage& LargeImage(Transparency kind) {
    static std::vector<RasterImage> images(4);
    RasterImage& image = images[static_cast<std::size_t>(kind)];
    if (image.empty()) {
        image = RasterImage(kSourceSide, kSourceSide, kind);
        image.setKeyColour({0, 128, 255});
        std::uint32_t state = 12345;
        for (int y = 0; y < kSourceSide; ++y) {
            std::uint8_t* p = image.row(y);
            for (int x = 0; x < kSourceSide; ++x, p += 4) {
                state = state * 1664525u + 1013904223u;
                const auto r = static_cast<std::uint8_t>(state >> 24);
                if ((state & 0x70) == 0) {
                    p[0] = p[1] = p[2] = 0;
                } else if ((state & 0xF0) == 0x10) {
                    p[0] = 0, p[1] = 128, p[2] = 255;
                } else {
                    p[0] = r, p[1] = static_cast<std::uint8_t>(r ^ 0x5A), p[2] = 200;
                }
                p[3] = kind == Transparency::Alpha || kind == Transparency::PaletteAlpha
                           ? static_cast<std::uint8_t>(state >> 16)
                           : 255;
            }
        }
    }
    return image;
}

struct Destination {
    Destination(int w, int h)
        : width(w), height(h), bytes(static_cast<std::size_t>(w) * 3 * h, 255) {}
    RgbSurface surface() {
        return {bytes.data(), width, height, static_cast<std::ptrdiff_t>(width) * 3};
    }
    int width, height;
    std::vector<std::uint8_t> bytes;
};

// The baseline: every destination pixel written once from the source pixel at the same place,
// with no scaling and no blending.
void PlainPass(const RasterImage& image, RgbSurface surface) {
    for (int y = 0; y < surface.height; ++y) {
        const std::uint8_t* s = image.row(y);
        std::uint8_t* d = surface.pixels + y * surface.stride;
        for (int x = 0; x < surface.width; ++x, s += 4, d += 3) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    benchmark::DoNotOptimize(surface.pixels);
    benchmark::ClobberMemory();
}

// Thread CPU time, so other work on the machine does not skew one side of a ratio.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds per plain pass over a width x height destination, timed over at least 50 ms.
double PlainPassSeconds(int width, int height) {
    const RasterImage& image = LargeImage(Transparency::Opaque);
    Destination destination(width, height);
    PlainPass(image, destination.surface());  // warm the destination
    long passes = 0;
    const double start = CpuSeconds();
    double elapsed = 0;
    do {
        PlainPass(image, destination.surface());
        ++passes;
        elapsed = CpuSeconds() - start;
    } while (elapsed < 0.05);
    return elapsed / static_cast<double>(passes);
}

// Runs body once per benchmark iteration and reports its CPU time per iteration as a multiple of a
// plain pass over width x height destination pixels.
template <class Body>
void RunAgainstPlainPass(benchmark::State& state, int width, int height, Body body) {
    const double start = CpuSeconds();
    for (auto _ : state) body();
    const double perIteration = (CpuSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["vs_plain_pass"] = perIteration / PlainPassSeconds(width, height);
    state.counters["dest_pixels"] = static_cast<double>(width) * height;
}

void BM_ImageToHex_4000_To_128(benchmark::State& state) {
    const auto kind = static_cast<Transparency>(state.range(0));
    const RasterImage& image = LargeImage(kind);
    RunAgainstPlainPass(state, 128, 128, [&] {
        std::string text = ImageToHex(image, 128, 128);
        benchmark::DoNotOptimize(text);
    });
}

void BM_DrawImage_4000_Into_1000(benchmark::State& state) {
    const auto kind = static_cast<Transparency>(state.range(0));
    const RasterImage& image = LargeImage(kind);
    Destination destination(1000, 1000);
    RunAgainstPlainPass(state, 1000, 1000, [&] {
        DrawImage(image, destination.surface(), {0, 0, 1000, 1000});
        benchmark::DoNotOptimize(destination.bytes.data());
        benchmark::ClobberMemory();
    });
}

// The share of the conversion spent grouping bits into text: a 128 x 128 plane to hex text.
void BM_GlyphToHex_128(benchmark::State& state) {
    GlyphPlane plane(128, 128);
    for (int row = 0; row < 128; ++row)
        for (int column = 0; column < 128; ++column)
            if ((column * 7 + row * 3) % 5 == 0) plane.set(column, row, CellState::Dark);
    RunAgainstPlainPass(state, 128, 128, [&] {
        std::string text = GlyphToHex(plane, "0x");
        benchmark::DoNotOptimize(text);
    });
}

void BM_PlainPass(benchmark::State& state) {
    const auto side = static_cast<int>(state.range(0));
    const RasterImage& image = LargeImage(Transparency::Opaque);
    Destination destination(side, side);
    for (auto _ : state) PlainPass(image, destination.surface());
    state.counters["dest_pixels"] = static_cast<double>(side) * side;
}

void AllKinds(benchmark::internal::Benchmark* b) {
    for (const Transparency kind : {Transparency::Opaque, Transparency::ColourKey,
                                    Transparency::Alpha, Transparency::PaletteAlpha})
        b->Arg(static_cast<int>(kind));
    b->ArgName("kind");
}

BENCHMARK(BM_PlainPass)->Arg(128)->Arg(1000)->ArgName("side");
BENCHMARK(BM_ImageToHex_4000_To_128)->Apply(AllKinds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawImage_4000_Into_1000)->Apply(AllKinds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlyphToHex_128)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dotforge
