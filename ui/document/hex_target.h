#pragma once

#include <optional>
#include <string>

#include "core/glyph/byte_layout.h"
#include "core/glyph/display_target.h"
#include "core/hex/byte_text.h"

namespace dotforge::ui {

// How the window's conversions lay out and write bytes: a display's layout (a preset, or any
// combination) and the text's format. The start value writes exactly what Glyph -> Hex has
// always written: rows, most significant bit first, as one line of prefixed bytes.
struct HexTarget {
    std::optional<DisplayTarget> preset = DisplayTarget::Rows;  // none: a layout of the user's
    ByteLayout layout = TargetInfo(DisplayTarget::Rows).layout;
    ByteFormat format = ByteFormat::List;
    std::string name = "glyph";  // of the C array
    bool progmem = false;
    int perLine = 0;  // bytes per line; 0 for the format's own (one line, or 16 for C)

    // Glyph -> Hex writes as the window always did: the list of Glyph -> Hex on one line.
    bool isClassic() const {
        return layout == TargetInfo(DisplayTarget::Rows).layout && format == ByteFormat::List &&
               perLine == 0;
    }
    // The same target in another layout: its preset if one has it, else custom.
    HexTarget withLayout(const ByteLayout& other) const;
    // The options of FormatBytes for a glyph of this target, with prefix for the list.
    ByteTextOptions textOptions(const std::string& prefix) const;

    friend bool operator==(const HexTarget&, const HexTarget&) = default;
};

// The bytes per line of a C array when the user chose none, as the tool writes it.
inline constexpr int kCArrayPerLine = 16;

}  // namespace dotforge::ui
