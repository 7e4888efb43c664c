// Imports arbitrary text into a 16x16 plane. The first byte chooses a prefix length of 0 to 3 (its
// low two bits) and a block size of 1 to 64 (the rest), the next bytes are the prefix and the rest
// is the text. Checks that the import is all or nothing, that it lays exactly the bits of the
// obvious import (remove the prefix, split into a list, convert every item with HexToBits), that
// the text fed in blocks gives what the whole text gives, and that the reported line and column
// are those of the item's offset.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/glyph/glyph_plane.h"
#include "core/hex/hex_import.h"
#include "support/hex_codec.h"
#include "support/hex_items.h"

namespace {

// Not a multiple of 8, so that rows end in partly filled bytes.
constexpr int kSide = 13;

bool SamePlane(const dotforge::GlyphPlane& a, const dotforge::GlyphPlane& b) {
    bool same = true;
    a.forEachCell(
        [&](int column, int row) { same = same && a.at(column, row) == b.at(column, row); });
    return same;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

bool SameError(const dotforge::Error& a, const dotforge::Error& b) {
    return a.code == b.code && a.index == b.index && a.offset == b.offset && a.line == b.line &&
           a.column == b.column && a.subject == b.subject && a.cut == b.cut;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t prefixLength = std::min<std::size_t>(data[0] % 4u, size - 1);
    const std::size_t blockSize = 1 + (data[0] >> 2);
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

    // The same text in blocks, each copied so that none outlives its call.
    dotforge::GlyphPlane streamed = before;
    dotforge::HexImport import(prefix, kSide, kSide);
    for (std::size_t at = 0; at < text.size(); at += blockSize)
        if (!import.feed(std::string(text.substr(at, blockSize)))) break;
    const dotforge::Status streamedStatus = import.finish(streamed);

    const dotforge::Status read = dotforge::HexToGlyph(text, prefix, plane);
    Check(read.ok() == streamedStatus.ok());
    Check(SamePlane(plane, streamed));
    if (!read.ok()) {
        const dotforge::Error* error = &read.error();
        Check(SameError(*error, streamedStatus.error()));
        Check(bad < items.size() && error->index == bad);
        const std::string& item = items[bad];
        Check(error->subject == item.substr(0, dotforge::Error::kKeptBytes));
        Check(error->cut == (item.size() > dotforge::Error::kKeptBytes));
        Check(!item.empty() && !dotforge::IsValidHexNumber(item));
        const bool digitsOnly = std::all_of(item.begin(), item.end(),
                                            [](char c) { return dotforge::HexDigitValue(c) >= 0; });
        Check((error->code == dotforge::ErrorCode::ItemTooLarge) == digitsOnly);
        Check(error->offset < text.size());
        const std::string_view preceding = text.substr(0, error->offset);
        const std::size_t lineStart = preceding.rfind('\n') + 1;  // 0 when there is none
        const auto column = std::count_if(
            preceding.begin() + static_cast<std::ptrdiff_t>(lineStart), preceding.end(),
            [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        Check(error->line ==
              static_cast<std::uint64_t>(std::count(preceding.begin(), preceding.end(), '\n') + 1));
        Check(error->column == static_cast<std::uint64_t>(column + 1));
        Check(SamePlane(plane, before));
        return 0;
    }
    Check(bad == items.size());
    // Row by row in whole bytes, a row's last kSide % 8 cells in the low bits of its last byte.
    constexpr int kRowBytes = (kSide + 7) / 8;
    constexpr int kInLast = kSide - 8 * (kRowBytes - 1);
    plane.forEachCell([&](int column, int row) {
        const bool last = column / 8 == kRowBytes - 1;
        const auto bit =
            static_cast<std::size_t>(row * kRowBytes * 8 + column + (last ? 8 - kInLast : 0));
        Check(plane.isLit(column, row) == (bit < bits.size() && bits[bit] == '1'));
    });
    return 0;
}
