#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/glyph/byte_layout.h"

namespace dotforge {

// What the text of a table says of the table before its bytes are read: the size and layout in
// the comment that glyph2hex writes ("--size 128x64 --layout pages ..."), an X bitmap's
// "#define NAME_width" and "_height", an array's dimensions ("font[96][5]": 96 glyphs of 5
// bytes), or a size in a comment ("// 5x7 font", "128 x 64").
struct TableHints {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<ByteLayout> layout;
    std::optional<std::size_t> glyphs;
    std::optional<std::size_t> glyphBytes;

    bool empty() const { return !width && !height && !layout && !glyphs && !glyphBytes; }
};

// The hints of a table's text; sizes outside 1..1024 and counts of 0 are left out. Reads the
// first kHintTextBytes of the text only: hints stand before the bytes.
TableHints ReadTableHints(std::string_view text);

inline constexpr std::size_t kHintTextBytes = std::size_t{1} << 16;

}  // namespace dotforge
