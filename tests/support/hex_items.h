#pragma once

// The hex import's prefix removal and split applied to a whole text at once, so that the tests
// and fuzz targets can check them on their own and hold the streaming import to them.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dotforge {

// A copy of text with every occurrence of prefix removed, as the import removes them.
std::string RemovePrefix(std::string_view text, std::string_view prefix);

// Offset in text of the character at strippedOffset in RemovePrefix(text, prefix). When
// occurrences were removed right in front of that character, the offset of the first of them is
// given instead, so an item points at its token as written ("0x4G" at its "0"). An offset at or
// past the end of the stripped text maps the same way to the end of text.
std::size_t OffsetBeforeRemoval(std::string_view text, std::string_view prefix,
                                std::size_t strippedOffset);

// Receives one item of a split text and the offset in that text where the item starts (for a
// quoted item, its opening quote); returns false to stop the split.
using HexItemCallback = std::function<bool(std::string_view item, std::size_t offset)>;

// Calls onItem for each item of a whole text, as the import splits a plain list. Returns false
// if onItem stopped the split.
bool ForEachHexItem(std::string_view text, const HexItemCallback& onItem);

// The items of text, as ForEachHexItem gives them.
std::vector<std::string> SplitHexItems(std::string_view text);

}  // namespace dotforge
