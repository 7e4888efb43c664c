#pragma once

#include <optional>
#include <string_view>

namespace dotforge {

// A width and a height, as a user gives them.
struct TypedSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const TypedSize&, const TypedSize&) = default;
};

// A size as a user types it, in the window and on the command line alike: "6x8", "6 x 8", "6X8",
// "6×8", "6*8" or "6,8"; each side a decimal number from 1 to most. None for anything else.
std::optional<TypedSize> ParseSize(std::string_view text, int most);

// A whole decimal number from least to most, with blanks around it and a sign allowed. None for
// anything else.
std::optional<int> ParseWholeNumber(std::string_view text, int least, int most);

}  // namespace dotforge
