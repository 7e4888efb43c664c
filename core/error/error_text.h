#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"

namespace dotforge {

// The words of an error: a sentence of English with %1, %2 ... where its details go, and the
// details. Describe fills them in; the window looks the sentence up in its translations first, and
// the phrases among the details too, so that every error is worded once, here.
struct Wording {
    struct Argument {
        std::string text;                  // shown as it is: a number, a path, a quoted item
        std::vector<std::string> phrases;  // or phrases worded here, joined by "; "
    };
    std::string pattern;
    std::vector<Argument> arguments;
};

// The error's words, such as "Damaged PNG file: the CRC of the %1 chunk does not match its data"
// with "IDAT", or "line %1, column %2: item %3, %4, is not a hex number". A file error names its
// path when the error carries one; a caller that names the file itself leaves it out.
Wording Words(const Error& error);

// The words with their details in place, and a phrase list joined by "; ", through translate,
// which gives the sentence or phrase to use for one worded here (by default, itself).
std::string Fill(const Wording& wording,
                 std::string (*translate)(std::string_view english) = nullptr);

// The error as one line of English.
std::string Describe(const Error& error);

// The parts of a bad item's message, for sentences of their own: where the item stands ("line 2,
// column 7"), the item ("item 6, \"4G\"") and what is wrong with it ("is not a hex number").
struct ItemWords {
    Wording where;
    Wording item;
    Wording fault;
};
ItemWords DescribeItem(const Error& error);

// text with control bytes escaped as \xNN, and with quoted set '"' and '\' behind a backslash,
// so that it can stand in one line of a message (between double quotes when quoted).
std::string Escaped(std::string_view text, bool quoted = true);

}  // namespace dotforge
