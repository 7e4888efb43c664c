#include "core/hex_split.h"

namespace dotforge {
namespace {

constexpr char kQuote = '"';

std::size_t SkipBlanks(std::string_view text, std::size_t position) {
    while (position < text.size() && IsItemBlank(text[position])) ++position;
    return position;
}

}  // namespace

bool ForEachHexItem(std::string_view text, const HexItemCallback& onItem) {
    const std::size_t end = text.size();
    std::string unquoted;  // a quoted item with "" pairs, collapsed
    std::size_t position = SkipBlanks(text, 0);
    while (position < end) {
        const std::size_t start = position;
        std::string_view item;
        if (text[position] == kQuote) {
            // Find the first quote that is not one half of a "" pair.
            bool paired = false;
            std::size_t closing = text.find(kQuote, position + 1);
            while (closing != std::string_view::npos && closing + 1 < end &&
                   text[closing + 1] == kQuote) {
                paired = true;
                closing = text.find(kQuote, closing + 2);
            }
            const std::size_t itemEnd = closing == std::string_view::npos ? end : closing;
            item = text.substr(position + 1, itemEnd - position - 1);
            if (paired) {
                unquoted.clear();
                for (std::size_t i = 0; i < item.size(); ++i) {
                    unquoted.push_back(item[i]);
                    if (item[i] == kQuote) ++i;  // every quote inside the item is half a pair
                }
                item = unquoted;
            }
            position = closing == std::string_view::npos ? end : closing + 1;
        } else {
            std::size_t itemEnd = position;
            while (itemEnd < end && text[itemEnd] != ',' && !IsItemBlank(text[itemEnd])) ++itemEnd;
            item = text.substr(position, itemEnd - position);
            position = itemEnd;
        }
        if (!onItem(item, start)) return false;

        position = SkipBlanks(text, position);
        if (position < end && text[position] == ',') {
            if (position + 1 == end && !onItem(std::string_view(), end)) return false;
            position = SkipBlanks(text, position + 1);
        }
    }
    return true;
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
