#pragma once

// The readers and writers of tables in C source: GFX fonts and plain arrays, read from a file,
// changed in it, and written fresh.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/error/error.h"
#include "core/font/c_file.h"
#include "core/font/font_format.h"
#include "core/font/glyph_table.h"

namespace dotforge {

// The table chosen. A plain array is read in cells of the shape's size and layout (rows, most
// significant bit first, unless it says otherwise), codes from its first code (0 unless it says
// otherwise); an array named NAME_widths or NAMEWidths with a number per glyph gives their
// advances. format, when not null, receives the table's format.
Result<GlyphTable> ReadCFile(std::string_view source, const CTableChoice& choice,
                             FontFormat* format = nullptr);

// The source with the chosen table changed to hold edited, the table as ReadCFile gave it with
// glyphs changed or added after its last code. Numbers keep their way of writing (base, digits,
// case, suffix). A GFX font whose glyphs change length gets its bitmaps' initialiser and the
// offsets rewritten; glyphs added grow the arrays, their sizes and the last code.
Result<std::string> UpdateCFile(std::string_view source, const CTableChoice& choice,
                                const GlyphTable& edited);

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
Result<std::string> WriteGfxFont(const GlyphTable& table, std::string_view name,
                                 bool progmem = true);

}  // namespace dotforge
