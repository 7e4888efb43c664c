#include "core/hex_to_glyph.h"

#include <string.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace dotforge {
namespace {

// Hex digit values by byte, -1 for bytes that are not hex digits.
constexpr std::array<std::int8_t, 256> kDigitValues = [] {
    std::array<std::int8_t, 256> values{};
    for (int c = 0; c < 256; ++c) values[static_cast<std::size_t>(c)] = -1;
    for (int d = 0; d < 10; ++d)
        values[static_cast<std::size_t>('0' + d)] = static_cast<std::int8_t>(d);
    for (int d = 0; d < 6; ++d) {
        values[static_cast<std::size_t>('a' + d)] = static_cast<std::int8_t>(10 + d);
        values[static_cast<std::size_t>('A' + d)] = static_cast<std::int8_t>(10 + d);
    }
    return values;
}();

// Digits of an item from its first that is not 0: more than 16 make a value of 2^64 or more.
constexpr std::size_t kMaxSignificantDigits = 16;

constexpr std::uint64_t kLowBits = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// The number of bytes of x whose high bit is set, where no other bit is.
std::uint64_t HighBitsSet(std::uint64_t x) {
    return ((x >> 7) * kLowBits) >> 56;
}

std::uint64_t Word(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Bytes of text equal to c, eight at a time.
std::uint64_t CountByte(std::string_view text, char c) {
    const std::uint64_t pattern = kLowBits * static_cast<unsigned char>(c);
    std::uint64_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        const std::uint64_t x = Word(text.data() + i) ^ pattern;
        // The high bit of each byte of x that is 0, exactly (no carry crosses a byte).
        const std::uint64_t zero = ~(((x & ~kHighBits) + ~kHighBits) | x | ~kHighBits);
        count += HighBitsSet(zero);
    }
    for (; i < text.size(); ++i) count += text[i] == c;
    return count;
}

// Characters of text taken as UTF-8: every byte but the continuation bytes 10xxxxxx.
std::uint64_t Characters(std::string_view text) {
    std::uint64_t continuation = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        const std::uint64_t x = Word(text.data() + i);
        continuation += HighBitsSet(x & ~(x << 1) & kHighBits);
    }
    for (; i < text.size(); ++i)
        continuation += (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    return text.size() - continuation;
}

}  // namespace

// The position reached from position over text.
HexImport::Position HexImport::Advanced(Position position, std::string_view text) {
    if (text.empty()) return position;  // whose data may be null, which memrchr must not be given
    const auto* lastBreak = static_cast<const char*>(memrchr(text.data(), '\n', text.size()));
    if (lastBreak == nullptr) {
        position.column += Characters(text);
    } else {
        const auto lineStart = static_cast<std::size_t>(lastBreak - text.data()) + 1;
        position.line += CountByte(text.substr(0, lineStart), '\n');
        position.column = 1 + Characters(text.substr(lineStart));
    }
    return position;
}

HexImport::HexImport(std::string_view prefix, int width, int height)
    : stripper_(prefix),
      lit_(static_cast<std::size_t>(std::clamp(width, 1, GlyphPlane::kMaxSide)) *
               static_cast<std::size_t>(std::clamp(height, 1, GlyphPlane::kMaxSide)),
           0) {}

bool HexImport::kept(std::string_view run, std::uint64_t offset) {
    const std::uint64_t firstStart = afterRemoval_ ? removalsFrom_ : offset;
    afterRemoval_ = false;
    return splitter_.put(run, offset, firstStart, *this);
}

void HexImport::removed(std::uint64_t offset) {
    if (!afterRemoval_) removalsFrom_ = offset;
    afterRemoval_ = true;
}

void HexImport::begin(std::uint64_t offset) {
    itemOffset_ = offset;
    itemLength_ = 0;
    significantDigits_ = 0;
    notHex_ = false;
}

bool HexImport::characters(std::string_view piece) {
    // Items are mostly a few characters long: a plain loop beats a call to memcpy.
    for (std::size_t i = 0; i < piece.size() && itemLength_ + i < itemStart_.size(); ++i)
        itemStart_[itemLength_ + i] = piece[i];
    itemLength_ += piece.size();
    if (notHex_) return itemLength_ <= itemStart_.size() || fail();

    // Locals, not members, in the loop: the byte stores into the cells could otherwise alias them.
    std::uint8_t* const cells = lit_.data();
    const std::size_t cellCount = lit_.size();
    std::size_t filled = filled_;
    std::size_t significant = significantDigits_;
    for (const char c : piece) {
        const int value = kDigitValues[static_cast<unsigned char>(c)];
        if (value < 0) {
            notHex_ = true;
            break;
        }
        if (value != 0 || significant != 0) ++significant;
        if (filled + 4 <= cellCount) {
            cells[filled] = static_cast<std::uint8_t>(value >> 3);
            cells[filled + 1] = static_cast<std::uint8_t>((value >> 2) & 1);
            cells[filled + 2] = static_cast<std::uint8_t>((value >> 1) & 1);
            cells[filled + 3] = static_cast<std::uint8_t>(value & 1);
            filled += 4;
        } else {
            for (int bit = 3; bit >= 0 && filled < cellCount; --bit)
                cells[filled++] = static_cast<std::uint8_t>((value >> bit) & 1);
        }
    }
    filled_ = filled;
    significantDigits_ = significant;
    // Nothing later can make an item with a character that is not a hex digit valid; once the
    // report has its bytes, stop.
    return !notHex_ || itemLength_ <= itemStart_.size() || fail();
}

bool HexImport::end() {
    if (itemLength_ > 0 && (notHex_ || significantDigits_ > kMaxSignificantDigits)) return fail();
    ++index_;
    return true;
}

// Files the item being read as the import's error; returns false to stop the split.
bool HexImport::fail() {
    HexItemError error;
    error.fault = notHex_ ? HexItemError::Fault::NotHex : HexItemError::Fault::TooLarge;
    error.index = index_;
    error.offset = itemOffset_;
    const std::size_t kept = std::min(itemLength_, itemStart_.size());
    error.item.assign(itemStart_.data(), kept);
    error.cut = itemLength_ > kept;
    error_ = std::move(error);
    return false;
}

// The offsets before the next block that a report may still name, with their positions: the
// start of the item being read (a later part of it cannot be reported), the removals that the
// next item would start behind, and the held characters, which may yet start an item of their
// own, even inside a quoted item that the next character closes. Then the position where the next
// block starts. One pass over the block: the offsets in it are taken in ascending order.
void HexImport::rememberPositions() {
    std::optional<Remembered> item, removals, held;
    if (splitter_.inItem()) item = Remembered{itemOffset_, {}};
    if (afterRemoval_) removals = Remembered{removalsFrom_, {}};
    if (stripper_.held() > 0) held = Remembered{stripper_.offset() - stripper_.held(), {}};

    std::array<Remembered*, 3> inBlock{};
    std::size_t count = 0;
    for (auto* remembered : {&item, &removals, &held}) {
        if (!*remembered) continue;
        if ((*remembered)->offset < blockStart_)
            (*remembered)->position = positionAt((*remembered)->offset);
        else
            inBlock[count++] = &**remembered;
    }
    for (std::size_t i = 1; i < count; ++i)  // three at most: an insertion sort
        for (std::size_t j = i; j > 0 && inBlock[j]->offset < inBlock[j - 1]->offset; --j)
            std::swap(inBlock[j], inBlock[j - 1]);
    Position position = blockPosition_;
    std::size_t reached = 0;  // in the block
    for (std::size_t i = 0; i < count; ++i) {
        const auto to = static_cast<std::size_t>(inBlock[i]->offset - blockStart_);
        position = Advanced(position, block_.substr(reached, to - reached));
        reached = to;
        inBlock[i]->position = position;
    }
    blockPosition_ = Advanced(position, block_.substr(reached));

    rememberedItem_ = item;
    rememberedRemovals_ = removals;
    rememberedHeld_ = held;
    rememberedHeldCount_ = stripper_.held();
}

// The position of offset, which lies in the block being read or was remembered.
HexImport::Position HexImport::positionAt(std::uint64_t offset) const {
    if (offset >= blockStart_) {
        const auto before =
            static_cast<std::size_t>(std::min<std::uint64_t>(offset - blockStart_, block_.size()));
        return Advanced(blockPosition_, block_.substr(0, before));
    }
    for (const auto& remembered : {rememberedItem_, rememberedRemovals_})
        if (remembered && remembered->offset == offset) return remembered->position;
    if (rememberedHeld_ && offset >= rememberedHeld_->offset &&
        offset - rememberedHeld_->offset < rememberedHeldCount_) {
        const auto into = static_cast<std::size_t>(offset - rememberedHeld_->offset);
        return Advanced(rememberedHeld_->position, stripper_.prefix().substr(0, into));
    }
    return {0, 0};  // not reached: every offset a report can name is one of the above
}

bool HexImport::feed(std::string_view block) {
    if (error_) return false;
    block_ = block;
    blockStart_ = stripper_.offset();
    const bool going = stripper_.feed(block, *this);
    if (going) {
        rememberPositions();
    } else {
        const Position position = positionAt(error_->offset);
        error_->line = position.line;
        error_->column = position.column;
    }
    block_ = {};
    blockStart_ = stripper_.offset();
    return going;
}

std::optional<HexItemError> HexImport::finish(GlyphPlane& plane) {
    if (!error_ && stripper_.finish(*this) && splitter_.finish(stripper_.offset(), *this)) {
        std::size_t next = 0;
        plane.forEachCell([&](int column, int row) {
            const bool lit = next < lit_.size() && lit_[next] != 0;
            plane.set(column, row, lit ? CellState::Lit : CellState::Dark);
            ++next;
        });
        return std::nullopt;
    }
    if (error_->line == 0) {
        const Position position = positionAt(error_->offset);
        error_->line = position.line;
        error_->column = position.column;
    }
    return error_;
}

std::optional<HexItemError> HexToGlyph(std::string_view text, std::string_view prefix,
                                       GlyphPlane& plane) {
    HexImport import(prefix, plane.width(), plane.height());
    import.feed(text);
    return import.finish(plane);
}

}  // namespace dotforge
