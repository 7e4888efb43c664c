// The hex import's source syntax: comments, binary literals, C arrays and X bitmaps, read whole
// and in blocks of every size, and the faults it names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error/error_text.h"
#include "core/hex/hex_import.h"
#include "support/error_of.h"

namespace dotforge {
namespace {

using testing::ErrorOf;

using Bytes = std::vector<std::uint8_t>;

struct Read {
    Bytes bytes;  // the bytes the bits reach
    std::optional<Error> error;
    HexSourceFacts facts;
};

// The text read in blocks of blockSize (0 for whole), with the given prefix, the array named
// (empty for the first array of numbers).
Read ReadSource(const std::string& text, std::size_t blockSize = 0,
                const std::string& prefix = "0x", const std::string& array = "") {
    HexImport import(prefix, HexSyntax{true, array}, 64);
    if (blockSize == 0) blockSize = text.size() + 1;
    for (std::size_t at = 0; at < text.size(); at += blockSize)
        if (!import.feed(std::string(text.substr(at, blockSize)))) break;
    Read read;
    read.error = ErrorOf(import.finish());
    read.bytes.assign(
        import.bytes().begin(),
        import.bytes().begin() + static_cast<std::ptrdiff_t>((import.bitCount() + 7) / 8));
    read.facts = import.facts();
    return read;
}

std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// An Arduino sketch's font table: PROGMEM, comments of both kinds, an #include, a trailing comma
// and a second statement after the array.
const std::string kSketch = R"(#include <avr/pgmspace.h>
/* Letter A, 8 x 8,
   rows, most significant bit first */
const unsigned char letterA[] PROGMEM = {
  0x00, 0x3C, 0x42, // top
  0x42, 0x7E,       /* bar */ 0x42,
  0x42, 0x00,
};
const int letterCount = 1;
)";

TEST(HexSource, ReadsWhatGoesWithCArraysAndXbm) {
    const struct {
        std::string text;
        Bytes bytes;
    } cases[] = {
        {kSketch, {0x00, 0x3C, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00}},
        {"{0x01,0x02}", {0x01, 0x02}},
        {"static const uint8_t font[2][2] = { {0x01, 0x02}, {0x03, 0x04} };", {1, 2, 3, 4}},
        {"#define a_width 8\n#define a_height 2\nstatic unsigned char a_bits[] = {\n   0x3c, "
         "0x42 };\n",
         {0x3C, 0x42}},
        // The first array of numbers; those after it are passed over.
        {"const uint8_t a[] = {0x01}; const uint8_t b[] = {0x02};", {0x01}},
        // Lists take comments and binary literals; 0x0b01 is hex, its prefix removed.
        {"0x3C, // a comment\n0b01000010 /* and another */ 0x0b01", {0x3C, 0x42, 0x0B, 0x01}},
        // Behind "0x" an item is a C literal, whole bytes: 0x0 is the byte 0; so is 0b1 the byte 1.
        {"0b1, 0b0000001, 0x0", {0x01, 0x01, 0x00}},
        {"0x0, 0x3, 0x1F, 0x7, 0x1FF", {0x00, 0x03, 0x1F, 0x07, 0x01, 0xFF}},
        {"0B1111 0b0000", {0x0F, 0x00}},
        // Binary literals among many plain tokens.
        {Repeat("0x3C, ", 12) + "0b1111 0b0000, " + Repeat("0x3C, ", 12) + "0b1, 0B0000000\n" +
             Repeat("0x3C, ", 12),
         Concat({Bytes(12, 0x3C), {0x0F, 0x00}, Bytes(12, 0x3C), {0x01, 0x00}, Bytes(12, 0x3C)})},
        // 64 significant binary digits are the most an item holds.
        {"0b1" + std::string(63, '0'), {0x80, 0, 0, 0, 0, 0, 0, 0}},
        // A 0b that only a removed prefix brings together is hex, as the window reads it.
        {"00xB0, 00xb1", {0x0B, 0x00, 0xB1}},
        // A slash that starts no comment is an item's character, and so is one in a word.
        {"0x3C/", {}},
        // A list whose first item is a hex word stays a list.
        {"face, 0x01", {0xFA, 0xCE, 0x01}},
        {"", {}},
        {"// only a comment", {}},
    };
    for (const auto& c : cases) {
        const Read whole = ReadSource(c.text);
        if (c.bytes.empty() && c.text == "0x3C/") {
            ASSERT_TRUE(whole.error);
            EXPECT_EQ(whole.error->subject, "3C/");
            continue;
        }
        ASSERT_FALSE(whole.error) << c.text << "\n" << whole.error->subject;
        EXPECT_EQ(whole.bytes, c.bytes) << c.text;
        // Every block size gives what the whole text gives.
        for (std::size_t size = 1; size <= c.text.size(); ++size) {
            const Read blocks = ReadSource(c.text, size);
            ASSERT_FALSE(blocks.error) << c.text << " in blocks of " << size;
            ASSERT_EQ(blocks.bytes, c.bytes) << c.text << " in blocks of " << size;
        }
    }
    EXPECT_FALSE(ReadSource(kSketch).facts.xbm);
    const HexSourceFacts xbm =
        ReadSource("#define g_width 5\n#define g_height 07\nstatic char g_bits[] = {0x01};").facts;
    EXPECT_TRUE(xbm.xbm);
    EXPECT_EQ(xbm.width, 5);
    EXPECT_EQ(xbm.height, 7);
    // The largest side a #define may give.
    const HexSourceFacts widest =
        ReadSource("#define g_width 1024\n#define g_height 1\nstatic char g_bits[] = {0x01};")
            .facts;
    EXPECT_TRUE(widest.xbm);
    EXPECT_EQ(widest.width, 1024);
    EXPECT_EQ(widest.height, 1);
}

// The elements of a C array are C integer literals of the array's element type.
TEST(HexSource, ArrayElementsAreCValues) {
    const struct {
        std::string text;
        Bytes bytes;
    } cases[] = {
        {"const uint8_t g[] = {0, 10, 31, 255};", {0, 10, 31, 255}},
        {"const uint8_t g[] = {0x0, 0xA, 0x1F, 0xFF, 0x00000001, 0X3c};",
         {0, 10, 31, 255, 1, 0x3C}},
        {"const unsigned char g[] = {0, 07, 017, 0377};", {0, 7, 15, 255}},
        {"static const char g[] = {0b0, 0b101, 0B11111111};", {0, 5, 255}},
        // Arduino's binary constants, as HD44780 custom characters are written.
        {"byte smiley[8] = { B00000, B01010, B00000, B10001, B01110, B00000, B0, B11111111 };",
         {0x00, 0x0A, 0x00, 0x11, 0x0E, 0x00, 0x00, 0xFF}},
        {"const char g[] = {'A', ' ', ',', '\\'', '\\n', '\\x41', '\\101', '\\0', '\\\\'};",
         {'A', ' ', ',', '\'', '\n', 0x41, 0x41, 0, '\\'}},
        {"const uint8_t g[] = {1u, 2U, 3l, 4L, 5ul, 6UL, 7lu, 8ull, 9LLU};",
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"const uint16_t g[] = {0x8001, 2, 0x1};", {0x80, 0x01, 0x00, 0x02, 0x00, 0x01}},
        {"const unsigned short g[] = {65535};", {0xFF, 0xFF}},
        {"const uint32_t g[] = {0x80000001};", {0x80, 0x00, 0x00, 0x01}},
        {"const unsigned long g[] = {1};", {0, 0, 0, 1}},
        {"const uint64_t g[] = {0x0102030405060708};", {1, 2, 3, 4, 5, 6, 7, 8}},
        // A web converter's output: the bitmap, then an array of pointers to it, passed over.
        {"// 'logo', 8x2px\nconst unsigned char logo [] PROGMEM = {\n\t0x80, 0x01\n};\n"
         "const int logo_LEN = 1;\nconst unsigned char* all[1] = {\n\tlogo\n};\n",
         {0x80, 0x01}},
        // An array of anything but numbers first: the first array of numbers is read.
        {"const char* names[] = {\"a\", b};\nconst uint8_t g[] = {1, 2};", {1, 2}},
        // Nested braces, a trailing comma, comments.
        {"const uint8_t f[2][2] = {\n  {1, 2}, /* two */\n  {3, 4}, // four\n};", {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{5}}) {
            const Read read = ReadSource(c.text, size);
            ASSERT_FALSE(read.error) << c.text << "\n" << Describe(*read.error);
            EXPECT_EQ(read.bytes, c.bytes) << c.text << " in blocks of " << size;
        }
    }
    // The array named.
    const std::string two = "const uint8_t a[] = {1}; const uint8_t b[3] = {2, 3};";
    EXPECT_EQ(ReadSource(two, 0, "0x", "b").bytes, (Bytes{2, 3}));
    EXPECT_EQ(ReadSource(two, 0, "0x", "a").bytes, (Bytes{1}));
    // The prefix that the tool removes from lists leaves literals as written.
    EXPECT_EQ(ReadSource("const uint8_t g[] = {0x1, 0x10};", 0, "$").bytes, (Bytes{1, 16}));
    EXPECT_EQ(ReadSource("const uint8_t g[] = {0x1, 0x10};", 0, "").bytes, (Bytes{1, 16}));
}

TEST(HexSource, ElementsThatAreNotCValuesAreNamed) {
    const struct {
        std::string text;
        std::string array;
        ErrorCode code;
        std::size_t index;
        std::uint64_t line, column;
        std::string subject;
        std::string message;
    } cases[] = {
        {"const uint8_t g[] = {1, 256};", "", ErrorCode::LiteralTooLarge, 1, 1, 25, "256",
         "line 1, column 25: item 2, \"256\", does not fit in the array's 8-bit elements"},
        {"const uint8_t g[] = {\n0x1FF};", "", ErrorCode::LiteralTooLarge, 0, 2, 1, "0x1FF",
         "line 2, column 1: item 1, \"0x1FF\", does not fit in the array's 8-bit elements"},
        {"const uint16_t g[] = {0x10000};", "", ErrorCode::LiteralTooLarge, 0, 1, 23, "0x10000",
         "line 1, column 23: item 1, \"0x10000\", does not fit in the array's 16-bit elements"},
        {"const uint8_t g[] = {1, 08};", "", ErrorCode::NotALiteral, 1, 1, 25, "08",
         "line 1, column 25: item 2, \"08\", is not a C integer literal"},
        {"const uint8_t g[] = {1, x};", "", ErrorCode::NotALiteral, 1, 1, 25, "x",
         "line 1, column 25: item 2, \"x\", is not a C integer literal"},
        {"const uint8_t g[] = {1,, 2};", "", ErrorCode::NotALiteral, 1, 1, 24, "",
         "line 1, column 24: item 2, \"\", is not a C integer literal"},
        {"const uint8_t g[] = {1, 'ab'};", "", ErrorCode::NotALiteral, 1, 1, 25, "'ab'",
         "line 1, column 25: item 2, \"'ab'\", is not a C integer literal"},
        {"const uint8_t g[] = {0x10000000000000000};", "", ErrorCode::LiteralTooLarge, 0, 1, 22,
         "0x10000000000000000", ""},
        {"const char* names[] = {\"a\"};", "", ErrorCode::NoArray, 0, 0, 0, "",
         "holds no array of numbers"},
        {"const uint8_t a[] = {1};", "b", ErrorCode::NoArray, 0, 0, 0, "b",
         "holds no array named \"b\""},
        {"0x01, 0x02", "b", ErrorCode::NoArray, 0, 0, 0, "b", "holds no array named \"b\""},
        // A prefix in front of a '/' that might start a comment, read in blocks that part them
        // (found by fuzzing): the item as written, in blocks as whole.
        {"{ {0x01, 0x/2}, {0x03} };", "", ErrorCode::NotALiteral, 1, 1, 10, "0x/2",
         "line 1, column 10: item 2, \"0x/2\", is not a C integer literal"},
    };
    for (const auto& c : cases) {
        const Read read = ReadSource(c.text, 0, "0x", c.array);
        ASSERT_TRUE(read.error) << c.text;
        EXPECT_EQ(read.error->code, c.code) << c.text;
        EXPECT_EQ(read.error->subject, c.subject) << c.text;
        if (c.line > 0) {
            EXPECT_EQ(read.error->index, c.index) << c.text;
            EXPECT_EQ(read.error->line, c.line) << c.text;
            EXPECT_EQ(read.error->column, c.column) << c.text;
        }
        if (!c.message.empty()) {
            EXPECT_EQ(Describe(*read.error), c.message) << c.text;
        }
        for (std::size_t size = 1; size <= 4; ++size) {
            const Read blocks = ReadSource(c.text, size, "0x", c.array);
            ASSERT_TRUE(blocks.error) << c.text << " in blocks of " << size;
            EXPECT_EQ(Describe(*blocks.error), Describe(*read.error))
                << c.text << " in blocks of " << size;
        }
    }
}

TEST(HexSource, BinaryLiteralsNeedAPrefixToTellThemFromHex) {
    // With no prefix, items are bare hex digits: 0b01 is 0x0B01.
    EXPECT_EQ(ReadSource("0b01", 0, "").bytes, (Bytes{0x0B, 0x01}));
    EXPECT_EQ(ReadSource("0B", 0, "").bytes, (Bytes{0x0B}));
    EXPECT_EQ(ReadSource("$0b01", 0, "$").bytes, (Bytes{0x0B, 0x01}));
    EXPECT_EQ(ReadSource("0b01000001", 0, "$").bytes, (Bytes{0x41}));
}

TEST(HexSource, FaultsNameTheItemAndItsPlace) {
    using Fault = ErrorCode;
    const struct {
        std::string text;
        Fault fault;
        std::size_t index;
        std::uint64_t line, column;
        std::string item;
    } cases[] = {
        // As a plain list reads them.
        {"0x3C;0x42", Fault::NotHex, 0, 1, 1, "3C;42"},
        {"hello world", Fault::NotHex, 0, 1, 1, "hello"},
        {"0x10000000000000000", Fault::ItemTooLarge, 0, 1, 1, "10000000000000000"},
        // In an array, items count from its first.
        {"const uint8_t a[] = {\n  0x3C, 0x4G };", Fault::NotALiteral, 1, 2, 9, "0x4G"},
        {"0b0101, 0b012", Fault::NotBinary, 1, 1, 9, "0b012"},
        {"0b", Fault::NotBinary, 0, 1, 1, "0b"},
        {"0b" + std::string(65, '1'), Fault::ItemTooLarge, 0, 1, 1, "0b" + std::string(62, '1')},
        {"const uint8_t a[] = {0x01};\nconst x-y[] = {0x02};", Fault::NotDeclaration, 1, 2, 7,
         "x-y[]"},
        {"const uint8_t a[] = {0x01;0x02};", Fault::Misplaced, 1, 1, 26, ";"},
        {"const uint8_t a[] = {0x01}};", Fault::Misplaced, 1, 1, 27, "}"},
        {"#define a_width 0\n", Fault::BadDefine, 0, 1, 1, "#define a_width 0"},
        {"#define a_height 1025\n", Fault::BadDefine, 0, 1, 1, "#define a_height 1025"},
        {"#define a_width eight\n", Fault::BadDefine, 0, 1, 1, "#define a_width eight"},
        {"const uint8_t a[] = {\n0x01,\n", Fault::Unclosed, 1, 3, 1, "{"},
        {"0x01 /* no end", Fault::Unclosed, 1, 1, 15, "/*"},
        // A declaration with no array is no source text: its first word is the fault.
        {"const uint8_t a[] = 0x01;", Fault::NotHex, 0, 1, 1, "const"},
    };
    for (const auto& c : cases) {
        for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            const Read read = ReadSource(c.text, size);
            ASSERT_TRUE(read.error) << c.text;
            EXPECT_EQ(read.error->code, c.fault) << c.text;
            EXPECT_EQ(read.error->index, c.index) << c.text;
            EXPECT_EQ(read.error->line, c.line) << c.text;
            EXPECT_EQ(read.error->column, c.column) << c.text;
            EXPECT_EQ(read.error->subject, c.item) << c.text;
        }
    }
}

// Text that never ends still ends the import: endless words of a declaration are read on with
// bounded memory, anything else stops at its first fault.
TEST(HexSource, EndlessTextStops) {
    HexImport import("0x", HexSyntax{true, {}}, 16);
    EXPECT_TRUE(import.feed("const "));
    const std::string nuls(1000, '\0');
    EXPECT_FALSE(import.feed(nuls));
    const auto error = ErrorOf(import.finish());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ErrorCode::NotDeclaration);
    EXPECT_EQ(error->subject.size(), Error::kKeptBytes);
    EXPECT_TRUE(error->cut);
}

}  // namespace
}  // namespace dotforge
