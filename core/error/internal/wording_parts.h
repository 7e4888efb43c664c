#pragma once

// The pieces that the words of every error are made of: details as they are shown, and the
// helpers that cut and number them.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/error/error_text.h"

namespace dotforge::error_internal {

using Argument = Wording::Argument;

// A detail shown as it is.
Argument Text(std::string text);
Argument Number(std::uint64_t value);
// A number that the error keeps unsigned but that may have been negative.
Argument Signed(std::uint64_t value);

// "U+00B0": a code point as Unicode writes it.
std::string CodePoint(std::uint64_t code);

// The item in double quotes, cut at a character boundary when it is long.
std::string QuotedItem(std::string_view item, bool cut);

// The pattern with each %n numbered n + by.
std::string Shifted(std::string_view pattern, int by);

}  // namespace dotforge::error_internal
