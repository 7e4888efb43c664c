/*
 * Writes code points and lists of Unicode entries as "U+" text, parses that text back, and encodes
 * code points in UTF-8. Blanks part the entries and '+' joins the code points of one entry, so the
 * parser splits at blanks first and then walks each field. One malformed field rejects the whole
 * text.
 */
#include "core/font/internal/unicode_entries.h"

#include <cstdio>

#include "core/font/internal/text_lines.h"

namespace dotforge::font_internal {

std::string CodePointName(char32_t code) {
    char text[16];
    // Four digits is a minimum, not a cut: 0x41 gives "U+0041" and 0x1F600 gives "U+1F600".
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

std::string UnicodeEntriesText(const std::vector<std::u32string>& entries) {
    std::string text;
    for (const std::u32string& entry : entries) {
        if (!text.empty()) text += ' ';
        for (std::size_t i = 0; i < entry.size(); ++i) {
            if (i > 0) text += '+';
            text += CodePointName(entry[i]);
        }
    }
    return text;
}

std::optional<std::vector<std::u32string>> ParseUnicodeEntries(std::string_view text) {
    std::vector<std::u32string> entries;
    text = TrimBlanks(text);
    while (!text.empty()) {
        std::string_view field = TakeField(text);
        std::u32string entry;
        while (!field.empty()) {
            // Six characters are the shortest code point, "U+" and four digits.
            if (field.size() < 6 || field.substr(0, 2) != "U+") return std::nullopt;
            field.remove_prefix(2);
            std::uint32_t code = 0;
            std::size_t digits = 0;
            // Eight hex digits fill the 32 bits of code without overflow. A ninth stays in the
            // field and is refused below, as it is not '+'.
            while (digits < field.size() && HexValue(field[digits]) >= 0 && digits < 8)
                code = code << 4 | static_cast<std::uint32_t>(HexValue(field[digits++]));
            if (digits < 4 || code > 0x10FFFF) return std::nullopt;
            entry += static_cast<char32_t>(code);
            field.remove_prefix(digits);
            if (!field.empty()) {
                if (field.front() != '+') return std::nullopt;
                field.remove_prefix(1);
                // A '+' must be followed by another code point, so "U+0041+" is refused.
                if (field.empty()) return std::nullopt;
            }
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) return std::nullopt;
    return entries;
}

// The lead byte's high bits tell the length and each later byte carries six bits. U+00C5 gives C3
// 85: 0xC5 >> 6 is 3, and its low six bits are 5.
void AppendUtf8(std::string& out, char32_t code) {
    const auto c = static_cast<std::uint32_t>(code);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace dotforge::font_internal
