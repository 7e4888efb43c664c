#pragma once

#include <string.h>

#include <algorithm>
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

    // Passes over the next count characters, which a caller has found to hold no occurrence
    // but those it removed itself; only while nothing is held back.
    void skip(std::uint64_t count) { offset_ += count; }

    // Characters taken so far: the offset of the next one.
    std::uint64_t offset() const { return offset_; }
    // Characters held back at the end of what was taken: the first held() of the prefix.
    std::size_t held() const { return matched_; }
    std::string_view prefix() const { return prefix_; }

  private:
    // Prefixes up to this long are found with memmem, fast on ordinary text and at worst the
    // prefix's length times the text's; longer ones, which a user may make self-similar, go
    // through Knuth-Morris-Pratt, linear for any prefix.
    static constexpr std::size_t kShortPrefix = 16;

    // Where the prefix next stands in block from `from` on, or npos. Prefixes of two characters,
    // such as "0x", mostly stand every few characters: a plain loop finds them sooner than a call
    // to memmem, whose start-up costs more than the few characters between them.
    std::size_t Find(std::string_view block, std::size_t from) const {
        if (prefix_.size() == 2) {
            const char first = prefix_[0], second = prefix_[1];
            for (std::size_t i = from; i + 1 < block.size(); ++i)
                if (block[i] == first && block[i + 1] == second) return i;
            return std::string_view::npos;
        }
        const void* found =
            memmem(block.data() + from, block.size() - from, prefix_.data(), prefix_.size());
        if (found == nullptr) return std::string_view::npos;
        return static_cast<std::size_t>(static_cast<const char*>(found) - block.data());
    }

    // The length of the longest end of text that is a proper head of the prefix.
    std::size_t HeldTail(std::string_view text) const {
        for (std::size_t n = std::min(text.size(), prefix_.size() - 1); n > 0; --n)
            if (text.substr(text.size() - n) == std::string_view(prefix_).substr(0, n)) return n;
        return 0;
    }

    std::string prefix_;
    std::vector<std::size_t> border_;  // longest proper border of each prefix head
    std::size_t matched_ = 0;          // held characters: prefix_[0, matched_)
    std::uint64_t offset_ = 0;
};

template <class Sink>
bool PrefixStripper::feed(std::string_view block, Sink& sink) {
    const std::size_t length = prefix_.size();
    const std::uint64_t blockOffset = offset_;
    offset_ += block.size();
    if (length == 0) return block.empty() || sink.kept(block, blockOffset);

    const std::string_view prefix = prefix_;
    const std::size_t size = block.size();
    std::size_t matched = matched_;
    // Of the held characters, those held since an earlier block: the first `carried` of them.
    // They are not in this block, so they go to the sink from the prefix when they stay.
    std::size_t carried = matched;
    // The characters of this block from runStart on that stay are passed on together, as one
    // run, once an occurrence or the block's end closes it.
    std::size_t runStart = 0;
    // An occurrence ends before block[end]: what stays in front of it goes out, then the removal.
    const auto removeOccurrence = [&](std::size_t end) {
        const std::size_t start = end - std::min(end, length - carried);
        if (start > runStart &&
            !sink.kept(block.substr(runStart, start - runStart), blockOffset + runStart))
            return false;
        sink.removed(blockOffset + end - length);
        matched = 0;
        carried = 0;
        runStart = end;
        return true;
    };
    std::size_t i = 0;
    while (i < size) {
        if (matched == 0 && length <= kShortPrefix) {
            const std::size_t found = Find(block, i);
            if (found == std::string_view::npos) {
                matched = HeldTail(block.substr(i));
                break;
            }
            i = found + length;
            if (!removeOccurrence(i)) return false;
            continue;
        }
        const char c = block[i++];
        if (matched == 0 && c != prefix[0]) continue;
        // Held characters that c does not continue can no longer begin an occurrence, except
        // for the longest tail of them that is a head of the prefix.
        while (matched > 0 && c != prefix[matched]) {
            const std::size_t stay = border_[matched - 1];
            const std::size_t fromEarlier = std::min(matched - stay, carried);
            if (fromEarlier > 0 && !sink.kept(prefix.substr(0, fromEarlier), blockOffset - carried))
                return false;
            carried -= fromEarlier;
            matched = stay;
        }
        if (c == prefix[matched] && ++matched == length && !removeOccurrence(i)) return false;
    }
    const std::size_t stays = size - (matched - carried);  // the held ones of this block are last
    if (stays > runStart &&
        !sink.kept(block.substr(runStart, stays - runStart), blockOffset + runStart))
        return false;
    matched_ = matched;
    return true;
}

}  // namespace dotforge
