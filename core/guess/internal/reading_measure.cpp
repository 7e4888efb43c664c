#include "core/guess/internal/reading_measure.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace dotforge {
namespace {

// How far from the known shapes a glyph may lie and still say which way it is turned: a small
// font's glyphs, stretched to the shapes' points, lie farther than an unknown shape counts.
constexpr int kOrientationCap = 20;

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

}  // namespace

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

PictureFeatures MeasurePicked(std::span<const std::uint8_t> bytes, const Reading& reading,
                              const SampleExtent& extent, Sample& sample, PictureHashes* hashes,
                              bool shapes) {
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

PictureFeatures Measure(std::span<const std::uint8_t> bytes, const Reading& reading,
                        std::size_t maxCells, std::size_t maxGlyphs, Sample& sample,
                        PictureHashes* hashes, bool shapes) {
    const SampleExtent extent = PickSample(bytes, reading, maxCells, maxGlyphs, sample);
    return MeasurePicked(bytes, reading, extent, sample, hashes, shapes);
}

std::size_t MeasuringThreads() {
    static const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    return threads;
}

}  // namespace dotforge
