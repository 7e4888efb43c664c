/*
 * Turns a glyph into comma-separated hex tokens, row by row, each token holding the prefix and up
 * to eight cells.
 */
#include "core/glyph_to_hex.h"

#include "core/hex_codec.h"

namespace dotforge {

std::string GlyphToHex(const GlyphPlane& plane, std::string_view prefix) {
    const int groupsPerRow = (plane.width() + 7) / 8;
    const std::size_t tokens = static_cast<std::size_t>(groupsPerRow * plane.height());

    std::string text;
    text.reserve(tokens * (prefix.size() + 3));
    std::string bits;
    const auto emitGroup = [&] {
        text.append(prefix);
        text.append(BitsToHex(bits));
        text.push_back(',');
        bits.clear();
    };
    for (int row = 0; row < plane.height(); ++row) {
        for (int column = 0; column < plane.width(); ++column) {
            bits.push_back(plane.isLit(column, row) ? '1' : '0');
            if ((column + 1) % 8 == 0) emitGroup();
        }
        // A width of 12 leaves four bits here after one full group; emitting them now, unpadded,
        // keeps the next row from continuing this token and matches groupsPerRow, (12 + 7) / 8 =
        // 2.
        if (!bits.empty()) emitGroup();
    }
    text.pop_back();  // the comma after the last token; a plane always has at least one
    return text;
}

}  // namespace dotforge
