#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/error/error.h"
#include "core/font/font_formats.h"
#include "core/font/glyph_table.h"
#include "core/glyph/glyph_plane.h"

namespace dotforge {

// The operations of a table open for editing, one glyph at a time in the editor's grid: each
// works out the glyphs or the table it makes, or why the table or its format does not allow it
// (TableRefuses, NotAValue), so that the caller can make it one step to undo.

// The cell in which a table's glyphs are edited: in a table of fixed cells (PSF, Unifont hex,
// C tables, most console BDF fonts) each glyph is its cell; in a proportional font the box that
// holds every glyph and the line, so that they stand on one baseline. At least 1 x 1.
struct EditCell {
    FontBox box;
    bool fixed = false;

    friend bool operator==(const EditCell&, const EditCell&) = default;
};

// The cell of the table; one kept of fixed cells (keepFixed: a new table, drawn blank) stays so
// however its glyphs stand.
EditCell EditCellOf(const GlyphTable& table, bool keepFixed);

// The glyph drawn in the cell.
GlyphPlane PlaneInCell(const TableGlyph& glyph, const EditCell& cell);

// The glyph with the plane's pixels, drawn in the cell: a fixed cell's glyph takes the plane as
// it is, a proportional glyph is cut to its ink, its advance kept. Fails for a plane of another
// size than the cell.
Result<TableGlyph> GlyphOfPlane(const TableGlyph& glyph, const EditCell& cell,
                                const GlyphPlane& plane);

// The glyph at `like` with the pixels of a glyph brought from elsewhere: drawn into a fixed cell
// on the same baseline, or taken with its metrics in a proportional font.
TableGlyph PastedGlyph(const TableGlyph& like, const TableGlyph& source, const EditCell& cell);

// Where a glyph added after the glyph at current goes (at the end where codes are places), and
// its code: the first code after its neighbour's that no glyph has.
struct NewGlyphPlace {
    std::size_t index = 0;
    std::uint32_t code = 0;
};
Result<NewGlyphPlace> PlaceOfNewGlyph(const GlyphTable& table, const TableRules& rules,
                                      int current);

// A blank glyph of the code, as the table's glyphs are: a fixed cell blank, a proportional glyph
// of no pixels advancing as the glyph at like does, named after its code where glyphs have names.
TableGlyph BlankGlyph(const GlyphTable& table, const EditCell& cell, std::uint32_t code, int like);

// Whether count glyphs may go from a table; keepsLength for a table in a C file.
Status CheckRemoval(const GlyphTable& table, bool keepsLength, std::size_t count);

// Fails where a glyph's code is its place in the table.
Status CheckCodeChange(FontFormat format, const GlyphTable& table);

// The glyph at index with the code typed: in a format whose glyphs stand for the characters they
// list (a PSF font's Unicode table), the entry of its old code becomes the new one. Fails where
// codes are places, or another glyph has the code.
Result<TableGlyph> GlyphWithCode(const GlyphTable& table, FontFormat format, std::size_t index,
                                 std::uint32_t code);

// Fails for a table of fixed cells, whose glyphs advance by the cell.
Status CheckAdvance(const EditCell& cell);

// Fails for a proportional font and for a table in a C file (inFile), whose array keeps its cells.
Status CheckCellResize(const EditCell& cell, bool inFile);

// The table with cells of width x height, every glyph keeping its pixels at the top left, cut or
// padded at the right and bottom, advancing by the new width. Fails for a proportional font and
// for a table in a C file (inFile), whose array keeps its cells.
Result<GlyphTable> ResizedCells(const GlyphTable& table, const EditCell& cell, bool inFile,
                                int width, int height);

// The table with its baseline moved down by rows (up when negative): every glyph stays where it
// is in the cell and stands that much higher above the baseline.
void MoveBaseline(GlyphTable& table, int rows);

// A table of blank fixed cells of width x height for codes first to last, of at most 64 MiB of
// pixels.
Result<GlyphTable> NewFixedTable(int width, int height, std::uint32_t first, std::uint32_t last);

}  // namespace dotforge
