#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dotforge {

// A copy of text with every occurrence of prefix removed. The text is searched once from left to
// right; the match is exact and case-sensitive, occurrences do not overlap, and text that comes
// together after a removal is not searched again ("00xx" loses one "0x", not two). An empty
// prefix removes nothing. Linear in the text's length for any prefix.
std::string RemovePrefix(std::string_view text, std::string_view prefix);

// Offset in text of the character at strippedOffset in RemovePrefix(text, prefix). When
// occurrences were removed right in front of that character, the offset of the first of them is
// given instead, so an item points at its token as written ("0x4G" at its "0"). An offset at or
// past the end of the stripped text maps the same way to the end of text.
std::size_t OffsetBeforeRemoval(std::string_view text, std::string_view prefix,
                                std::size_t strippedOffset);

}  // namespace dotforge
