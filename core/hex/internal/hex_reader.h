#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "core/hex/hex_import.h"
#include "core/hex/internal/bit_writer.h"
#include "core/hex/internal/c_literal.h"
#include "core/hex/internal/item_splitter.h"
#include "core/hex/internal/position_tracker.h"
#include "core/hex/internal/prefix_stripper.h"
#include "core/hex/internal/source_reader.h"

namespace dotforge {

// What HexImport does: the prefix stripper's and the item splitter's sink, which reads each item
// of a list as a number (hex digits, or binary digits after 0b in source text) into the bit
// writer, each element of the array that the source reader chooses as a C integer literal, leaves
// the words and marks of source text to the source reader, and names the first item that is not
// a number, with its line and column from the position tracker.
class HexReader {
  public:
    HexReader(std::string_view prefix, HexSyntax syntax, std::uint64_t keptBits);

    bool feed(std::string_view block);
    Status finish();

    const std::vector<std::uint8_t>& bytes() const { return bits_.bytes(); }
    std::uint64_t bitCount() const { return bits_.count(); }
    const HexSourceFacts& facts() const { return source_.facts(); }

    // From PrefixStripper.
    bool kept(std::string_view run, std::uint64_t offset);
    void removed(std::uint64_t offset);
    // From HexItemSplitter.
    void begin(std::uint64_t offset);
    bool characters(std::string_view piece);
    bool end();
    bool mark(char c, std::uint64_t offset);
    // A whole unquoted item: most are a few hex digits between commas.
    bool item(std::string_view characters, std::uint64_t offset);

  private:
    // How the item being read is taken.
    enum class ItemMode : std::uint8_t {
        Hex,        // hex digits
        Undecided,  // source text: a first '0' held until the next character shows 0b or not
        Binary,     // binary digits after 0b
        Word,       // a word of a declaration, or a directive, for the source reader
        Literal,    // an element of the array read: a C integer literal
        Skip,       // an element of another array: passed over
    };

    std::size_t plainTokens(std::string_view block);
    // Feeds a piece of the text whose first `plain` bytes plainTokens has read.
    bool feedPiece(std::string_view piece, std::size_t plain);
    bool hexDigits(std::string_view piece);
    bool binaryDigits(std::string_view piece);
    bool endWord();
    bool endLiteral();
    // In source text, an item of a list written as a C literal (after a removed "0x", or 0b...)
    // stands for whole bytes: the zero bits its value leaves out go in front of its bits.
    void padToWholeBytes();
    // Files the item being read as the import's error; returns false to stop the split.
    bool fail();
    bool failWith(ErrorCode code, std::uint64_t offset, std::string_view subject);
    void locate(Error& error) const;
    std::string_view keptItem() const {
        return {itemStart_.data(), std::min(itemLength_, itemStart_.size())};
    }

    PrefixStripper stripper_;
    HexItemSplitter splitter_;
    BitWriter bits_;
    PositionTracker positions_;
    SourceReader source_;
    const bool sourceText_;
    // Binary literals are told from hex only where a prefix is removed from hex numbers.
    const bool binaryAllowed_;
    // The prefix is C's for hex numbers, so that items behind it are C literals.
    const bool cHexPrefix_;

    // Removals right in front of the next kept character, and where the first of them began.
    bool afterRemoval_ = false;
    std::uint64_t removalsFrom_ = 0;
    // Removals so far, and their count when an item's lone first '0' was kept: a 0b that a
    // removed prefix splits (0 0x b1) is no binary literal.
    std::uint64_t removals_ = 0;
    std::uint64_t removalsAtZero_ = 0;
    std::uint64_t runOffset_ = 0;  // where the run being split starts
    // Removals since the last kept character, and of those the ones right in front of the run
    // being split.
    std::uint64_t pendingRemovals_ = 0;
    std::uint64_t removalsInFront_ = 0;
    // The last removals that kept characters followed: where they began and how many. An item
    // that begins there begins with them, even when the splitter reports it only in a later run
    // (a '/' held back to see whether a comment starts).
    std::uint64_t prefixRunFrom_ = 0;
    std::uint64_t prefixRunCount_ = 0;

    // The item being read.
    std::uint64_t itemOffset_ = 0;
    std::size_t itemLength_ = 0;
    std::size_t significantDigits_ = 0;  // digits from the first that is not 0
    bool notHex_ = false;
    std::array<char, Error::kKeptBytes> itemStart_{};
    std::size_t index_ = 0;  // items completed
    ItemMode itemMode_ = ItemMode::Hex;
    bool itemAfterPrefix_ = false;    // the item starts right behind a removed prefix
    std::uint64_t itemFirstBit_ = 0;  // where the item's bits start
    // The element being read as written, removed prefixes put back, and its first characters for
    // a report.
    CLiteral literal_;
    std::string literalText_;

    std::optional<Error> firstItemError_;  // the first item, if a declaration with no array
    std::optional<Error> error_;
};

}  // namespace dotforge
