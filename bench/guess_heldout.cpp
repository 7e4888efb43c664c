// Measures `guess` on fonts apart from those its weights were tuned on. Tables of ten printable
// ASCII glyphs of each font, written in eight layouts, are ranked without a hint and with the
// text's size as a hint, and the answers compared with what was written:
//   - right glyphs first: the first reading shows the glyphs' pixels, blank padding aside;
//   - exact in the first three: one of the first three readings shown (a family of sizes that
//     show the same pixels is one reading, its sizes listed) has the glyphs' size and pixels;
//   - turned first: the first reading shows the glyphs mirrored, upside down or turned;
//   - hinted exact first: with the size stated in the text, the first reading is the exact one.
//
// The sets are those of guess_fonts.h.
//   guess_heldout tuning|console|fixed|drawn|heldout [--misses] [--show] [--every N] [--glyphs N]
// --show prints the glyphs of the tables that the hinted ranking misses. Prints the shares per
// layout and in all. --glyphs sets the glyphs of a table (10 unless told; 94 is a font's whole
// printable ASCII, 90 a length of many divisors).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/glyph/byte_layout.h"
#include "core/guess/glyph_guess.h"
#include "guess_fonts.h"
#include "support/glyph_ink.h"

namespace {

using namespace dotforge;
using namespace dotforge::bench;
using testing::SameInk;

// The eight orientations of a glyph: as drawn, then mirrored, flipped, turned and so on.
GlyphPlane Oriented(const GlyphPlane& g, int way) {
    const bool turn = way >= 4;
    const int w = turn ? g.height() : g.width();
    const int h = turn ? g.width() : g.height();
    GlyphPlane out(w, h);
    out.clear();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = turn ? y : x, sy = turn ? x : y;
            if ((way & 1) != 0) sx = (turn ? h : w) - 1 - sx;
            if ((way & 2) != 0) sy = (turn ? w : h) - 1 - sy;
            if (g.isLit(sx, sy)) out.set(x, y, CellState::Lit);
        }
    return out;
}

std::vector<GlyphPlane> Shown(std::span<const std::uint8_t> bytes, const GuessCandidate& reading) {
    std::vector<GlyphPlane> shown;
    for (std::size_t i = 0; i < reading.glyphs; ++i)
        shown.push_back(GlyphOfTable(bytes, reading, i));
    return shown;
}

bool Exact(const std::vector<GlyphPlane>& table, std::span<const std::uint8_t> bytes,
           const GuessCandidate& reading) {
    if (reading.glyphs != table.size()) return false;
    const auto sized = [&](int w, int h) {
        return w == table[0].width() && h == table[0].height();
    };
    bool size = sized(reading.width, reading.height);
    for (const auto& [w, h] : reading.samePixels) size = size || sized(w, h);
    return size && SameInk(table, Shown(bytes, reading));
}

struct Tally {
    int tables = 0, rightFirst = 0, exactFirst = 0, exactTop3 = 0, turnedFirst = 0;
    int hintedExact = 0;
    int tightExact = 0, wholeBytesExact = 0;  // exact first, were the family ranked by a rule
    void add(const Tally& t) {
        tightExact += t.tightExact;
        wholeBytesExact += t.wholeBytesExact;
        tables += t.tables;
        rightFirst += t.rightFirst;
        exactFirst += t.exactFirst;
        exactTop3 += t.exactTop3;
        turnedFirst += t.turnedFirst;
        hintedExact += t.hintedExact;
    }
};

// "rows msb low" and the like.
std::string LayoutWords(const ByteLayout& layout) {
    return std::string(LayoutName(layout.layout)) + " " + std::string(BitOrderName(layout.order)) +
           " " + std::string(PartialByteName(layout.partial));
}

std::string Describe(const GuessCandidate& c) {
    std::string text =
        std::to_string(c.width) + "x" + std::to_string(c.height) + " " + LayoutWords(c.layout);
    for (const auto& [w, h] : c.samePixels)
        text += " /" + std::to_string(w) + "x" + std::to_string(h);
    return text;
}

// The glyphs side by side as text art.
void PrintGlyphs(const std::vector<GlyphPlane>& glyphs) {
    for (int y = 0; y < glyphs[0].height(); ++y) {
        std::string line;
        for (const GlyphPlane& g : glyphs) {
            for (int x = 0; x < g.width(); ++x) line += g.isLit(x, y) ? '#' : '.';
            line += "  ";
        }
        std::printf("  %s\n", line.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string set = argc > 1 ? argv[1] : "heldout";
    bool misses = false;
    bool show = false;      // with --misses, the hinted misses' glyphs too
    std::size_t every = 1;  // of the tables, to measure faster while tuning
    std::size_t glyphs = 10;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--misses") == 0) misses = true;
        if (std::strcmp(argv[i], "--show") == 0) misses = show = true;
        if (std::strcmp(argv[i], "--glyphs") == 0 && i + 1 < argc)
            glyphs = static_cast<std::size_t>(std::clamp(std::atoi(argv[++i]), 1, 94));
        if (std::strcmp(argv[i], "--every") == 0 && i + 1 < argc)
            every = std::max(1, std::atoi(argv[++i]));
    }
    std::vector<Font> fonts = FontSet(set);
    if (fonts.empty()) {
        std::fprintf(
            stderr,
            "no fonts of the set %s are installed\n"
            "usage: guess_heldout tuning|console|fixed|drawn|heldout [--misses] [--every N] "
            "[--glyphs N]\n",
            set.c_str());
        return 1;
    }
    const ByteLayout layouts[] = {
        {Layout::Rows, BitOrder::Msb, PartialByte::Low},
        {Layout::Rows, BitOrder::Lsb, PartialByte::Low},
        {Layout::Rows, BitOrder::Msb, PartialByte::High},
        {Layout::Packed, BitOrder::Msb, PartialByte::Low},
        {Layout::Pages, BitOrder::Lsb, PartialByte::Low},
        {Layout::Pages, BitOrder::Msb, PartialByte::Low},
        {Layout::Columns, BitOrder::Msb, PartialByte::Low},
        {Layout::Columns, BitOrder::Lsb, PartialByte::Low},
    };
    std::vector<Tally> perLayout(std::size(layouts));
    double slowest = 0, spent = 0;
    std::size_t counter = 0;
    for (const Font& font : fonts) {
        for (std::size_t l = 0; l < std::size(layouts); ++l) {
            const ByteLayout& layout = layouts[l];
            const int w = font.glyphs[0].width(), h = font.glyphs[0].height();
            // "Rows high" differs from rows only where a row ends in part of a byte.
            if (layout.partial == PartialByte::High && !HasPartialBytes(layout.layout, w, h))
                continue;
            for (std::size_t first = 0; first + glyphs <= font.glyphs.size(); first += glyphs) {
                if (++counter % every != 0) continue;
                const auto from = font.glyphs.begin() + static_cast<std::ptrdiff_t>(first);
                const std::vector<GlyphPlane> table(from,
                                                    from + static_cast<std::ptrdiff_t>(glyphs));
                std::vector<std::uint8_t> bytes;
                for (const GlyphPlane& g : table) {
                    const auto packed = PackGlyph(g, layout);
                    bytes.insert(bytes.end(), packed.begin(), packed.end());
                }
                Tally t;
                t.tables = 1;
                GuessOptions options;
                options.top = 3;
                const auto start = std::chrono::steady_clock::now();
                const auto best = GuessLayouts(bytes, options);
                const double took =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                slowest = std::max(slowest, took);
                spent += took;
                if (!best.empty()) {
                    const auto shown = Shown(bytes, best[0]);
                    t.rightFirst = best[0].glyphs == table.size() && SameInk(table, shown);
                    t.exactFirst = t.rightFirst && best[0].width == w && best[0].height == h;
                    if (t.rightFirst) {
                        // The family's sizes, as a rule within it would choose among them.
                        std::vector<std::pair<int, int>> sizes{{best[0].width, best[0].height}};
                        sizes.insert(sizes.end(), best[0].samePixels.begin(),
                                     best[0].samePixels.end());
                        const auto tight = *std::min_element(
                            sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
                                return a.first * a.second < b.first * b.second;
                            });
                        t.tightExact = tight == std::pair<int, int>{w, h};
                        std::pair<int, int> whole = sizes[0];
                        for (const auto& size : sizes) {
                            const Layout kind = best[0].layout.layout;
                            const int across = kind == Layout::Rows     ? size.first
                                               : kind == Layout::Packed ? size.first * size.second
                                                                        : size.second;
                            if (across % 8 == 0) {
                                whole = size;
                                break;
                            }
                        }
                        t.wholeBytesExact = whole == std::pair<int, int>{w, h};
                    }
                    for (const GuessCandidate& c : best) t.exactTop3 |= Exact(table, bytes, c);
                    if (!t.rightFirst && best[0].glyphs == table.size())
                        for (int way = 1; way < 8; ++way) {
                            std::vector<GlyphPlane> turned;
                            for (const GlyphPlane& g : table) turned.push_back(Oriented(g, way));
                            t.turnedFirst |= SameInk(turned, shown);
                        }
                }
                GuessOptions hinted;
                hinted.top = 1;
                hinted.hints.width = w;
                hinted.hints.height = h;
                const auto withHint = GuessLayouts(bytes, hinted);
                t.hintedExact = !withHint.empty() && withHint[0].width == w &&
                                withHint[0].height == h &&
                                SameInk(table, Shown(bytes, withHint[0]));
                if (misses && !t.hintedExact && !withHint.empty())
                    std::printf("hinted %-24s %2zu %-16s got %s\n", font.name.c_str(), first,
                                LayoutWords(layout).c_str(), Describe(withHint[0]).c_str());
                if (show && !t.hintedExact && !withHint.empty()) PrintGlyphs(table);
                if (misses && !t.exactFirst && !best.empty())
                    std::printf("%-24s %2zu %-16s got %s%s\n", font.name.c_str(), first,
                                LayoutWords(layout).c_str(), Describe(best[0]).c_str(),
                                t.turnedFirst  ? "  TURNED"
                                : t.rightFirst ? "  (right glyphs)"
                                               : "");
                perLayout[l].add(t);
            }
        }
    }
    Tally all;
    const auto percent = [](int n, int of) { return of == 0 ? 0.0 : 100.0 * n / of; };
    std::printf("%s set: %zu fonts\n", set.c_str(), fonts.size());
    std::printf(
        "layout             tables  right first  exact in 3  exact first  turned  hinted\n");
    for (std::size_t l = 0; l < std::size(layouts); ++l) {
        const Tally& t = perLayout[l];
        all.add(t);
        std::printf("%-8s %-3s %-4s  %6d  %10.1f%%  %9.1f%%  %10.1f%%  %5.1f%%  %5.1f%%\n",
                    std::string(LayoutName(layouts[l].layout)).c_str(),
                    std::string(BitOrderName(layouts[l].order)).c_str(),
                    std::string(PartialByteName(layouts[l].partial)).c_str(), t.tables,
                    percent(t.rightFirst, t.tables), percent(t.exactTop3, t.tables),
                    percent(t.exactFirst, t.tables), percent(t.turnedFirst, t.tables),
                    percent(t.hintedExact, t.tables));
    }
    std::printf("all                %6d  %10.1f%%  %9.1f%%  %10.1f%%  %5.1f%%  %5.1f%%\n",
                all.tables, percent(all.rightFirst, all.tables), percent(all.exactTop3, all.tables),
                percent(all.exactFirst, all.tables), percent(all.turnedFirst, all.tables),
                percent(all.hintedExact, all.tables));
    std::printf(
        "exact first were a family ranked by its tightest size: %.1f%%, by the size "
        "that fills whole bytes: %.1f%%\n",
        percent(all.tightExact, all.tables), percent(all.wholeBytesExact, all.tables));
    std::printf("ranking a %zu-glyph table: %.1f ms on average, %.1f ms at most\n", glyphs,
                all.tables == 0 ? 0.0 : spent * 1000 / all.tables, slowest * 1000);
    return 0;
}
