/*
 * Precomputes the fallbacks by which feed shortens a failed match without rereading text.
 */
#include "core/hex/internal/prefix_stripper.h"

namespace dotforge {

PrefixStripper::PrefixStripper(std::string_view prefix) : prefix_(prefix) {
    border_.assign(prefix_.size(), 0);
    std::size_t length = 0;
    // From 1, since a border is shorter than its head: "abab" gives 0, 0, 1, 2.
    for (std::size_t i = 1; i < prefix_.size(); ++i) {
        while (length > 0 && prefix_[i] != prefix_[length]) length = border_[length - 1];
        if (prefix_[i] == prefix_[length]) ++length;
        border_[i] = length;
    }
}

}  // namespace dotforge
