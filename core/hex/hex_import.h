#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "core/glyph/glyph_plane.h"

namespace dotforge {

class HexReader;

// What the hex import reads besides a plain list of hex numbers.
struct HexSyntax {
    // Source text: "//" and "/* */" comments; binary literals (0b or 0B and binary digits, eight
    // bits for 0b00111100, where no prefix was removed in front of them and the prefix is not
    // empty); and C arrays: a text whose first item is "{", a #directive or a word that is not a
    // hex number (const, static, uint8_t...) is read as declarations, and only the items inside
    // the braces of their arrays ("{ {...}, {...} }" nest) give bits. The #defines of a
    // NAME_width and NAME_height give a size, as X bitmaps (XBM) hold it. The elements of the
    // first array whose first element is a number, or of the array named, are C integer literals,
    // each as wide as the array's element type (8 bits for uint8_t, char and when no type is
    // named, 16 for uint16_t, short and int, 32 for uint32_t and long, 64 for uint64_t); other
    // arrays are passed over. In a list, an item written as a C literal (after a prefix of "0x" or
    // "0X", or 0b...) stands for whole bytes: 0x0 is the byte 0, not four bits.
    bool source = false;
    // Source text: the array to read, by its name; empty for the first array of numbers.
    std::string arrayName;
};

// The size and kind of glyph that a source text declares.
struct HexSourceFacts {
    int width = 0;     // from "#define NAME_width W", 0 when none
    int height = 0;    // from "#define NAME_height H", 0 when none
    bool xbm = false;  // an array named NAME_bits, or both #defines: an X bitmap
};

// Imports a hex text that comes in blocks of any size, with the same result as one whole text:
// removes every occurrence of prefix, exact and case-sensitive, in one pass from the left; splits
// what stays into items at commas and blanks (quoted items, empty ones, as a comma-separated list
// is read); and turns the items into one stream of bits, four per hex digit (one per binary
// digit), most significant first, which it keeps as bytes: bit 7 of the first byte is the first
// bit. Bytes that the bits do not reach are zero and bits past the kept bytes are dropped. Empty
// items give no bits. The first item that is not a valid number (hex digits only, a value below
// 2^64) fails the import, which then changes no plane. Time is linear in the text's length;
// memory is the kept bytes, the prefix and a few dozen bytes, whatever the text's length.
class HexImport {
  public:
    // The bytes of the largest glyph in any layout: 1024 x 1024 cells.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 17;

    // Keeps the bits of a width x height plane as GlyphToHex writes them: row after row, each row
    // in whole bytes from the left, the leftmost cell the most significant bit, the cells of a
    // row's partly filled last byte in its low bits; cells that the bits do not reach are dark.
    HexImport(std::string_view prefix, int width, int height);
    // Keeps up to keptBytes bytes (at most kMaxBytes), to be laid out by the caller.
    HexImport(std::string_view prefix, HexSyntax syntax, std::size_t keptBytes);
    ~HexImport();
    HexImport(HexImport&&) noexcept;
    HexImport& operator=(HexImport&&) noexcept;

    // Takes the next block of the text, which need not outlive the call. Returns false once an
    // invalid item has been found: the rest of the text cannot change the outcome. An invalid
    // item is settled at its end, or as soon as a character that is not a hex digit has been
    // seen and Error::kKeptBytes of it are kept, so that even an endless item ends the import.
    bool feed(std::string_view block);

    // The text has ended. Lays the bits into plane row by row as above; or fails with the first
    // invalid item and leaves plane exactly as it was.
    Status finish(GlyphPlane& plane);
    // The text has ended: bytes() holds the result, or the first invalid item is the error.
    Status finish();

    // The kept bytes, zero past the last bit.
    const std::vector<std::uint8_t>& bytes() const;
    // Bits that the items gave, those past the kept bytes included.
    std::uint64_t bitCount() const;
    // What a source text declared; all zero for other text.
    const HexSourceFacts& facts() const;

  private:
    std::unique_ptr<HexReader> reader_;
};

// HexImport of one whole text into plane, row by row as GlyphToHex writes it, so that its text
// reads back as the same plane at every width: done, or the first invalid item with plane left
// exactly as it was.
Status HexToGlyph(std::string_view text, std::string_view prefix, GlyphPlane& plane);

}  // namespace dotforge
