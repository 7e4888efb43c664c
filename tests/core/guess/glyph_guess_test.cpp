// Guessing a table's size and layout: glyphs and small tables written in each layout and bit
// order come back as the reading that shows them, first; noise is told apart.

#include "core/guess/glyph_guess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/guess/internal/glyph_shapes.h"
#include "core/guess/internal/picture_features.h"
#include "support/console_font.h"
#include "support/glyph_art.h"
#include "support/glyph_ink.h"

namespace dotforge {
namespace {

using testing::PlaneFromArt;
using testing::SameInk;
using Art = std::vector<std::string>;

// Ten digits of a classic 5 x 7 font, the way character LCDs and LED signs draw them.
const std::vector<Art> kDigits5x7 = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
};

// Glyphs as console fonts draw them, the spacing at the right and bottom.
const Art kLetterR = {"......", "......", "####..", "#...#.", "#...#.", "#...#.",
                      "####..", "#.#...", "#..#..", "#...#.", "......", "......"};
const Art kDigit4 = {"...##...", "..###...", ".#.##...", "#..##...",
                     "#######.", "...##...", "..####..", "........"};
// An icon: a bell of 16 x 16.
const Art kBell = {"................", ".......##.......", ".....######.....", "....########....",
                   "...##########...", "...##########...", "...##########...", "...##########...",
                   "..############..", "..############..", ".##############.", "################",
                   "................", "......####......", ".......##.......", "................"};

std::vector<std::uint8_t> Table(const std::vector<Art>& glyphs, const ByteLayout& layout) {
    std::vector<std::uint8_t> bytes;
    for (const Art& art : glyphs) {
        const auto packed = PackGlyph(PlaneFromArt(art), layout);
        bytes.insert(bytes.end(), packed.begin(), packed.end());
    }
    return bytes;
}

// The reading shows the glyphs: the same ink, whatever padding lies around it. (Padding bits,
// zero, read as extra columns or rows cannot be told from the glyphs' own cells: 6 pixels in the
// low bits of a byte read as 7 show an empty column at the left.)
::testing::AssertionResult ShowsGlyphs(std::span<const std::uint8_t> bytes,
                                       const GuessCandidate& reading,
                                       const std::vector<Art>& glyphs) {
    if (reading.glyphs != glyphs.size())
        return ::testing::AssertionFailure() << reading.glyphs << " glyphs";
    std::vector<GlyphPlane> shown, wanted;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        shown.push_back(GlyphOfTable(bytes, reading, i));
        wanted.push_back(PlaneFromArt(glyphs[i]));
    }
    if (SameInk(shown, wanted)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the glyphs are not shown";
}

std::string Describe(const GuessCandidate& r) {
    if (r.width == 0)
        return std::string(LayoutName(r.layout.layout)) + " " +
               std::string(BitOrderName(r.layout.order)) + " " +
               std::string(PartialByteName(r.layout.partial));
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " " +
           std::string(LayoutName(r.layout.layout)) + " " +
           std::string(BitOrderName(r.layout.order)) + " " +
           std::string(PartialByteName(r.layout.partial));
}

// A reading of nothing but the layout, to name the layout that a table was written in.
GuessCandidate Written(const ByteLayout& layout) {
    GuessCandidate reading;
    reading.layout = layout;
    return reading;
}

// Where the reading that shows the glyphs ranks among the best three: 1 for first, 0 for not
// among them.
int PlaceOfGlyphs(std::span<const std::uint8_t> bytes, const std::vector<GuessCandidate>& ranked,
                  const std::vector<Art>& glyphs) {
    for (std::size_t i = 0; i < ranked.size(); ++i)
        if (ShowsGlyphs(bytes, ranked[i], glyphs)) return static_cast<int>(i) + 1;
    return 0;
}

TEST(GuessLayouts, FindsWhatGlyph2HexWrote) {
    // How far each fixture is found in every layout: first, among the best three, or first once
    // the user gives the size. A glyph and its mirror or turned image show the same strokes, so
    // a lone glyph is told from them only by how glyphs are mostly drawn; a table's glyphs,
    // and glyphs whose cell is not square, say more.
    const struct {
        const char* name;
        std::vector<Art> glyphs;
        int place;        // at most this place without the size
        bool firstSized;  // first when the size is given
    } cases[] = {
        {"4 of 8 x 8", {kDigit4}, 1, true},
        {"bell of 16 x 16", {kBell}, 1, true},
        {"R of 6 x 12", {kLetterR}, 3, true},
        {"ten digits of 5 x 7", kDigits5x7, 2, true},
    };
    const ByteLayout layouts[] = {
        DefaultLayout(Layout::Rows),
        {Layout::Rows, BitOrder::Lsb, PartialByte::Low},
        {Layout::Rows, BitOrder::Msb, PartialByte::High},
        DefaultLayout(Layout::Packed),
        DefaultLayout(Layout::Pages),
        {Layout::Pages, BitOrder::Msb, PartialByte::Low},
        DefaultLayout(Layout::Columns),
        {Layout::Columns, BitOrder::Lsb, PartialByte::Low},
    };
    for (const auto& c : cases)
        for (const ByteLayout& layout : layouts) {
            const std::string what = std::string(c.name) + " written " + Describe(Written(layout));
            const std::vector<std::uint8_t> bytes = Table(c.glyphs, layout);
            const std::vector<GuessCandidate> ranked = GuessLayouts(bytes, GuessOptions{});
            ASSERT_FALSE(ranked.empty()) << what;
            EXPECT_GE(ranked[0].saved, kLooksDrawn) << what;
            if (c.place > 0) {
                const int place = PlaceOfGlyphs(bytes, ranked, c.glyphs);
                EXPECT_TRUE(place >= 1 && place <= c.place)
                    << what << ": place " << place << ", first " << Describe(ranked[0]);
            }
            GuessOptions sized;
            sized.width = static_cast<int>(c.glyphs[0][0].size());
            sized.height = static_cast<int>(c.glyphs[0].size());
            const auto withSize = GuessLayouts(bytes, sized);
            ASSERT_FALSE(withSize.empty()) << what;
            if (c.firstSized) {
                EXPECT_TRUE(ShowsGlyphs(bytes, withSize[0], c.glyphs))
                    << what << " and the size given, first " << Describe(withSize[0]);
            }
        }
}

TEST(GuessLayouts, NoiseLooksLikeNoPicture) {
    std::mt19937 random(16);
    for (const std::size_t size : {8u, 64u, 256u}) {
        std::vector<std::uint8_t> bytes(size);
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
        const auto ranked = GuessLayouts(bytes, GuessOptions{});
        ASSERT_FALSE(ranked.empty());
        EXPECT_LT(ranked[0].saved, kLooksDrawn) << size << ": " << Describe(ranked[0]);
    }
}

TEST(GuessLayouts, TheUsersSizeAndTopAreKept) {
    const std::vector<std::uint8_t> bytes = Table(kDigits5x7, DefaultLayout(Layout::Columns));
    GuessOptions options;
    options.top = 5;
    options.width = 5;
    options.height = 7;
    const auto ranked = GuessLayouts(bytes, options);
    ASSERT_EQ(ranked.size(), 5u);
    for (const auto& r : ranked) {
        EXPECT_EQ(r.width, 5);
        EXPECT_EQ(r.height, 7);
    }
    EXPECT_TRUE(ShowsGlyphs(bytes, ranked[0], kDigits5x7)) << Describe(ranked[0]);
    // Readings that show the same pixels are shown once.
    for (std::size_t i = 0; i < ranked.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(ranked[i].layout == ranked[j].layout);

    // A size whose glyphs do not fit gives nothing; one near the limit stays bounded.
    options.width = 1024;
    options.height = 1024;
    EXPECT_TRUE(GuessLayouts(bytes, options).empty());
    std::vector<std::uint8_t> big(GlyphBytes(Layout::Rows, 1024, 1024), 0);
    big[5] = 0xFF;
    EXPECT_FALSE(GuessLayouts(big, options).empty());
}

TEST(GuessLayouts, ACancelledRankingGivesNothing) {
    const std::vector<std::uint8_t> bytes = Table(kDigits5x7, DefaultLayout(Layout::Columns));
    std::atomic<bool> cancel = false;
    GuessOptions options;
    options.cancel = &cancel;
    const auto ranked = GuessLayouts(bytes, options);
    ASSERT_FALSE(ranked.empty());
    EXPECT_TRUE(ShowsGlyphs(bytes, ranked[0], kDigits5x7)) << Describe(ranked[0]);
    cancel = true;
    EXPECT_TRUE(GuessLayouts(bytes, options).empty());
    // Hints that a cancelled ranking found nothing for are not set aside for the unhinted one.
    options.hints.width = 5;
    options.hints.height = 7;
    EXPECT_TRUE(GuessLayouts(bytes, options).empty());
}

// A 128 x 64 frame in the page layout of SSD1306 displays: a ring and a bar of text.
std::vector<std::uint8_t> PageLogo() {
    GlyphPlane logo(128, 64);
    logo.forEachCell([&](int x, int y) {
        const double r = std::hypot(x - 32.0, y - 32.0);
        const bool ink =
            (r > 20 && r < 27) || (x > 64 && x < 120 && y > 26 && y < 38 && (x / 4) % 3 != 0);
        logo.set(x, y, ink ? CellState::Lit : CellState::Dark);
    });
    return PackGlyph(logo, {Layout::Pages, BitOrder::Lsb, PartialByte::Low});
}

TEST(GuessLayouts, TheTextsOwnHintsComeFirst) {
    const std::vector<std::uint8_t> frame = PageLogo();
    GuessOptions options;
    options.hints = ReadTableHints(
        "// logo: 128 x 64 pixels, 1024 bytes; read back with: dotforge-cli hex2glyph --size "
        "128x64 --layout pages --bit-order lsb --partial-byte low\n");
    std::vector<GuessCandidate> ranked = GuessLayouts(frame, options);
    ASSERT_FALSE(ranked.empty());
    EXPECT_EQ(Describe(ranked[0]), "128x64 pages lsb low");

    // A column font declared as ten glyphs of five bytes: the digits, whatever else the
    // reading leaves open; with the size in its comment as well, the size is 5 x 7.
    const std::vector<std::uint8_t> digits =
        Table(kDigits5x7, {Layout::Columns, BitOrder::Lsb, PartialByte::Low});
    options.hints = ReadTableHints("const uint8_t digits[10][5] = {");
    ranked = GuessLayouts(digits, options);
    ASSERT_FALSE(ranked.empty());
    for (const auto& r : ranked)
        EXPECT_EQ(GlyphBytes(r.layout.layout, r.width, r.height), 5u) << Describe(r);
    options.hints = ReadTableHints("// 5x7 digits\nconst uint8_t digits[10][5] = {");
    ranked = GuessLayouts(digits, options);
    ASSERT_FALSE(ranked.empty());
    EXPECT_EQ(ranked[0].width, 5);
    EXPECT_EQ(ranked[0].height, 7);

    // A hint that no reading fits is set aside: the bytes still rank.
    options.hints = ReadTableHints("// 9x9 digits");
    ranked = GuessLayouts(digits, options);
    ASSERT_FALSE(ranked.empty());
    EXPECT_NE(ranked[0].width, 9);
}

TEST(GuessLayouts, SizesThatShowTheSamePixelsAreOneFamily) {
    // Digits 5 wide in bytes of 8, their pixels in the low bits: widths 5 to 8 show the same
    // pixels with blank columns at the left, and come as one reading.
    const std::vector<std::uint8_t> bytes =
        Table(kDigits5x7, {Layout::Rows, BitOrder::Msb, PartialByte::Low});
    GuessOptions options;
    const auto ranked = GuessLayouts(bytes, options);
    ASSERT_FALSE(ranked.empty());
    EXPECT_TRUE(ShowsGlyphs(bytes, ranked[0], kDigits5x7)) << Describe(ranked[0]);
    std::vector<int> widths{ranked[0].width};
    for (const auto& [width, height] : ranked[0].samePixels) {
        EXPECT_EQ(height, ranked[0].height);
        widths.push_back(width);
    }
    // Each size once, smallest first.
    EXPECT_TRUE(std::is_sorted(widths.begin() + 1, widths.end()));
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, (std::vector<int>{5, 6, 7, 8}));
    // No other reading of the list shows those pixels again.
    for (std::size_t i = 1; i < ranked.size(); ++i)
        EXPECT_FALSE(ranked[i].width != ranked[0].width && ranked[i].height == ranked[0].height &&
                     ranked[i].layout.layout == ranked[0].layout.layout &&
                     ShowsGlyphs(bytes, ranked[i], kDigits5x7))
            << Describe(ranked[i]);
}

// Glyphs of a console font as planes of its cell, or a note of why there are none.
std::vector<GlyphPlane> ConsoleGlyphs(const std::string& name, std::size_t first, std::size_t count,
                                      std::string& fault) {
    const testing::ConsoleFont font = testing::ReadConsoleFont(name, fault);
    std::vector<GlyphPlane> glyphs;
    for (std::size_t i = first; fault.empty() && i < first + count; ++i) {
        const auto bytes = font.glyphs.substr(i * static_cast<std::size_t>(font.bytesPerGlyph),
                                              static_cast<std::size_t>(font.bytesPerGlyph));
        GlyphPlane plane(font.width, font.height);
        UnpackGlyph({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                    DefaultLayout(Layout::Rows), plane);
        glyphs.push_back(plane);
    }
    return glyphs;
}

std::vector<std::uint8_t> Packed(const std::vector<GlyphPlane>& glyphs, const ByteLayout& layout) {
    std::vector<std::uint8_t> bytes;
    for (const GlyphPlane& glyph : glyphs) {
        const auto packed = PackGlyph(glyph, layout);
        bytes.insert(bytes.end(), packed.begin(), packed.end());
    }
    return bytes;
}

bool Shows(std::span<const std::uint8_t> bytes, const GuessCandidate& reading,
           const std::vector<GlyphPlane>& glyphs) {
    if (reading.glyphs != glyphs.size()) return false;
    std::vector<GlyphPlane> shown;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        shown.push_back(GlyphOfTable(bytes, reading, i));
    return SameInk(shown, glyphs);
}

TEST(GuessLayouts, TablesOfFontsAsFirmwareHoldThem) {
    // A 5 x 7 column font, as character LCD libraries keep it, shows upright; so do the same
    // digits in a cell of 6 x 8 whose blank column is at the left (where the spacing of some
    // fonts lies) rather than at the right.
    for (const ByteLayout& layout :
         {DefaultLayout(Layout::Columns),
          ByteLayout{Layout::Columns, BitOrder::Lsb, PartialByte::Low}}) {
        const std::vector<std::uint8_t> bytes = Table(kDigits5x7, layout);
        const auto ranked = GuessLayouts(bytes, GuessOptions{});
        ASSERT_FALSE(ranked.empty());
        EXPECT_TRUE(ShowsGlyphs(bytes, ranked[0], kDigits5x7)) << Describe(ranked[0]);
    }
    std::vector<Art> leftBlank;
    for (const Art& digit : kDigits5x7) {
        Art cell;
        for (const std::string& row : digit) cell.push_back("." + row);
        cell.push_back("......");
        leftBlank.push_back(cell);
    }
    for (const ByteLayout& layout : {DefaultLayout(Layout::Rows), DefaultLayout(Layout::Pages),
                                     DefaultLayout(Layout::Columns)}) {
        const std::vector<std::uint8_t> bytes = Table(leftBlank, layout);
        const auto ranked = GuessLayouts(bytes, GuessOptions{});
        ASSERT_FALSE(ranked.empty());
        EXPECT_TRUE(ShowsGlyphs(bytes, ranked[0], leftBlank))
            << Describe(Written(layout)) << ": " << Describe(ranked[0]);
    }
}

TEST(GuessLayouts, AWholeConsoleFontReadsAtItsCell) {
    // All 256 glyphs of an 8 x 16 console font, 4 KiB, in the layouts that a 16-row cell cuts
    // into pages or columns of 8: not two glyphs of 8 x 8, nor 16 x 16 of two glyphs.
    std::string fault;
    const std::vector<GlyphPlane> glyphs = ConsoleGlyphs("Lat15-Fixed16.psf.gz", 0, 256, fault);
    ASSERT_TRUE(fault.empty()) << fault;
    for (const ByteLayout& layout : {DefaultLayout(Layout::Rows), DefaultLayout(Layout::Pages),
                                     DefaultLayout(Layout::Columns)}) {
        const std::vector<std::uint8_t> bytes = Packed(glyphs, layout);
        ASSERT_EQ(bytes.size(), 4096u);
        const auto ranked = GuessLayouts(bytes, GuessOptions{});
        ASSERT_FALSE(ranked.empty());
        EXPECT_TRUE(Shows(bytes, ranked[0], glyphs))
            << Describe(Written(layout)) << ": " << Describe(ranked[0]);
    }
}

TEST(GuessLayouts, ALargeFontThatStartsWithASpaceReadsAtItsCell) {
    // 65 glyphs of 16 x 32 from the space on, 4,160 bytes: a length of many divisors, where the
    // first look at a reading of large glyphs sees one glyph only, the blank space.
    std::string fault;
    const std::vector<GlyphPlane> glyphs =
        ConsoleGlyphs("Lat15-Terminus32x16.psf.gz", ' ', 65, fault);
    ASSERT_TRUE(fault.empty()) << fault;
    for (const ByteLayout& layout : {DefaultLayout(Layout::Rows), DefaultLayout(Layout::Pages)}) {
        const std::vector<std::uint8_t> bytes = Packed(glyphs, layout);
        const auto ranked = GuessLayouts(bytes, GuessOptions{});
        ASSERT_FALSE(ranked.empty());
        EXPECT_TRUE(Shows(bytes, ranked[0], glyphs))
            << Describe(Written(layout)) << ": " << Describe(ranked[0]);
    }
}

TEST(GuessLayouts, ReadingsThatTearGlyphsInStripsLose) {
    // Ten letters of 8 x 16 in pages or columns: read 8 rows high, each glyph falls in two, the
    // lower half nearly blank; the whole glyphs come first.
    std::string fault;
    const std::vector<GlyphPlane> letters = ConsoleGlyphs("Lat15-Fixed16.psf.gz", 'a', 10, fault);
    ASSERT_TRUE(fault.empty()) << fault;
    for (const ByteLayout& layout :
         {ByteLayout{Layout::Pages, BitOrder::Msb, PartialByte::Low}, DefaultLayout(Layout::Pages),
          DefaultLayout(Layout::Columns)}) {
        const std::vector<std::uint8_t> bytes = Packed(letters, layout);
        const auto ranked = GuessLayouts(bytes, GuessOptions{});
        ASSERT_FALSE(ranked.empty());
        EXPECT_TRUE(Shows(bytes, ranked[0], letters))
            << Describe(Written(layout)) << ": " << Describe(ranked[0]);
    }

    // What the score counts: glyphs at every other place nearly blank, and nothing of the kind
    // in a table whose light glyphs fall anywhere.
    const auto torn = [](const std::vector<int>& inks) {
        std::vector<std::uint8_t> cells;
        std::vector<std::size_t> indices;
        for (const int ink : inks) {
            for (int cell = 0; cell < 16; ++cell) cells.push_back(cell < ink ? 1 : 0);
            indices.push_back(indices.size());
        }
        MeasureBuffers buffers;
        return MeasureGlyphs({4, 4, cells, indices}, buffers).torn;
    };
    EXPECT_DOUBLE_EQ(torn({9, 1, 8, 0, 10, 2, 9, 1, 7, 1}), 1.0);
    EXPECT_LT(torn({9, 1, 8, 9, 10, 9, 2, 9, 7, 8}), 0.5);
    EXPECT_DOUBLE_EQ(torn({9, 9, 1, 8, 10, 2, 9, 9, 0, 8, 9, 1}), 1.0);  // every third
}

TEST(GuessLayouts, APageLogoWithoutItsComment) {
    // Without the comment that states its size, a logo of 128 x 64 in pages still shows as a
    // picture among the first readings: at its size, or at a size that differs from it only by
    // blank rows below, with 128 x 64 beside it.
    const std::vector<std::uint8_t> frame = PageLogo();
    GuessOptions options;
    options.top = 3;
    const auto ranked = GuessLayouts(frame, options);
    ASSERT_FALSE(ranked.empty());
    bool found = false;
    for (GuessCandidate r : ranked) {
        found = found || Describe(r) == "128x64 pages lsb low";
        for (const auto& [width, height] : r.samePixels) {
            r.width = width;
            r.height = height;
            found = found || Describe(r) == "128x64 pages lsb low";
        }
    }
    EXPECT_TRUE(found) << "first " << Describe(ranked[0]);
}

}  // namespace
}  // namespace dotforge

namespace dotforge {
namespace {

TEST(GlyphShapes, TurnedShapesAreTheShapesOfTurnedGlyphs) {
    // A glyph whose ink fills a box of 8 x 8, where the 8 x 8 points are its cells whichever way
    // it is turned: each of the eight ways turns the shape as it turns the glyph.
    const std::vector<std::string> art = {"########", "#.......", "#.......", "######..",
                                          "#.......", "#.......", "#......#", "#......#"};
    const auto cellsOf = [](const GlyphPlane& plane) {
        std::vector<std::uint8_t> cells;
        plane.forEachCell([&](int x, int y) { cells.push_back(plane.isLit(x, y) ? 1 : 0); });
        return cells;
    };
    const GlyphPlane glyph = testing::PlaneFromArt(art);
    GlyphShape upright;
    ASSERT_TRUE(ShapeOf(cellsOf(glyph).data(), 8, 8, upright));
    std::vector<std::uint64_t> seen;
    for (int way = 0; way < 8; ++way) {
        GlyphPlane turned(8, 8);
        turned.clear();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                int sx = way >= 4 ? y : x, sy = way >= 4 ? x : y;
                if ((way & 1) != 0) sx = 7 - sx;
                if ((way & 2) != 0) sy = 7 - sy;
                if (glyph.isLit(sx, sy)) turned.set(x, y, CellState::Lit);
            }
        GlyphShape shape;
        ASSERT_TRUE(ShapeOf(cellsOf(turned).data(), 8, 8, shape));
        EXPECT_EQ(Turned(upright, way), shape) << "way " << way;
        seen.push_back(shape.points);
    }
    // The glyph has no symmetry: the eight ways are eight shapes.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST(GlyphShapes, DistancesAreCapped) {
    // Known shapes are at distance 0; a cap bounds every answer, and a smaller cap gives the same
    // answer below it.
    GlyphShape shape;
    const std::vector<std::uint8_t> blank(64, 0);
    std::vector<std::uint8_t> cells(8 * 8, 0);
    for (int i = 0; i < 8; ++i) cells[static_cast<std::size_t>(i * 8 + i)] = 1;  // a diagonal
    ASSERT_TRUE(ShapeOf(cells.data(), 8, 8, shape));
    const int full = DistanceToKnownShapes(shape, kUnknownShapeDistance);
    for (int cap = 1; cap <= kUnknownShapeDistance; ++cap)
        EXPECT_EQ(DistanceToKnownShapes(shape, cap), std::min(full, cap)) << cap;
    EXPECT_FALSE(ShapeOf(blank.data(), 8, 8, shape));
}

}  // namespace
}  // namespace dotforge
