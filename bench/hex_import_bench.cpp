// Throughput of the hex text import. Each import benchmark also reports x_count: how many times
// longer one import takes than a plain pass that counts the commas of the same bytes, timed in the
// same run, so the figure means much the same on any machine. The pass looks at every byte with
// std::count, so its speed does not depend on how many commas the text has.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <string_view>

#include "core/glyph/glyph_plane.h"
#include "core/hex/glyph_to_hex.h"
#include "core/hex/hex_import.h"

namespace dotforge {
namespace {

std::ptrdiff_t CountCommas(const std::string& text) {
    return std::count(text.begin(), text.end(), ',');
}

// Seconds of the fastest of several counting passes over text.
double BaselineSeconds(const std::string& text) {
    double best = 1e9;
    for (int pass = 0; pass < 20; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(CountCommas(text));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

std::string TextOf128By128() {
    GlyphPlane plane(128, 128);
    std::mt19937 random(5);
    plane.forEachCell([&](int column, int row) {
        plane.set(column, row, random() % 2 ? CellState::Lit : CellState::Dark);
    });
    return GlyphToHex(plane, "0x");
}

std::string Repeat(const std::string& piece, std::size_t size) {
    std::string text;
    text.reserve(size + piece.size());
    while (text.size() < size) text += piece;
    return text;
}

const std::string& Text(int which) {
    static const std::string texts[] = {
        TextOf128By128(),
        Repeat("0x00,0x3C,0x42,0x42,0x7E,0x42,0x42,0x00,\r\n", 10u << 20),
        Repeat("00 3C 42 42 7E 42 42 00\n", 10u << 20),
        "0x" + std::string(100'000, '0') + "1",
        std::string(1'000'000, ',') + "0xFF",
    };
    return texts[which];
}

void Import(benchmark::State& state, int which, const char* prefix) {
    const std::string& text = Text(which);
    GlyphPlane plane(128, 128);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const Status read = HexToGlyph(text, prefix, plane);
        if (!read.ok()) return state.SkipWithError("import failed");
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["x_count"] =
        took.count() / static_cast<double>(state.iterations()) / BaselineSeconds(text);
}

// The same text fed in 64 KiB blocks, as dotforge-cli reads it.
void ImportInBlocks(benchmark::State& state, int which, const char* prefix) {
    const std::string_view text = Text(which);
    GlyphPlane plane(128, 128);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        HexImport import(prefix, 128, 128);
        for (std::size_t at = 0; at < text.size(); at += std::size_t{1} << 16)
            import.feed(text.substr(at, std::size_t{1} << 16));
        const Status read = import.finish(plane);
        if (!read.ok()) return state.SkipWithError("import failed");
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["x_count"] =
        took.count() / static_cast<double>(state.iterations()) / BaselineSeconds(std::string(text));
}

void BM_Import128x128(benchmark::State& state) {
    Import(state, 0, "0x");
}
void BM_Import10MB(benchmark::State& state) {
    Import(state, 1, "0x");
}
void BM_Import10MBInBlocks(benchmark::State& state) {
    ImportInBlocks(state, 1, "0x");
}
void BM_Import10MBNoPrefix(benchmark::State& state) {
    Import(state, 2, "");
}
void BM_ImportLongItem(benchmark::State& state) {
    Import(state, 3, "0x");
}
void BM_ImportMillionCommas(benchmark::State& state) {
    Import(state, 4, "0x");
}

void BM_CountCommas10MB(benchmark::State& state) {
    const std::string& text = Text(1);
    for (auto _ : state) benchmark::DoNotOptimize(CountCommas(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_Import128x128)->UseRealTime();
BENCHMARK(BM_Import10MB)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import10MBInBlocks)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import10MBNoPrefix)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLongItem)->UseRealTime();
BENCHMARK(BM_ImportMillionCommas)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountCommas10MB)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dotforge
