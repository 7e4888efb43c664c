#include <gtest/gtest.h>

#include <random>

#include "support/hex_items.h"

namespace dotforge {
namespace {

TEST(RemovePrefix, Table) {
    const std::string longPrefix = std::string(20, 'a') + "b";
    const struct {
        std::string text, prefix, stripped;
    } cases[] = {
        {"0x3C,0x42", "0x", "3C,42"},
        {"3C,42", "", "3C,42"},
        {"", "0x", ""},
        {"0x", "0x", ""},
        // Case-sensitive and exact.
        {"0X3C,0x42", "0x", "0X3C,42"},
        {"0x3C", "0X", "0x3C"},
        // Anywhere in the text, not only in front of an item.
        {"30x4 C0x", "0x", "34 C"},
        {"0x0x3C", "0x", "3C"},
        // One pass from the left: what comes together after a removal stays.
        {"00xx3C", "0x", "0x3C"},
        {"x0x0", "0x", "x0"},
        // Occurrences do not overlap; the leftmost wins.
        {"aaa", "aa", "a"},
        {"aaaa", "aa", ""},
        {"ababa", "aba", "ba"},
        {"$3C$$", "$", "3C"},
        {"ab", "abc", "ab"},
        {"16\xE9\x80\xB2"
         "3C",
         "\xE9\x80\xB2", "163C"},
        // A long prefix takes the other search path.
        {std::string(50, 'a') + "bc", longPrefix, std::string(30, 'a') + "c"},
        {longPrefix + longPrefix + "x" + longPrefix, longPrefix, "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemovePrefix(c.text, c.prefix), c.stripped)
            << '"' << c.text << "\" less \"" << c.prefix << '"';
}

TEST(OffsetBeforeRemoval, Table) {
    const struct {
        std::string text, prefix;
        std::size_t stripped, original;
    } cases[] = {
        {"3C,4G", "", 3, 3},
        {"3C", "", 5, 2},
        // "3C,4G" after removal: the item 4G points at its token 0x4G.
        {"0x3C,0x4G", "0x", 3, 5},
        {"0x3C,0x4G", "0x", 4, 8},
        {"0x0x3C", "0x", 0, 0},
        {"0x0x3C", "0x", 1, 5},
        {"3C 0x4G", "0x", 3, 3},
        {"3C, 0x4G", "0x", 4, 4},
        {"3C, 0x4G", "0x", 3, 3},
        {"40xG", "0x", 1, 1},
        // The end of the stripped text.
        {"3C", "0x", 2, 2},
        {"3C0x0x", "0x", 2, 2},
        {"0x", "0x", 0, 0},
        {"", "0x", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OffsetBeforeRemoval(c.text, c.prefix, c.stripped), c.original)
            << '"' << c.text << "\" less \"" << c.prefix << "\" at " << c.stripped;
}

// Against a plain left-to-right removal that also notes, for every kept character, where it and
// the removals right in front of it start. Texts of two letters make self-similar prefixes, the
// hard case for both search paths.
TEST(RemovePrefix, AgreesWithAPlainRemoval) {
    std::mt19937 random(7);
    const auto randomText = [&](std::size_t maxLength) {
        std::string s(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), 'a');
        for (char& c : s) c = random() % 3 == 0 ? 'b' : 'a';
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomText(200);
        std::string prefix = randomText(40);
        if (prefix.empty()) prefix.push_back('a');

        std::string stripped;
        std::vector<std::size_t> startOf;  // per kept character, then one entry for the end
        std::size_t chainStart = 0;
        for (std::size_t i = 0; i < text.size();) {
            if (text.compare(i, prefix.size(), prefix) == 0) {
                i += prefix.size();
                continue;
            }
            startOf.push_back(chainStart);
            stripped.push_back(text[i]);
            chainStart = ++i;
        }
        startOf.push_back(chainStart);

        ASSERT_EQ(RemovePrefix(text, prefix), stripped) << text << " less " << prefix;
        for (std::size_t k = 0; k < startOf.size(); ++k)
            ASSERT_EQ(OffsetBeforeRemoval(text, prefix, k), startOf[k])
                << text << " less " << prefix << " at " << k;
    }
}

}  // namespace
}  // namespace dotforge
