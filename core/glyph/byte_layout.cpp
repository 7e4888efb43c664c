/*
 * Maps the cells of a glyph to bits in bytes and back, for four ways of cutting the picture up.
 * SlotOf finds the byte and the cell's place among the cells of that byte, and BitOf turns this
 * place into a bit number; CellBit joins the two. PackGlyph, the general path of UnpackGlyph and
 * the table filled by CellBitsOfRows all rest on that pair. GlyphBytes and UsedBits work out sizes
 * and masks on their own, so a change to how a layout is cut must be made there too.
 */
#include "core/glyph/byte_layout.h"

#include <algorithm>
#include <array>

namespace dotforge {
namespace {

// Indexed by the value of Layout and searched to get that value back, so the order must follow the
// enum.
constexpr std::array<std::string_view, 4> kLayoutNames = {"rows", "packed", "pages", "columns"};

// A cell's place among the cells of its byte: the index-th of count, in the layout's order.
struct Slot {
    std::size_t byte = 0;
    int index = 0;
    // Less than 8 only in a partly filled byte; BitOf needs it to place the cells at the low or
    // the high end.
    int count = 8;
};

std::size_t CeilDiv8(std::size_t n) {
    return (n + 7) / 8;
}

// The cell must lie inside the glyph: the coordinates become unsigned here and are not checked.
Slot SlotOf(Layout layout, int width, int height, int column, int row) {
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    const auto c = static_cast<std::size_t>(column);
    const auto r = static_cast<std::size_t>(row);
    switch (layout) {
        case Layout::Rows:
            // With width 10, cell (9, 2) lies in byte 2 * 2 + 1 = 5 at index 1, and that byte
            // holds 10 - 8 = 2 cells.
            return {r * CeilDiv8(w) + c / 8, int(c % 8),
                    int(std::min<std::size_t>(8, w - c / 8 * 8))};
        case Layout::Columns:
            // The same sum as for rows with the axes exchanged: with height 12, cell (3, 9) lies
            // in byte 3 * 2 + 1 = 7, index 1 of 4.
            return {c * CeilDiv8(h) + r / 8, int(r % 8),
                    int(std::min<std::size_t>(8, h - r / 8 * 8))};
        case Layout::Pages:
            // A page takes w bytes, so moving down 8 rows skips w bytes. In a glyph 5 wide and 10
            // high, cell (2, 9) lies in byte 5 + 2 = 7, index 1 of 2.
            return {r / 8 * w + c, int(r % 8), int(std::min<std::size_t>(8, h - r / 8 * 8))};
        case Layout::Packed:
            break;
    }
    // Rows do not start on a new byte here. In a 5 x 3 glyph, cell (4, 2) is number 14 of the
    // stream: byte 1, index 6, in a byte of 7 cells.
    const std::size_t i = r * w + c;
    return {i / 8, int(i % 8), int(std::min<std::size_t>(8, w * h - i / 8 * 8))};
}

// The bit of its byte that holds the cell in slot.
int BitOf(const ByteLayout& layout, const Slot& slot) {
    if (layout.layout == Layout::Packed)
        return layout.order == BitOrder::Msb ? 7 - slot.index : slot.index;
    // Three cells go to bits 2, 1, 0 when low and to bits 7, 6, 5 when high. In a full byte both
    // choices give 7 - index.
    if (layout.order == BitOrder::Msb)
        return (layout.partial == PartialByte::Low ? slot.count - 1 : 7) - slot.index;
    // Three cells go to bits 0, 1, 2 when low and to bits 5, 6, 7 when high; a full byte has no
    // gap to skip.
    return (layout.partial == PartialByte::Low ? 0 : 8 - slot.count) + slot.index;
}

// The position of the name becomes the enum value, so the names must stand in the order of
// enumerators counted from 0. The match is exact, case included, and an unknown name gives
// nullopt.
template <class Enum, std::size_t N>
std::optional<Enum> Find(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<Enum>(i);
    return std::nullopt;
}

}  // namespace

ByteLayout DefaultLayout(Layout layout) {
    return {layout, layout == Layout::Pages ? BitOrder::Lsb : BitOrder::Msb, PartialByte::Low};
}

std::string_view LayoutName(Layout layout) {
    return kLayoutNames[static_cast<std::size_t>(layout)];
}
std::string_view BitOrderName(BitOrder order) {
    return order == BitOrder::Msb ? "msb" : "lsb";
}
std::string_view PartialByteName(PartialByte partial) {
    return partial == PartialByte::Low ? "low" : "high";
}
std::optional<Layout> ParseLayout(std::string_view name) {
    return Find<Layout>(kLayoutNames, name);
}
std::optional<BitOrder> ParseBitOrder(std::string_view name) {
    return Find<BitOrder>(std::array<std::string_view, 2>{"msb", "lsb"}, name);
}
std::optional<PartialByte> ParsePartialByte(std::string_view name) {
    return Find<PartialByte>(std::array<std::string_view, 2>{"low", "high"}, name);
}

bool HasPartialBytes(Layout layout, int width, int height) {
    switch (layout) {
        case Layout::Rows:
            return width % 8 != 0;
        case Layout::Columns:
        case Layout::Pages:
            return height % 8 != 0;
        case Layout::Packed:
            break;
    }
    return false;
}

// A glyph 10 wide and 3 high takes 2 * 3 = 6 bytes as rows, 1 * 10 = 10 as pages or columns, and 4
// as a packed stream of 30 bits.
std::size_t GlyphBytes(Layout layout, int width, int height) {
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    switch (layout) {
        case Layout::Rows:
            return CeilDiv8(w) * h;
        case Layout::Columns:
        case Layout::Pages:
            return CeilDiv8(h) * w;
        case Layout::Packed:
            break;
    }
    return CeilDiv8(w * h);
}

BitPosition CellBit(const ByteLayout& layout, int width, int height, int column, int row) {
    const Slot slot = SlotOf(layout.layout, width, height, column, row);
    return {slot.byte, BitOf(layout, slot)};
}

// Cell (column, row) goes to entry (row - firstRow) * width + column, so both spans need room for
// rows * width entries.
void CellBitsOfRows(const ByteLayout& layout, int width, int height, int firstRow, int rows,
                    std::span<std::uint32_t> bytes, std::span<std::uint8_t> bits) {
    // The layout chosen once, outside the loop over the cells, and copied, so that the stores
    // below need not be taken to change it.
    const ByteLayout copy = layout;
    const auto fill = [&, copy](auto slotOf) {
        std::size_t i = 0;
        for (int row = firstRow; row < firstRow + rows; ++row)
            for (int column = 0; column < width; ++column, ++i) {
                const Slot slot = slotOf(column, row);
                bytes[i] = static_cast<std::uint32_t>(slot.byte);
                bits[i] = static_cast<std::uint8_t>(BitOf(copy, slot));
            }
    };
    // Each lambda hands SlotOf a constant layout, so that once inlined its switch need not run
    // again for each cell.
    switch (layout.layout) {
        case Layout::Rows:
            return fill([&](int c, int r) { return SlotOf(Layout::Rows, width, height, c, r); });
        case Layout::Columns:
            return fill([&](int c, int r) { return SlotOf(Layout::Columns, width, height, c, r); });
        case Layout::Pages:
            return fill([&](int c, int r) { return SlotOf(Layout::Pages, width, height, c, r); });
        case Layout::Packed:
            return fill([&](int c, int r) { return SlotOf(Layout::Packed, width, height, c, r); });
    }
}

// Finds how many cells the byte holds, then builds a mask of that many bits. The side that a
// layout divides by, width for rows and pages and height for columns, must not be 0.
std::uint8_t UsedBits(const ByteLayout& layout, int width, int height, std::size_t byte) {
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::size_t cells = 8;
    switch (layout.layout) {
        case Layout::Rows:
            // With width 10 a row takes 2 bytes, so odd-numbered bytes end a row and hold 10 - 8 =
            // 2 cells.
            if (byte % CeilDiv8(w) == CeilDiv8(w) - 1) cells = w - (CeilDiv8(w) - 1) * 8;
            break;
        case Layout::Columns:
            if (byte % CeilDiv8(h) == CeilDiv8(h) - 1) cells = h - (CeilDiv8(h) - 1) * 8;
            break;
        case Layout::Pages:
            // Bytes of one page lie together, so dividing by the width gives the page number; the
            // bytes of the last page may all be partial.
            if (byte / w == CeilDiv8(h) - 1) cells = h - (CeilDiv8(h) - 1) * 8;
            break;
        case Layout::Packed:
            if (byte == CeilDiv8(w * h) - 1) cells = w * h - byte * 8;
            break;
    }
    if (cells >= 8) return 0xFF;
    // For 3 cells low is 0x07 and high is 0xE0.
    const auto low = static_cast<std::uint8_t>((1u << cells) - 1);
    const auto high = static_cast<std::uint8_t>(~(0xFFu >> cells));
    // The packed stream is padded after its last cell, so the bit order alone decides which end is
    // used.
    if (layout.layout == Layout::Packed) return layout.order == BitOrder::Msb ? high : low;
    return layout.partial == PartialByte::Low ? low : high;
}

// The bytes start at zero and only lit cells are merged in, which leaves dark cells and padding at
// 0.
std::vector<std::uint8_t> PackGlyph(const GlyphPlane& plane, const ByteLayout& layout) {
    std::vector<std::uint8_t> bytes(GlyphBytes(layout.layout, plane.width(), plane.height()), 0);
    plane.forEachCell([&](int column, int row) {
        if (!plane.isLit(column, row)) return;
        const BitPosition at = CellBit(layout, plane.width(), plane.height(), column, row);
        bytes[at.byte] = static_cast<std::uint8_t>(bytes[at.byte] | (1u << at.bit));
    });
    return bytes;
}

void UnpackGlyph(std::span<const std::uint8_t> bytes, const ByteLayout& layout, GlyphPlane& plane) {
    const std::uint8_t* const data = bytes.data();
    const std::size_t size = bytes.size();
    if (layout.layout == Layout::Packed && layout.order == BitOrder::Msb) {
        // The stream as it comes, without the arithmetic of CellBit: what hex import lays most.
        plane.assignCells([data, size, next = std::size_t{0}](int, int) mutable {
            // The running count stands in for the coordinates, which works because assignCells
            // visits cells in stream order. Cell 10 is in byte 1; shifting by 2 brings bit 5 under
            // the 0x80 mask, the bit CellBit would name.
            const std::size_t byte = next >> 3;
            const bool lit = byte < size && ((data[byte] << (next & 7)) & 0x80) != 0;
            ++next;
            return lit ? CellState::Lit : CellState::Dark;
        });
        return;
    }
    const int width = plane.width();
    const int height = plane.height();
    plane.assignCells([layout, data, size, width, height](int column, int row) {
        const BitPosition at = CellBit(layout, width, height, column, row);
        // The size is tested first, so a short input is never read past its end.
        const bool lit = at.byte < size && ((data[at.byte] >> at.bit) & 1) != 0;
        return lit ? CellState::Lit : CellState::Dark;
    });
}

}  // namespace dotforge
