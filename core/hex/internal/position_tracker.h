#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dotforge {

// Line and column in a text, from 1: lines end at LF, and columns count characters, taking the
// text as UTF-8 (every byte but a continuation byte starts one).
struct TextPosition {
    std::uint64_t line = 1;
    std::uint64_t column = 1;
};

// The position reached from position over text.
TextPosition Advanced(TextPosition position, std::string_view text);

// Finds the line and column of offsets in a text that comes in blocks and is not kept: within the
// block being read by counting, and before it by what was remembered when the earlier block was
// left. Costs one pass over each block, at its end.
class PositionTracker {
  public:
    // What a report may still name before the next block: at most this many offsets.
    static constexpr std::size_t kRemembered = 3;

    // The next block of the text, which starts at offset start, is being read.
    void enter(std::string_view block, std::uint64_t start);
    // The block is done. Keeps the positions of the offsets given (each of them in this block or
    // remembered before), and of the characters of heldText, which stand at heldStart just before
    // the next block, and works out where the next block starts.
    void leave(const std::array<std::optional<std::uint64_t>, kRemembered>& offsets,
               std::optional<std::uint64_t> heldStart, std::string_view heldText);

    // The position of offset, which lies in the block being read or was remembered.
    TextPosition at(std::uint64_t offset) const;

  private:
    struct Remembered {
        std::uint64_t offset = 0;
        TextPosition position;
    };

    std::string_view block_;
    std::uint64_t blockStart_ = 0;
    TextPosition blockPosition_;
    std::array<std::optional<Remembered>, kRemembered> remembered_;
    std::optional<Remembered> held_;
    std::string_view heldText_;
};

}  // namespace dotforge
