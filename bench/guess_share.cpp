// Measures how often `guess` ranks the right reading first: glyphs of Linux console fonts (from
// Debian's console-setup-linux) written in every layout and bit order, one by one and as tables of
// ten. A reading is right when it shows the same pixels at the same size as the glyphs written.
// Prints the share per layout and in all, and the time a 4 KiB table takes to rank.
//   build/release/bench/guess_share [FONT.psf.gz...]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/glyph/byte_layout.h"
#include "core/guess/glyph_guess.h"
#include "support/console_font.h"
#include "support/glyph_ink.h"

namespace {

using namespace dotforge;
using testing::SameInk;

// Builds the reference picture of one glyph: a plane of the font's own size, filled from bytes
// read as rows, most significant bit first, with partial bytes at the high end. Every layout under
// test is packed from these planes, and every reading is compared with them.
GlyphPlane PlaneOf(const testing::ConsoleFont& font, const std::string& bytes) {
    GlyphPlane plane(font.width, font.height);
    UnpackGlyph({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                {Layout::Rows, BitOrder::Msb, PartialByte::High}, plane);
    return plane;
}

// Strictly: the reading has the glyphs' size and shows their pixels. Loosely: it shows the same
// ink, whatever empty padding lies around it (a reading 8 wide of a font 6 wide, whose padding is
// zero, cannot be told from it).
bool SamePlanes(const std::vector<GlyphPlane>& a, std::span<const std::uint8_t> bytes,
                const GuessCandidate& reading, bool strict) {
    // The first glyph's size stands for all of them, so `a` must hold at least one glyph and all
    // must be equally large. main passes one or ten glyphs of a single font.
    if (strict && (reading.width != a[0].width() || reading.height != a[0].height())) return false;
    // The count must match in the loose comparison too. If one 8 x 16 glyph is read as two glyphs
    // of 8 x 8, the reading is wrong even though no pixel is lost.
    if (reading.glyphs != a.size()) return false;
    std::vector<GlyphPlane> shown;
    // Decodes the bytes again with the reading's own size and layout, so the comparison is between
    // pictures and not between layout names. A reading under another name that shows the same
    // pixels is right.
    for (std::size_t i = 0; i < a.size(); ++i) shown.push_back(GlyphOfTable(bytes, reading, i));
    return SameInk(a, shown);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names = {"Lat15-Fixed16.psf.gz", "Lat15-Terminus12x6.psf.gz",
                                      "Lat15-VGA8.psf.gz", "Lat15-Terminus20x10.psf.gz"};
    // Fonts given as arguments replace the default list instead of adding to it.
    if (argc > 1) names.assign(argv + 1, argv + argc);
    const ByteLayout layouts[] = {
        {Layout::Rows, BitOrder::Msb, PartialByte::Low},
        {Layout::Rows, BitOrder::Msb, PartialByte::High},
        {Layout::Rows, BitOrder::Lsb, PartialByte::Low},
        {Layout::Packed, BitOrder::Msb, PartialByte::Low},
        {Layout::Pages, BitOrder::Lsb, PartialByte::Low},
        {Layout::Pages, BitOrder::Msb, PartialByte::Low},
        {Layout::Columns, BitOrder::Msb, PartialByte::Low},
        {Layout::Columns, BitOrder::Lsb, PartialByte::Low},
    };
    // The variable only has to exist: even an empty value turns on the report of wrong readings.
    const bool verbose = std::getenv("GUESS_VERBOSE") != nullptr;
    int singleRight = 0, singleAll = 0, tableRight = 0, tableAll = 0;
    // Both run parallel to layouts, indexed by l, start at zero and count single glyphs and tables
    // together.
    std::vector<int> perLayoutRight(std::size(layouts)), perLayoutAll(std::size(layouts));
    double slowest = 0;
    // The loose comparison only leaves out the size check, so these counts are never below the
    // strict ones. They share singleAll and tableAll as totals.
    int looseSingle = 0, looseTable = 0;
    for (const std::string& name : names) {
        std::string fault;
        const testing::ConsoleFont font = testing::ReadConsoleFont(name, fault);
        // One unreadable font ends the run before any share is printed, so the shares never cover
        // only part of the list.
        if (!fault.empty()) {
            std::fprintf(stderr, "%s\n", fault.c_str());
            return 1;
        }
        std::vector<GlyphPlane> glyphs;
        // Codes 33 to 126 are the printable ASCII characters without the blank space. Characters
        // the font lacks are skipped, so an index into glyphs is a position, not a code.
        for (char32_t c = 33; c < 127; ++c)
            if (font.glyphOf.count(c) != 0) glyphs.push_back(PlaneOf(font, font.bytesOf(c)));
        for (std::size_t l = 0; l < std::size(layouts); ++l) {
            const ByteLayout& layout = layouts[l];
            if (layout.partial == PartialByte::High &&
                !HasPartialBytes(layout.layout, font.width, font.height))
                continue;
            // Each glyph alone, then tables of ten glyphs in a row.
            for (std::size_t first = 0; first < glyphs.size(); ++first) {
                for (const std::size_t count : {std::size_t{1}, std::size_t{10}}) {
                    // Tables start at every tenth glyph, do not overlap and are always full. With
                    // 94 glyphs they start at 0, 10, up to 80, which makes 9 tables; the last four
                    // glyphs are tested only singly.
                    if (count == 10 && (first % 10 != 0 || first + 10 > glyphs.size())) continue;
                    std::vector<GlyphPlane> table(glyphs.begin() + first,
                                                  glyphs.begin() + first + count);
                    std::vector<std::uint8_t> bytes;
                    // Glyphs follow each other without header or separator, so the guesser gets
                    // nothing but the bytes.
                    for (const GlyphPlane& g : table) {
                        const auto packed = PackGlyph(g, layout);
                        bytes.insert(bytes.end(), packed.begin(), packed.end());
                    }
                    GuessOptions options;
                    options.top = 1;
                    // The clock covers the ranking alone, not the packing before it or the
                    // comparison after it.
                    const auto start = std::chrono::steady_clock::now();
                    const auto best = GuessLayouts(bytes, options);
                    slowest = std::max(slowest, std::chrono::duration<double>(
                                                    std::chrono::steady_clock::now() - start)
                                                    .count());
                    // An empty ranking counts as wrong but stays in the totals. The test for it
                    // must come first, since best[0] exists only when there is a candidate.
                    const bool right = !best.empty() && SamePlanes(table, bytes, best[0], true);
                    (count == 1 ? looseSingle : looseTable) +=
                        !best.empty() && SamePlanes(table, bytes, best[0], false);
                    (count == 1 ? singleRight : tableRight) += right;
                    (count == 1 ? singleAll : tableAll) += 1;
                    perLayoutRight[l] += right;
                    perLayoutAll[l] += 1;
                    if (verbose && !right && !best.empty())
                        std::printf(
                            "%s glyph %zu x%zu %s %s %s: got %dx%d %s %s %s\n", name.c_str(), first,
                            count, std::string(LayoutName(layout.layout)).c_str(),
                            std::string(BitOrderName(layout.order)).c_str(),
                            std::string(PartialByteName(layout.partial)).c_str(), best[0].width,
                            best[0].height, std::string(LayoutName(best[0].layout.layout)).c_str(),
                            std::string(BitOrderName(best[0].layout.order)).c_str(),
                            std::string(PartialByteName(best[0].layout.partial)).c_str());
                }
            }
        }
    }
    // A layout skipped for every font has a total of zero; leaving it out also avoids dividing by
    // zero.
    for (std::size_t l = 0; l < std::size(layouts); ++l)
        if (perLayoutAll[l] > 0)
            std::printf("%-8s %s %-4s: %4d of %4d first (%.0f%%)\n",
                        std::string(LayoutName(layouts[l].layout)).c_str(),
                        std::string(BitOrderName(layouts[l].order)).c_str(),
                        std::string(PartialByteName(layouts[l].partial)).c_str(), perLayoutRight[l],
                        perLayoutAll[l], 100.0 * perLayoutRight[l] / perLayoutAll[l]);
    std::printf("single glyphs: %d of %d first (%.1f%%)\n", singleRight, singleAll,
                100.0 * singleRight / singleAll);
    std::printf("tables of ten: %d of %d first (%.1f%%)\n", tableRight, tableAll,
                100.0 * tableRight / tableAll);
    std::printf(
        "same ink, padding aside: single glyphs %d of %d first (%.1f%%), tables %d of %d "
        "(%.1f%%)\n",
        looseSingle, singleAll, 100.0 * looseSingle / singleAll, looseTable, tableAll,
        100.0 * looseTable / tableAll);
    std::printf("slowest ranking: %.1f ms\n", slowest * 1000);

    // A 4 KiB table: the first 256 glyphs of the 8 x 16 font, rows.
    std::string fault;
    // This is the first font of the list, so with arguments their order decides which one is
    // timed.
    const testing::ConsoleFont font = testing::ReadConsoleFont(names[0], fault);
    const std::vector<std::uint8_t> table(font.glyphs.begin(), font.glyphs.begin() + 4096);
    // Unlike above, top keeps its default here.
    GuessOptions options;
    double best = 1e9;
    // The fastest of five runs on the same bytes is kept, which filters out delays from other work
    // on the machine.
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto ranked = GuessLayouts(table, options);
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (i == 0 && !ranked.empty())
            std::printf("4 KiB table: first %dx%d %s %s\n", ranked[0].width, ranked[0].height,
                        std::string(LayoutName(ranked[0].layout.layout)).c_str(),
                        std::string(BitOrderName(ranked[0].layout.order)).c_str());
    }
    std::printf("4 KiB table ranked in %.0f ms (best of 5)\n", best * 1000);
    return 0;
}
