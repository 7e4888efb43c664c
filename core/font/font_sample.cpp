/*
 * Draws text in two passes over its code points. The first walks a pen along the lines, records
 * where each glyph goes and widens an extent around ink, advances and line heights; the second
 * copies the glyphs' pixels into a bitmap of that extent. The size limit is tested between the
 * two, before the bitmap is allocated. Layout counts y upwards from the first baseline, while the
 * bitmap counts rows down from its top.
 */
#include "core/font/font_sample.h"

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_map>

#include "core/font/internal/text_lines.h"

namespace dotforge {
namespace {

// The code points of UTF-8 text; a byte that starts no character stands for itself.
std::u32string Decode(std::string_view text) {
    std::u32string codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80             ? 1
                     : (lead & 0xE0) == 0xC0 ? 2
                     : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4
                                             : 0;
        // The lead byte gives its low bits and each later byte six more: C3 A9 gives 3, then 3 <<
        // 6 | 0x29 = 0xE9.
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1Fu
                        : length == 3 ? lead & 0x0Fu
                                      : lead & 0x07u;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3Fu);
        }
        // Only the lead byte is used up, so the bytes after it are tried afresh: C3 41 gives 0xC3
        // and then "A".
        if (!valid) {
            codes += static_cast<char32_t>(lead);
            ++i;
            continue;
        }
        codes += code;
        i += static_cast<std::size_t>(length);
    }
    return codes;
}

// Points into the table's glyphs, which stay unchanged while RenderText runs.
struct Placed {
    const TableGlyph* glyph;
    std::int64_t x;         // the pen
    std::int64_t baseline;  // y of the baseline, up from the first line's
};

}  // namespace

Result<GlyphBitmap> RenderText(const GlyphTable& table, std::string_view text) {
    std::unordered_map<std::uint32_t, const TableGlyph*> glyphs;
    // emplace keeps an entry that exists, so the first glyph with a code wins.
    for (const TableGlyph& glyph : table.glyphs)
        for (const std::uint32_t code : CodesOf(glyph)) glyphs.emplace(code, &glyph);
    // Stays null when DEFAULT_CHAR is absent, a string, or a code without a glyph; such characters
    // then become blanks.
    const TableGlyph* fallback = nullptr;
    if (const FontProperty* property = FindProperty(table, "DEFAULT_CHAR");
        property && !property->isString) {
        std::string_view value = property->value;
        if (const auto code = font_internal::TakeInteger<std::uint32_t>(value)) {
            const auto found = glyphs.find(*code);
            if (found != glyphs.end()) fallback = found->second;
        }
    }
    const int lineHeight = std::max(LineHeight(table), 1);
    const int blankWidth = std::max(table.bounds.width, 1);

    // Where each glyph goes, and the extent of ink and lines.
    std::vector<Placed> placed;
    std::int64_t pen = 0, baseline = 0;
    // Even empty text gets one line: ascent 12 and descent 4 give a picture 1 wide and 16 high.
    std::int64_t left = 0, right = 1, top = table.ascent, bottom = -table.descent;
    for (const char32_t code : Decode(text)) {
        if (code == U'\n') {
            pen = 0;
            baseline -= lineHeight;
            // Done at the line feed itself, so an empty last line still adds its height.
            bottom = std::min<std::int64_t>(bottom, baseline - table.descent);
            continue;
        }
        const auto found = glyphs.find(static_cast<std::uint32_t>(code));
        const TableGlyph* glyph = found != glyphs.end() ? found->second : fallback;
        if (glyph == nullptr) {
            pen += blankWidth;
            right = std::max(right, pen);
            continue;
        }
        placed.push_back({glyph, pen, baseline});
        if (!glyph->bitmap.empty()) {
            // Ink may start left of the pen: an xOffset of -1 at pen 0 moves left to -1 and widens
            // the picture by one.
            left = std::min<std::int64_t>(left, pen + glyph->xOffset);
            right = std::max<std::int64_t>(right, pen + glyph->xOffset + glyph->bitmap.width());
            bottom = std::min<std::int64_t>(bottom, baseline + glyph->yOffset);
            top = std::max<std::int64_t>(top, baseline + glyph->yOffset + glyph->bitmap.height());
        }
        pen += glyph->advance;
        right = std::max(right, pen);
    }
    // Ascent and descent may be negative; this keeps the height at least 1 and the unsigned cast
    // below valid.
    top = std::max(top, bottom + 1);
    const auto width = static_cast<std::uint64_t>(right - left),
               height = static_cast<std::uint64_t>(top - bottom);
    // Each side is tested before the product, which therefore cannot overflow, and both sides then
    // fit an int.
    if (width > kMaxSamplePixels || height > kMaxSamplePixels ||
        width * height > kMaxSamplePixels) {
        Error error;
        error.code = ErrorCode::SampleTooLarge;
        error.width = width;
        error.height = height;
        error.value = kMaxSamplePixels;
        return error;
    }
    GlyphBitmap out(static_cast<int>(width), static_cast<int>(height));
    for (const Placed& p : placed) {
        const GlyphBitmap& bitmap = p.glyph->bitmap;
        const auto x0 = static_cast<int>(p.x + p.glyph->xOffset - left);
        // With top 12, baseline 0, yOffset -2 and height 10, the glyph's top edge is at 8 and its
        // first row is 12 - 8 = 4.
        const auto y0 = static_cast<int>(top - (p.baseline + p.glyph->yOffset + bitmap.height()));
        for (int row = 0; row < bitmap.height(); ++row)
            for (int column = 0; column < bitmap.width(); ++column)
                if (bitmap.at(column, row)) out.set(x0 + column, y0 + row, true);
    }
    return out;
}

}  // namespace dotforge
