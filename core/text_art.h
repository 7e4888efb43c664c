#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/glyph_plane.h"

namespace dotforge {

// Glyphs as text art: one line per row, '#' for a lit cell and '.' for a dark one, every row of
// the same length. Each line break is LF with an optional CR before it; the last one is optional.

// Why a text is not text art.
enum class TextArtFault {
    NoRows,          // the text is empty
    EmptyRow,        // a line holds no cells
    BadCharacter,    // a character other than '#' or '.' (a CR counts when no LF follows it)
    RaggedRow,       // a row's length differs from the first row's
    TooManyColumns,  // a row is longer than GlyphPlane::kMaxSide
    TooManyRows,     // more lines than GlyphPlane::kMaxSide
};

// Where and why parsing stopped. Line and column count from 1; column is 0 where the fault
// concerns the whole line.
struct TextArtError {
    TextArtFault fault = TextArtFault::NoRows;
    int line = 0;
    int column = 0;
    char character = 0;  // the offending byte, for BadCharacter
    int length = 0;      // the row's length, for RaggedRow
    int expected = 0;    // the first row's length, for RaggedRow

    // One line for people, such as "line 3: row has 7 cells, the first row has 8".
    std::string message() const;
};

// A parsed plane, or the first fault in the text.
struct TextArtResult {
    std::optional<GlyphPlane> plane;  // set exactly when error is not
    std::optional<TextArtError> error;
    bool ok() const { return plane.has_value(); }
};

// Reads text art into a plane as wide as its rows and as high as its line count, 1 to
// GlyphPlane::kMaxSide each way. Reads nothing past the first fault.
TextArtResult ParseTextArt(std::string_view text);

// The plane as text art: every row followed by LF.
std::string TextArtOf(const GlyphPlane& plane);

}  // namespace dotforge
