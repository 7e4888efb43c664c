// Imports arbitrary text into a 16x16 plane. The first byte chooses a prefix length of 0 to 3, the
// next bytes are the prefix and the rest is the text. Checks that the import is all or nothing and
// that it lays exactly the bits of the obvious import (remove the prefix, split into a list,
// convert every item with HexToBits).

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/glyph_plane.h"
#include "core/hex_codec.h"
#include "core/hex_split.h"
#include "core/hex_to_glyph.h"
#include "core/prefix_removal.h"

namespace {

constexpr int kSide = 16;

bool SamePlane(const dotforge::GlyphPlane& a, const dotforge::GlyphPlane& b) {
    bool same = true;
    a.forEachCell(
        [&](int column, int row) { same = same && a.at(column, row) == b.at(column, row); });
    return same;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t prefixLength = std::min<std::size_t>(data[0] % 4u, size - 1);
    const std::string_view prefix = input.substr(1, prefixLength);
    const std::string_view text = input.substr(1 + prefixLength);

    dotforge::GlyphPlane plane(kSide, kSide);
    plane.forEachCell([&](int column, int row) {
        if ((column + row) % 3 == 0) plane.set(column, row, dotforge::CellState::Dark);
    });
    const dotforge::GlyphPlane before = plane;

    const auto items = dotforge::SplitHexItems(dotforge::RemovePrefix(text, prefix));
    std::string bits;
    std::size_t bad = items.size();
    for (std::size_t i = 0; i < items.size() && bad == items.size(); ++i) {
        if (const auto itemBits = dotforge::HexToBits(items[i]))
            bits += *itemBits;
        else
            bad = i;
    }

    const auto error = dotforge::HexToGlyph(text, prefix, plane);
    if (error) {
        Check(bad < items.size() && error->index == bad && error->item == items[bad]);
        Check(!error->item.empty() && !dotforge::IsValidHexNumber(error->item));
        Check(error->offset < text.size());
        Check(SamePlane(plane, before));
        return 0;
    }
    Check(bad == items.size());
    std::size_t next = 0;
    plane.forEachCell([&](int column, int row) {
        const bool lit = next < bits.size() && bits[next] == '1';
        Check(plane.isLit(column, row) == lit);
        ++next;
    });
    return 0;
}
