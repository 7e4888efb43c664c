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
// glyph arrays) and plain arrays of fixed cells. ReadFont and RewriteFont (core/font/font_file.h)
// read them from a file and change them in it so that only the bytes of the changed glyphs change;
// these are the choices and shapes a file leaves open, and the tables a file holds.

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

// The options of a plain C table written fresh.
struct CTableOptions {
    std::string name = "font";
    ByteLayout layout;
    bool progmem = false;
};

}  // namespace dotforge
