#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/glyph_plane.h"
#include "core/hex_split.h"
#include "core/prefix_removal.h"

namespace dotforge {

// The first item of a hex text that is not a valid hex number.
struct HexItemError {
    enum class Fault : std::uint8_t {
        NotHex,    // a character other than a hex digit
        TooLarge,  // hex digits only, but a value of 2^64 or more
    };

    // At most this many bytes of the item are kept for the report.
    static constexpr std::size_t kKeptBytes = 64;

    Fault fault = Fault::NotHex;
    std::size_t index = 0;  // position among the text's items, empty ones included, from 0
    // Byte offset in the text as given where the item starts: its first character, its opening
    // quote if quoted, or the first of the prefixes removed right in front of it.
    std::uint64_t offset = 0;
    // Line and column of that offset, from 1: lines end at LF, and columns count characters,
    // taking the text as UTF-8 (every byte but a continuation byte starts one).
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    std::string item;  // the item as split, prefix removed: its first kKeptBytes bytes
    bool cut = false;  // the item goes on past `item`
};

// Imports a hex text that comes in blocks of any size, with the same result as one whole text:
// removes every occurrence of prefix (PrefixStripper), splits what stays into items
// (HexItemSplitter) and lays the items' bits, four per hex digit, into the cells of a
// width x height plane in row-major order, without regard to row ends; cells that the bits do not
// reach become dark and bits past the last cell are dropped. Empty items give no bits. The first
// item that is not a valid hex number (IsValidHexNumber) fails the import, which then changes
// no plane. Time is linear in the text's length; memory is one byte per cell, the prefix and a
// few dozen bytes, whatever the text's length.
class HexImport {
  public:
    HexImport(std::string_view prefix, int width, int height);

    // Takes the next block of the text, which need not outlive the call. Returns false once an
    // invalid item has been found: the rest of the text cannot change the outcome. An invalid
    // item is settled at its end, or as soon as a character that is not a hex digit has been
    // seen and kKeptBytes of it are kept, so that even an endless item ends the import.
    bool feed(std::string_view block);

    // The text has ended. Lays the bits into plane, whose dimensions are those given to the
    // constructor, and returns nothing; or returns the first invalid item and leaves plane
    // exactly as it was.
    std::optional<HexItemError> finish(GlyphPlane& plane);

  private:
    friend class PrefixStripper;
    friend class HexItemSplitter;

    // Line and column reached at some offset of the text.
    struct Position {
        std::uint64_t line = 1;
        std::uint64_t column = 1;
    };

    // From PrefixStripper.
    bool kept(std::string_view run, std::uint64_t offset);
    void removed(std::uint64_t offset);
    // From HexItemSplitter.
    void begin(std::uint64_t offset);
    bool characters(std::string_view piece);
    bool end();

    bool fail();
    static Position Advanced(Position position, std::string_view text);
    // At the end of a block: the positions that later reports may need, and the next block's.
    void rememberPositions();
    Position positionAt(std::uint64_t offset) const;

    PrefixStripper stripper_;
    HexItemSplitter splitter_;

    // Removals right in front of the next kept character, and where the first of them began.
    bool afterRemoval_ = false;
    std::uint64_t removalsFrom_ = 0;

    // The item being read.
    std::uint64_t itemOffset_ = 0;
    std::size_t itemLength_ = 0;
    std::size_t significantDigits_ = 0;  // digits from the first that is not 0
    bool notHex_ = false;
    std::array<char, HexItemError::kKeptBytes> itemStart_{};
    std::size_t index_ = 0;  // items completed

    // One entry per cell, row-major, 1 for lit, all dark until a bit reaches it.
    std::vector<std::uint8_t> lit_;
    std::size_t filled_ = 0;

    std::optional<HexItemError> error_;

    // Positions: the block being read, where it starts and the position of that start.
    std::string_view block_;
    std::uint64_t blockStart_ = 0;
    Position blockPosition_;
    // What a later report may name before the block: the item being read, the removals in front
    // of the next kept character, and the held characters, whose positions follow from the
    // first's, as they are the prefix's first characters.
    struct Remembered {
        std::uint64_t offset = 0;
        Position position;
    };
    std::optional<Remembered> rememberedItem_;
    std::optional<Remembered> rememberedRemovals_;
    std::optional<Remembered> rememberedHeld_;
    std::size_t rememberedHeldCount_ = 0;
};

// HexImport of one whole text into plane: nothing, or the first invalid item with plane
// left exactly as it was.
std::optional<HexItemError> HexToGlyph(std::string_view text, std::string_view prefix,
                                       GlyphPlane& plane);

}  // namespace dotforge
