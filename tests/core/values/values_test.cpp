// Values as a user types them, read one way by the tool and the window alike: code points, ranges
// of them, sizes, numbers, and C names made of file names.

#include <gtest/gtest.h>

#include "core/values/c_name.h"
#include "core/values/code_point.h"
#include "core/values/typed_size.h"

namespace dotforge {
namespace {

// An empty optional means the text is refused. Several digits are decimal, so "65" is 0x41 and
// "007" is 7, while a lone "7" is the character 0x37. The highest code accepted must lie below
// 0x110000, which is tried in hex, as decimal 1114112 and as the UTF-8 bytes F4 90 80 80. "\xC3"
// is a UTF-8 lead byte without its continuation.
TEST(CodePoint, IsReadAsAUserMeansIt) {
    const struct {
        const char* text;
        std::optional<std::uint32_t> code;
    } cases[] = {
        {"U+00E9", 0xE9},
        {"U+1F600", 0x1F600},
        {" u+41 ", 0x41},
        {"0X7f", 0x7F},
        {"0xB0", 0xB0},
        {"233", 233},
        {"65", 0x41},
        {"007", 7},
        // A single character is itself, a digit too; a hex digit after 0x or U+ is a number.
        {"7", 0x37},
        {"0", 0x30},
        {"0x7", 7},
        {"é", 0xE9},
        {"😀", 0x1F600},
        {"-", '-'},
        {" ", {}},
        {"ab", {}},
        {"", {}},
        {"U+", {}},
        {"0x", {}},
        {"0x110000", {}},
        {"U+110000", {}},
        {"1114112", {}},
        {"-1", {}},
        {"0x1G", {}},
        {"\xC3", {}},
        {"\xF4\x90\x80\x80", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseCodePoint(c.text), c.code) << '"' << c.text << '"';
}

TEST(CodePoint, RangesAndTextsGiveTheirCodes) {
    // A single code becomes a range whose two ends are equal, and the ranges keep the order in
    // which they were typed.
    EXPECT_EQ(ParseCodeRanges("32-126,0xB0,U+2010-U+2027"),
              (std::vector<CodeRange>{{32, 126}, {0xB0, 0xB0}, {0x2010, 0x2027}}));
    // The digits, and a dash that stands for itself.
    EXPECT_EQ(ParseCodeRanges("0-9,-"), (std::vector<CodeRange>{{0x30, 0x39}, {'-', '-'}}));
    // One bad item refuses the whole list: nothing typed, ends in reverse, an open end, an empty
    // item, or two dashes.
    for (const char* bad : {"", "126-32", "a-", "32,,33", "x-y-z"})
        EXPECT_EQ(ParseCodeRanges(bad), std::nullopt) << bad;
    // The two bytes of é give one code, while the stray byte 0xFF, which is not valid UTF-8,
    // stands for its own value.
    EXPECT_EQ(CodeRangesOfText("Aé\xFF"),
              (std::vector<CodeRange>{{'A', 'A'}, {0xE9, 0xE9}, {0xFF, 0xFF}}));
    EXPECT_EQ(CodePointText(0x41), "U+0041");
    EXPECT_EQ(CodePointText(0x1F600), "U+1F600");
}

// The second argument of ParseSize is the largest side allowed, itself included: 128x128 passes
// and 8 x 129 does not. "0x16" is refused, whether taken as a zero width or as a hex number
// without a second side.
TEST(TypedSize, IsReadAsAUserMeansIt) {
    const struct {
        const char* text;
        std::optional<TypedSize> size;
    } cases[] = {
        {"8 x 16", TypedSize{8, 16}},
        {"8x16", TypedSize{8, 16}},
        {"8×16", TypedSize{8, 16}},
        {"8*16", TypedSize{8, 16}},
        {"8,16", TypedSize{8, 16}},
        {"8X16", TypedSize{8, 16}},
        {"0008x016", TypedSize{8, 16}},
        {"128x128", TypedSize{128, 128}},
        {"0x16", {}},
        {"8 x 129", {}},
        {"8 x", {}},
        {"x8", {}},
        {"8", {}},
        {"8 x 8 x 8", {}},
        {"-8x8", {}},
        {"8x8px", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseSize(c.text, 128), c.size) << '"' << c.text << '"';
    EXPECT_EQ(ParseSize("1024x1", 1024), (TypedSize{1024, 1}));
}

TEST(TypedNumber, IsAWholeNumberInItsRange) {
    EXPECT_EQ(ParseWholeNumber(" 7 ", 0, 10), 7);
    EXPECT_EQ(ParseWholeNumber("+7", 0, 10), 7);
    EXPECT_EQ(ParseWholeNumber("-1", -1, 10), -1);
    // Unlike a code point, a number has no hex form, so "0x7" is refused here. "-1" fails only
    // because this range starts at 0.
    for (const char* bad : {"-1", "11", "", "7.5", "seven", "0x7"})
        EXPECT_EQ(ParseWholeNumber(bad, 0, 10), std::nullopt) << bad;
}

// The directory goes and the name ends at its first dot, so "a.b.c" gives "a" and ".hidden.c"
// leaves nothing and falls back to "font". Other characters become underscores, with the two bytes
// of ü giving just one, and a leading digit gets a prefix to make a valid identifier.
TEST(CName, IsMadeOfAFilesName) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"fonts/clock-font 8x8.h", "clock_font_8x8"},
        {"/x/lcd.c", "lcd"},
        {"7seg.c", "font_7seg"},
        {"für.c", "f_r"},
        {".hidden.c", "font"},
        {"a.b.c", "a"},
        {"", "font"},
    };
    for (const auto& c : cases) EXPECT_EQ(CNameOfFile(c.path, "font"), c.name) << c.path;
    EXPECT_TRUE(IsCName("_glyph1"));
    EXPECT_FALSE(IsCName("1glyph"));
    EXPECT_FALSE(IsCName("a-b"));
    EXPECT_FALSE(IsCName(""));
}

}  // namespace
}  // namespace dotforge
