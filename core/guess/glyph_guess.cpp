#include "core/guess/glyph_guess.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>
#include <thread>
#include <unordered_map>

#include "core/guess/internal/glyph_shapes.h"
#include "core/guess/internal/looks_drawn_score.h"
#include "core/guess/internal/picture_features.h"

namespace dotforge {
namespace {

// Three passes: every reading on a small sample (those that leave ink in padding on it are not
// decoded); the best of them, with the best few of every layout and glyph length, on a larger
// one, the glyphs' shapes compared; the best of those on the whole table (or a large sample of
// it), which gives the ranking.
constexpr std::size_t kFirstCells = 512;
// The cells of all readings together in the first pass: with more readings than this allows at
// kFirstCells each (a table whose length has very many divisors), each gets fewer, down to
// kFewestCells, so that the time stays bounded.
constexpr std::size_t kFirstBudget = std::size_t{1} << 24;
constexpr std::size_t kFewestCells = 256;
constexpr std::size_t kFirstGlyphs = 16;
constexpr std::size_t kFinalCells = std::size_t{1} << 16;
constexpr std::size_t kFinalGlyphs = 64;
// A table of up to this many cells is scored whole in the last pass, so that every reading of
// it is judged on the same pixels.
constexpr std::size_t kWholeTableCells = std::size_t{1} << 18;
// The first pass's best (at least kFinalists, as many as kMiddleBudget cells of the second pass
// allow), and the best three of each layout and glyph length, go on to the second.
constexpr std::size_t kFinalists = 64;
constexpr std::size_t kMiddleBudget = std::size_t{1} << 19;
constexpr std::size_t kFinalistsPerGroup = 3;
// The second pass: the finalists on a larger sample; the best of them go on to the last pass.
// Judged on many tables, the second pass's best few hold the last pass's winner: the last pass
// needs no quota per layout and glyph length (which gave it ten times the readings of a length of
// many divisors and left the tuning fonts' figures as they were or better). Three of each group
// and 3,072 cells left the tuning fonts' figures as four and 4,096 did, in two thirds of the time.
constexpr std::size_t kMiddleCells = 3072;
constexpr std::size_t kMiddleGlyphs = 32;
constexpr std::size_t kLastFinalists = 32;
// Below any score that LooksDrawnScore gives.
constexpr double kInkInPaddingScore = -1000;
// How far from the known shapes a glyph may lie and still say which way it is turned: a small
// font's glyphs, stretched to the shapes' points, lie farther than an unknown shape counts.
constexpr int kOrientationCap = 20;
// The bytes of the largest glyph, 1024 x 1024.
constexpr std::size_t kMaxGlyphBytes = std::size_t{1} << 17;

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

// The bits set in each byte: without a popcount instruction in the baseline that Debian builds
// for, std::popcount is a call, which the loops over every byte of a sample felt.
constexpr std::array<std::uint8_t, 256> kBitsSet = [] {
    std::array<std::uint8_t, 256> bits{};
    for (std::size_t b = 0; b < bits.size(); ++b)
        bits[b] = static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(b)));
    return bits;
}();

// The entropy of a bit that is 1 with probability p.
double Entropy(double p) {
    if (p <= 0 || p >= 1) return 0;
    return -(p * std::log2(p) + (1 - p) * std::log2(1 - p));
}

// The table index of sampled glyph k of sampled: pairs of glyphs that follow each other, the pairs
// spread evenly over the table.
std::size_t GlyphIndex(std::size_t k, std::size_t sampled, std::size_t glyphs) {
    if (sampled >= glyphs) return k;
    const std::size_t pairs = (sampled + 1) / 2;
    return std::min(glyphs - 1, k / 2 * (glyphs / pairs) + k % 2);
}

constexpr std::uint64_t kHashStart = 1469598103934665603u;

// Adds cells to a hash, eight at a time.
std::uint64_t HashCells(std::uint64_t hash, const std::uint8_t* cells, std::size_t count) {
    constexpr std::uint64_t kPrime = 1099511628211u;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, cells + i, 8);
        hash = (hash ^ eight) * kPrime;
        hash ^= hash >> 29;
    }
    for (; i < count; ++i) hash = (hash ^ cells[i]) * kPrime;
    return hash;
}

// A hash of the glyphs' cells inside the box that holds the ink of them all (litAt: at each cell
// position, the glyphs lit there), and of the count of glyphs in the table: blank padding around
// every glyph does not change it. 0 for no ink.
std::uint64_t InkHash(const SampledGlyphs& glyphs, const std::vector<std::uint32_t>& litAt,
                      std::size_t count) {
    const auto w = static_cast<std::size_t>(glyphs.width);
    const auto h = static_cast<std::size_t>(glyphs.height);
    std::size_t left = w, right = 0, top = h, bottom = 0;
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x)
            if (litAt[y * w + x] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    if (left == w) return 0;
    std::uint64_t hash = kHashStart ^ count;
    const std::uint64_t box[] = {right - left, bottom - top};
    hash = HashCells(hash, reinterpret_cast<const std::uint8_t*>(box), sizeof box);
    for (std::size_t g = 0; g < glyphs.count(); ++g)
        for (std::size_t y = top; y <= bottom; ++y)
            hash = HashCells(hash, glyphs.glyph(g) + y * w + left, right - left + 1);
    return hash;
}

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
                        std::size_t maxCells, std::size_t maxGlyphs, Sample& sample) {
    const Reading& c = reading;
    SampleExtent extent;
    extent.rows = static_cast<int>(std::clamp<std::size_t>(
        maxCells / static_cast<std::size_t>(c.width), 1, static_cast<std::size_t>(c.height)));
    // A glyph too large for the budget is sampled in a band of rows across its middle, where a
    // picture mostly has its ink.
    extent.firstRow = (c.height - extent.rows) / 2;
    extent.cellsPerGlyph =
        static_cast<std::size_t>(c.width) * static_cast<std::size_t>(extent.rows);
    const std::size_t sampled =
        std::clamp<std::size_t>(maxCells / extent.cellsPerGlyph, 1, std::min(maxGlyphs, c.glyphs));
    sample.indices.resize(sampled);
    for (std::size_t k = 0; k < sampled; ++k) sample.indices[k] = GlyphIndex(k, sampled, c.glyphs);
    if (sampled < c.glyphs) {
        // A sample of blank glyphs alone (a table's first glyph, a space, when a large glyph leaves
        // room for one) shows nothing of the reading: the first glyph with ink after the first
        // sampled stands in for it, when the table has one.
        const auto blank = [&](std::size_t index) {
            const std::uint8_t* base = bytes.data() + index * reading.glyphBytes;
            return std::all_of(base, base + reading.glyphBytes,
                               [](std::uint8_t b) { return b == 0; });
        };
        if (std::all_of(sample.indices.begin(), sample.indices.end(), blank))
            for (std::size_t index = sample.indices[0] + 1; index < c.glyphs; ++index)
                if (!blank(index)) {
                    sample.indices[0] = index;
                    break;
                }
    }
    // Padding bits of the sampled glyphs that hold ink, over as many of each glyph's first bytes
    // as the measured rows take, so that the time follows the budget.
    extent.checked =
        std::min(reading.glyphBytes, reading.glyphBytes * static_cast<std::size_t>(extent.rows) /
                                             static_cast<std::size_t>(c.height) +
                                         1);
    // Only bytes that hold part of a row, column or page (or the stream's last) have padding.
    const bool padded =
        HasPartialBytes(c.layout.layout, c.width, c.height) ||
        (c.layout.layout == Layout::Packed &&
         static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height) % 8 != 0);
    if (!padded) return extent;
    sample.used.resize(extent.checked);
    for (std::size_t b = 0; b < extent.checked; ++b)
        sample.used[b] = UsedBits(c.layout, c.width, c.height, b);
    for (const std::size_t index : sample.indices) {
        const std::uint8_t* base = bytes.data() + index * reading.glyphBytes;
        for (std::size_t b = 0; b < extent.checked; ++b)
            extent.dropped += static_cast<std::uint64_t>(
                kBitsSet[static_cast<std::uint8_t>(base[b] & ~sample.used[b])]);
    }
    return extent;
}

// Decodes the glyphs that PickSample chose and measures them. The glyphs' shapes, which cost the
// most to compare, are compared with known ones only when `shapes` is set: in the second and last
// passes.
PictureFeatures MeasurePicked(std::span<const std::uint8_t> bytes, const Reading& reading,
                              const SampleExtent& extent, Sample& sample,
                              PictureHashes* hashes = nullptr, bool shapes = false) {
    const Reading& c = reading;
    const int width = c.width;
    const int rows = extent.rows;
    const std::size_t cellsPerGlyph = extent.cellsPerGlyph;
    const std::size_t sampled = sample.indices.size();
    const std::size_t checked = extent.checked;
    const std::uint64_t dropped = extent.dropped;

    // Where each sampled cell's bit lies in its glyph's bytes.
    sample.byteOf.resize(cellsPerGlyph);
    sample.bitOf.resize(cellsPerGlyph);
    CellBitsOfRows(c.layout, width, c.height, extent.firstRow, rows, sample.byteOf, sample.bitOf);
    sample.cells.resize(sampled * cellsPerGlyph);
    // The positions through plain pointers: stores to the cells, bytes as they are, could
    // otherwise change the vectors' own pointers for all the compiler knows, which it would then
    // load again for every cell.
    const std::uint32_t* const byteOf = sample.byteOf.data();
    const std::uint8_t* const bitOf = sample.bitOf.data();
    for (std::size_t k = 0; k < sampled; ++k) {
        const std::uint8_t* const base = bytes.data() + sample.indices[k] * reading.glyphBytes;
        std::uint8_t* const cells = sample.cells.data() + k * cellsPerGlyph;
        for (std::size_t i = 0; i < cellsPerGlyph; ++i)
            cells[i] = static_cast<std::uint8_t>((base[byteOf[i]] >> bitOf[i]) & 1);
    }
    const SampledGlyphs glyphs{width, rows, sample.cells, sample.indices};
    PictureFeatures features = MeasureGlyphs(glyphs, sample.counts);
    if (hashes != nullptr) {
        hashes->picture =
            HashCells(kHashStart, sample.cells.data(), sample.cells.size()) ^
            (static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint64_t>(c.height));
        hashes->ink = rows == c.height ? InkHash(glyphs, sample.counts.litAt, c.glyphs) : 0;
    }
    if (shapes && rows == c.height && width <= kShapedCell && rows <= kShapedCell) {
        // Shapes of whole glyphs with ink only, spread over those sampled.
        std::vector<std::size_t> inked;
        for (std::size_t k = 0; k < sampled; ++k)
            if (sample.counts.glyphInk[k] != 0) inked.push_back(k);
        const std::size_t step = std::max<std::size_t>(1, inked.size() / kShapedGlyphs);
        for (std::size_t i = 0; i < inked.size() && features.shaped < kShapedGlyphs; i += step) {
            GlyphShape shape;
            // A glyph without a shape of its own tells nothing of it: as far as unknown shapes lie.
            ++features.shaped;
            if (!ShapeOf(glyphs.glyph(inked[i]), width, rows, shape)) {
                features.shapeDistance += kUnknownShapeDistance;
                continue;
            }
            const int distance = sample.DistanceOf(shape, kOrientationCap);
            features.shapeDistance +=
                static_cast<std::uint64_t>(std::min(distance, kUnknownShapeDistance));
            // The glyph against itself mirrored, upside down and turned: nearer a known shape as
            // it is, or turned some way, by a margin: a wide one for a glyph as far as unknown
            // shapes lie, whose nearest shapes are nearest by chance. Only whether a turned shape
            // lies nearer, as near or farther matters, so distances capped a margin beyond the
            // glyph's own will do.
            const int margin = distance >= kUnknownShapeDistance ? 3 : 1;
            const int cap = std::min(distance + margin, kOrientationCap);
            int turnedNearest = cap;
            for (int way = 1; way < 8 && turnedNearest > distance - margin; ++way)
                turnedNearest = std::min(turnedNearest, sample.DistanceOf(Turned(shape, way), cap));
            if (distance + margin <= turnedNearest) ++features.upright;
            if (turnedNearest + margin <= distance) ++features.turned;
        }
    }
    // The code lengths: the cells from their contexts, the bytes' bits from their share.
    const double contextBits = ContextCodeLength(glyphs);
    std::uint64_t ones = 0, bits = 0;
    if (rows == c.height) {
        for (const std::size_t index : sample.indices) {
            const std::uint8_t* base = bytes.data() + index * reading.glyphBytes;
            for (std::size_t b = 0; b < checked; ++b) ones += kBitsSet[base[b]];
            bits += checked * 8;
        }
    } else {
        // A band of rows: its cells alone.
        for (const std::uint64_t ink : sample.counts.glyphInk) ones += ink;
        bits = sampled * cellsPerGlyph;
    }
    // The bits measured: all of the glyphs' unless they are cut to the budget.
    const auto measured = static_cast<double>(bits);
    const double plainBits =
        measured * Entropy(static_cast<double>(ones) / static_cast<double>(bits));
    features.saved = (plainBits - contextBits - 8.0 * static_cast<double>(dropped)) / measured;
    features.dropped = dropped;
    features.usualOrder = c.layout.order == DefaultLayout(c.layout.layout).order;
    features.glyphs = c.glyphs;
    features.height = c.height;
    return features;
}

// Samples a reading and measures it.
PictureFeatures Measure(std::span<const std::uint8_t> bytes, const Reading& reading,
                        std::size_t maxCells, std::size_t maxGlyphs, Sample& sample,
                        PictureHashes* hashes = nullptr, bool shapes = false) {
    const SampleExtent extent = PickSample(bytes, reading, maxCells, maxGlyphs, sample);
    return MeasurePicked(bytes, reading, extent, sample, hashes, shapes);
}

// The threads that measure readings side by side: the machine's cores, up to four.
std::size_t MeasuringThreads() {
    static const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    return threads;
}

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

}  // namespace

// Ranks the readings that options allow and that the layout and glyph length, when given, name.
// A size the user gives may leave bytes over; one the text states must divide them.
std::vector<GuessCandidate> Rank(std::span<const std::uint8_t> bytes, const GuessOptions& options,
                                 std::optional<ByteLayout> onlyLayout,
                                 std::optional<std::size_t> onlyGlyphBytes, bool userSize) {
    const std::size_t total = bytes.size();
    std::vector<Reading> readings;
    if (total == 0) return {};

    // Every layout variant of a width x height glyph that the table holds. The sizes are gone
    // through twice, to count the readings and then to add them, so that their memory is taken
    // once: on a table of many divisors, the memory that growing would take costs more than the
    // count.
    bool counting = true;
    std::size_t counted = 0;
    const auto add = [&](Layout layout, int width, int height) {
        const std::size_t glyphBytes = GlyphBytes(layout, width, height);
        if (glyphBytes == 0 || glyphBytes > total) return;
        if (onlyGlyphBytes && glyphBytes != *onlyGlyphBytes) return;
        if (onlyLayout && onlyLayout->layout != layout) return;
        const bool fixed = userSize && options.width && options.height;
        if (!fixed && total % glyphBytes != 0) return;
        const ByteLayout natural = DefaultLayout(layout);
        const BitOrder other = natural.order == BitOrder::Msb ? BitOrder::Lsb : BitOrder::Msb;
        for (const BitOrder order : {natural.order, other})
            for (const PartialByte partial : {PartialByte::Low, PartialByte::High}) {
                if (partial == PartialByte::High && !HasPartialBytes(layout, width, height))
                    continue;
                if (onlyLayout && (onlyLayout->order != order ||
                                   (HasPartialBytes(layout, width, height) &&
                                    layout != Layout::Packed && onlyLayout->partial != partial)))
                    continue;
                if (counting) {
                    ++counted;
                    continue;
                }
                Reading reading;
                reading.width = width;
                reading.height = height;
                reading.layout = {layout, order, partial};
                reading.glyphBytes = glyphBytes;
                reading.glyphs = total / glyphBytes;
                reading.order = readings.size();
                readings.push_back(reading);
            }
    };
    const int maxSide = GlyphPlane::kMaxSide;
    const auto fits = [&](int width, int height) {
        if (options.width && *options.width != width) return false;
        if (options.height && *options.height != height) return false;
        const int least = options.width || options.height ? 1 : kGuessSmallestSide;
        return width >= least && height >= least && width <= maxSide && height <= maxSide;
    };
    const auto addAll = [&] {
        for (const Layout layout : {Layout::Rows, Layout::Pages, Layout::Columns, Layout::Packed}) {
            if (options.width && options.height) {
                add(layout, *options.width, *options.height);
                continue;
            }
            if (layout == Layout::Packed) {
                // Glyphs of d bytes hold 8d - 7 to 8d cells.
                for (std::size_t d = 1; d <= total && d <= kMaxGlyphBytes; ++d) {
                    if (total % d != 0) continue;
                    for (int width = 1; width <= maxSide; ++width) {
                        const std::size_t cells = d * 8;
                        const auto w = static_cast<std::size_t>(width);
                        for (std::size_t height = (cells - 7 + w - 1) / w; height * w <= cells;
                             ++height)
                            if (height <= static_cast<std::size_t>(maxSide) &&
                                fits(width, static_cast<int>(height)))
                                add(layout, width, static_cast<int>(height));
                    }
                }
                continue;
            }
            // Rows: a glyph is bytesPerLine x lines bytes, lines its height and its width up to
            // 8 x bytesPerLine; pages and columns the same turned.
            for (int lines = 1; lines <= maxSide; ++lines) {
                if (total % static_cast<std::size_t>(lines) != 0) continue;
                for (int perLine = 1; perLine * 8 <= maxSide + 7; ++perLine) {
                    const auto glyphBytes = static_cast<std::size_t>(lines * perLine);
                    if (glyphBytes > total || total % glyphBytes != 0) continue;
                    for (int across = perLine * 8 - 7; across <= perLine * 8; ++across) {
                        const int width = layout == Layout::Rows ? across : lines;
                        const int height = layout == Layout::Rows ? lines : across;
                        if (fits(width, height)) add(layout, width, height);
                    }
                }
            }
        }
    };
    addAll();
    readings.reserve(counted);
    counting = false;
    addAll();

    // First pass: every reading on a small sample.
    const std::size_t firstCells = std::clamp(
        kFirstBudget / std::max<std::size_t>(readings.size(), 1), kFewestCells, kFirstCells);
    const std::function<bool()> cancelled = [&] {
        return options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed);
    };
    std::vector<Sample> samples(MeasuringThreads());
    const bool measured =
        MeasureAll(readings, samples, cancelled, [&](Reading& reading, Sample& sample) {
            // A reading that leaves ink in padding cuts the bytes wrongly (a program that writes
            // a table writes zeros there): it is not decoded, and ranks below every reading that
            // reads all the ink, those that leave less of it first.
            const SampleExtent extent =
                PickSample(bytes, reading, firstCells, kFirstGlyphs, sample);
            if (extent.dropped > 0) {
                const auto bits = static_cast<double>(extent.checked * sample.indices.size() * 8);
                reading.score = kInkInPaddingScore - static_cast<double>(extent.dropped) / bits;
                return;
            }
            reading.score = LooksDrawnScore(MeasurePicked(bytes, reading, extent, sample));
        });
    if (!measured) return {};
    const auto better = [](const Reading& a, const Reading& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.order < b.order;
    };
    // Keeps the best of all, and the best few of each layout and glyph length, so that the right
    // cut of a table, which a sample of a few glyphs may judge poorly against the many readings
    // of tiny glyphs, is judged again on more of it.
    const auto keepBest = [&](std::size_t best, std::size_t perGroup) {
        // The readings kept are the best of all and the best of each group, whose union is found
        // without sorting every reading: a table of many divisors has tens of thousands.
        const auto before = [&](std::size_t a, std::size_t b) {
            return better(readings[a], readings[b]);
        };
        std::vector<std::size_t> ranked(readings.size());
        std::iota(ranked.begin(), ranked.end(), std::size_t{0});
        const std::size_t first = std::min(ranked.size(), best + options.top);
        std::nth_element(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(first),
                         ranked.end(), before);
        std::vector<bool> keep(readings.size(), false);
        for (std::size_t i = 0; i < first; ++i) keep[ranked[i]] = true;
        if (perGroup > 0) {
            // Each group's best, in order; a group's readings mostly come one after another.
            std::unordered_map<std::size_t, std::vector<std::size_t>> groups;
            std::size_t lastKey = SIZE_MAX;
            std::vector<std::size_t>* group = nullptr;
            for (std::size_t i = 0; i < readings.size(); ++i) {
                const std::size_t key = readings[i].glyphBytes * 4 +
                                        static_cast<std::size_t>(readings[i].layout.layout);
                if (key != lastKey) {
                    group = &groups[key];
                    lastKey = key;
                }
                if (group->size() == perGroup && !before(i, group->back())) continue;
                group->insert(std::lower_bound(group->begin(), group->end(), i, before), i);
                if (group->size() > perGroup) group->pop_back();
            }
            for (const auto& [key, members] : groups)
                for (const std::size_t i : members) keep[i] = true;
        }
        std::vector<Reading> kept;
        for (std::size_t i = 0; i < readings.size(); ++i)
            if (keep[i]) kept.push_back(readings[i]);
        std::sort(kept.begin(), kept.end(), better);
        readings = std::move(kept);
    };
    // As many of the best as the second pass's budget allows: the first pass, on a few glyphs and
    // without their shapes, ranks the right reading of a small table anywhere among its best few
    // hundred, and the second pass judges a small table's readings whole at little cost.
    keepBest(std::max(kFinalists, kMiddleBudget / std::min(kMiddleCells, total * 8)),
             kFinalistsPerGroup);
    // A larger sample, the glyphs' shapes compared, picks those that the last pass judges.
    if (!MeasureAll(readings, samples, cancelled, [&](Reading& reading, Sample& sample) {
            reading.score = LooksDrawnScore(
                Measure(bytes, reading, kMiddleCells, kMiddleGlyphs, sample, nullptr, true));
        }))
        return {};
    keepBest(kLastFinalists, 0);
    // The ranking: the finalists on a larger sample.
    const bool whole = total * 8 <= kWholeTableCells;
    if (!MeasureAll(readings, samples, cancelled, [&](Reading& reading, Sample& sample) {
            PictureHashes hashes;
            const PictureFeatures features =
                Measure(bytes, reading, whole ? kWholeTableCells : kFinalCells,
                        whole ? reading.glyphs : kFinalGlyphs, sample, &hashes, true);
            reading.picture = hashes.picture;
            reading.ink = hashes.ink;
            reading.score = LooksDrawnScore(features);
            reading.saved = features.saved;
        }))
        return {};
    std::sort(readings.begin(), readings.end(), better);

    // The best `top` pictures; readings of a picture shown are dropped, those of a family shown
    // join it.
    std::vector<GuessCandidate> best;
    std::vector<std::uint64_t> shown, families;
    std::vector<std::vector<const Reading*>> members;
    for (const Reading& reading : readings) {
        if (std::find(shown.begin(), shown.end(), reading.picture) != shown.end()) continue;
        shown.push_back(reading.picture);
        const auto family = std::find(families.begin(), families.end(), reading.ink);
        if (reading.ink != 0 && family != families.end()) {
            members[static_cast<std::size_t>(family - families.begin())].push_back(&reading);
            continue;
        }
        if (best.size() == options.top) continue;
        best.push_back(reading.candidate());
        families.push_back(reading.ink);
        members.push_back({&reading});
    }
    // A family is shown as its best reading, with the other sizes beside it, each once, smallest
    // first (readings of one size in other bit orders may show the same pixels too).
    for (std::size_t i = 0; i < best.size(); ++i) {
        auto& sizes = best[i].samePixels;
        for (std::size_t m = 1; m < members[i].size(); ++m)
            sizes.emplace_back(members[i][m]->width, members[i][m]->height);
        std::sort(sizes.begin(), sizes.end());
        sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
        std::erase(sizes, std::pair<int, int>{best[i].width, best[i].height});
    }
    return best;
}

std::vector<GuessCandidate> GuessLayouts(std::span<const std::uint8_t> bytes,
                                         const GuessOptions& options) {
    if (!options.hints.empty()) {
        // What the text says first; the size the user gives stands over the text's.
        GuessOptions hinted = options;
        hinted.hints = {};
        if (!options.width && !options.height) {
            hinted.width = options.hints.width;
            hinted.height = options.hints.height;
        }
        const bool userSize = options.width || options.height;
        std::vector<GuessCandidate> best =
            Rank(bytes, hinted, options.hints.layout, options.hints.glyphBytes, userSize);
        for (GuessCandidate& candidate : best) candidate.hinted = true;
        const bool cancelled = options.cancel != nullptr && options.cancel->load();
        if (!best.empty() || cancelled) return best;
    }
    return Rank(bytes, options, std::nullopt, std::nullopt, true);
}

GlyphPlane GlyphOfTable(std::span<const std::uint8_t> bytes, const GuessCandidate& candidate,
                        std::size_t index) {
    GlyphPlane plane(candidate.width, candidate.height);
    const std::size_t glyphBytes =
        GlyphBytes(candidate.layout.layout, candidate.width, candidate.height);
    const std::size_t start = std::min(bytes.size(), index * glyphBytes);
    UnpackGlyph(bytes.subspan(start, std::min(glyphBytes, bytes.size() - start)), candidate.layout,
                plane);
    return plane;
}

}  // namespace dotforge
