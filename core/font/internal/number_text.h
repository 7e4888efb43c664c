#pragma once

// Appending numbers to text without streams or locales.

#include <charconv>
#include <string>

namespace dotforge::font_internal {

template <class Int>
void AppendNumber(std::string& out, Int value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

inline constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

// Two upper-case hex digits.
inline void AppendHexByte(std::string& out, unsigned byte) {
    out += kUpperHexDigits[byte >> 4 & 15];
    out += kUpperHexDigits[byte & 15];
}

}  // namespace dotforge::font_internal
