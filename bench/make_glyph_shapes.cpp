// Writes the shapes of drawn glyphs that the guesser compares readings with
// (core/guess/internal/known_shapes.inc): the 8 x 8 shape of every printable ASCII glyph of the
// tuning fonts of guess_fonts.h with its proportions, each shape once. Fonts of the held-out set
// are never read here.
//   build/release/bench/make_glyph_shapes > core/guess/internal/known_shapes.inc
// With a set's name (console, fixed), from that half of the tuning fonts alone: a guesser built
// with those shapes is tuned on the other half.

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "core/guess/internal/glyph_shapes.h"
#include "guess_fonts.h"

int main(int argc, char** argv) {
    using namespace dotforge;
    const std::vector<bench::Font> fonts = bench::FontSet(argc > 1 ? argv[1] : "tuning");
    if (fonts.empty()) {
        std::fprintf(stderr, "those fonts are not installed\n");
        return 1;
    }
    std::vector<GlyphShape> shapes;
    for (const bench::Font& font : fonts)
        for (const GlyphPlane& glyph : font.glyphs) {
            std::vector<std::uint8_t> cells;
            glyph.forEachCell([&](int c, int r) { cells.push_back(glyph.isLit(c, r) ? 1 : 0); });
            GlyphShape shape;
            if (ShapeOf(cells.data(), glyph.width(), glyph.height(), shape))
                shapes.push_back(shape);
        }
    std::sort(shapes.begin(), shapes.end());
    shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
    std::printf(
        "// %zu shapes of the printable ASCII glyphs of %zu fonts; written by\n"
        "// bench/make_glyph_shapes.\n",
        shapes.size(), fonts.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const bool lineEnds = i % 3 == 2 || i + 1 == shapes.size();
        std::printf("{0x%016" PRIx64 "u, %d},%s", shapes[i].points, shapes[i].aspect,
                    lineEnds ? "\n" : " ");
    }
    return 0;
}
