#include "core/hex/internal/position_tracker.h"

#include <string.h>

#include <algorithm>
#include <cstring>

namespace dotforge {
namespace {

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

TextPosition Advanced(TextPosition position, std::string_view text) {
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

void PositionTracker::enter(std::string_view block, std::uint64_t start) {
    block_ = block;
    blockStart_ = start;
}

void PositionTracker::leave(const std::array<std::optional<std::uint64_t>, kRemembered>& offsets,
                            std::optional<std::uint64_t> heldStart, std::string_view heldText) {
    std::array<std::optional<Remembered>, kRemembered> remembered;
    std::optional<Remembered> held;
    std::array<Remembered*, kRemembered + 1> inBlock{};
    std::size_t count = 0;
    const auto place = [&](std::optional<Remembered>& slot, std::uint64_t offset) {
        slot = Remembered{offset, {}};
        if (offset < blockStart_)
            slot->position = at(offset);
        else
            inBlock[count++] = &*slot;
    };
    for (std::size_t i = 0; i < kRemembered; ++i)
        if (offsets[i]) place(remembered[i], *offsets[i]);
    if (heldStart) place(held, *heldStart);

    // One pass over the block: its offsets taken in ascending order (four at most: an insertion
    // sort), then on to its end.
    for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = i; j > 0 && inBlock[j]->offset < inBlock[j - 1]->offset; --j)
            std::swap(inBlock[j], inBlock[j - 1]);
    TextPosition position = blockPosition_;
    std::size_t reached = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto to = static_cast<std::size_t>(inBlock[i]->offset - blockStart_);
        position = Advanced(position, block_.substr(reached, to - reached));
        reached = to;
        inBlock[i]->position = position;
    }
    blockPosition_ = Advanced(position, block_.substr(reached));
    blockStart_ += block_.size();
    block_ = {};

    remembered_ = remembered;
    held_ = held;
    heldText_ = heldText;
}

TextPosition PositionTracker::at(std::uint64_t offset) const {
    if (offset >= blockStart_) {
        const auto before =
            static_cast<std::size_t>(std::min<std::uint64_t>(offset - blockStart_, block_.size()));
        return Advanced(blockPosition_, block_.substr(0, before));
    }
    for (const auto& remembered : remembered_)
        if (remembered && remembered->offset == offset) return remembered->position;
    // The held characters are the prefix's first ones: their positions follow from the first's.
    if (held_ && offset >= held_->offset && offset - held_->offset < heldText_.size())
        return Advanced(held_->position,
                        heldText_.substr(0, static_cast<std::size_t>(offset - held_->offset)));
    return {0, 0};  // not reached: every offset a report can name is one of the above
}

}  // namespace dotforge
