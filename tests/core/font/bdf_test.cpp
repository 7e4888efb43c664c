// BDF: a font drawn by hand reads as drawn; written and read again it is the same table; damaged
// files are refused with the fault and its line.

#include "core/font/formats/bdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/error/error_text.h"
#include "core/font/font_file.h"
#include "core/font/font_sample.h"
#include "support/error_of.h"
#include "support/font_files.h"

namespace dotforge {
namespace {

using testing::ArtOf;
using testing::ErrorOf;
using testing::kFontFixtures;
using testing::ReadText;
using testing::TinyFont;

// Checks the BDF reader and writer against one small font. The first test compares the parsed
// table with values worked out by hand, the second sends that table through WriteBdf and ReadBdf
// and compares the two tables, not the texts. The third makes damaged copies of the fixture's text
// and checks the error's code, fault, line and subject. Its expected line numbers count lines of
// tiny.bdf, so adding or removing a line there shifts them.
TEST(Bdf, AFontDrawnByHandReadsAsDrawn) {
    const GlyphTable table = TinyFont();
    EXPECT_EQ(table.name, "-test-tiny-medium-r-normal--9-90-72-72-p-50-iso10646-1");
    // Width, height, x offset, y offset: nine rows starting two below the baseline reach 9 - 2 = 7
    // above it, which agrees with the ascent and descent below.
    EXPECT_EQ(table.bounds, (FontBox{6, 9, -1, -2}));
    EXPECT_EQ(table.ascent, 7);
    EXPECT_EQ(table.descent, 2);
    ASSERT_EQ(table.glyphs.size(), 5u);
    ASSERT_NE(FindProperty(table, "COPYRIGHT"), nullptr);
    EXPECT_EQ(FindProperty(table, "COPYRIGHT")->value, "Say \"hello\"");
    EXPECT_TRUE(FindProperty(table, "COPYRIGHT")->isString);
    EXPECT_FALSE(FindProperty(table, "FONT_ASCENT")->isString);

    const TableGlyph& j = *FindGlyph(table, 'j');
    EXPECT_EQ(j.box(), (FontBox{3, 8, -1, -2}));
    EXPECT_EQ(j.advance, 3);
    EXPECT_EQ(ArtOf(j.bitmap), "..#\n...\n..#\n..#\n..#\n..#\n..#\n##.\n");
    const TableGlyph& space = *FindGlyph(table, ' ');
    EXPECT_TRUE(space.bitmap.empty());
    EXPECT_EQ(space.advance, 3);
    // A glyph encoded as -1 with a second number has no code, so FindGlyph cannot reach it by one;
    // it is taken by its place at the end instead.
    const TableGlyph& dot = table.glyphs.back();
    EXPECT_FALSE(dot.code.has_value());
    EXPECT_EQ(dot.nonStandardCode, std::optional<std::int64_t>(500));
    EXPECT_EQ(dot.name, "dot");
    EXPECT_EQ(dot.extras, (std::vector<FontLine>{{"SWIDTH", "111 0"}}));
}

TEST(Bdf, WrittenAndReadAgainItIsTheSameTable) {
    const GlyphTable table = TinyFont();
    const Result<GlyphTable> again = ReadBdf(WriteBdf(table));
    ASSERT_TRUE(again.ok()) << Describe(again.error());
    EXPECT_EQ(*again, table);
}

TEST(Bdf, DamagedFilesAreRefusedWithTheFaultAndItsLine) {
    const std::string tiny = ReadText(kFontFixtures + "tiny.bdf");
    // Changes only the first match, in a fresh copy, so the cases do not affect each other.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = tiny;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        ErrorCode code;
        FontFault fault;
        std::uint64_t line;
        std::string subject;
    };
    const Case cases[] = {
        {"cut before ENDFONT", tiny.substr(0, tiny.find("ENDFONT")), ErrorCode::FontDamaged,
         FontFault::EndsEarly, 71, ""},
        {"cut inside a bitmap", tiny.substr(0, tiny.find("88\nF8")), ErrorCode::FontDamaged,
         FontFault::EndsEarly, 30, ""},
        {"not BDF at all", "STARTFNT 2.1\n", ErrorCode::FontDamaged, FontFault::MissingKeyword, 1,
         "STARTFONT"},
        {"a box without numbers", replaced("BBX 5 7 0 0", "BBX 5 x 0 0"), ErrorCode::FontDamaged,
         FontFault::BadNumbers, 26, "BBX"},
        {"a row too few", replaced("88\nF8\n", "88\n"), ErrorCode::FontDamaged, FontFault::RowCount,
         34, ""},
        {"a row too many", replaced("88\nF8\n", "88\nF8\nF8\n"), ErrorCode::FontDamaged,
         FontFault::RowCount, 35, ""},
        {"a row of no hex", replaced("88\nF8\n", "88\nG8\n"), ErrorCode::FontDamaged,
         FontFault::BadBitmapRow, 32, ""},
        {"more glyphs than CHARS", replaced("CHARS 5", "CHARS 4"), ErrorCode::FontDamaged,
         FontFault::GlyphCount, 64, ""},
        {"fewer glyphs than CHARS", replaced("CHARS 5", "CHARS 6"), ErrorCode::FontDamaged,
         FontFault::GlyphCount, 72, ""},
        {"a glyph too large", replaced("BBX 5 7 0 0", "BBX 5000 7 0 0"), ErrorCode::FontDamaged,
         FontFault::BadSize, 26, ""},
        {"a bitmap without BBX", replaced("BBX 5 7 0 0\n", ""), ErrorCode::FontDamaged,
         FontFault::MissingKeyword, 26, "BBX"},
        {"glyphs before CHARS", replaced("CHARS 5\n", ""), ErrorCode::FontDamaged,
         FontFault::MissingKeyword, 14, "CHARS"},
        {"a count beyond every code point", replaced("CHARS 5", "CHARS 99999999"),
         ErrorCode::FontTooLarge, FontFault{}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = ErrorOf(ReadBdf(c.text));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, c.code);
        EXPECT_EQ(error->kind, "BDF");
        // The flags hold a FontFault only under FontDamaged; the fault and line given for the
        // FontTooLarge case are fillers that are not compared.
        if (c.code != ErrorCode::FontDamaged) continue;
        EXPECT_EQ(static_cast<FontFault>(error->flags), c.fault) << Describe(*error);
        EXPECT_EQ(error->line, c.line) << Describe(*error);
        EXPECT_EQ(error->subject, c.subject);
    }
    const Error sample = *ErrorOf(ReadBdf(replaced("BBX 5 7 0 0", "BBX 5 x 0 0")));
    EXPECT_EQ(Describe(sample), "Damaged BDF file, line 26: BBX does not give valid numbers");
}

}  // namespace
}  // namespace dotforge
