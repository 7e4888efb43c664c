#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dotforge {

// Removes every occurrence of a prefix from a text that comes in blocks of any size, block edges
// making no difference. The text is searched once from left to right; the match is exact and
// case-sensitive, occurrences do not overlap, and text that comes together after a removal is
// not searched again ("00xx" loses one "0x", not two). An empty prefix removes nothing.
//
// What stays goes to a sink in runs of consecutive characters: sink.kept(run, offset) returns
// false to stop, and sink.removed(offset) tells of each occurrence removed, offsets counting from
// the start of the whole text. Characters that may begin an occurrence are held back until it is
// clear whether they do: at most prefix.size() - 1 of them, at the end of a block. Linear in the
// text's length for any prefix (Knuth-Morris-Pratt); memory is the prefix's length.
class PrefixStripper {
  public:
    explicit PrefixStripper(std::string_view prefix);

    // Takes the next block of the text. Returns false if the sink stopped.
    template <class Sink>
    bool feed(std::string_view block, Sink& sink);
    // The text has ended: passes on what is held back. Returns false if the sink stopped.
    template <class Sink>
    bool finish(Sink& sink) {
        const std::size_t count = matched_;
        matched_ = 0;
        return count == 0 || sink.kept(std::string_view(prefix_).substr(0, count), offset_ - count);
    }

    // Characters taken so far: the offset of the next one.
    std::uint64_t offset() const { return offset_; }
    // Characters held back at the end of what was taken: the first held() of the prefix.
    std::size_t held() const { return matched_; }
    std::string_view prefix() const { return prefix_; }

  private:
    std::string prefix_;
    std::vector<std::size_t> border_;  // longest proper border of each prefix head
    std::size_t matched_ = 0;          // held characters: prefix_[0, matched_)
    std::uint64_t offset_ = 0;
};

template <class Sink>
bool PrefixStripper::feed(std::string_view block, Sink& sink) {
    const std::size_t length = prefix_.size();
    if (length == 0) {
        offset_ += block.size();
        return block.empty() || sink.kept(block, offset_ - block.size());
    }
    const std::string_view prefix = prefix_;
    const char first = prefix[0];
    const std::size_t size = block.size();
    // The state in locals while the loop runs; the sink does not look at it.
    std::size_t matched = matched_;
    std::uint64_t offset = offset_;
    const auto stop = [&] {
        matched_ = matched;
        offset_ = offset;
        return false;
    };
    std::size_t i = 0;
    while (i < size) {
        if (matched == 0) {
            // The run up to the next character that may begin an occurrence stays.
            std::size_t end = i;
            while (end < size && block[end] != first) ++end;
            if (end > i) {
                if (!sink.kept(block.substr(i, end - i), offset)) return stop();
                offset += end - i;
                i = end;
                continue;
            }
        }
        const char c = block[i];
        // Held characters that c does not continue can no longer begin an occurrence, except
        // for the longest tail of them that is a head of the prefix.
        while (matched > 0 && c != prefix[matched]) {
            const std::size_t stay = border_[matched - 1];
            if (!sink.kept(prefix.substr(0, matched - stay), offset - matched)) return stop();
            matched = stay;
        }
        if (c == prefix[matched]) {
            if (++matched == length) {
                matched = 0;
                sink.removed(offset + 1 - length);
            }
        } else if (!sink.kept(block.substr(i, 1), offset)) {
            return stop();
        }
        ++offset;
        ++i;
    }
    matched_ = matched;
    offset_ = offset;
    return true;
}

// A copy of text with every occurrence of prefix removed, as PrefixStripper removes them.
std::string RemovePrefix(std::string_view text, std::string_view prefix);

// Offset in text of the character at strippedOffset in RemovePrefix(text, prefix). When
// occurrences were removed right in front of that character, the offset of the first of them is
// given instead, so an item points at its token as written ("0x4G" at its "0"). An offset at or
// past the end of the stripped text maps the same way to the end of text.
std::size_t OffsetBeforeRemoval(std::string_view text, std::string_view prefix,
                                std::size_t strippedOffset);

}  // namespace dotforge
