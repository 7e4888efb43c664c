/*
 * Joins the pieces that HexItemSplitter reports into whole items, for text held in memory at once.
 * One buffer serves every item, so a callback's view lasts only until it returns.
 */
#include "core/hex_split.h"

namespace dotforge {

bool ForEachHexItem(std::string_view text, const HexItemCallback& onItem) {
    struct Collect {
        const HexItemCallback& onItem;
        std::string item;
        std::size_t offset = 0;
        void begin(std::uint64_t at) {
            // A lone comma gives begin and end without characters, so leftovers would show up as
            // an item.
            item.clear();
            offset = static_cast<std::size_t>(at);
        }
        bool characters(std::string_view piece) {
            item.append(piece);
            return true;
        }
        bool end() { return onItem(item, offset); }
        bool mark(char, std::uint64_t) { return true; }
    } collect{onItem, {}, 0};
    HexItemSplitter splitter;
    // In "a b", only finish completes b; a stop in put skips it.
    return splitter.put(text, 0, 0, collect) && splitter.finish(text.size(), collect);
}

std::vector<std::string> SplitHexItems(std::string_view text) {
    std::vector<std::string> items;
    ForEachHexItem(text, [&items](std::string_view item, std::size_t) {
        items.emplace_back(item);
        return true;
    });
    return items;
}

}  // namespace dotforge
