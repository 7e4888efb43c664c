#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "core/hex/hex_import.h"
#include "core/hex/internal/item_splitter.h"

namespace dotforge {

// Reads the C of a source text: which items stand in declarations and which in the braces of
// arrays, the marks between them, the #defines of an X bitmap's size and the name of its array,
// and which array's elements give the bytes: the one named, or else the first whose first
// element is a number, each element as wide as its declared type. The hex reader hands it the
// items and marks that the split gives and reads the numbers itself.
class SourceReader {
  public:
    // Where the items stand.
    enum class Structure : std::uint8_t {
        List,         // a plain list, or, in source text, one that the first item showed
        Start,        // source text before its first item
        Declaration,  // source text outside arrays
        Array,        // source text inside the braces of an array
    };

    // source: the text may be C; arrayName: the array to read, or empty for the first of numbers.
    SourceReader(bool source, std::string_view arrayName)
        : wanted_(arrayName), structure_(source ? Structure::Start : Structure::List) {}

    Structure structure() const { return structure_; }
    // The syntax the split needs from here on.
    SplitSyntax syntax() const;
    const HexSourceFacts& facts() const { return facts_; }

    // An item of the given kind begins: true when it is a word of a declaration or a directive,
    // which the source reader reads; false for a number, which the hex reader reads.
    bool beginItem(HexItemSplitter::Kind kind);
    // Characters of the item begun last, word or not: whether they may still make a word.
    void characters(std::string_view piece, bool directive);
    bool wordSoFar() const { return word_; }
    // A word ends: its first bytes as kept, or a directive. Fails with NotDeclaration or BadDefine
    // (the latter with the directive as its subject).
    std::optional<Error> endWord(std::string_view kept, bool directive);
    // The first item of source text ended: a number, or else a word that may begin a declaration
    // (kept: its first bytes; plain: unquoted, with no prefix removed in front of it), makes the
    // text declarations, and true is returned; anything else makes it a list.
    bool firstItemEnded(bool number, std::string_view kept, bool plain);
    // A mark: '{', '}', ';' or '='. False where it may not stand.
    bool mark(char c);
    // The text ended: whether it ends inside an array, and whether it held an array at all.
    bool insideArray() const { return structure_ == Structure::Array; }
    bool sawArray() const { return sawArray_; }

    // Inside an array: whether its elements are read (those of the array named, or of the first
    // array of numbers, or the first element of an array that may be one), and how many bits each
    // has.
    bool readsElements() const {
        return structure_ == Structure::Array &&
               (array_ == ArrayRead::Candidate || array_ == ArrayRead::Reading);
    }
    int elementBits() const { return elementBits_; }
    // Whether the array's elements must all be numbers: it has given one, or it is the one named.
    bool elementsRequired() const { return array_ == ArrayRead::Reading; }
    // The element read was a number, or was not: the array is read, or passed over.
    void elementRead(bool number) {
        if (array_ == ArrayRead::Candidate)
            array_ = number ? ArrayRead::Reading : ArrayRead::Skipping;
    }
    // Whether an array has been read, for the end of the text.
    bool arrayRead() const { return done_ || array_ == ArrayRead::Reading; }
    // The array asked for by name, or empty.
    const std::string& wantedArray() const { return wanted_; }

  private:
    // How the elements of the array being read are taken.
    enum class ArrayRead : std::uint8_t {
        No,         // outside arrays
        Candidate,  // the first array of numbers may be this one: its first element decides
        Reading,    // its elements give the bytes
        Skipping,   // another array: its elements are passed over
    };

    bool directive();
    void openArray();

    std::string wanted_;
    std::vector<std::string> words_;  // of the declaration being read, the first few
    ArrayRead array_ = ArrayRead::No;
    bool done_ = false;  // an array has been read
    int elementBits_ = 8;

    Structure structure_;
    int depth_ = 0;  // open braces
    bool sawArray_ = false;
    bool word_ = true;       // the item so far is a word that a declaration may hold
    std::string directive_;  // the directive being read, its start
    HexSourceFacts facts_;
};

}  // namespace dotforge
