// Decoding a 4000 x 4000 RGBA PNG with the reader, and drawing it onto 128 x 128 from its rows,
// beside libpng's own plain decode of the same bytes (raw 8-bit rows, no transformations). Both
// report x_libpng: how many times longer one run takes than the fastest of a few plain libpng
// decodes timed in the same run, so the figure means much the same on any machine.

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "core/error/error_text.h"
#include "core/png/png_reader.h"
#include "core/png/png_render.h"

namespace dotforge {
namespace {

constexpr int kSide = 4000;
using Bytes = std::vector<std::uint8_t>;

// A picture with smooth gradients, hard edges and some noise, so that it compresses like a
// drawing rather than like a blank page.
Bytes MakePng() {
    std::vector<Bytes> rows(kSide, Bytes(kSide * 4));
    std::mt19937 random(7);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* p = rows[static_cast<std::size_t>(y)].data() + 4 * x;
            const bool block = ((x / 250) + (y / 250)) % 2 == 0;
            p[0] = static_cast<std::uint8_t>(x * 255 / kSide);
            p[1] = static_cast<std::uint8_t>(block ? 40 : y * 255 / kSide);
            p[2] = static_cast<std::uint8_t>(random() % 16 + (block ? 200 : 0));
            p[3] = static_cast<std::uint8_t>(block ? 255 : 128 + (x + y) % 128);
        }
    }
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows) pointers.push_back(row.data());

    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("could not write the benchmark picture");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, std::size_t n) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

const Bytes& Picture() {
    static const Bytes bytes = MakePng();
    return bytes;
}

struct Reader {
    const Bytes* bytes;
    std::size_t at;
};

// libpng's plain decode into freshly allocated rows, as a program would do it.
std::size_t LibpngDecode(const Bytes& bytes) {
    Reader reader{&bytes, 0};
    std::vector<Bytes> rows;
    std::vector<png_bytep> pointers;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, std::size_t n) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(p));
        if (r->at + n > r->bytes->size()) png_error(p, "end of data");
        std::memcpy(out, r->bytes->data() + r->at, n);
        r->at += n;
    });
    png_read_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    rows.assign(png_get_image_height(png, info), Bytes(rowBytes));
    for (Bytes& row : rows) pointers.push_back(row.data());
    png_read_image(png, pointers.data());
    png_read_end(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return rows.size() * rowBytes;
}

double BaselineSeconds(const Bytes& bytes) {
    double best = 1e9;
    for (int pass = 0; pass < 3; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(LibpngDecode(bytes));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void BM_LibpngDecode4000(benchmark::State& state) {
    const Bytes& bytes = Picture();
    for (auto _ : state) benchmark::DoNotOptimize(LibpngDecode(bytes));
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_ReadPng4000(benchmark::State& state) {
    const Bytes& bytes = Picture();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Result<RasterImage> result = ReadPng(bytes);
        if (!result.ok()) return state.SkipWithError(Describe(result.error()).c_str());
        benchmark::DoNotOptimize(result->row(0));
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
    state.counters["x_libpng"] =
        took.count() / static_cast<double>(state.iterations()) / BaselineSeconds(bytes);
}

// The picture drawn onto 128 x 128 from its rows, as dotforge-cli image2hex reads it.
void BM_RenderPng4000To128(benchmark::State& state) {
    const Bytes& bytes = Picture();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Result<RgbRaster> result = RenderPng(bytes, 128, 128);
        if (!result.ok()) return state.SkipWithError(Describe(result.error()).c_str());
        benchmark::DoNotOptimize(result->row(0));
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
    state.counters["x_libpng"] =
        took.count() / static_cast<double>(state.iterations()) / BaselineSeconds(bytes);
}

BENCHMARK(BM_LibpngDecode4000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPng4000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPng4000To128)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dotforge
