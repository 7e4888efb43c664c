#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/glyph/glyph_plane.h"

namespace dotforge {

// How the cells of a glyph are cut into bytes. The one place that knows where each cell's bit
// lies: the writers, the reader and the guesser all go through BitPosition.
enum class Layout : std::uint8_t {
    Rows,     // each row cut into bytes from the left; the last byte of a row may be partly filled
    Packed,   // the cells row after row as one stream of bits; only its last byte may be partial
    Pages,    // pages of 8 rows from the top; in a page, one byte per column from the left, each
              // holding the column's 8 cells of the page; the last page may hold fewer rows
    Columns,  // each column cut into bytes from the top; the last byte of a column may be partial
};

// Where the first cell of a byte (leftmost, or topmost in pages and columns) sits in it.
enum class BitOrder : std::uint8_t { Msb, Lsb };

// Where the cells of a partly filled byte sit: in its low or its high bits, the rest zero.
enum class PartialByte : std::uint8_t { Low, High };

struct ByteLayout {
    Layout layout = Layout::Rows;
    BitOrder order = BitOrder::Msb;
    // Rows, columns and pages only; packed ignores it: its stream is padded after its last cell,
    // so the last byte holds its cells where the bit order puts a byte's first ones.
    PartialByte partial = PartialByte::Low;

    friend bool operator==(const ByteLayout&, const ByteLayout&) = default;
};

// The layout with the bit order and partial byte that it takes when the user names only it:
// least significant bit at the top for pages (as SSD1306 controllers read them), most
// significant first otherwise, partial bytes in the low bits.
ByteLayout DefaultLayout(Layout layout);

// What hex2glyph read before layouts existed, and still reads by default: the packed stream,
// most significant bit first.
inline constexpr ByteLayout kPackedStream{Layout::Packed, BitOrder::Msb, PartialByte::Low};

// The X bitmap (XBM) layout: rows, least significant bit first, padded at the right.
inline constexpr ByteLayout kXbmLayout{Layout::Rows, BitOrder::Lsb, PartialByte::Low};

// Names on the command line: "rows", "packed", "pages", "columns"; "msb", "lsb"; "low", "high".
std::string_view LayoutName(Layout layout);
std::string_view BitOrderName(BitOrder order);
std::string_view PartialByteName(PartialByte partial);
std::optional<Layout> ParseLayout(std::string_view name);
std::optional<BitOrder> ParseBitOrder(std::string_view name);
std::optional<PartialByte> ParsePartialByte(std::string_view name);

// True when some byte of a width x height glyph is partly filled in this layout, so that the
// partial-byte choice changes its bytes (never for the packed stream).
bool HasPartialBytes(Layout layout, int width, int height);

// A cell's bit: bit `bit` (0 the least significant) of byte `byte`.
struct BitPosition {
    std::size_t byte = 0;
    int bit = 0;
};

// The bytes that one width x height glyph takes in a layout.
std::size_t GlyphBytes(Layout layout, int width, int height);

// Where the cell (column, row) of a width x height glyph lies in its bytes.
BitPosition CellBit(const ByteLayout& layout, int width, int height, int column, int row);

// CellBit of every cell of the rows firstRow to firstRow + rows - 1, row by row, as byte and bit
// (a glyph's bytes are fewer than 2^32): what a reader of many glyphs of one size works out once.
void CellBitsOfRows(const ByteLayout& layout, int width, int height, int firstRow, int rows,
                    std::span<std::uint32_t> bytes, std::span<std::uint8_t> bits);

// The bits of byte `byte` of a width x height glyph that hold cells; the others are padding.
std::uint8_t UsedBits(const ByteLayout& layout, int width, int height, std::size_t byte);

// The plane's cells as bytes, lit = 1, unused bits 0: GlyphBytes of them.
std::vector<std::uint8_t> PackGlyph(const GlyphPlane& plane, const ByteLayout& layout);

// Sets every cell of plane, at its dimensions, from bytes: a cell whose byte lies past the end of
// bytes is dark.
void UnpackGlyph(std::span<const std::uint8_t> bytes, const ByteLayout& layout, GlyphPlane& plane);

}  // namespace dotforge
