/*
 * Reads code points from typed text and from UTF-8, and writes them as "U+" text. ParseCodePoint
 * trims blanks, then tries hex, decimal and last a single character; ParseCodeRanges splits a list
 * at its commas and hands each end of a range to it. SingleCharacter does the UTF-8 decoding for
 * both typed input and CodeRangesOfText. Nothing is kept between calls, and unreadable typed input
 * gives std::nullopt.
 */
#include "core/values/code_point.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace dotforge {
namespace {

std::string_view CodeTextTrimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool StartsWithEither(std::string_view text, std::string_view lower) {
    if (text.size() < lower.size()) return false;
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (text[i] != lower[i] && text[i] != lower[i] - ('a' - 'A')) return false;
    return true;
}

// std::from_chars stops at the first character that is no digit in the base, so end must reach the
// end of digits: "12z" is refused rather than read as 12. A value too big for 32 bits comes back
// as a fault.
std::optional<std::uint32_t> Number(std::string_view digits, int base) {
    std::uint32_t value = 0;
    const auto [end, fault] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || fault != std::errc() || end != digits.data() + digits.size() ||
        value > kLastCodePoint)
        return std::nullopt;
    return value;
}

// The bytes of the UTF-8 character that starts with lead: 1 to 4, or 0 for no lead byte.
std::size_t CharacterLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

std::optional<std::uint32_t> SingleCharacter(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = CharacterLength(lead);
    if (length == 0 || length != text.size()) return std::nullopt;
    // The lead byte gives its low bits and each following byte six more: "é" is C3 A9, so 0x03
    // shifted left by 6 is 0xC0, and 0x29 from the second byte makes 0xE9.
    std::uint32_t code = length == 1   ? lead
                         : length == 2 ? lead & 0x1Fu
                         : length == 3 ? lead & 0x0Fu
                                       : lead & 0x07u;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (next & 0x3Fu);
    }
    if (code > kLastCodePoint) return std::nullopt;
    return code;
}

std::optional<std::uint32_t> ParseCodePoint(std::string_view typed) {
    // A lone space is trimmed away and gives std::nullopt; it has to be typed as "32" or "U+0020".
    const std::string_view text = CodeTextTrimmed(typed);
    if (text.size() > 2 && (StartsWithEither(text, "u+") || StartsWithEither(text, "0x")))
        return Number(text.substr(2), 16);
    if (text.size() > 1 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Number(text, 10);
    return SingleCharacter(text);
}

std::optional<std::vector<CodeRange>> ParseCodeRanges(std::string_view text) {
    std::vector<CodeRange> ranges;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // "a-b", where a "-" alone is the character itself.
        const std::size_t dash = item.find('-', 1);
        std::optional<std::uint32_t> first, last;
        // The search for the dash starts at the second character, so a first "-" can be an end of
        // a range: "--a" runs from U+002D to U+0061. "a-" fails, as its last end is empty.
        if (dash != std::string_view::npos && item.size() > 1) {
            first = ParseCodePoint(item.substr(0, dash));
            last = ParseCodePoint(item.substr(dash + 1));
        } else {
            first = last = ParseCodePoint(item);
        }
        if (!first || !last || *last < *first) return std::nullopt;
        ranges.push_back({*first, *last});
    }
    if (ranges.empty()) return std::nullopt;
    return ranges;
}

std::vector<CodeRange> CodeRangesOfText(std::string_view text) {
    std::vector<CodeRange> ranges;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = std::max<std::size_t>(CharacterLength(lead), 1);
        const std::optional<std::uint32_t> code = SingleCharacter(text.substr(i, length));
        const std::uint32_t value = code ? *code : lead;
        ranges.push_back({value, value});
        // After a broken sequence only one byte is skipped, so the bytes behind it are still read:
        // C3 followed by "A" gives U+00C3 and then U+0041.
        i += code ? length : 1;
    }
    return ranges;
}

std::string CodePointText(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

}  // namespace dotforge
