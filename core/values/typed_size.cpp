/*
 * Reads sizes and whole numbers typed by a user, giving std::nullopt unless the whole text fits.
 * ParseSize splits at a separator and has Side check each half, while ParseWholeNumber takes its
 * own bounds and allows a sign.
 */
#include "core/values/typed_size.h"

#include <charconv>

namespace dotforge {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view SizeTextTrimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> Side(std::string_view digits, int most) {
    digits = SizeTextTrimmed(digits);
    // Requiring a digit first keeps out "-6" and "+6"; std::from_chars alone would accept the
    // minus.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    // Leading zeros do not count toward the value's size.
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    int value = 0;
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (fault != std::errc() || end != digits.data() + digits.size() || value < 1 || value > most)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<TypedSize> ParseSize(std::string_view text, int most) {
    static constexpr std::string_view kSeparators[] = {"x", "X", "\xC3\x97", "*", ","};
    // The first separator in list order that occurs decides, and no other is tried after it:
    // "6x8x2" splits into "6" and "8x2", and the second half is refused.
    for (const std::string_view separator : kSeparators) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos) continue;
        const std::optional<int> width = Side(text.substr(0, at), most);
        const std::optional<int> height = Side(text.substr(at + separator.size()), most);
        if (!width || !height) return std::nullopt;
        return TypedSize{*width, *height};
    }
    return std::nullopt;
}

std::optional<int> ParseWholeNumber(std::string_view text, int least, int most) {
    text = SizeTextTrimmed(text);
    // std::from_chars reads a leading '-' but not a '+', so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || fault != std::errc() || end != text.data() + text.size() || value < least ||
        value > most)
        return std::nullopt;
    return value;
}

}  // namespace dotforge
