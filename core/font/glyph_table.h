#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/font/glyph_bitmap.h"
#include "core/values/code_point.h"

namespace dotforge {

// A rectangle in a font's coordinates: x to the right of the origin, y up from the baseline;
// (xOffset, yOffset) is its bottom-left corner.
struct FontBox {
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;

    friend bool operator==(const FontBox&, const FontBox&) = default;
};

// A line of a text format kept as it was read, so that writing the format again loses nothing:
// its keyword and the rest of the line.
struct FontLine {
    std::string keyword;
    std::string value;

    friend bool operator==(const FontLine&, const FontLine&) = default;
};

// A named property of a font (BDF's and PCF's properties): a string or an integer, kept as
// written.
struct FontProperty {
    std::string name;
    std::string value;  // a string without its quotes, or an integer in decimal
    bool isString = false;

    friend bool operator==(const FontProperty&, const FontProperty&) = default;
};

// One glyph of a table: its pixels and where they stand.
struct TableGlyph {
    GlyphBitmap bitmap;
    // Its code point in the table's encoding; none for a glyph without one (BDF's ENCODING -1).
    std::optional<std::uint32_t> code;
    // BDF's "ENCODING -1 n": the glyph's code in a non-standard encoding.
    std::optional<std::int64_t> nonStandardCode;
    // The characters it shows, each a code point or a sequence of them (PSF's Unicode table), in
    // the order the font gives them; empty when the code says it all.
    std::vector<std::u32string> unicode;
    std::string name;  // BDF's STARTCHAR, PCF's glyph names
    // The pen moves this far to the right after the glyph.
    int advance = 0;
    // The bitmap's bottom-left corner from the origin: x to the right, y up from the baseline.
    int xOffset = 0;
    int yOffset = 0;
    // Other lines of the glyph that the format holds (BDF's SWIDTH, VVECTOR, COMMENT ...), in
    // order.
    std::vector<FontLine> extras;

    // The box its bitmap covers.
    FontBox box() const { return {bitmap.width(), bitmap.height(), xOffset, yOffset}; }

    friend bool operator==(const TableGlyph&, const TableGlyph&) = default;
};

// What a PC Screen Font (Linux console font) holds besides its glyphs, so that writing it again
// gives the same bytes.
struct PsfDetails {
    int version = 2;          // 1 or 2
    std::uint32_t flags = 0;  // PSF 1's mode byte, PSF 2's flags
    bool hasUnicodeTable = false;
    std::string headerExtra;  // PSF 2: header bytes past the 32 it defines
    std::string trailer;      // bytes after the glyphs and the Unicode table

    friend bool operator==(const PsfDetails&, const PsfDetails&) = default;
};

// An ordered set of glyphs: a bitmap font or a glyph table of firmware. Glyphs may differ in size
// (proportional fonts); fixed-cell tables, every glyph one cell indexed from a first code, are
// made by FixedCellTable.
struct GlyphTable {
    std::string name;  // BDF's FONT, the C array or GFX font's name
    // Above and below the baseline: their sum is the height of a line of text.
    int ascent = 0;
    int descent = 0;
    // The distance from one baseline to the next, when the format gives one apart from ascent
    // and descent (a GFX font's yAdvance); 0 when it is their sum.
    int lineHeight = 0;
    // The box that holds every glyph (BDF's FONTBOUNDINGBOX).
    FontBox bounds;
    std::vector<FontProperty> properties;
    // Lines of the font's header that the format holds besides those the model reads (BDF's
    // COMMENT, SIZE, CONTENTVERSION ...), in order.
    std::vector<FontLine> header;
    std::vector<TableGlyph> glyphs;
    std::optional<PsfDetails> psf;

    friend bool operator==(const GlyphTable&, const GlyphTable&) = default;
};

// A table of count blank glyphs of width x height with codes from first, the baseline at the
// cell's bottom.
GlyphTable FixedCellTable(int width, int height, std::uint32_t first, std::size_t count);

// True when every glyph fills the same cell: the same size and offsets, advancing by its width.
bool IsFixedCell(const GlyphTable& table);

// The box that holds every glyph, its advance and the line from descent to ascent: the cell in
// which formats of one cell size (PSF, Unifont hex, C tables) place each glyph.
FontBox CellBox(const GlyphTable& table);

// The glyph drawn into the cell box, its origin where the box puts it.
GlyphBitmap CellBitmap(const FontBox& cell, const TableGlyph& glyph);

// The glyph cut down to its ink, its offsets moved to keep every pixel where it was; a blank
// glyph becomes 0 x 0 at the origin. Its advance stays.
TableGlyph Trimmed(const TableGlyph& glyph);

// The union of the glyphs' boxes, or an empty box for a table without glyphs.
FontBox BoundingBox(const GlyphTable& table);

// The line height: lineHeight, or ascent + descent when it is 0.
int LineHeight(const GlyphTable& table);

// The glyph of a code point: the first glyph with that code, else the first whose Unicode entries
// hold it alone; null when there is none.
const TableGlyph* FindGlyph(const GlyphTable& table, std::uint32_t code);
TableGlyph* FindGlyph(GlyphTable& table, std::uint32_t code);

// The property of that name, or null.
const FontProperty* FindProperty(const GlyphTable& table, std::string_view name);

// The code points of the glyphs, sorted and merged into ranges.
std::vector<CodeRange> CodeRanges(const GlyphTable& table);

// The code points a glyph stands for: its code, and the single code points of its Unicode entries.
std::vector<std::uint32_t> CodesOf(const TableGlyph& glyph);

}  // namespace dotforge
