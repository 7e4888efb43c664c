// Plain tables in C source: written by the tool they read back the same in every layout; a glyph
// set in a file changes only its own numbers, a signed array's negatives stay negative; what a
// file does not say is asked for; numbers are written as the file writes them.

#include "core/font/c_file.h"

#include <gtest/gtest.h>

#include <map>

#include "core/error/error_text.h"
#include "core/font/font_edit.h"
#include "core/font/font_sample.h"
#include "core/font/formats/bdf.h"
#include "core/font/formats/c_formats.h"
#include "core/font/internal/c_source.h"
#include "support/c_sources.h"
#include "support/error_of.h"
#include "support/font_files.h"

namespace dotforge {
namespace {

using testing::Art;
using testing::ArtOf;
using testing::ErrorOf;
using testing::kFontFixtures;
using testing::Read;
using testing::ReadText;

// Checks glyph tables kept as plain C arrays: source text is read into a GlyphTable with a
// CTableChoice, edited with SetGlyph, and merged back by UpdateCFile. That last step needs the
// original text and the same choice again, since it returns the whole text with the changed
// numbers put in. Comparing whole texts therefore also proves that comments, spacing and untouched
// numbers survive. Further tests cover the tool's own layouts, the errors for sources that leave
// something open, and the spelling of single numbers.
TEST(CTable, NegativeNumbersOfASignedArrayStayNegative) {
    // Rows of 8 pixels as signed chars: -1 is a full row; a pixel off makes it -2, not 254.
    const std::string original = "const signed char bars[] = {-1, 0x18, -128, 1};\n";
    // The array states no glyph size, so the choice gives it: 8 x 2 pixels is two bytes a glyph,
    // and four numbers make two glyphs.
    const CTableChoice choice{"", {8, 2, std::nullopt, std::nullopt}};
    GlyphTable table = Read(original, choice);
    ASSERT_EQ(table.glyphs.size(), 2u);
    EXPECT_EQ(ArtOf(table.glyphs[0].bitmap), "########\n...##...\n");
    // Only the top rows change. The first becomes 0xFE, which is 254 - 256 = -2 as a signed char;
    // the second glyph's becomes 0xC0, 192 - 256 = -64. The row 0x18 keeps its hex spelling
    // because its value is the same.
    ASSERT_TRUE(SetGlyph(table, FontFormat::CTable, 0, Art({"#######.", "...##..."})).ok());
    ASSERT_TRUE(SetGlyph(table, FontFormat::CTable, 1, Art({"##......", ".......#"})).ok());
    EXPECT_EQ(*UpdateCFile(original, choice, table),
              "const signed char bars[] = {-2, 0x18, -64, 1};\n");
}

TEST(CTable, WrittenInEveryLayoutItReadsBackTheSame) {
    const Result<GlyphTable> bdf = ReadBdf(ReadText(kFontFixtures + "tiny.bdf"));
    ASSERT_TRUE(bdf.ok());
    const FontBox cell = CellBox(*bdf);
    for (const Layout layout : {Layout::Rows, Layout::Packed, Layout::Pages, Layout::Columns})
        for (const BitOrder order : {BitOrder::Msb, BitOrder::Lsb})
            for (const PartialByte partial : {PartialByte::Low, PartialByte::High}) {
                // Packed runs with PartialByte::Low alone, which leaves 14 of the 16 combinations.
                if (layout == Layout::Packed && partial == PartialByte::High) continue;
                const ByteLayout bytes{layout, order, partial};
                SCOPED_TRACE(std::string(LayoutName(layout)) + " " +
                             std::string(BitOrderName(order)) + " " +
                             std::string(PartialByteName(partial)));
                const Result<std::string> source = WriteCTable(*bdf, {"tiny", bytes, true});
                ASSERT_TRUE(source.ok());
                // No choice is passed, so the written source itself must tell the reader its cell
                // size, layout, bit order and first code.
                const GlyphTable table = Read(*source);
                // The array is indexed by code, so it spans the whole range: 106 - 32 + 1 = 75
                // entries, far more than the BDF font has glyphs.
                ASSERT_EQ(table.glyphs.size(), 'j' - ' ' + 1u);
                for (const TableGlyph& glyph : bdf->glyphs) {
                    // A glyph without a code has no place in such an array and cannot be looked up
                    // afterwards.
                    if (!glyph.code) continue;
                    const TableGlyph* back = FindGlyph(table, *glyph.code);
                    ASSERT_NE(back, nullptr);
                    // The array stores full cells while a BDF glyph has its own box, so the
                    // original is first placed in the common cell to make the pictures comparable.
                    EXPECT_EQ(ArtOf(back->bitmap), ArtOf(CellBitmap(cell, glyph)));
                    EXPECT_EQ(back->advance, glyph.advance);  // from the width table
                }
            }
}

TEST(CTable, ASetGlyphChangesOnlyItsOwnNumbers) {
    const std::string original = ReadText(kFontFixtures + "two_tables.c");
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = original;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos);
        return text.replace(at, from.size(), to);
    };

    // A 4 with a closed top, in the digits of 3 x 5 rows.
    GlyphTable digits = Read(original, {"digits", {}});
    ASSERT_EQ(digits.glyphs.size(), 10u);
    EXPECT_EQ(ArtOf(FindGlyph(digits, '4')->bitmap), "#.#\n#.#\n###\n..#\n..#\n");
    ASSERT_TRUE(
        SetGlyph(digits, FontFormat::CTable, '4', Art({"#.#", "#.#", "###", "..#", "###"})).ok());
    // The left pixel is the highest bit, so the last row goes from ..# (0x20) to ### (0xE0). The
    // other four numbers of the 4 are the same as before.
    EXPECT_EQ(*UpdateCFile(original, {"digits", {}}, digits),
              replaced("{0xA0, 0xA0, 0xE0, 0x20, 0x20}, /* 4 */",
                       "{0xA0, 0xA0, 0xE0, 0x20, 0xE0}, /* 4 */"));

    // A B without its waist, in the letters of 5 x 7 columns.
    GlyphTable letters = Read(original, {"letters", {}});
    ASSERT_EQ(letters.glyphs.size(), 3u);
    EXPECT_EQ(ArtOf(FindGlyph(letters, 'B')->bitmap),
              "####.\n#...#\n#...#\n####.\n#...#\n#...#\n####.\n");
    ASSERT_TRUE(SetGlyph(letters, FontFormat::CTable, 'B',
                         Art({"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}))
                    .ok());
    // Each number is a column with its top pixel in the lowest bit. Without the waist, the middle
    // columns keep only rows 0 and 6, 0x01 + 0x40 = 0x41, and the last column has rows 1 to 5,
    // 0x3E.
    EXPECT_EQ(
        *UpdateCFile(original, {"letters", {}}, letters),
        replaced("0x7F, 0x49, 0x49, 0x49, 0x36,  // B", "0x7F, 0x41, 0x41, 0x41, 0x3E,  // B"));

    // A D after the C: a row more, the rest as it was.
    ASSERT_TRUE(SetGlyph(letters, FontFormat::CTable, 'D',
                         Art({"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}))
                    .ok());
    // The table still holds the edited B and the update starts from the untouched original, so
    // both changes must appear. The expected text can use B's position in the original because the
    // new row goes in after it; 28 is the length of B's five numbers with their separators.
    const std::string grown = *UpdateCFile(original, {"letters", {}}, letters);
    EXPECT_EQ(
        grown,
        replaced(
            "0x3E, 0x41, 0x41, 0x41, 0x22,  // C\n",
            "0x3E, 0x41, 0x41, 0x41, 0x22,  // C\n    0x7F, 0x41, 0x41, 0x41, 0x3E,  // 0x44 'D'\n")
            .replace(original.find("0x7F, 0x49, 0x49, 0x49, 0x36"), 28,
                     "0x7F, 0x41, 0x41, 0x41, 0x3E"));
    EXPECT_EQ(Read(grown, {"letters", {}}).glyphs.size(), 4u);
}

TEST(CTable, WhatTheFileDoesNotSayIsAskedFor) {
    const std::string original = ReadText(kFontFixtures + "two_tables.c");
    const auto tables = ListCFileTables(original);
    ASSERT_TRUE(tables.ok());
    ASSERT_EQ(tables->size(), 2u);
    EXPECT_EQ((*tables)[0].name, "digits");
    EXPECT_EQ((*tables)[1].name, "letters");

    struct Case {
        const char* what;
        std::string source;
        CTableChoice choice;
        ErrorCode code;
        std::string words;
    };
    // For the 3-byte array, 8 x 2 pixels need two bytes a glyph, and three bytes would be one and
    // a half glyphs. The open comment is reported where it starts, at column 34 counted from 1,
    // not where the text ends. Naming an array of strings is an error even though a usable array
    // follows it.
    const Case cases[] = {
        {"two tables, no name",
         original,
         {},
         ErrorCode::SeveralTables,
         "holds several glyph tables: digits, letters; name the one to use"},
        {"a name that is none",
         original,
         {"numbers", {}},
         ErrorCode::NoArray,
         "holds no array named \"numbers\""},
        {"no size anywhere",
         "const uint8_t glyphs[] = {1, 2, 3, 4};",
         {},
         ErrorCode::TableShapeUnknown,
         "does not say the size of the glyphs of \"glyphs\": give their size"},
        {"bytes of no whole glyph",
         "const uint8_t glyphs[] = {1, 2, 3};",
         {"", {8, 2, {}, {}}},
         ErrorCode::TableSizeMismatch,
         "\"glyphs\" holds 3 bytes, not a whole number of glyphs of 2 bytes"},
        {"no array at all",
         "int main(void) { return 0; }",
         {},
         ErrorCode::NoArray,
         "holds no array of numbers"},
        {"a comment left open",
         "const uint8_t glyphs[] = {1, 2}; /* and",
         {},
         ErrorCode::Unclosed,
         "line 1, column 34: the text ends inside a /* comment"},
        {"a name for an array of more than numbers",
         "const char* names[] = {\"a\", \"b\"};\nconst uint8_t x[] = {1};",
         {"names", {}},
         ErrorCode::NotALiteral,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = ErrorOf(ReadCFile(c.source, c.choice));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, c.code) << Describe(*error);
        // An empty text means that only the error code is compared.
        if (!c.words.empty()) {
            EXPECT_EQ(Describe(*error), c.words);
        }
    }
}

TEST(CSource, NumbersAreWrittenAsTheFileWritesThem) {
    struct Case {
        const char* like;
        std::int64_t value;
        const char* written;
    };
    // The old number supplies the base, prefix, letter case, suffix and least number of digits;
    // the value supplies the rest. So 5 in the manner of 0X0003 is padded to 0X0005, while 0x1234
    // outgrows the single digit of 0x0. Decimals are not padded: 7 after 60 is plain 7. A
    // character literal is kept for 66, 'B', but 0 falls back to hex.
    const Case cases[] = {
        {"0x3C", 0x41, "0x41"},
        {"0x3c", 0xAB, "0xab"},
        {"0X0003", 5, "0X0005"},
        {"60", 7, "7"},
        {"0b00111100", 1, "0b00000001"},
        {"B00111100", 1, "B00000001"},
        {"017", 8, "010"},
        {"0x3Cu", 255, "0xFFu"},
        {"-3", 4, "4"},
        {"5", -2, "-2"},
        {"'A'", 66, "'B'"},
        {"'A'", 0, "0x00"},
        {"0x0", 0x1234, "0x1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font_internal::FormatLike(c.like, c.value), c.written) << c.like;
}

}  // namespace
}  // namespace dotforge
