#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "core/font/font_format.h"
#include "core/font/glyph_table.h"
#include "core/glyph/byte_layout.h"

namespace dotforge {

// Glyph tables inside C source: Adafruit GFX fonts (their GFXfont struct with its bitmaps and
// glyph arrays) and plain arrays of fixed cells. Both are read from a file and changed in it so
// that only the bytes of the changed glyphs change; everything else of the file stays as it was.

// What a plain array does not say itself: the size of its glyphs, their layout and the first
// code. The comment Dotforge writes above its tables says all three; what is given here wins.
struct CTableShape {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<ByteLayout> layout;
    std::optional<std::uint32_t> first;
};

// Which table of a file, and how to read it: name empty for the only one the file holds.
struct CTableChoice {
    std::string name;
    CTableShape shape;
};

struct CFileTable {
    std::string name;
    FontFormat format = FontFormat::CTable;  // Gfx or CTable
    std::size_t values = 0;                  // the numbers of a plain array
};

// The tables of a file: every GFX font, and every array of numbers that is no part of one and no
// width table of another.
Result<std::vector<CFileTable>> ListCFileTables(std::string_view source);

// The table chosen. A plain array is read in cells of the shape's size and layout (rows, most
// significant bit first, unless it says otherwise), codes from its first code (0 unless it says
// otherwise); an array named NAME_widths or NAMEWidths with a number per glyph gives their
// advances. format, when not null, receives the table's format.
Result<GlyphTable> ReadCFile(std::string_view source, const CTableChoice& choice, FontFormat* format = nullptr);

// The source with the chosen table changed to hold edited, the table as ReadCFile gave it with
// glyphs changed or added after its last code. Numbers keep their way of writing (base, digits,
// case, suffix). A GFX font whose glyphs change length gets its bitmaps' initialiser and the
// offsets rewritten; glyphs added grow the arrays, their sizes and the last code.
Result<std::string> UpdateCFile(std::string_view source, const CTableChoice& choice, const GlyphTable& edited);

// The options of a plain C table written fresh.
struct CTableOptions {
    std::string name = "font";
    ByteLayout layout;
    bool progmem = false;
};

// The table as a C array of fixed cells, one row of the array per glyph with its code in a
// comment, from the least code to the greatest (codes between them blank), each glyph in the cell
// that holds every glyph; a second array NAME_widths of advances when the glyphs' advances
// differ. The comment above it says how to read it back. Fails for a table without codes.
Result<std::string> WriteCTable(const GlyphTable& table, const CTableOptions& options);

// The table as an Adafruit GFX font: NAMEBitmaps, NAMEGlyphs and the GFXfont NAME, codes from the
// least to the greatest (missing ones empty), each cut to its ink, as Adafruit's fontconvert
// writes them. Fails when a
// glyph's size, advance or offset does not fit the struct's fields or the codes or bitmaps go past
// what they address.
Result<std::string> WriteGfxFont(const GlyphTable& table, std::string_view name, bool progmem = true);

}  // namespace dotforge
