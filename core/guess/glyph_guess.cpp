#include "core/guess/glyph_guess.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <unordered_map>

#include "core/guess/internal/looks_drawn_score.h"
#include "core/guess/internal/reading_measure.h"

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
// The bytes of the largest glyph, 1024 x 1024.
constexpr std::size_t kMaxGlyphBytes = std::size_t{1} << 17;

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

}  // namespace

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
