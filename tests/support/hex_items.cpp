/*
 * Runs the import's prefix stripper and item splitter over a whole text in a single pass, each
 * reporting to a small local struct through callbacks. A callback that returns false ends the
 * pass, and that result travels back through the feeding call. Each run needs its finish call
 * after the text, since that call can still report to the struct.
 */
#include "support/hex_items.h"

#include <utility>

#include "core/hex/internal/item_splitter.h"
#include "core/hex/internal/prefix_stripper.h"

namespace dotforge {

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
            // The subtraction cannot wrap: count grows only by runs no longer than what is still
            // wanted. In "0x4G" without "0x", offset 0 gives 0, where the removal began, and
            // offset 1 gives 2 + 1 = 3.
            if (wanted - count < run.size()) {
                found = wanted == count && afterRemoval ? removalsFrom : offset + (wanted - count);
                return false;
            }
            count += run.size();
            afterRemoval = false;
            return true;
        }
        void removed(std::uint64_t offset) {
            // Adjacent removals keep the first start: "0x0x4" reports 0, not 2.
            if (!afterRemoval) removalsFrom = offset;
            afterRemoval = true;
        }
    } find{strippedOffset};
    PrefixStripper stripper(prefix);
    if (!stripper.feed(text, find) || !stripper.finish(find)) return find.found;
    // Reached when the kept text ends too early; a removal at the very end, as in "4G0x", gives 2
    // instead of 4.
    return find.afterRemoval ? find.removalsFrom : text.size();
}

bool ForEachHexItem(std::string_view text, const HexItemCallback& onItem) {
    struct Collect {
        const HexItemCallback& onItem;
        std::string item;
        std::size_t offset = 0;
        void begin(std::uint64_t at) {
            item.clear();
            offset = static_cast<std::size_t>(at);
        }
        // Appends, so an item that arrives in several pieces reaches onItem whole.
        bool characters(std::string_view piece) {
            item.append(piece);
            return true;
        }
        bool end() { return onItem(item, offset); }
        bool mark(char, std::uint64_t) { return true; }
    } collect{onItem, {}, 0};
    HexItemSplitter splitter;
    return splitter.put(text, 0, 0, collect) && splitter.finish(text.size(), collect);
}

std::vector<std::string> SplitHexItems(std::string_view text) {
    std::vector<std::string> items;
    ForEachHexItem(text, [&items](std::string_view item, std::size_t) {
        // Copies the item, because the view points into a buffer that the next item overwrites.
        items.emplace_back(item);
        return true;
    });
    return items;
}

}  // namespace dotforge
