// Tables in C source: a GFX font drawn by hand reads as drawn and sets text as worked out by hand;
// GFX fonts and plain tables written by the tool read back the same in every layout; a glyph set
// in a file changes only its own numbers, and a GFX font that grows still compiles.

#include <gtest/gtest.h>

#include <map>

#include "core/error/error_text.h"
#include "core/font/formats/bdf.h"
#include "core/font/c_file.h"
#include "core/font/formats/c_formats.h"
#include "core/font/font_edit.h"
#include "core/font/font_sample.h"
#include "core/font/internal/c_source.h"
#include "support/error_of.h"
#include "support/font_files.h"

namespace dotforge {
namespace {

using testing::ArtOf;
using testing::ErrorOf;
using testing::kFontFixtures;
using testing::ReadText;

GlyphTable Read(std::string_view source, const CTableChoice& choice = {}, FontFormat* format = nullptr) {
    Result<GlyphTable> table = ReadCFile(source, choice, format);
    EXPECT_TRUE(table.ok()) << Describe(table.error());
    return table.ok() ? *table : GlyphTable{};
}

GlyphBitmap Art(std::initializer_list<std::string_view> rows) {
    GlyphBitmap bitmap(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int row = 0;
    for (const std::string_view line : rows) {
        for (std::size_t column = 0; column < line.size(); ++column)
            bitmap.set(static_cast<int>(column), row, line[column] == '#');
        ++row;
    }
    return bitmap;
}

TEST(GfxFont, AFontDrawnByHandReadsAsDrawn) {
    FontFormat format{};
    const GlyphTable table = Read(ReadText(kFontFixtures + "tiny_gfx.h"), {}, &format);
    EXPECT_EQ(format, FontFormat::Gfx);
    EXPECT_EQ(table.name, "Tiny");
    ASSERT_EQ(table.glyphs.size(), 4u);
    EXPECT_EQ(table.lineHeight, 10);
    EXPECT_EQ(table.ascent, 8);  // the line height of 10 over the descent of 2
    EXPECT_EQ(table.descent, 2);
    const TableGlyph& j = *FindGlyph(table, 'j');
    EXPECT_EQ(ArtOf(j.bitmap), "..#\n...\n..#\n..#\n..#\n..#\n..#\n##.\n");
    EXPECT_EQ(j.box(), (FontBox{3, 8, -1, -2}));
    EXPECT_TRUE(FindGlyph(table, 'h')->bitmap.empty());
    EXPECT_EQ(FindGlyph(table, 'h')->advance, 4);
}

TEST(GfxFont, TextIsSetByTheGlyphsMetrics) {
    // Worked out by hand: g with its descender, i two pixels on, j a pixel left of its pen; the
    // line's top two rows above the dot of the i.
    const Result<GlyphBitmap> sample = RenderText(Read(ReadText(kFontFixtures + "tiny_gfx.h")), "gij");
    ASSERT_TRUE(sample.ok());
    EXPECT_EQ(ArtOf(*sample),
              "..........\n"
              "..........\n"
              ".....#..#.\n"
              "..........\n"
              ".###.#..#.\n"
              "#..#.#..#.\n"
              "#..#.#..#.\n"
              ".###.#..#.\n"
              "...#....#.\n"
              "###...##..\n");
}

// The glyphs of a table by code, each cut to its ink.
std::map<std::uint32_t, TableGlyph> InkByCode(const GlyphTable& table) {
    std::map<std::uint32_t, TableGlyph> glyphs;
    for (const TableGlyph& glyph : table.glyphs)
        if (glyph.code) {
            TableGlyph ink = Trimmed(glyph);
            ink.name.clear();
            ink.extras.clear();
            ink.nonStandardCode.reset();
            glyphs.emplace(*glyph.code, ink);
        }
    return glyphs;
}

TEST(GfxFont, WrittenByTheToolItReadsBackTheSame) {
    const Result<GlyphTable> bdf = ReadBdf(ReadText(kFontFixtures + "tiny.bdf"));
    ASSERT_TRUE(bdf.ok());
    const Result<std::string> source = WriteGfxFont(*bdf, "TinyFont");
    ASSERT_TRUE(source.ok());
    const GlyphTable table = Read(*source);
    EXPECT_EQ(table.glyphs.size(), 'j' - ' ' + 1u);  // every code from the first to the last
    const auto written = InkByCode(*bdf);
    for (const auto& [code, glyph] : InkByCode(table)) {
        SCOPED_TRACE(code);
        const auto found = written.find(code);
        if (found == written.end()) {
            EXPECT_TRUE(glyph.bitmap.empty());
            EXPECT_EQ(glyph.advance, 0);
        } else {
            EXPECT_EQ(glyph, found->second);
        }
    }
    EXPECT_EQ(table.lineHeight, 9);
    // And written again from what was read, the same text.
    EXPECT_EQ(*WriteGfxFont(table, "TinyFont"), *source);
}

TEST(GfxFont, AGlyphThatGrowsOrIsAddedLeavesAFontThatCompiles) {
    testing::ScratchFolder scratch;
    const std::string original = "#include \"gfx_prelude.h\"\n\nint unrelated = 42; /* stays */\n\n" +
                                 ReadText(kFontFixtures + "tiny_gfx.h") + "\nint after(void) { return unrelated; }\n";
    GlyphTable table = Read(original);
    ASSERT_TRUE(SetGlyph(table, FontFormat::Gfx, 'i', Art({"###", "#.#", "###"}), {{}, {}, 2}).ok());
    ASSERT_TRUE(SetGlyph(table, FontFormat::Gfx, 'l', Art({"#", "#", "#", "#", "#", "#"})).ok());
    const Result<std::string> updated = UpdateCFile(original, {}, table);
    ASSERT_TRUE(updated.ok()) << Describe(updated.error());
    EXPECT_NE(updated->find("int unrelated = 42; /* stays */"), std::string::npos);
    EXPECT_NE(updated->find("0x67, 0x6C, 10"), std::string::npos);  // the last code follows

    const GlyphTable again = Read(*updated);
    ASSERT_EQ(again.glyphs.size(), 6u);
    EXPECT_EQ(ArtOf(FindGlyph(again, 'i')->bitmap), "###\n#.#\n###\n");
    EXPECT_EQ(FindGlyph(again, 'i')->yOffset, 2);
    EXPECT_EQ(ArtOf(FindGlyph(again, 'j')->bitmap), ArtOf(FindGlyph(table, 'j')->bitmap));
    EXPECT_EQ(ArtOf(FindGlyph(again, 'g')->bitmap), ".###\n#..#\n#..#\n.###\n...#\n###.\n");
    EXPECT_TRUE(FindGlyph(again, 'k')->bitmap.empty());
    EXPECT_EQ(FindGlyph(again, 'l')->bitmap.height(), 6);

    testing::WriteText(scratch / "gfx_prelude.h", ReadText(kFontFixtures + "gfx_prelude.h"));
    testing::WriteText(scratch / "font.c", *updated);
    const testing::CommandOutput compiled = testing::RunCommand(
        "cc -std=c99 -Wall -Werror -c -o '" + (scratch / "font.o").string() + "' '" + (scratch / "font.c").string() +
        "' 2>&1");
    EXPECT_TRUE(compiled.ok) << compiled.out << "\n" << *updated;
}

TEST(GfxFont, AGlyphOfTheSameLengthChangesOnlyItsOwnNumbers) {
    // g keeps its 4 x 6 box and its three bytes: its third byte changes, and nothing else does.
    const std::string original = ReadText(kFontFixtures + "tiny_gfx.h");
    GlyphTable table = Read(original);
    ASSERT_TRUE(SetGlyph(table, FontFormat::Gfx, 'g', Art({".###", "#..#", "#..#", ".###", "...#", "####"}),
                         {{}, {}, -2})
                    .ok());
    std::string expected = original;
    expected.replace(expected.find("0x1E,  // g"), 4, "0x1F");
    EXPECT_EQ(*UpdateCFile(original, {}, table), expected);
}

TEST(CTable, NegativeNumbersOfASignedArrayStayNegative) {
    // Rows of 8 pixels as signed chars: -1 is a full row; a pixel off makes it -2, not 254.
    const std::string original = "const signed char bars[] = {-1, 0x18, -128, 1};\n";
    const CTableChoice choice{"", {8, 2, std::nullopt, std::nullopt}};
    GlyphTable table = Read(original, choice);
    ASSERT_EQ(table.glyphs.size(), 2u);
    EXPECT_EQ(ArtOf(table.glyphs[0].bitmap), "########\n...##...\n");
    ASSERT_TRUE(SetGlyph(table, FontFormat::CTable, 0, Art({"#######.", "...##..."})).ok());
    ASSERT_TRUE(SetGlyph(table, FontFormat::CTable, 1, Art({"##......", ".......#"})).ok());
    EXPECT_EQ(*UpdateCFile(original, choice, table), "const signed char bars[] = {-2, 0x18, -64, 1};\n");
}

TEST(CTable, WrittenInEveryLayoutItReadsBackTheSame) {
    const Result<GlyphTable> bdf = ReadBdf(ReadText(kFontFixtures + "tiny.bdf"));
    ASSERT_TRUE(bdf.ok());
    const FontBox cell = CellBox(*bdf);
    for (const Layout layout : {Layout::Rows, Layout::Packed, Layout::Pages, Layout::Columns})
        for (const BitOrder order : {BitOrder::Msb, BitOrder::Lsb})
            for (const PartialByte partial : {PartialByte::Low, PartialByte::High}) {
                if (layout == Layout::Packed && partial == PartialByte::High) continue;
                const ByteLayout bytes{layout, order, partial};
                SCOPED_TRACE(std::string(LayoutName(layout)) + " " + std::string(BitOrderName(order)) + " " +
                             std::string(PartialByteName(partial)));
                const Result<std::string> source = WriteCTable(*bdf, {"tiny", bytes, true});
                ASSERT_TRUE(source.ok());
                const GlyphTable table = Read(*source);
                ASSERT_EQ(table.glyphs.size(), 'j' - ' ' + 1u);
                for (const TableGlyph& glyph : bdf->glyphs) {
                    if (!glyph.code) continue;
                    const TableGlyph* back = FindGlyph(table, *glyph.code);
                    ASSERT_NE(back, nullptr);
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
    ASSERT_TRUE(SetGlyph(digits, FontFormat::CTable, '4', Art({"#.#", "#.#", "###", "..#", "###"})).ok());
    EXPECT_EQ(*UpdateCFile(original, {"digits", {}}, digits),
              replaced("{0xA0, 0xA0, 0xE0, 0x20, 0x20}, /* 4 */", "{0xA0, 0xA0, 0xE0, 0x20, 0xE0}, /* 4 */"));

    // A B without its waist, in the letters of 5 x 7 columns.
    GlyphTable letters = Read(original, {"letters", {}});
    ASSERT_EQ(letters.glyphs.size(), 3u);
    EXPECT_EQ(ArtOf(FindGlyph(letters, 'B')->bitmap), "####.\n#...#\n#...#\n####.\n#...#\n#...#\n####.\n");
    ASSERT_TRUE(SetGlyph(letters, FontFormat::CTable, 'B',
                         Art({"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}))
                    .ok());
    EXPECT_EQ(*UpdateCFile(original, {"letters", {}}, letters),
              replaced("0x7F, 0x49, 0x49, 0x49, 0x36,  // B", "0x7F, 0x41, 0x41, 0x41, 0x3E,  // B"));

    // A D after the C: a row more, the rest as it was.
    ASSERT_TRUE(SetGlyph(letters, FontFormat::CTable, 'D',
                         Art({"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}))
                    .ok());
    const std::string grown = *UpdateCFile(original, {"letters", {}}, letters);
    EXPECT_EQ(grown, replaced("0x3E, 0x41, 0x41, 0x41, 0x22,  // C\n",
                              "0x3E, 0x41, 0x41, 0x41, 0x22,  // C\n    0x7F, 0x41, 0x41, 0x41, 0x3E,  // 0x44 'D'\n")
                         .replace(original.find("0x7F, 0x49, 0x49, 0x49, 0x36"), 28, "0x7F, 0x41, 0x41, 0x41, 0x3E"));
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
    const Case cases[] = {
        {"two tables, no name", original, {}, ErrorCode::SeveralTables,
         "holds several glyph tables: digits, letters; name the one to use"},
        {"a name that is none", original, {"numbers", {}}, ErrorCode::NoArray, "holds no array named \"numbers\""},
        {"no size anywhere", "const uint8_t glyphs[] = {1, 2, 3, 4};", {}, ErrorCode::TableShapeUnknown,
         "does not say the size of the glyphs of \"glyphs\": give their size"},
        {"bytes of no whole glyph", "const uint8_t glyphs[] = {1, 2, 3};", {"", {8, 2, {}, {}}},
         ErrorCode::TableSizeMismatch, "\"glyphs\" holds 3 bytes, not a whole number of glyphs of 2 bytes"},
        {"no array at all", "int main(void) { return 0; }", {}, ErrorCode::NoArray, "holds no array of numbers"},
        {"a comment left open", "const uint8_t glyphs[] = {1, 2}; /* and", {}, ErrorCode::Unclosed,
         "line 1, column 34: the text ends inside a /* comment"},
        {"a name for an array of more than numbers", "const char* names[] = {\"a\", \"b\"};\nconst uint8_t x[] = {1};",
         {"names", {}}, ErrorCode::NotALiteral, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = ErrorOf(ReadCFile(c.source, c.choice));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, c.code) << Describe(*error);
        if (!c.words.empty()) {
            EXPECT_EQ(Describe(*error), c.words);
        }
    }
}

TEST(GfxFont, DamagedFontsAreRefusedWithTheFault) {
    const std::string tiny = ReadText(kFontFixtures + "tiny_gfx.h");
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = tiny;
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* what;
        std::string source;
        FontFault fault;
    };
    const Case cases[] = {
        {"a bitmap past the bytes", replaced("{ 4, 3, 8, 3, -1, -6 }", "{ 6, 3, 8, 3, -1, -6 }"), FontFault::GlyphOutside},
        {"fewer entries than codes", replaced("0x67, 0x6A, 10", "0x67, 0x6B, 10"), FontFault::GlyphCount},
        {"an entry of five numbers", replaced("{ 4, 3, 8, 3, -1, -6 }", "{ 4, 3, 8, 3, -1 }"), FontFault::BadNumbers},
        {"codes backwards", replaced("0x67, 0x6A, 10", "0x6A, 0x60, 10"), FontFault::BadStruct},
        {"a byte of 256", replaced("0xBC", "256"), FontFault::BadNumbers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = ErrorOf(ReadCFile(c.source, {}));
        ASSERT_TRUE(error.has_value());
        ASSERT_EQ(error->code, ErrorCode::FontDamaged) << Describe(*error);
        EXPECT_EQ(static_cast<FontFault>(error->flags), c.fault) << Describe(*error);
        EXPECT_EQ(error->kind, "GFX font");
    }
}

TEST(CSource, NumbersAreWrittenAsTheFileWritesThem) {
    struct Case {
        const char* like;
        std::int64_t value;
        const char* written;
    };
    const Case cases[] = {
        {"0x3C", 0x41, "0x41"},         {"0x3c", 0xAB, "0xab"},         {"0X0003", 5, "0X0005"},
        {"60", 7, "7"},                 {"0b00111100", 1, "0b00000001"}, {"B00111100", 1, "B00000001"},
        {"017", 8, "010"},              {"0x3Cu", 255, "0xFFu"},        {"-3", 4, "4"},
        {"5", -2, "-2"},                {"'A'", 66, "'B'"},             {"'A'", 0, "0x00"},
        {"0x0", 0x1234, "0x1234"},
    };
    for (const Case& c : cases) EXPECT_EQ(font_internal::FormatLike(c.like, c.value), c.written) << c.like;
}

}  // namespace
}  // namespace dotforge
