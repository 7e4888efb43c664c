#include "core/hex_to_glyph.h"

#include <cstdint>
#include <vector>

#include "core/hex_codec.h"
#include "core/hex_split.h"
#include "core/prefix_removal.h"

namespace dotforge {

std::optional<HexItemError> HexToGlyph(std::string_view text, std::string_view prefix,
                                       GlyphPlane& plane) {
    std::string stripped;
    std::string_view items = text;
    if (!prefix.empty()) {
        stripped = RemovePrefix(text, prefix);
        items = stripped;
    }

    // One entry per cell, row-major, all dark until a bit reaches it. Bits past the last cell are
    // never stored, so a huge text costs only its validation.
    const std::size_t cells =
        static_cast<std::size_t>(plane.width()) * static_cast<std::size_t>(plane.height());
    std::vector<std::uint8_t> lit(cells, 0);
    std::size_t filled = 0;

    std::size_t index = 0;
    std::optional<HexItemError> error;
    ForEachHexItem(items, [&](std::string_view item, std::size_t offset) {
        if (!item.empty()) {
            if (!IsValidHexNumber(item)) {
                error = HexItemError{index, offset, std::string(item)};
                return false;
            }
            for (std::size_t i = 0; i < item.size() && filled < cells; ++i) {
                const int value = HexDigitValue(item[i]);
                for (int bit = 3; bit >= 0 && filled < cells; --bit)
                    lit[filled++] = static_cast<std::uint8_t>((value >> bit) & 1);
            }
        }
        ++index;
        return true;
    });
    if (error) {
        error->offset = OffsetBeforeRemoval(text, prefix, error->offset);
        return error;
    }

    std::size_t next = 0;
    plane.forEachCell([&](int column, int row) {
        plane.set(column, row, lit[next++] ? CellState::Lit : CellState::Dark);
    });
    return std::nullopt;
}

}  // namespace dotforge
