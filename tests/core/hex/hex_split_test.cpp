#include <gtest/gtest.h>

#include <utility>

#include "support/hex_items.h"

namespace dotforge {
namespace {

using Items = std::vector<std::string>;

TEST(SplitHexItems, Table) {
    const struct {
        std::string text;
        Items items;
    } cases[] = {
        {"", {}},
        {" \t\r\n ", {}},
        {"3C", {"3C"}},
        {"3C,42", {"3C", "42"}},
        {" 3C ,\r\n 42 ", {"3C", "42"}},
        // Blanks without a comma separate too.
        {"3C 42", {"3C", "42"}},
        {"3C\r\n42", {"3C", "42"}},
        {"3 C", {"3", "C"}},
        // Empty items: before the first item, between commas, and after a comma that ends the
        // text; a comma followed only by blanks adds none.
        {",3C", {"", "3C"}},
        {"  ,3C", {"", "3C"}},
        {"3C,,42", {"3C", "", "42"}},
        {"3C, \n ,42", {"3C", "", "42"}},
        {"3C,", {"3C", ""}},
        {"3C 42,", {"3C", "42", ""}},
        {"3C, ", {"3C"}},
        {"3C,\r\n", {"3C"}},
        {",", {"", ""}},
        {",,", {"", "", ""}},
        {" , ", {""}},
        // Quoted items keep blanks and commas; "" inside stands for one quote.
        {"\"3C\"", {"3C"}},
        {"\"3C\",42", {"3C", "42"}},
        {" \"3 C\" , \"4,2\" ", {"3 C", "4,2"}},
        {"\"\"", {""}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"\"\"\"", {"\""}},
        {"\"a\"\"\"", {"a\""}},
        // An unclosed quote takes the rest of the text, pairs still collapsed.
        {"\"3C, 42", {"3C, 42"}},
        {"\"3C\"\"", {"3C\""}},
        // Reading goes on right after the closing quote.
        {"\"3C\"42", {"3C", "42"}},
        // A quote that does not open an item is an ordinary character.
        {"3\"C\"", {"3\"C\""}},
        {"3C \"4", {"3C", "4"}},
        // Only the ASCII comma separates.
        {"3C;42", {"3C;42"}},
        {"3C.42", {"3C.42"}},
        {"3C\xC2\xA0"
         "42",
         {"3C\xC2\xA0"
          "42"}},
        {"3C\xEF\xBC\x8C"
         "42",
         {"3C\xEF\xBC\x8C"
          "42"}},
        // Blanks are U+0001 to U+0020: NUL and DEL are ordinary characters.
        {"\x01\x1F 3C\x0B\x0C", {"3C"}},
        {std::string("3C\0"
                     "42",
                     5),
         {std::string("3C\0"
                      "42",
                      5)}},
        {"3C\x7F", {"3C\x7F"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitHexItems(c.text), c.items) << '"' << c.text << '"';
}

TEST(ForEachHexItem, GivesWhereEachItemStarts) {
    using Seen = std::vector<std::pair<std::string, std::size_t>>;
    const struct {
        std::string text;
        Seen seen;
    } cases[] = {
        {" 3C , 42", {{"3C", 1}, {"42", 6}}}, {"\"3C\", x", {{"3C", 0}, {"x", 6}}},
        {",b", {{"", 0}, {"b", 1}}},          {"a,,b", {{"a", 0}, {"", 2}, {"b", 3}}},
        {"a,", {{"a", 0}, {"", 2}}},          {"\"a\"\"b\" c", {{"a\"b", 0}, {"c", 7}}},
    };
    for (const auto& c : cases) {
        Seen seen;
        EXPECT_TRUE(ForEachHexItem(c.text, [&](std::string_view item, std::size_t offset) {
            seen.emplace_back(std::string(item), offset);
            return true;
        }));
        EXPECT_EQ(seen, c.seen) << '"' << c.text << '"';
    }
}

TEST(ForEachHexItem, StopsWhenTheCallbackSaysSo) {
    for (const std::string text : {"a,b,c", "a,b,", "a b c"}) {
        int calls = 0;
        EXPECT_FALSE(ForEachHexItem(text, [&](std::string_view, std::size_t) {
            return ++calls < 2;
        })) << text;
        EXPECT_EQ(calls, 2) << text;
    }
    int calls = 0;
    EXPECT_FALSE(ForEachHexItem("a,", [&](std::string_view item, std::size_t) {
        ++calls;
        return !item.empty();  // stop at the empty item that the final comma adds
    }));
    EXPECT_EQ(calls, 2);
}

TEST(ForEachHexItem, AMillionCommasGiveAMillionEmptyItems) {
    const std::string text = std::string(1'000'000, ',') + "A5";
    std::size_t empty = 0;
    std::string last;
    ForEachHexItem(text, [&](std::string_view item, std::size_t) {
        if (item.empty()) ++empty;
        last = item;
        return true;
    });
    EXPECT_EQ(empty, 1'000'000u);
    EXPECT_EQ(last, "A5");
}

}  // namespace
}  // namespace dotforge
