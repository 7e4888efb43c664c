#pragma once

// C source as the font code sees it: the initialised arrays and structs declared at file scope,
// with where every number of their initialisers stands, so that tables can be read from a file
// and changed in it without touching anything else. Preprocessor lines, comments, strings and
// functions are passed over; only declarations "... NAME[...] ... = { ... };" and
// "... TYPE NAME ... = { ... };" are looked into.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"

namespace dotforge::font_internal {

// A number of an initialiser: its value and its text in the source, sign included.
struct CNumber {
    std::int64_t value = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A dimension of an array: "[96]" has a number, "[]" and "[COUNT]" do not.
struct CDimension {
    std::optional<CNumber> number;
    bool empty = true;
};

// A brace group directly inside an initialiser: "{0x00, 0x3C}" of a two-dimensional array, or a
// GFX glyph's "{0, 8, 8, 9, 0, -7}".
struct CGroup {
    std::size_t begin = 0;  // its '{'
    std::size_t end = 0;    // just past its '}'
    std::size_t firstNumber = 0;
    std::size_t numbers = 0;
};

// An element of a struct's initialiser: a number, or the last name it holds (the array in
// "(uint8_t *)FontBitmaps").
struct CElement {
    std::optional<CNumber> number;
    std::string name;
};

struct CDeclaration {
    std::string name;
    std::vector<std::string> typeWords;  // the words before the name: "const", "uint8_t" ...
    std::vector<CDimension> dimensions;  // none for a struct
    std::size_t begin = 0;               // the declaration's first word
    std::size_t initBegin = 0;           // the initialiser's '{'
    std::size_t initEnd = 0;             // its '}'
    std::string comment;                 // the comment just before the declaration, if any

    // Arrays: every number of the initialiser in order, its groups, and whether it holds numbers
    // only (badOffset: where the first thing that is not one stands).
    std::vector<CNumber> numbers;
    std::vector<CGroup> groups;
    bool numeric = true;
    std::size_t badOffset = 0;

    // Structs: the elements of the initialiser.
    std::vector<CElement> elements;

    bool isArray() const { return !dimensions.empty(); }
    // The size in bytes of an element of the array's type: 1, 2, 4 or 8 by the type's name
    // (uint16_t, unsigned short, int ...), 1 when it names none.
    int elementBytes() const;
};

struct CSource {
    std::vector<CDeclaration> declarations;
    const CDeclaration* find(std::string_view name) const;
};

// The declarations of the text; fails only where the text cannot be C at all: a comment, string,
// or brace that does not close (Unclosed, with line and column).
Result<CSource> ParseCSource(std::string_view text);

// The line and column (from 1) of a byte offset of text.
void LineAndColumn(std::string_view text, std::size_t offset, std::uint64_t& line,
                   std::uint64_t& column);

// The literal value written in the style of an existing one: the same base and prefix, at least
// as many digits, the same letter case and suffix; a minus sign when the value is negative.
std::string FormatLike(std::string_view like, std::int64_t value);

// A change of the text: [begin, end) becomes text.
struct CEdit {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string text;
};

// An entry to add to an initialiser: its text ("{0x00, 0x3C}" or "0x00, 0x3C") and a comment
// for the end of its line, or none.
struct CEntry {
    std::string text;
    std::string comment;
};

// The edits that add entries after the last one, which ends at after: each on a line of its own
// with the indent, below the line of the last entry, whose comment stays with it; a trailing
// comma stays trailing.
std::vector<CEdit> AppendEntries(std::string_view text, std::size_t after,
                                 const std::vector<CEntry>& entries, std::string_view indent);

// The text with the edits made; they must not overlap.
std::string ApplyEdits(std::string_view text, std::vector<CEdit> edits);

}  // namespace dotforge::font_internal
