#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dotforge {

// Receives one item of a split text and the offset in that text where the item starts (for a
// quoted item, its opening quote); returns false to stop the split.
using HexItemCallback = std::function<bool(std::string_view item, std::size_t offset)>;

// True for the characters that separate items besides the comma: U+0001 to U+0020, which covers
// space, tab, line breaks and the other control characters, but not NUL.
constexpr bool IsItemBlank(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 0x01 && code <= 0x20;
}

// Splits a hex text into items, leniently, and calls onItem for each in order:
// - blanks around items are dropped, and a run of blanks without a comma also separates items;
// - a comma ends an item; a comma with only blanks before it, or two commas with only blanks
//   between them, give an empty item, and so does a comma that is the very last character of the
//   text (a comma followed by blanks only does not);
// - an item that starts with '"' is quoted: it runs to the next single '"', in which "" stands
//   for one '"', or to the end of the text when no quote closes it;
// - only "," separates; any other punctuation stays inside the item.
// An empty or blank-only text gives no items. Returns false if onItem stopped the split.
bool ForEachHexItem(std::string_view text, const HexItemCallback& onItem);

// The items of text, as ForEachHexItem gives them.
std::vector<std::string> SplitHexItems(std::string_view text);

}  // namespace dotforge
