// Unifont's hex lines read: a glyph of 8 to 32 pixels by 16 per line.

#include <algorithm>

#include "core/font/formats/unifont_hex.h"
#include "core/font/internal/font_errors.h"
#include "core/font/internal/number_text.h"
#include "core/font/internal/text_lines.h"

namespace dotforge {
namespace {

using font_internal::Damaged;
using font_internal::HexValue;

}  // namespace

// Each line that is not blank adds one glyph in the order of the text. Repeated codes are all
// kept, and the first bad line ends the reading with its number, without a table.
Result<GlyphTable> ReadUnifontHex(std::string_view text) {
    if (text.size() > kMaxFontBytes)
        return font_internal::TooLarge(FontFormat::UnifontHex, text.size(), true);
    GlyphTable table;
    table.ascent = kUnifontHeight - kUnifontDescent;
    table.descent = kUnifontDescent;
    // The shortest usual line, a code of 4 digits, a colon, 32 digits and LF, takes 38 bytes, so
    // this is only an estimate; the vector still grows when it falls short.
    table.glyphs.reserve(text.size() / 40);
    font_internal::TextLines lines(text);
    while (const auto read = lines.next()) {
        const std::string_view line = font_internal::TrimBlanks(*read);
        if (line.empty()) continue;
        const std::size_t colon = line.find(':');
        // Six digits at most keep the code within 24 bits, so the shifts below cannot overflow.
        if (colon == std::string_view::npos || colon < 1 || colon > 6)
            return Damaged(FontFormat::UnifontHex, FontFault::BadLine, lines.number());
        std::uint32_t code = 0;
        for (std::size_t i = 0; i < colon; ++i) {
            const int digit = HexValue(line[i]);
            if (digit < 0)
                return Damaged(FontFormat::UnifontHex, FontFault::BadLine, lines.number());
            code = code << 4 | static_cast<std::uint32_t>(digit);
        }
        const std::string_view digits = line.substr(colon + 1);
        if (code > 0x10FFFF)
            return Damaged(FontFormat::UnifontHex, FontFault::BadLine, lines.number());
        // The width follows from the length: 32 digits give 32 / 4 = 8 pixels, 96 give 24. A
        // multiple of 32 is also even, so the loop below can read digits in pairs.
        if (digits.empty() || digits.size() % 32 != 0 || digits.size() > 128)
            return Damaged(FontFormat::UnifontHex, FontFault::BadGlyphLength, lines.number(), {},
                           digits.size());
        if (table.glyphs.size() >= kMaxGlyphs)
            return font_internal::TooLarge(FontFormat::UnifontHex, table.glyphs.size() + 1);
        TableGlyph& glyph = table.glyphs.emplace_back();
        const int width = static_cast<int>(digits.size() / 4);
        glyph.bitmap = GlyphBitmap(width, kUnifontHeight);
        std::vector<std::uint8_t>& bytes = glyph.bitmap.bytes();
        // Widths are multiples of 8, so the rows have no padding and the digits map straight onto
        // the bitmap's bytes: 64 digits fill 32 bytes, two per row.
        for (std::size_t i = 0; i < digits.size(); i += 2) {
            const int high = HexValue(digits[i]), low = HexValue(digits[i + 1]);
            if (high < 0 || low < 0)
                return Damaged(FontFormat::UnifontHex, FontFault::BadLine, lines.number());
            bytes[i / 2] = static_cast<std::uint8_t>(high << 4 | low);
        }
        glyph.code = code;
        glyph.advance = width;
        glyph.yOffset = -kUnifontDescent;
    }
    table.bounds = BoundingBox(table);
    // A text without glyphs is no fault; its table still gets the format's height and baseline.
    if (table.glyphs.empty()) table.bounds = {0, kUnifontHeight, 0, -kUnifontDescent};
    return table;
}

}  // namespace dotforge
