/*
 * Builds the border table that PrefixStripper matches with, and applies the stripper to a whole
 * text in two ways. RemovePrefix and OffsetBeforeRemoval each run it with a local sink, one
 * collecting the kept runs, the other counting them up to the wanted character. finish must follow
 * feed, since the last characters may still be held back.
 */
#include "core/prefix_removal.h"

#include <utility>

namespace dotforge {

// border_[i] is the length of the longest proper head of prefix_[0..i] that is also its tail:
// "aabaaa" gives 0, 1, 0, 1, 2, 2. At the last a, length 2 fails against b, falls back to
// border_[1] = 1 and grows to 2 again.
PrefixStripper::PrefixStripper(std::string_view prefix) : prefix_(prefix) {
    border_.assign(prefix_.size(), 0);
    std::size_t length = 0;
    for (std::size_t i = 1; i < prefix_.size(); ++i) {
        while (length > 0 && prefix_[i] != prefix_[length]) length = border_[length - 1];
        if (prefix_[i] == prefix_[length]) ++length;
        border_[i] = length;
    }
}

std::string RemovePrefix(std::string_view text, std::string_view prefix) {
    struct Collect {
        std::string stripped;
        bool kept(std::string_view run, std::uint64_t) {
            stripped.append(run);
            return true;
        }
        void removed(std::uint64_t) {}
    } collect;
    collect.stripped.reserve(text.size());
    PrefixStripper stripper(prefix);
    stripper.feed(text, collect);
    stripper.finish(collect);
    return std::move(collect.stripped);
}

std::size_t OffsetBeforeRemoval(std::string_view text, std::string_view prefix,
                                std::size_t strippedOffset) {
    // Follows the kept characters to the one asked for, noting where the removals right in front
    // of the current character began.
    struct Find {
        std::size_t wanted;
        std::size_t count = 0;  // kept characters passed
        bool afterRemoval = false;
        std::uint64_t removalsFrom = 0;
        std::uint64_t found = 0;
        bool kept(std::string_view run, std::uint64_t offset) {
            // count never passes wanted, so the subtraction cannot wrap.
            if (wanted - count < run.size()) {
                found = wanted == count && afterRemoval ? removalsFrom : offset + (wanted - count);
                return false;
            }
            count += run.size();
            afterRemoval = false;
            return true;
        }
        void removed(std::uint64_t offset) {
            if (!afterRemoval) removalsFrom = offset;
            afterRemoval = true;
        }
    } find{strippedOffset};
    PrefixStripper stripper(prefix);
    if (!stripper.feed(text, find) || !stripper.finish(find)) return find.found;
    // Only offsets at or past the stripped end get here: in "4G0x" without "0x", offset 2 maps to
    // 2, where the trailing removal begins.
    return find.afterRemoval ? find.removalsFrom : text.size();
}

}  // namespace dotforge
