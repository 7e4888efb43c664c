#include "core/prefix_removal.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace dotforge {
namespace {

// Finds the next occurrence of a fixed pattern. Short patterns use memmem, fast on ordinary text
// and at worst the pattern length times the text length; longer ones use Knuth-Morris-Pratt, so
// that a long, self-similar prefix typed by the user cannot make the import quadratic.
class PatternFinder {
  public:
    explicit PatternFinder(std::string_view pattern) : pattern_(pattern) {
        if (pattern_.size() <= kShortPattern) return;
        border_.assign(pattern_.size(), 0);
        std::size_t length = 0;
        for (std::size_t i = 1; i < pattern_.size(); ++i) {
            while (length > 0 && pattern_[i] != pattern_[length]) length = border_[length - 1];
            if (pattern_[i] == pattern_[length]) ++length;
            border_[i] = length;
        }
    }

    // Start of the first occurrence at or after from, or npos. The work is proportional to the
    // distance scanned, so successive non-overlapping searches add up to one pass over the text.
    std::size_t find(std::string_view text, std::size_t from) const {
        if (pattern_.size() <= kShortPattern) {
            if (from > text.size()) return std::string_view::npos;
            const void* match =
                memmem(text.data() + from, text.size() - from, pattern_.data(), pattern_.size());
            return match ? static_cast<std::size_t>(static_cast<const char*>(match) - text.data())
                         : std::string_view::npos;
        }
        std::size_t matched = 0;
        for (std::size_t i = from; i < text.size(); ++i) {
            while (matched > 0 && text[i] != pattern_[matched]) matched = border_[matched - 1];
            if (text[i] == pattern_[matched]) ++matched;
            if (matched == pattern_.size()) return i + 1 - matched;
        }
        return std::string_view::npos;
    }

  private:
    static constexpr std::size_t kShortPattern = 16;

    std::string_view pattern_;
    std::vector<std::size_t> border_;  // longest proper border of each pattern head
};

}  // namespace

std::string RemovePrefix(std::string_view text, std::string_view prefix) {
    if (prefix.empty()) return std::string(text);
    const PatternFinder finder(prefix);
    std::string stripped;
    stripped.reserve(text.size());
    std::size_t position = 0;
    for (;;) {
        const std::size_t match = finder.find(text, position);
        if (match == std::string_view::npos) break;
        stripped.append(text.substr(position, match - position));
        position = match + prefix.size();
    }
    stripped.append(text.substr(position));
    return stripped;
}

std::size_t OffsetBeforeRemoval(std::string_view text, std::string_view prefix,
                                std::size_t strippedOffset) {
    if (prefix.empty()) return std::min(strippedOffset, text.size());
    const PatternFinder finder(prefix);
    std::size_t position = 0;     // in text, start of the current kept run
    std::size_t kept = 0;         // characters of the stripped text before position
    std::size_t removedFrom = 0;  // in text, start of the removals right in front of position
    for (;;) {
        const std::size_t match = finder.find(text, position);
        const std::size_t runEnd = match == std::string_view::npos ? text.size() : match;
        const std::size_t runLength = runEnd - position;
        if (strippedOffset < kept + runLength)
            return strippedOffset == kept ? removedFrom : position + (strippedOffset - kept);
        kept += runLength;
        if (runLength > 0) removedFrom = runEnd;
        if (match == std::string_view::npos) return removedFrom;
        position = match + prefix.size();
    }
}

}  // namespace dotforge
