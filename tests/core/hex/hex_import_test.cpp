// The hex import as a stream: block edges anywhere (inside a prefix, a quoted item, a hex number,
// at a comma) give the result of the whole text, error reports included; positions count lines
// and UTF-8 characters; memory does not grow with the text.

#include "core/hex/hex_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/error_of.h"
#include "support/glyph_art.h"
#include "support/hex_codec.h"
#include "support/hex_items.h"

namespace dotforge {
namespace {

using testing::ArtOf;
using testing::ErrorOf;

// The plane after an import, or the error; the plane starts as a checkerboard, so that a write
// anywhere shows.
struct Outcome {
    std::optional<Error> error;
    std::vector<std::string> art;
};

GlyphPlane Checkerboard(int width, int height) {
    GlyphPlane plane(width, height);
    plane.forEachCell([&](int column, int row) {
        plane.set(column, row, (column + row) % 2 ? CellState::Lit : CellState::Dark);
    });
    return plane;
}

// Feeds text in blocks of blockSize bytes, each copied so that none outlives its call; 0 feeds
// the whole text through HexToGlyph.
Outcome Import(const std::string& text, const std::string& prefix, std::size_t blockSize,
               int width = 16, int height = 8) {
    GlyphPlane plane = Checkerboard(width, height);
    Outcome outcome;
    if (blockSize == 0) {
        outcome.error = ErrorOf(HexToGlyph(text, prefix, plane));
    } else {
        HexImport import(prefix, width, height);
        for (std::size_t at = 0; at < text.size(); at += blockSize) {
            const std::string block = text.substr(at, blockSize);
            if (!import.feed(block)) break;
        }
        outcome.error = ErrorOf(import.finish(plane));
    }
    outcome.art = ArtOf(plane);
    return outcome;
}

void ExpectSame(const Outcome& actual, const Outcome& expected, const std::string& what) {
    ASSERT_EQ(actual.error.has_value(), expected.error.has_value()) << what;
    EXPECT_EQ(actual.art, expected.art) << what;
    if (!expected.error) return;
    const Error& a = *actual.error;
    const Error& e = *expected.error;
    EXPECT_EQ(a.code, e.code) << what;
    EXPECT_EQ(a.index, e.index) << what;
    EXPECT_EQ(a.offset, e.offset) << what;
    EXPECT_EQ(a.line, e.line) << what;
    EXPECT_EQ(a.column, e.column) << what;
    EXPECT_EQ(a.subject, e.subject) << what;
    EXPECT_EQ(a.cut, e.cut) << what;
}

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// Texts whose interesting places fall on a block edge for some of the block sizes, and for 4096
// where padding puts them there.
TEST(HexImport, BlockEdgesGiveTheWholeTextsResult) {
    const std::string pad = Repeat("0x00,", 818) + "  ";  // 4092 bytes
    const struct {
        std::string text, prefix;
    } cases[] = {
        // Prefixes, doubled prefixes, a prefix inside a token and one at the very end.
        {"0x3C,0x42,0x0x7E 0x4 2,3C0x,0xA0x5,0x", "0x"},
        // Quoted items with "" pairs, an unclosed quote and a quote right after an item.
        {"\"0x3C\",\"0x4\"\"2\" \"\"\"\",0x1\"0xF\"\"2", "0x"},
        // Commas: empty items, a comma last of all, commas between blanks.
        {",,0xFF, ,\r\n,0x0F,", "0x"},
        // A self-similar prefix whose partial matches are given back across edges.
        {"<<<<>3C,<<<>4<<2<<<<<>>,<<<<<<>A", "<<<>"},
        {"aab3aaab4aaaab2aab", "aab"},
        // A prefix longer than 16 characters, searched for another way, self-similar too.
        {std::string(20, 'a') + "b3C," + std::string(17, 'a') + "b4" + std::string(16, 'a') + "b",
         std::string(17, 'a') + "b"},
        // A single-character prefix and none.
        {"$3C$$$42 $,$F", "$"},
        {"3C 42 7E\n42\t42 00", ""},
        // Invalid items: after a prefix cut by an edge, quoted across lines, too large, cut.
        {"0x3C,0x42,0x0x4G,0x00", "0x"},
        {"0x3C,\n0x42,\n  \"4\n2\",0x00", "0x"},
        {"0x3C, 0x1" + std::string(30, '0') + "0000", "0x"},
        {"0x3C,0x" + std::string(100, 'F') + "G", "0x"},
        {"3C," + std::string(200, 'Z'), ""},
        // Held characters that turn out to start an item, valid or not.
        {"3C,0", "0x"},
        {"3C,x", "xy"},
        {"3C,xxy", "xy"},
        // Prefixes holding back a quote or a comma, which close or start items when given back.
        {"\"3C\"x\"4G\"\"x", "\"x"},
        {"3C,x,,x4G,", ",x"},
        // Around 4096 bytes: a prefix across the edge, a number across it, an error after it.
        {pad + "0x3C,0x42", "0x"},
        {pad + "  0x3C0x42", "0x"},
        {pad + "\"0x4\"\"G\",0x1", "0x"},
        {pad + ",0xZ", "0x"},
        {pad + "\xC3\xA9\n0x3\xC3\xA9", "0x"},
    };
    for (const auto& c : cases) {
        const Outcome whole = Import(c.text, c.prefix, 0);
        // The end of the text is enough to tell the cases apart.
        std::string tail = c.text.size() > 40 ? c.text.substr(c.text.size() - 40) : c.text;
        for (const std::size_t blockSize : {1, 2, 3, 7, 4096}) {
            ExpectSame(Import(c.text, c.prefix, blockSize), whole,
                       tail + " less " + c.prefix + " in blocks of " + std::to_string(blockSize));
        }
    }
}

// A few of the texts above with their outcome spelled out, so that the whole text is right too.
TEST(HexImport, OutcomesOfSomeEdgeTexts) {
    for (const std::size_t blockSize : {0, 1, 3}) {
        // A held "a" given back when the third "a" shows that no "aab" started there.
        const Outcome ok = Import("aaab3C,aab4", "aab", blockSize, 16, 1);
        ASSERT_FALSE(ok.error.has_value());
        EXPECT_EQ(ok.art, (std::vector<std::string>{"#.#...####...#.."}));  // A3C4

        const Outcome quoted = Import("0x3C,\n0x42,\n  \"4\n2\",0x00", "0x", blockSize);
        ASSERT_TRUE(quoted.error.has_value());
        EXPECT_EQ(quoted.error->index, 2u);
        EXPECT_EQ(quoted.error->subject, "4\n2");
        EXPECT_EQ(quoted.error->line, 3u);
        EXPECT_EQ(quoted.error->column, 3u);

        const Outcome doubled = Import("0x3C,0x42,0x0x4G,0x00", "0x", blockSize);
        ASSERT_TRUE(doubled.error.has_value());
        EXPECT_EQ(doubled.error->offset, 10u);  // the first of the two prefixes
        EXPECT_EQ(doubled.error->subject, "4G");

        const Outcome held = Import("3C,x", "xy", blockSize);
        ASSERT_TRUE(held.error.has_value());
        EXPECT_EQ(held.error->offset, 3u);
        EXPECT_EQ(held.error->subject, "x");
    }
}

// Lines end at LF; columns count UTF-8 characters, so a two-byte character is one column.
TEST(HexImport, PositionsCountLinesAndCharacters) {
    const struct {
        std::string text, prefix;
        std::uint64_t line, column;
    } cases[] = {
        {"0x4G", "0x", 1, 1},
        {"0x3C,\n0x4G", "0x", 2, 1},
        {"0x3C,\r\n  0x4G", "0x", 2, 3},
        {"\xC2\xA7"
         "3C,\xC2\xA7"
         "4G",
         "\xC2\xA7", 1, 5},
        {"3C 42\n   3C \xC3\xA0\xC3\xA9", "", 2, 7},
        {"\"\xE2\x82\xAC\xE2\x82\xAC\" \n\n \xE2\x82\xAC", "", 1, 1},
        {"3C, \"\xE2\x82\xAC\"", "", 1, 5},
        {Repeat("\n", 70'000) + "  0xZZ", "0x", 70'001, 3},
        {Repeat("\xC3\xA9", 5'000) + " 0xZZ", "", 1, 1},
        {"3C " + Repeat("0x", 5'000) + "ZZ", "0x", 1, 4},
    };
    for (const auto& c : cases) {
        for (const std::size_t blockSize : {0, 1, 7, 4096}) {
            const Outcome outcome = Import(c.text, c.prefix, blockSize);
            ASSERT_TRUE(outcome.error.has_value()) << c.text.substr(0, 40);
            EXPECT_EQ(outcome.error->line, c.line) << c.text.substr(0, 40) << " / " << blockSize;
            EXPECT_EQ(outcome.error->column, c.column)
                << c.text.substr(0, 40) << " / " << blockSize;
        }
    }
}

// Line and column of a byte offset, counted the plain way.
std::pair<std::uint64_t, std::uint64_t> PlainPosition(const std::string& text,
                                                      std::uint64_t offset) {
    std::uint64_t line = 1, column = 1;
    for (std::uint64_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

// Random texts of the pieces that matter, in random blocks, against the whole text; and the
// reported position against a plain count of the text before the item's offset.
TEST(HexImport, RandomTextsInRandomBlocksAgreeWithTheWholeText) {
    const std::string pieces[] = {"0",
                                  "x",
                                  "0x",
                                  "3",
                                  "c",
                                  "F",
                                  "G",
                                  " ",
                                  ",",
                                  ",",
                                  "\"",
                                  "\"\"",
                                  "\n",
                                  "\r\n",
                                  "\xC3\xA9",
                                  "1",
                                  std::string(20, '0'),
                                  "00xx"};
    // Prefixes that hold back blanks, commas and quotes too, which end or start items when given
    // back.
    // A long one (more than 16 characters) takes the other search path.
    const std::string prefixes[] = {"0x", "",    "x",  "00",   "0x0",
                                    ",0", "\"x", " 0", "\"\"", std::string(17, '0')};
    std::mt19937 random(17);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = std::uniform_int_distribution<int>(0, 30)(random);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        const std::string& prefix = prefixes[random() % std::size(prefixes)];
        const std::size_t blockSize = std::uniform_int_distribution<std::size_t>(1, 9)(random);
        const Outcome whole = Import(text, prefix, 0, 8, 4);
        ASSERT_NO_FATAL_FAILURE(ExpectSame(
            Import(text, prefix, blockSize, 8, 4), whole,
            "\"" + text + "\" less \"" + prefix + "\" in blocks of " + std::to_string(blockSize)));
        if (whole.error) {
            const auto [line, column] = PlainPosition(text, whole.error->offset);
            ASSERT_EQ(whole.error->line, line) << text;
            ASSERT_EQ(whole.error->column, column) << text;
        }
    }
}

// An item known to be invalid ends the import once its shown bytes are in: an endless item of
// NULs stops after the first block, and the blocks after it are refused.
// Long lists, most of whose tokens are plain ("0x3C,") and read as such, with every other kind
// of token among them: the bytes, the bit count and the first bad item of the obvious import
// (prefix removed, split, each item's hex digits four bits), for the text whole and in blocks;
// and, as source text, what a list gives when nothing in it is C.
TEST(HexImport, LongListsAgreeWithTheObviousImport) {
    const std::string prefixes[] = {"0x", "", "x", "0", "$"};
    std::mt19937 random(23);
    int succeeded = 0;
    for (int round = 0; round < 400; ++round) {
        const std::string& p = prefixes[random() % std::size(prefixes)];
        const std::string plain[] = {p + "3C,", p + "3C, ", p + "a5\n", p + "00 ,", p + "FF\t"};
        const std::string others[] = {",",
                                      " ",
                                      p + p + "3C,",
                                      "3C,",
                                      p + "3C" + p + "42,",
                                      "\"" + p + "7E\",",
                                      p + "1,",
                                      p + "0000000000000000001,",
                                      p + "FFFFFFFFFFFFFFFF,",
                                      "00" + p + "B1, ",
                                      "\"" + p + "3C\"\n"};
        const std::string faults[] = {p + "4G,", p + "1234567890ABCDEF0,", p + "3C;",
                                      "\"3C\"\"\","};
        std::string text;
        const int count = std::uniform_int_distribution<int>(20, 300)(random);
        for (int i = 0; i < count; ++i) {
            const auto pick = random() % 800;
            text += pick == 0    ? faults[random() % std::size(faults)]
                    : pick < 100 ? others[random() % std::size(others)]
                                 : plain[random() % std::size(plain)];
        }
        const std::string& prefix = p;

        const std::vector<std::string> items = SplitHexItems(RemovePrefix(text, prefix));
        std::string bits;
        std::optional<std::size_t> bad;
        for (std::size_t i = 0; i < items.size() && !bad; ++i) {
            if (const auto itemBits = HexToBits(items[i]))
                bits += *itemBits;
            else
                bad = i;
        }
        for (const std::size_t blockSize : {text.size(), std::size_t{61}, std::size_t{7}}) {
            HexImport import(prefix, HexSyntax{}, HexImport::kMaxBytes);
            for (std::size_t at = 0; at < text.size(); at += blockSize)
                if (!import.feed(std::string_view(text).substr(at, blockSize))) break;
            const auto error = ErrorOf(import.finish());
            const std::string what = prefix + " | " + text + " | " + std::to_string(blockSize);
            succeeded += !error;
            ASSERT_EQ(error.has_value(), bad.has_value()) << what;
            if (error) {
                EXPECT_EQ(error->index, *bad) << what;
                EXPECT_EQ(error->subject, items[*bad].substr(0, Error::kKeptBytes)) << what;
                continue;
            }
            ASSERT_EQ(import.bitCount(), bits.size()) << what;
            std::string read;
            for (std::size_t i = 0; i < bits.size(); ++i)
                read += (import.bytes()[i / 8] >> (7 - i % 8)) & 1 ? '1' : '0';
            ASSERT_EQ(read, bits) << what;

            // A list with nothing of C in it reads the same as source text. (Behind "0x", an item
            // is a C literal and stands for whole bytes: hex_source_test reads those.)
            if (prefix.empty() || prefix == "0x" || text.find("0b") != std::string::npos) continue;
            HexImport source(prefix, HexSyntax{true, {}}, HexImport::kMaxBytes);
            for (std::size_t at = 0; at < text.size(); at += blockSize)
                if (!source.feed(std::string_view(text).substr(at, blockSize))) break;
            ASSERT_TRUE(source.finish().ok()) << what;
            EXPECT_EQ(source.bitCount(), import.bitCount()) << what;
            EXPECT_EQ(source.bytes(), import.bytes()) << what;
        }
    }
    EXPECT_GT(succeeded, 400);  // most texts are good ones
}

TEST(HexImport, AnInvalidItemStopsTheStream) {
    HexImport import("0x", 8, 8);
    const std::string nuls(1000, '\0');
    EXPECT_FALSE(import.feed(nuls));
    EXPECT_FALSE(import.feed("0x00"));
    GlyphPlane plane = Checkerboard(8, 8);
    const auto error = ErrorOf(import.finish(plane));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, ErrorCode::NotHex);
    EXPECT_EQ(error->subject, std::string(Error::kKeptBytes, '\0'));
    EXPECT_TRUE(error->cut);
    EXPECT_EQ(ArtOf(plane), ArtOf(Checkerboard(8, 8)));

    // Hex digits alone may still turn out valid (leading zeros) or too large: read on.
    HexImport digits("", 8, 1);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(digits.feed(std::string(1000, '0')));
    EXPECT_TRUE(digits.feed("A5"));
    GlyphPlane line(8, 1);
    EXPECT_TRUE(digits.finish(line).ok());
    EXPECT_EQ(ArtOf(line), (std::vector<std::string>{"........"}));
}

long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

// 64 MiB of tokens in 64 KiB blocks: memory stays that of a block and the plane.
TEST(HexImport, MemoryDoesNotGrowWithTheText) {
    const std::string block = Repeat("0xA5,", 65536 / 5) + "0xA5 ";
    ASSERT_EQ(block.size(), 65540u);
    if (!ResetPeak()) GTEST_SKIP() << "the kernel keeps the peak from before";
    const long before = PeakKb();
    HexImport import("0x", 128, 128);
    for (int i = 0; i < 1024; ++i) ASSERT_TRUE(import.feed(block));
    GlyphPlane plane(128, 128);
    ASSERT_TRUE(import.finish(plane).ok());
    EXPECT_LT(PeakKb() - before, 4 * 1024);
    EXPECT_TRUE(plane.isLit(0, 0));
    EXPECT_FALSE(plane.isLit(1, 0));
}

}  // namespace
}  // namespace dotforge
