#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/glyph/byte_layout.h"
#include "core/glyph/glyph_plane.h"

namespace dotforge {

// The text forms in which glyph bytes are written.
enum class ByteFormat : std::uint8_t {
    List,    // prefix + two upper-case hex digits, separated by commas: "0x00,0x3C"
    C,       // a C array: a comment, "const uint8_t NAME[] = {", the bytes as 0x3C, "};"
    Binary,  // 0b and eight binary digits, separated by commas: "0b00000000,0b00111100"
    Xbm,     // an X bitmap file: #defines of NAME_width and NAME_height, then NAME_bits[]
};

// "list", "c", "binary", "xbm".
std::string_view ByteFormatName(ByteFormat format);
std::optional<ByteFormat> ParseByteFormat(std::string_view name);

struct ByteTextOptions {
    ByteFormat format = ByteFormat::List;
    std::string prefix = "0x";   // List only
    std::string name = "glyph";  // C and Xbm: a C identifier
    // Bytes per line; 0 for the format's own: all on one line for List and Binary, 16 for C, 12
    // for Xbm, as X writes its bitmaps.
    int perLine = 0;
    bool progmem = false;  // C: the array goes to program memory (AVR's PROGMEM)
    // The glyph the bytes hold, for the C comment and the X bitmap's #defines.
    int width = 0;
    int height = 0;
    ByteLayout layout;
};

// The bytes as text in the chosen format, ending with a line break. The caller has packed them in
// options.layout (kXbmLayout for Xbm).
std::string FormatBytes(std::span<const std::uint8_t> bytes, const ByteTextOptions& options);

// The plane packed in options.layout and written as FormatBytes writes it, options' width and
// height set to the plane's.
std::string GlyphBytesText(const GlyphPlane& plane, ByteTextOptions options);

// How much the read-back options spell out: every option of the layout (as a C comment documents
// its array), or only what the glyph needs (as guess shows the command to type).
enum class ReadBackForm : std::uint8_t { Complete, Shortest };

// The options of "dotforge-cli hex2glyph" that read a width x height glyph back in this layout:
// "--size 8x8 --layout rows --bit-order msb --partial-byte low". The shortest form leaves out
// --partial-byte where no byte of the glyph is partly filled.
std::string ReadBackOptions(const ByteLayout& layout, int width, int height,
                            ReadBackForm form = ReadBackForm::Complete);

}  // namespace dotforge
