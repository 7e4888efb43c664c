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
        NotHex,          // a character other than a hex digit
        TooLarge,        // hex digits only, but a value of 2^64 or more (64 binary digits)
        NotBinary,       // a binary literal (0b...) with a character other than 0 or 1, or none
        NotDeclaration,  // source text: a word or mark that cannot stand before an array's '{'
        Misplaced,       // source text: a '}', ';' or '=' where the items or marks do not allow it
        BadDefine,       // source text: a #define of a width or height that is not 1 to 1024
        Unclosed,        // source text: it ends inside an array (item "{") or a comment ("/*")
    };

    // At most this many bytes of the item are kept for the report.
    static constexpr std::size_t kKeptBytes = 64;

    Fault fault = Fault::NotHex;
    // Position among the text's items, empty ones included, from 0; in source text only the
    // items of lists and arrays count, not the words of declarations.
    std::size_t index = 0;
    // Byte offset in the text as given where the item starts: its first character, its opening
    // quote if quoted, or the first of the prefixes removed right in front of it.
    std::uint64_t offset = 0;
    // Line and column of that offset, from 1: lines end at LF, and columns count characters,
    // taking the text as UTF-8 (every byte but a continuation byte starts one).
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    // The item as split, prefix removed: its first kKeptBytes bytes (the mark, the directive, or
    // nothing for the end of the text).
    std::string item;
    bool cut = false;  // the item goes on past `item`
};

// What the hex import reads besides a plain list of hex numbers.
struct HexSyntax {
    // Source text: "//" and "/* */" comments; binary literals (0b or 0B and binary digits, eight
    // bits for 0b00111100, where no prefix was removed in front of them and the prefix is not
    // empty); and C arrays: a text whose first item is "{", a #directive or a word that is not a
    // hex number (const, static, uint8_t...) is read as declarations, and only the items inside
    // the braces of their arrays ("{ {...}, {...} }" nest) give bits. The #defines of a
    // NAME_width and NAME_height give a size, as X bitmaps (XBM) hold it.
    bool source = false;
};

// The size and kind of glyph that a source text declares.
struct HexSourceFacts {
    int width = 0;     // from "#define NAME_width W", 0 when none
    int height = 0;    // from "#define NAME_height H", 0 when none
    bool xbm = false;  // an array named NAME_bits, or both #defines: an X bitmap
};

// Imports a hex text that comes in blocks of any size, with the same result as one whole text:
// removes every occurrence of prefix (PrefixStripper), splits what stays into items
// (HexItemSplitter) and turns the items into one stream of bits, four per hex digit (one per
// binary digit), most significant first, which it keeps as bytes: bit 7 of the first byte is the
// first bit. Bytes that the bits do not reach are zero and bits past the kept bytes are dropped.
// Empty items give no bits. The first item that is not a valid number (IsValidHexNumber) fails
// the import, which then changes no plane. Time is linear in the text's length; memory is the
// kept bytes, the prefix and a few dozen bytes, whatever the text's length.
class HexImport {
  public:
    // The bytes of the largest glyph in any layout: 1024 x 1024 cells.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 17;

    // Keeps the bits of a width x height plane laid as one packed stream: the plane's cells in
    // row-major order, without regard to row ends; cells that the bits do not reach are dark.
    HexImport(std::string_view prefix, int width, int height);
    // Keeps up to keptBytes bytes (at most kMaxBytes), to be laid out by the caller.
    HexImport(std::string_view prefix, HexSyntax syntax, std::size_t keptBytes);

    // Takes the next block of the text, which need not outlive the call. Returns false once an
    // invalid item has been found: the rest of the text cannot change the outcome. An invalid
    // item is settled at its end, or as soon as a character that is not a hex digit has been
    // seen and kKeptBytes of it are kept, so that even an endless item ends the import.
    bool feed(std::string_view block);

    // The text has ended. Lays the bits into plane as a packed stream, most significant bit
    // first, and returns nothing; or returns the first invalid item and leaves plane exactly as
    // it was.
    std::optional<HexItemError> finish(GlyphPlane& plane);
    // The text has ended: the first invalid item, or nothing when bytes() holds the result.
    std::optional<HexItemError> finish();

    // The kept bytes, zero past the last bit: keptBytes of them.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Bits that the items gave, those past the kept bytes included.
    std::uint64_t bitCount() const { return bitCount_; }
    // What a source text declared; all zero for other text.
    const HexSourceFacts& facts() const { return facts_; }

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
    bool mark(char c, std::uint64_t offset);

    // Where the items stand in source text.
    enum class Structure : std::uint8_t {
        List,         // a plain list, or, in source text, one that the first item showed
        Start,        // source text before its first item
        Declaration,  // source text outside arrays
        Array,        // source text inside the braces of an array
    };
    // How the item being read is taken.
    enum class ItemMode : std::uint8_t {
        Hex,        // hex digits
        Undecided,  // source text: a first '0' held until the next character shows 0b or not
        Binary,     // binary digits after 0b
        Word,       // a word of a declaration, or a directive
    };

    bool fail();
    bool failWith(HexItemError::Fault fault, std::uint64_t offset, std::string_view item);
    void appendBits(std::uint32_t value, int count);
    bool hexDigits(std::string_view piece);
    bool binaryDigits(std::string_view piece);
    bool endWord();
    bool directive();
    static Position Advanced(Position position, std::string_view text);
    // At the end of a block: the positions that later reports may need, and the next block's.
    void rememberPositions();
    Position positionAt(std::uint64_t offset) const;

    PrefixStripper stripper_;
    HexItemSplitter splitter_;

    // Removals right in front of the next kept character, and where the first of them began.
    bool afterRemoval_ = false;
    std::uint64_t removalsFrom_ = 0;
    // Removals so far, and their count when an item's lone first '0' was kept: a 0b that a
    // removed prefix splits (0 0x b1) is no binary literal.
    std::uint64_t removals_ = 0;
    std::uint64_t removalsAtZero_ = 0;

    // The item being read.
    std::uint64_t itemOffset_ = 0;
    std::size_t itemLength_ = 0;
    std::size_t significantDigits_ = 0;  // digits from the first that is not 0
    bool notHex_ = false;
    std::array<char, HexItemError::kKeptBytes> itemStart_{};
    std::size_t index_ = 0;  // items completed

    HexSyntax syntax_;
    bool binaryAllowed_ = false;
    Structure structure_ = Structure::List;
    ItemMode itemMode_ = ItemMode::Hex;
    bool itemAfterPrefix_ = false;  // the item starts right behind a removed prefix
    bool itemWord_ = true;          // the item so far is a word that a declaration may hold
    std::uint64_t runOffset_ = 0;   // where the run being split starts
    int depth_ = 0;                 // open braces
    bool sawArray_ = false;
    std::optional<HexItemError> firstItemError_;  // the first item, if a declaration with no array
    std::string directive_;                       // the directive being read, its start
    HexSourceFacts facts_;
    bool definedWidth_ = false;
    bool definedHeight_ = false;

    // The bits: bytes_ holds the first bytes_.size() * 8 of them, bitCount_ counts them all.
    std::vector<std::uint8_t> bytes_;
    std::uint64_t bitCount_ = 0;
    std::uint64_t keptBits_ = 0;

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
    std::optional<Remembered> rememberedPending_;
    std::optional<Remembered> rememberedRemovals_;
    std::optional<Remembered> rememberedHeld_;
    std::size_t rememberedHeldCount_ = 0;
};

// HexImport of one whole text into plane, as a packed stream: nothing, or the first invalid item
// with plane left exactly as it was.
std::optional<HexItemError> HexToGlyph(std::string_view text, std::string_view prefix,
                                       GlyphPlane& plane);

}  // namespace dotforge
