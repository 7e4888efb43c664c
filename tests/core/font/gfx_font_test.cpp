// Adafruit GFX fonts in C source: a font drawn by hand reads as drawn; written by the tool it
// reads back the same; a glyph of the same length changes only its own numbers, one that grows
// or is added leaves a font that compiles; damaged fonts are refused with the fault.

#include <gtest/gtest.h>

#include <map>

#include "core/error/error_text.h"
#include "core/font/c_file.h"
#include "core/font/font_edit.h"
#include "core/font/formats/bdf.h"
#include "core/font/formats/c_formats.h"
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

// The glyphs of a table by code, each cut to its ink.
std::map<std::uint32_t, TableGlyph> InkByCode(const GlyphTable& table) {
    std::map<std::uint32_t, TableGlyph> glyphs;
    for (const TableGlyph& glyph : table.glyphs)
        if (glyph.code) {
            // Margins in a glyph's box are not part of its picture, so both sides are cut to their
            // ink before comparing. The name, extra lines and non-standard code are cleared
            // because a GFX glyph entry has no field for them.
            TableGlyph ink = Trimmed(glyph);
            ink.name.clear();
            ink.extras.clear();
            ink.nonStandardCode.reset();
            // For a repeated code, emplace keeps the first glyph.
            glyphs.emplace(*glyph.code, ink);
        }
    return glyphs;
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
    // GFX measures the y offset downwards from the baseline to the top row, a box from the
    // baseline up to its bottom. The top at -6 with 8 rows gives 6 - 8 = -2.
    EXPECT_EQ(j.box(), (FontBox{3, 8, -1, -2}));
    EXPECT_TRUE(FindGlyph(table, 'h')->bitmap.empty());
    EXPECT_EQ(FindGlyph(table, 'h')->advance, 4);
}

TEST(GfxFont, WrittenByTheToolItReadsBackTheSame) {
    const Result<GlyphTable> bdf = ReadBdf(ReadText(kFontFixtures + "tiny.bdf"));
    ASSERT_TRUE(bdf.ok());
    const Result<std::string> source = WriteGfxFont(*bdf, "TinyFont");
    ASSERT_TRUE(source.ok());
    const GlyphTable table = Read(*source);
    // GFX entries are found by code minus first code, so gaps need entries too: 106 - 32 + 1 = 75.
    EXPECT_EQ(table.glyphs.size(), 'j' - ' ' + 1u);  // every code from the first to the last
    const auto written = InkByCode(*bdf);
    for (const auto& [code, glyph] : InkByCode(table)) {
        SCOPED_TRACE(code);
        const auto found = written.find(code);
        // A code the BDF font lacks must come back as a pure filler, with no ink and no advance.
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
    // The code around the font shows that the update leaves it alone, and the include supplies
    // what the font needs to compile on its own.
    const std::string original =
        "#include \"gfx_prelude.h\"\n\nint unrelated = 42; /* stays */\n\n" +
        ReadText(kFontFixtures + "tiny_gfx.h") + "\nint after(void) { return unrelated; }\n";
    GlyphTable table = Read(original);
    // Nine pixels need two bytes where i had one, so the glyphs stored after it must get new
    // offsets. The 2 is the new y offset; the first two placement values stay unset.
    ASSERT_TRUE(
        SetGlyph(table, FontFormat::Gfx, 'i', Art({"###", "#.#", "###"}), {{}, {}, 2}).ok());
    // The font ended at j, 0x6A. Adding l, 0x6C, also brings in a blank k, which makes six entries
    // from g to l.
    ASSERT_TRUE(SetGlyph(table, FontFormat::Gfx, 'l', Art({"#", "#", "#", "#", "#", "#"})).ok());
    const Result<std::string> updated = UpdateCFile(original, {}, table);
    ASSERT_TRUE(updated.ok()) << Describe(updated.error());
    EXPECT_NE(updated->find("int unrelated = 42; /* stays */"), std::string::npos);
    EXPECT_NE(updated->find("0x67, 0x6C, 10"), std::string::npos);  // the last code follows

    const GlyphTable again = Read(*updated);
    ASSERT_EQ(again.glyphs.size(), 6u);
    EXPECT_EQ(ArtOf(FindGlyph(again, 'i')->bitmap), "###\n#.#\n###\n");
    EXPECT_EQ(FindGlyph(again, 'i')->yOffset, 2);
    // The bytes of j have moved, so an offset left at its old value would show here as a different
    // picture.
    EXPECT_EQ(ArtOf(FindGlyph(again, 'j')->bitmap), ArtOf(FindGlyph(table, 'j')->bitmap));
    EXPECT_EQ(ArtOf(FindGlyph(again, 'g')->bitmap), ".###\n#..#\n#..#\n.###\n...#\n###.\n");
    EXPECT_TRUE(FindGlyph(again, 'k')->bitmap.empty());
    EXPECT_EQ(FindGlyph(again, 'l')->bitmap.height(), 6);

    // A quoted include is looked up beside the including file, so the prelude goes into the same
    // folder as font.c.
    testing::WriteText(scratch / "gfx_prelude.h", ReadText(kFontFixtures + "gfx_prelude.h"));
    testing::WriteText(scratch / "font.c", *updated);
    // Compiles without linking, as there is no main. With -Werror a mere warning fails the test
    // too, and 2>&1 brings the compiler's messages into the output printed on failure.
    const testing::CommandOutput compiled =
        testing::RunCommand("cc -std=c99 -Wall -Werror -c -o '" + (scratch / "font.o").string() +
                            "' '" + (scratch / "font.c").string() + "' 2>&1");
    EXPECT_TRUE(compiled.ok) << compiled.out << "\n" << *updated;
}

TEST(GfxFont, AGlyphOfTheSameLengthChangesOnlyItsOwnNumbers) {
    // g keeps its 4 x 6 box and its three bytes: its third byte changes, and nothing else does.
    const std::string original = ReadText(kFontFixtures + "tiny_gfx.h");
    GlyphTable table = Read(original);
    // Rows follow each other without padding, so two rows of 4 pixels share a byte: the last pair
    // goes from ...# ###. (0x1E) to ...# #### (0x1F). The y offset of -2 is g's old one, which
    // keeps its entry the same.
    ASSERT_TRUE(SetGlyph(table, FontFormat::Gfx, 'g',
                         Art({".###", "#..#", "#..#", ".###", "...#", "####"}), {{}, {}, -2})
                    .ok());
    std::string expected = original;
    expected.replace(expected.find("0x1E,  // g"), 4, "0x1F");
    EXPECT_EQ(*UpdateCFile(original, {}, table), expected);
}

TEST(GfxFont, DamagedFontsAreRefusedWithTheFault) {
    const std::string tiny = ReadText(kFontFixtures + "tiny_gfx.h");
    // If the pattern is not in the fixture, find gives npos and replace throws, so a case cannot
    // run on undamaged text.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = tiny;
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* what;
        std::string source;
        FontFault fault;
    };
    // At offset 4 the 24 pixels of j fill bytes 4 to 6; at offset 6 they would run on to byte 8,
    // past the array. Codes 0x67 to 0x6B ask for five entries where four exist. A first code of
    // 0x6A with a last of 0x60 is an empty range, and 256 does not fit in a byte.
    const Case cases[] = {
        {"a bitmap past the bytes", replaced("{ 4, 3, 8, 3, -1, -6 }", "{ 6, 3, 8, 3, -1, -6 }"),
         FontFault::GlyphOutside},
        {"fewer entries than codes", replaced("0x67, 0x6A, 10", "0x67, 0x6B, 10"),
         FontFault::GlyphCount},
        {"an entry of five numbers", replaced("{ 4, 3, 8, 3, -1, -6 }", "{ 4, 3, 8, 3, -1 }"),
         FontFault::BadNumbers},
        {"codes backwards", replaced("0x67, 0x6A, 10", "0x6A, 0x60, 10"), FontFault::BadStruct},
        {"a byte of 256", replaced("0xBC", "256"), FontFault::BadNumbers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = ErrorOf(ReadCFile(c.source, {}));
        ASSERT_TRUE(error.has_value());
        // Stops here on another code, because the flags are read as a FontFault only for a damaged
        // font.
        ASSERT_EQ(error->code, ErrorCode::FontDamaged) << Describe(*error);
        EXPECT_EQ(static_cast<FontFault>(error->flags), c.fault) << Describe(*error);
        EXPECT_EQ(error->kind, "GFX font");
    }
}

}  // namespace
}  // namespace dotforge
