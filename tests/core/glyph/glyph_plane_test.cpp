/*
 * Pins down the rules of a plane of lit and dark cells whose dimensions act as a window over the
 * stored cells. Cells start lit, shrinking hides cells without losing them, and growing shows them
 * again as they were. Several tests therefore change the dimensions, edit, and change them back,
 * because reads outside the window cannot show what is stored there.
 */
#include "core/glyph/glyph_plane.h"

#include <gtest/gtest.h>

#include "support/glyph_art.h"

namespace dotforge {
namespace {

using testing::ArtOf;
using testing::PlaneFromArt;

// Folds the comparison over the walk, so one mismatch keeps the result false to the end. Only
// cells inside the current dimensions are judged.
bool AllCells(const GlyphPlane& plane, CellState state) {
    bool all = true;
    plane.forEachCell([&](int c, int r) { all = all && plane.at(c, r) == state; });
    return all;
}

TEST(GlyphPlane, NewPlaneIsLitAndReverseMakesItDark) {
    GlyphPlane plane(16, 16);
    EXPECT_EQ(plane.width(), 16);
    EXPECT_EQ(plane.height(), 16);
    EXPECT_TRUE(AllCells(plane, CellState::Lit));
    plane.reverse();
    EXPECT_TRUE(AllCells(plane, CellState::Dark));
}

TEST(GlyphPlane, ClearIsIdempotentAndReverseAndToggleAreInvolutions) {
    GlyphPlane plane = PlaneFromArt({"#..#", ".##.", "#.#."});
    const auto before = ArtOf(plane);

    plane.reverse();
    EXPECT_EQ(ArtOf(plane), (std::vector<std::string>{".##.", "#..#", ".#.#"}));
    plane.reverse();
    EXPECT_EQ(ArtOf(plane), before);

    // Cell (2, 1) is lit in ".##.", so the first toggle must darken it and the second must restore
    // the whole picture.
    plane.toggle(2, 1);
    EXPECT_FALSE(plane.isLit(2, 1));
    plane.toggle(2, 1);
    EXPECT_EQ(ArtOf(plane), before);

    plane.clear();
    EXPECT_TRUE(AllCells(plane, CellState::Dark));
    plane.clear();
    EXPECT_TRUE(AllCells(plane, CellState::Dark));
}

TEST(GlyphPlane, DimensionsBelowOneAreTakenAsOne) {
    GlyphPlane plane(0, -8);
    EXPECT_EQ(plane.width(), 1);
    EXPECT_EQ(plane.height(), 1);
    plane.setDimensions(5, 0);
    EXPECT_EQ(plane.width(), 5);
    EXPECT_EQ(plane.height(), 1);
}

TEST(GlyphPlane, SingleCellPlane) {
    GlyphPlane plane(1, 1);
    plane.clear();
    EXPECT_EQ(plane.at(0, 0), CellState::Dark);
    plane.reverse();
    EXPECT_EQ(plane.at(0, 0), CellState::Lit);
    plane.toggle(0, 0);
    EXPECT_EQ(plane.at(0, 0), CellState::Dark);
}

TEST(GlyphPlane, CellsSurviveShrinkingAndGrowing) {
    GlyphPlane plane(16, 2);
    plane.clear();
    plane.set(12, 1, CellState::Lit);
    plane.set(3, 0, CellState::Lit);

    plane.setDimensions(8, 2);
    plane.clear();  // writes only the cells inside the smaller plane
    plane.setDimensions(16, 4);

    // (3, 0) lay inside the 8-column window, so the second clear darkened it; (12, 1) lay outside
    // and stayed lit. (13, 1) is dark from the first clear.
    EXPECT_FALSE(plane.isLit(3, 0));
    EXPECT_TRUE(plane.isLit(12, 1));
    EXPECT_FALSE(plane.isLit(13, 1));
    // Rows 2 and 3 were never written.
    for (int column = 0; column < 16; ++column) {
        EXPECT_TRUE(plane.isLit(column, 2));
        EXPECT_TRUE(plane.isLit(column, 3));
    }
}

// Clear writes only the cells inside the dimensions; cells beyond them were never written and
// read lit once the plane grows over them.
TEST(GlyphPlane, WideningAfterClearShowsTheCellsNeverWritten) {
    GlyphPlane plane(4, 2);
    plane.clear();
    plane.setDimensions(8, 2);
    EXPECT_EQ(ArtOf(plane), (std::vector<std::string>{"....####", "....####"}));
}

TEST(GlyphPlane, WalksInRowMajorOrder) {
    GlyphPlane plane(3, 2);
    std::vector<std::pair<int, int>> visited;
    plane.forEachCell([&](int c, int r) { visited.emplace_back(c, r); });
    EXPECT_EQ(visited,
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
}

TEST(GlyphPlane, OversizedDimensionsAreCappedNotRefused) {
    GlyphPlane plane(300, 99999);
    EXPECT_EQ(plane.width(), 300);
    EXPECT_EQ(plane.height(), GlyphPlane::kMaxSide);
    plane.clear();
    // The last cell under the cap is lit, hidden by the shrink to 128 x 128, and must still be lit
    // after growing back.
    plane.set(299, GlyphPlane::kMaxSide - 1, CellState::Lit);
    plane.setDimensions(128, 128);
    EXPECT_TRUE(AllCells(plane, CellState::Dark));
    plane.setDimensions(300, GlyphPlane::kMaxSide);
    EXPECT_TRUE(plane.isLit(299, GlyphPlane::kMaxSide - 1));
}

TEST(GlyphPlane, AddressesOutsideThePlaneReadDarkAndWriteNothing) {
    GlyphPlane plane(8, 8);
    plane.setDimensions(4, 4);
    plane.set(6, 6, CellState::Dark);
    plane.toggle(-1, 0);
    EXPECT_EQ(plane.at(6, 6), CellState::Dark);
    EXPECT_EQ(plane.at(4, 0), CellState::Dark);
    // Growing back is the real proof: outside the window (6, 6) reads dark whether or not the set
    // reached it, so only a lit cell here shows that the write was dropped.
    plane.setDimensions(8, 8);
    EXPECT_TRUE(AllCells(plane, CellState::Lit));
}

}  // namespace
}  // namespace dotforge
