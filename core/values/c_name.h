#pragma once

#include <string>
#include <string_view>

namespace dotforge {

// True for a C identifier: letters, digits and '_', not starting with a digit.
bool IsCName(std::string_view name);

// A C name made of a file's name, for the array or font written to it: the name without its
// folder, cut at its first '.', each character that cannot stand in a C name made '_'
// ("fonts/clock-font 8x8.h" gives "clock_font_8x8"). A name that starts with a digit is put after
// fallback ("7seg.c" gives "font_7seg" for the fallback "font"); one with nothing left is
// fallback itself.
std::string CNameOfFile(std::string_view path, std::string_view fallback);

}  // namespace dotforge
