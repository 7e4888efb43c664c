/*
 * Reads and writes bitmap fonts as text with one glyph per line: a hexadecimal code, a colon, then
 * the glyph's 16 rows as hex digits. The reader fills a GlyphTable line by line and returns an
 * error at the first line it cannot accept, never part of a font. The writer first picks and sorts
 * the glyphs that have a usable code, then lays each one on a cell whose width is a multiple of 8.
 */
#include "core/font/unifont_hex.h"

#include <algorithm>
#include <cstdio>

#include "core/font/font_format.h"
#include "core/font/internal/font_errors.h"
#include "core/font/internal/number_text.h"
#include "core/font/internal/text_lines.h"

namespace dotforge {
namespace {

using font_internal::Damaged;
using font_internal::HexValue;

constexpr FontFormat kHex = FontFormat::UnifontHex;
constexpr int kHeight = 16;
constexpr int kDescent = 2;
constexpr int kWidest = 32;

}  // namespace

Result<GlyphTable> ReadUnifontHex(std::string_view text) {
    if (text.size() > kMaxFontBytes) return font_internal::TooLarge(kHex, text.size(), true);
    GlyphTable table;
    table.ascent = kHeight - kDescent;
    table.descent = kDescent;
    // A line with a four-digit code and an 8-wide glyph takes 38 bytes, so this is an estimate
    // that saves reallocations, not a limit.
    table.glyphs.reserve(text.size() / 40);
    font_internal::TextLines lines(text);
    while (const auto read = lines.next()) {
        const std::string_view line = font_internal::TrimBlanks(*read);
        if (line.empty()) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon < 1 || colon > 6)
            return Damaged(kHex, FontFault::BadLine, lines.number());
        std::uint32_t code = 0;
        for (std::size_t i = 0; i < colon; ++i) {
            const int digit = HexValue(line[i]);
            if (digit < 0) return Damaged(kHex, FontFault::BadLine, lines.number());
            code = code << 4 | static_cast<std::uint32_t>(digit);
        }
        const std::string_view digits = line.substr(colon + 1);
        // Six digits can spell values up to 0xFFFFFF, so the length check on the code is not
        // enough.
        if (code > 0x10FFFF) return Damaged(kHex, FontFault::BadLine, lines.number());
        // Each 8 columns take 2 digits in each of 16 rows, 32 in all: 32, 64, 96 and 128 digits
        // give widths of 8, 16, 24 and 32.
        if (digits.empty() || digits.size() % 32 != 0 || digits.size() > 128)
            return Damaged(kHex, FontFault::BadGlyphLength, lines.number(), {}, digits.size());
        if (table.glyphs.size() >= kMaxGlyphs) return font_internal::TooLarge(kHex, table.glyphs.size() + 1);
        TableGlyph& glyph = table.glyphs.emplace_back();
        const int width = static_cast<int>(digits.size() / 4);
        glyph.bitmap = GlyphBitmap(width, kHeight);
        std::vector<std::uint8_t>& bytes = glyph.bitmap.bytes();
        // Two digits make one byte, the first its high half: "A5" becomes 0xA5. An odd count
        // cannot reach this loop, so i + 1 stays in range.
        for (std::size_t i = 0; i < digits.size(); i += 2) {
            const int high = HexValue(digits[i]), low = HexValue(digits[i + 1]);
            if (high < 0 || low < 0) return Damaged(kHex, FontFault::BadLine, lines.number());
            bytes[i / 2] = static_cast<std::uint8_t>(high << 4 | low);
        }
        glyph.code = code;
        glyph.advance = width;
        glyph.yOffset = -kDescent;
    }
    table.bounds = BoundingBox(table);
    // Without glyphs there is nothing to measure, so the box gets no width but keeps the fixed
    // height and baseline.
    if (table.glyphs.empty()) table.bounds = {0, kHeight, 0, -kDescent};
    return table;
}

Result<std::string> WriteUnifontHex(const GlyphTable& table) {
    const FontBox cell = CellBox(table);
    if (cell.height != kHeight)
        return font_internal::CannotHold(kHex, FormatLimit::Height, {}, static_cast<std::uint64_t>(cell.height),
                                         kHeight);
    std::vector<const TableGlyph*> glyphs;
    // Glyphs without a code, or with one above 0x10FFFF, are left out without an error. The stable
    // sort keeps glyphs that share a code in table order.
    for (const TableGlyph& glyph : table.glyphs)
        if (glyph.code && *glyph.code <= 0x10FFFF) glyphs.push_back(&glyph);
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const TableGlyph* a, const TableGlyph* b) { return *a->code < *b->code; });

    std::string out;
    out.reserve(glyphs.size() * 72);
    for (const TableGlyph* glyph : glyphs) {
        // The cell must reach past both the advance and the right edge of the bitmap. An advance
        // of 9 rounds up to 16, and a glyph with neither still gets 8 columns.
        const int right = std::max({glyph->advance, glyph->xOffset + glyph->bitmap.width(), 1});
        const int width = (right + 7) / 8 * 8;
        if (width > kWidest)
            return font_internal::CannotHold(kHex, FormatLimit::FieldRange, "width", *glyph->code, kWidest);
        const FontBox glyphCell{width, kHeight, 0, cell.yOffset};
        const GlyphBitmap bitmap = glyph->box() == glyphCell ? glyph->bitmap : CellBitmap(glyphCell, *glyph);
        char code[8];
        // Codes are padded to four digits, 0x41 to "0041", and longer ones grow as needed. The
        // filter above limits them to six digits, which fit in the buffer with the closing null.
        const int digits = std::snprintf(code, sizeof code, "%04X", *glyph->code);
        out.append(code, static_cast<std::size_t>(digits));
        out += ':';
        for (const std::uint8_t byte : bitmap.bytes()) font_internal::AppendHexByte(out, byte);
        out += '\n';
    }
    return out;
}

}  // namespace dotforge
