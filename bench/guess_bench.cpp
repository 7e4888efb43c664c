// Time that `guess` takes to rank a table, the window running it on every paste of an unknown
// array. Each benchmark also reports x_zlib: how many times longer the ranking takes than zlib's
// best compression of the same bytes, timed in the same run, so the figure means much the same on
// any machine.
//   build/release/bench/guess_bench

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/glyph/byte_layout.h"
#include "core/glyph/glyph_plane.h"
#include "core/guess/glyph_guess.h"
#include "support/console_font.h"

namespace dotforge {
namespace {

// Seconds of the fastest of several compressions of bytes.
double ZlibSeconds(const std::vector<std::uint8_t>& bytes) {
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(bytes.size())));
    double best = 1e9;
    for (int pass = 0; pass < 20; ++pass) {
        uLongf size = static_cast<uLongf>(packed.size());
        const auto start = std::chrono::steady_clock::now();
        compress2(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9);
        benchmark::DoNotOptimize(size);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

testing::ConsoleFont Font(const char* name) {
    std::string fault;
    testing::ConsoleFont font = testing::ReadConsoleFont(name, fault);
    if (!fault.empty()) font.glyphs.clear();
    return font;
}

// The first 256 glyphs of an 8 x 16 console font as they are stored: rows, 4 KiB.
std::vector<std::uint8_t> FourKiBTable() {
    const testing::ConsoleFont font = Font("Lat15-Fixed16.psf.gz");
    if (font.glyphs.size() < 4096) return {};
    return {font.glyphs.begin(), font.glyphs.begin() + 4096};
}

// The same table cut to a length near 4 KiB. A length of many divisors (3,600 = 2^4 x 3^2 x 5^2,
// 3,960 = 2^3 x 3^2 x 5 x 11) gives many times the readings of 4,096 = 2^12.
std::vector<std::uint8_t> TableOfLength(std::size_t length) {
    const testing::ConsoleFont font = Font("Lat15-Fixed16.psf.gz");
    if (font.glyphs.size() < length) return {};
    return {font.glyphs.begin(), font.glyphs.begin() + static_cast<std::ptrdiff_t>(length)};
}

// Ten letters of a 6 x 12 console font turned into columns, as a character LCD's font holds them.
std::vector<std::uint8_t> TenGlyphColumns() {
    const testing::ConsoleFont font = Font("Lat15-Terminus12x6.psf.gz");
    std::vector<std::uint8_t> table;
    if (font.glyphs.empty()) return table;
    const ByteLayout rows{Layout::Rows, BitOrder::Msb, PartialByte::Low};
    const ByteLayout columns = DefaultLayout(Layout::Columns);
    for (char32_t c = U'A'; c < U'A' + 10; ++c) {
        const std::string bytes = font.bytesOf(c);
        GlyphPlane plane(font.width, font.height);
        UnpackGlyph({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, rows,
                    plane);
        const std::vector<std::uint8_t> packed = PackGlyph(plane, columns);
        table.insert(table.end(), packed.begin(), packed.end());
    }
    return table;
}

void Rank(benchmark::State& state, const std::vector<std::uint8_t>& table) {
    if (table.empty()) return state.SkipWithError("console fonts missing: run scripts/deps.sh");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(GuessLayouts(table, GuessOptions{}));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.counters["x_zlib"] =
        took.count() / static_cast<double>(state.iterations()) / ZlibSeconds(table);
}

void BM_Guess4KiBTable(benchmark::State& state) {
    static const std::vector<std::uint8_t> table = FourKiBTable();
    Rank(state, table);
}
void BM_GuessTableNear4KiB(benchmark::State& state) {
    Rank(state, TableOfLength(static_cast<std::size_t>(state.range(0))));
}
void BM_GuessTenGlyphColumns(benchmark::State& state) {
    static const std::vector<std::uint8_t> table = TenGlyphColumns();
    Rank(state, table);
}

BENCHMARK(BM_Guess4KiBTable)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuessTableNear4KiB)
    ->Arg(3600)
    ->Arg(3960)
    ->Arg(4032)
    ->Arg(4080)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuessTenGlyphColumns)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dotforge
