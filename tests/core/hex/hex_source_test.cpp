// The hex import's source syntax: comments, binary literals, C arrays and X bitmaps, read whole
// and in blocks of every size, and the faults it names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The text read in blocks of blockSize (0 for whole), with the given prefix.
Read ReadSource(const std::string& text, std::size_t blockSize = 0,
                const std::string& prefix = "0x") {
    HexImport import(prefix, HexSyntax{true}, 64);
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
        // Two arrays follow on from each other.
        {"const uint8_t a[] = {0x01}; const uint8_t b[] = {0x02};", {0x01, 0x02}},
        // Lists take comments and binary literals; 0x0b01 is hex, its prefix removed.
        {"0x3C, // a comment\n0b01000010 /* and another */ 0x0b01", {0x3C, 0x42, 0x0B, 0x01}},
        {"0b1, 0b0000001, 0x0", {0x81, 0x00}},
        {"0B1111 0b0000", {0xF0}},
        // Binary literals among many plain tokens.
        {Repeat("0x3C, ", 12) + "0b1111 0b0000, " + Repeat("0x3C, ", 12) + "0b1, 0B0000000\n" +
             Repeat("0x3C, ", 12),
         Concat({Bytes(12, 0x3C), {0xF0}, Bytes(12, 0x3C), {0x80}, Bytes(12, 0x3C)})},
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
        {"const uint8_t a[] = {\n  0x3C, 0x4G };", Fault::NotHex, 1, 2, 9, "4G"},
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
    HexImport import("0x", HexSyntax{true}, 16);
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
