#pragma once

#include <string>
#include <string_view>

#include "core/error/error.h"

namespace dotforge {

// The error as one line of English, such as "Damaged PNG file: the CRC of the IDAT chunk does
// not match its data" or "line 2, column 7: item 6, \"4G\", is not a hex number". A file error
// names its path when the error carries one; a caller that names the file itself leaves it out.
std::string Describe(const Error& error);

// The parts of a bad item's message, for sentences of their own: where the item stands ("line 2,
// column 7"), the item ("item 6, \"4G\"") and what is wrong with it ("is not a hex number").
struct ItemWords {
    std::string where;
    std::string item;
    std::string fault;
};
ItemWords DescribeItem(const Error& error);

// text with control bytes escaped as \xNN, and with quoted set '"' and '\' behind a backslash,
// so that it can stand in one line of a message (between double quotes when quoted).
std::string Escaped(std::string_view text, bool quoted = true);

}  // namespace dotforge
