/*
 * Checks the edits on a plane by comparing pictures before and after. Most edits take an area
 * given as column, row, width and height; shifts, flips and fills stay inside it, while a quarter
 * turn can cover other cells. Turns and pastes therefore return the area they covered, clipped to
 * the plane, which a caller can pass to the next edit. Copying and resizing the canvas give a new
 * plane instead of changing the one passed in.
 */
#include "core/glyph/plane_edits.h"

#include <gtest/gtest.h>

#include "support/glyph_art.h"

namespace dotforge {
namespace {

using testing::ArtOf;
using testing::PlaneFromArt;
using Art = std::vector<std::string>;

// Lopsided both ways, so a shift or flip in the wrong direction gives a different picture.
const Art kL = {"#...",  //
                "#...",  //
                "##.."};

// Positive dx moves right, positive dy down. With wrapping, moving up by one sends row 0 to the
// bottom: "#...", "#...", "##.." becomes "#...", "##..", "#...".
TEST(PlaneEdits, ShiftsMoveCellsAndLeaveDarkOrWrapAround) {
    const struct {
        int dx, dy;
        bool wrap;
        Art expected;
    } cases[] = {
        {1, 0, false, {".#..", ".#..", ".##."}}, {-1, 0, false, {"....", "....", "#..."}},
        {-1, 0, true, {"...#", "...#", "#..#"}}, {0, 1, false, {"....", "#...", "#..."}},
        {0, -1, true, {"#...", "##..", "#..."}}, {0, 1, true, {"##..", "#...", "#..."}},
    };
    for (const auto& c : cases) {
        GlyphPlane plane = PlaneFromArt(kL);
        ShiftCells(plane, WholePlane(plane), c.dx, c.dy, c.wrap);
        EXPECT_EQ(ArtOf(plane), c.expected) << c.dx << ", " << c.dy << (c.wrap ? " wrap" : "");
    }
    // Within an area, the cells outside it stay.
    GlyphPlane plane = PlaneFromArt({"####", "#..#", "####"});
    // The area is the two dark cells in the middle; the lit cell to their left must not be drawn
    // in.
    ShiftCells(plane, {1, 1, 2, 1}, 1, 0, false);
    EXPECT_EQ(ArtOf(plane), (Art{"####", "#..#", "####"}));
    plane = PlaneFromArt({"#.#.", "....", "...."});
    // The area holds "#.", which becomes ".#"; the lit cell in column 2 is outside and neither
    // moves nor wraps.
    ShiftCells(plane, {0, 0, 2, 1}, 1, 0, true);
    EXPECT_EQ(ArtOf(plane), (Art{".##.", "....", "...."}));
}

TEST(PlaneEdits, FlipsMirrorTheArea) {
    GlyphPlane plane = PlaneFromArt(kL);
    // True mirrors left to right, false top to bottom. The second flip works on the result of the
    // first.
    FlipCells(plane, WholePlane(plane), true);
    EXPECT_EQ(ArtOf(plane), (Art{"...#", "...#", "..##"}));
    FlipCells(plane, WholePlane(plane), false);
    EXPECT_EQ(ArtOf(plane), (Art{"..##", "...#", "...#"}));
    plane = PlaneFromArt(kL);
    FlipCells(plane, {0, 1, 2, 2}, true);  // "#." and "##" of the bottom two rows
    EXPECT_EQ(ArtOf(plane), (Art{"#...", ".#..", "##.."}));
}

TEST(PlaneEdits, RotationsOfSquareAndOblongAreas) {
    GlyphPlane square = PlaneFromArt({"##.", "#..", "..."});
    // True turns clockwise: column 0 read from the bottom up, ".##", becomes the top row.
    RotateCells(square, WholePlane(square), true);
    EXPECT_EQ(ArtOf(square), (Art{".##", "..#", "..."}));
    // Four turns give the picture back.
    CellArea area{0, 0, 3, 3};
    GlyphPlane box = PlaneFromArt({"#...", "##..", "#...", "...."});
    const Art boxArt = ArtOf(box);
    // Each turn works on the area the previous one returned. Row 3 and column 3 lie outside it
    // throughout.
    for (int i = 0; i < 4; ++i) area = RotateCells(box, area, false);
    EXPECT_EQ(ArtOf(box), boxArt);
    EXPECT_EQ(area, (CellArea{0, 0, 3, 3}));

    // An oblong area of 3 x 2 turns into 2 x 3 from its top-left corner; what it left turns dark.
    GlyphPlane plane = PlaneFromArt({"##.#", "#..#", "...#", "...."});
    const CellArea covered = RotateCells(plane, {0, 0, 3, 2}, true);
    EXPECT_EQ(covered, (CellArea{0, 0, 2, 3}));
    // The area held "##." over "#.."; turned, its rows are "##", ".#" and "..". Column 2 of the
    // first two rows was left behind and is dark, and column 3 was never touched.
    EXPECT_EQ(ArtOf(plane), (Art{"##.#", ".#.#", "...#", "...."}));
    // Counter-clockwise from there brings it back.
    RotateCells(plane, covered, false);
    EXPECT_EQ(ArtOf(plane), (Art{"##.#", "#..#", "...#", "...."}));
    // Clipped at the plane's edge: a 4 x 1 row near the bottom keeps what fits.
    plane = PlaneFromArt({"....", "....", "####"});
    // Turned, the row would reach from row 2 to row 5, but the plane ends at row 2, so one cell is
    // left.
    EXPECT_EQ(RotateCells(plane, {0, 2, 4, 1}, true), (CellArea{0, 2, 1, 1}));
    EXPECT_EQ(ArtOf(plane), (Art{"....", "....", "#..."}));
}

TEST(PlaneEdits, FillTakesTheConnectedCellsAndStopsAtWallsAndTheArea) {
    // A ring with a hole: filling outside leaves the hole; filling the hole leaves the outside.
    const Art ring = {"......",  //
                      ".####.",  //
                      ".#..#.",  //
                      ".####.",  //
                      "......"};
    GlyphPlane plane = PlaneFromArt(ring);
    // The result counts the cells filled: 30 in the plane, less 10 in the ring and 2 in the hole,
    // is 18.
    EXPECT_EQ(FillCells(plane, WholePlane(plane), 0, 0), 18);
    EXPECT_EQ(ArtOf(plane), (Art{"######", "######", "##..##", "######", "######"}));
    plane = PlaneFromArt(ring);
    EXPECT_EQ(FillCells(plane, WholePlane(plane), 2, 2), 2);
    EXPECT_EQ(ArtOf(plane), (Art{"......", ".####.", ".####.", ".####.", "......"}));
    // Diagonal neighbours do not connect; the area bounds the fill.
    plane = PlaneFromArt({"#.", ".#"});
    EXPECT_EQ(FillCells(plane, WholePlane(plane), 0, 0), 1);
    plane = PlaneFromArt(ring);
    EXPECT_EQ(FillCells(plane, {0, 0, 3, 1}, 0, 0), 3);
    EXPECT_EQ(FillCells(plane, {0, 0, 3, 1}, 5, 4), 0);  // outside the area: nothing
}

TEST(PlaneEdits, LinesHaveNoGapsAndRectanglesAreOutlines) {
    // Every step goes to a neighbour, steep or shallow, either way.
    for (const auto& [a, b] : {std::pair{std::pair{0, 0}, std::pair{15, 3}},
                               std::pair{std::pair{7, 9}, std::pair{2, -4}},
                               std::pair{std::pair{3, 3}, std::pair{3, 3}}}) {
        const auto cells = LineCells(a.first, a.second, b.first, b.second);
        EXPECT_EQ(cells.front(), a);
        EXPECT_EQ(cells.back(), b);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            EXPECT_LE(std::abs(cells[i].first - cells[i - 1].first), 1);
            EXPECT_LE(std::abs(cells[i].second - cells[i - 1].second), 1);
        }
        // One cell per step along the longer axis plus the start, so (0, 0) to (15, 3) takes 16.
        // With the neighbour checks this rules out repeated cells and detours.
        EXPECT_EQ(cells.size(),
                  static_cast<std::size_t>(
                      std::max(std::abs(b.first - a.first), std::abs(b.second - a.second)) + 1));
    }
    GlyphPlane plane(5, 4);
    plane.clear();
    DrawLine(plane, 0, 0, 4, 2, CellState::Lit);
    // Row 0.5 at column 1 and row 1.5 at column 3 both go to the larger row here.
    EXPECT_EQ(ArtOf(plane), (Art{"#....", ".##..", "...##", "....."}));
    plane.clear();
    // The corners come in reverse order, bottom right first, and must give the same outline.
    DrawRectangle(plane, 3, 3, 1, 0, CellState::Lit);
    EXPECT_EQ(ArtOf(plane), (Art{".###.", ".#.#.", ".#.#.", ".###."}));
    // Past the plane's edge nothing is drawn and nothing breaks.
    DrawLine(plane, -5, -5, 10, 10, CellState::Dark);
    // Only the diagonal's cells (0, 0) to (3, 3) are on the plane; of these, (1, 1) and (3, 3)
    // were lit and turn dark.
    EXPECT_EQ(ArtOf(plane), (Art{".###.", "...#.", ".#.#.", ".##.."}));
}

TEST(PlaneEdits, CopiesPastesAndTheCanvasKeepCellsWhereTheAnchorSays) {
    const GlyphPlane plane = PlaneFromArt({"#..", ".#.", "..#"});
    const GlyphPlane part = CopyCells(plane, {1, 0, 2, 2});
    EXPECT_EQ(ArtOf(part), (Art{"..", "#."}));
    GlyphPlane target(4, 3);
    target.clear();
    EXPECT_EQ(PasteCells(target, plane, 2, 1), (CellArea{2, 1, 2, 2}));
    EXPECT_EQ(ArtOf(target), (Art{"....", "..#.", "...#"}));

    // The anchor names the part of the picture that stays put. Growing to 5 x 4 adds two columns,
    // split evenly when centred, and one row, which goes below when the anchor is in the middle
    // vertically. Shrinking to 1 x 1 keeps the cell at the anchor, so Centre keeps (1, 1).
    const struct {
        Anchor anchor;
        Art grown;   // 5 x 4
        Art shrunk;  // 1 x 1
    } anchors[] = {
        {Anchor::TopLeft, {"#....", ".#...", "..#..", "....."}, {"#"}},
        {Anchor::Top, {".#...", "..#..", "...#.", "....."}, {"."}},
        {Anchor::TopRight, {"..#..", "...#.", "....#", "....."}, {"."}},
        {Anchor::Left, {"#....", ".#...", "..#..", "....."}, {"."}},
        {Anchor::Centre, {".#...", "..#..", "...#.", "....."}, {"#"}},
        {Anchor::Right, {"..#..", "...#.", "....#", "....."}, {"."}},
        {Anchor::BottomLeft, {".....", "#....", ".#...", "..#.."}, {"."}},
        {Anchor::Bottom, {".....", ".#...", "..#..", "...#."}, {"."}},
        {Anchor::BottomRight, {".....", "..#..", "...#.", "....#"}, {"#"}},
    };
    for (const auto& a : anchors) {
        EXPECT_EQ(ArtOf(ResizeCanvas(plane, 5, 4, a.anchor)), a.grown)
            << static_cast<int>(a.anchor);
        EXPECT_EQ(ArtOf(ResizeCanvas(plane, 1, 1, a.anchor)), a.shrunk)
            << static_cast<int>(a.anchor);
    }
}

}  // namespace
}  // namespace dotforge
