#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dotforge {

// The last code point of Unicode.
inline constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

// A range of code points, first to last inclusive.
struct CodeRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;

    friend bool operator==(const CodeRange&, const CodeRange&) = default;
};

// A code point as a user types it, in the window and on the command line alike: "U+00E9" or
// "0xE9" in hex, "233" in decimal, or the character itself ("é", "7"), with blanks around it. A
// single character is always itself, a digit too: "7" is the digit seven (U+0037), as a table of
// digits wants it; two digits or more are a number ("65" is "A"), and code 7 is "U+0007" or
// "0x7". None for anything else, or above U+10FFFF.
std::optional<std::uint32_t> ParseCodePoint(std::string_view text);

// Code points and ranges of them, separated by commas: "32-126,0xB0,U+2010-U+2027,é". A "-" alone
// stands for itself. None when an item is no code point or a range runs backwards.
std::optional<std::vector<CodeRange>> ParseCodeRanges(std::string_view text);

// The code points of UTF-8 text, one range each; a byte that starts no UTF-8 character stands
// for itself.
std::vector<CodeRange> CodeRangesOfText(std::string_view text);

// The code point as "U+0041", in at least four hex digits.
std::string CodePointText(std::uint32_t code);

// The UTF-8 character of the code point, when it is all of text.
std::optional<std::uint32_t> SingleCharacter(std::string_view text);

}  // namespace dotforge
