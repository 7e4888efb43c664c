#pragma once

// A glyph's Unicode entries written as text, "U+0041 U+00C5 U+0041+U+030A": each entry a code
// point, or a sequence of them joined by '+'.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dotforge::font_internal {

std::string UnicodeEntriesText(const std::vector<std::u32string>& entries);

// The entries of such a text, or nothing when it is not one.
std::optional<std::vector<std::u32string>> ParseUnicodeEntries(std::string_view text);

// "U+0041": at least four upper-case hex digits.
std::string CodePointName(char32_t code);

// Appends the code point in UTF-8.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace dotforge::font_internal
