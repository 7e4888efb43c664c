#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/glyph/byte_layout.h"
#include "core/guess/glyph_guess.h"
#include "core/guess/internal/glyph_shapes.h"
#include "core/guess/internal/picture_features.h"

// The readings of a table that the guesser ranks, and how one of them is sampled and measured.

namespace dotforge {

// A reading of the table, kept small: a table whose length has many divisors has thousands.
struct Reading {
    int width = 0;
    int height = 0;
    ByteLayout layout;
    std::size_t glyphBytes = 0;
    std::size_t glyphs = 0;
    std::size_t order = 0;  // of enumeration: among equal pictures the first is the simplest
    double score = 0;
    double saved = 0;
    std::uint64_t picture = 0;  // a hash of the sampled pixels
    // A hash of the sampled pixels inside the box that holds their ink, when whole glyphs were
    // sampled (else 0): the same for sizes that differ by blank padding alone.
    std::uint64_t ink = 0;

    GuessCandidate candidate() const {
        return {width, height, layout, glyphs, score, saved, false, {}};
    }
};

// Buffers that the measurement of one reading after another reuses.
struct Sample {
    std::vector<std::uint32_t> byteOf;
    std::vector<std::uint8_t> bitOf;
    std::vector<std::uint8_t> cells;
    std::vector<std::size_t> indices;
    std::vector<std::uint8_t> used;
    MeasureBuffers counts;
    // The distances of the shapes met so far to the known ones, each with the cap it was worked
    // out under: readings of one table that differ in padding or bit order show many of the same
    // glyphs, the passes measure a reading again, and a glyph's siblings turned are the turned
    // glyphs of its sibling readings.
    struct ShapeHash {
        std::size_t operator()(const GlyphShape& shape) const {
            return std::hash<std::uint64_t>{}(shape.points * 0x9E3779B97F4A7C15u ^
                                              static_cast<std::uint64_t>(shape.aspect));
        }
    };
    std::unordered_map<GlyphShape, std::pair<int, int>, ShapeHash> shapeDistances;

    // DistanceToKnownShapes(shape, cap).
    int DistanceOf(const GlyphShape& shape, int cap = kUnknownShapeDistance) {
        auto [known, added] = shapeDistances.try_emplace(shape, 0, 0);
        auto& [distance, capped] = known->second;
        if (added || (distance == capped && capped < cap)) {
            distance = DistanceToKnownShapes(shape, cap);
            capped = cap;
        }
        return std::min(distance, cap);
    }
};

// What Measure works out besides the features, when asked: the hashes of Reading.
struct PictureHashes {
    std::uint64_t picture = 0;
    std::uint64_t ink = 0;
};

// Which glyphs of a reading a sample holds and how much of each: glyphs spread over the table,
// each down to as many rows as the budget allows.
struct SampleExtent {
    int rows = 0;  // of each glyph, from firstRow
    int firstRow = 0;
    std::size_t cellsPerGlyph = 0;
    std::size_t checked = 0;    // of each sampled glyph's first bytes, those searched for padding
    std::uint64_t dropped = 0;  // ink in their padding
};

// Picks the glyphs that a sample of a reading holds (sample.indices) and counts the ink in their
// padding, without decoding their cells.
SampleExtent PickSample(std::span<const std::uint8_t> bytes, const Reading& reading,
                        std::size_t maxCells, std::size_t maxGlyphs, Sample& sample);

// Decodes the glyphs that PickSample chose and measures them. The glyphs' shapes, which cost the
// most to compare, are compared with known ones only when `shapes` is set: in the second and last
// passes.
PictureFeatures MeasurePicked(std::span<const std::uint8_t> bytes, const Reading& reading,
                              const SampleExtent& extent, Sample& sample,
                              PictureHashes* hashes = nullptr, bool shapes = false);

// Samples a reading and measures it.
PictureFeatures Measure(std::span<const std::uint8_t> bytes, const Reading& reading,
                        std::size_t maxCells, std::size_t maxGlyphs, Sample& sample,
                        PictureHashes* hashes = nullptr, bool shapes = false);

// The threads that measure readings side by side: the machine's cores, up to four.
std::size_t MeasuringThreads();

// Calls measure(reading, sample) on every reading, the readings shared out among the threads in
// small runs, each thread with a sample of its own (samples.size() of them). A reading's score
// depends on it alone, so that the ranking is the same however they are shared. False when
// cancelled, which each thread checks before each run.
template <typename Measurer>
bool MeasureAll(std::vector<Reading>& readings, std::vector<Sample>& samples,
                const std::function<bool()>& cancelled, Measurer measure) {
    constexpr std::size_t kRun = 16;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stopped{false};
    const auto work = [&](Sample& sample) {
        for (;;) {
            const std::size_t from = next.fetch_add(kRun);
            if (from >= readings.size()) return;
            if (cancelled()) {
                stopped = true;
                return;
            }
            const std::size_t to = std::min(readings.size(), from + kRun);
            for (std::size_t i = from; i < to; ++i) measure(readings[i], sample);
        }
    };
    // Starting a thread costs about as much as measuring a few readings.
    const std::size_t helpers = std::min(samples.size() - 1, readings.size() / (4 * kRun));
    {
        std::vector<std::jthread> threads;
        for (std::size_t t = 1; t <= helpers; ++t) threads.emplace_back(work, std::ref(samples[t]));
        work(samples[0]);
    }
    return !stopped;
}

}  // namespace dotforge
