// BDF, and PCF as X11 compiles it: a font drawn by hand reads as drawn and sets text as worked out
// by hand; every PCF font of Debian's xfonts-base reads as pcf2bdf reads it, and its BDF written
// and read again is the same table; bdftopcf takes what is written; damaged files are refused
// with the fault and its line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/error/error_text.h"
#include "core/font/bdf.h"
#include "core/font/font_file.h"
#include "core/font/font_sample.h"
#include "core/font/pcf.h"
#include "support/error_of.h"
#include "support/font_files.h"

namespace dotforge {
namespace {

using testing::ArtOf;
using testing::ErrorOf;
using testing::kFontFixtures;
using testing::ReadText;

GlyphTable Tiny() {
    Result<GlyphTable> table = ReadBdf(ReadText(kFontFixtures + "tiny.bdf"));
    EXPECT_TRUE(table.ok()) << Describe(table.error());
    return table.ok() ? *table : GlyphTable{};
}

TEST(Bdf, AFontDrawnByHandReadsAsDrawn) {
    const GlyphTable table = Tiny();
    EXPECT_EQ(table.name, "-test-tiny-medium-r-normal--9-90-72-72-p-50-iso10646-1");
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
    const TableGlyph& dot = table.glyphs.back();
    EXPECT_FALSE(dot.code.has_value());
    EXPECT_EQ(dot.nonStandardCode, std::optional<std::int64_t>(500));
    EXPECT_EQ(dot.name, "dot");
    EXPECT_EQ(dot.extras, (std::vector<FontLine>{{"SWIDTH", "111 0"}}));
}

TEST(Bdf, TextIsSetByTheGlyphsMetrics) {
    // Worked out by hand: A at the pen; j one pixel left of its pen, below the baseline; a space;
    // g with its descender. Nine rows from the ascent of 7 to the descent of 2.
    const Result<GlyphBitmap> sample = RenderText(Tiny(), "Aj g");
    ASSERT_TRUE(sample.ok());
    EXPECT_EQ(ArtOf(*sample),
              "..#..............\n"
              ".#.#...#.........\n"
              "#...#............\n"
              "#...#..#.....###.\n"
              "#####..#....#..#.\n"
              "#...#..#....#..#.\n"
              "#...#..#.....###.\n"
              ".......#.......#.\n"
              ".....##.....###..\n");
    // A character without a glyph takes DEFAULT_CHAR's, the space.
    EXPECT_EQ(ArtOf(*RenderText(Tiny(), "A?A")), ArtOf(*RenderText(Tiny(), "A A")));
    // Lines a line height apart.
    EXPECT_EQ(RenderText(Tiny(), "A\nA")->height(), 18);
}

TEST(Bdf, WrittenAndReadAgainItIsTheSameTable) {
    const GlyphTable table = Tiny();
    const Result<GlyphTable> again = ReadBdf(WriteBdf(table));
    ASSERT_TRUE(again.ok()) << Describe(again.error());
    EXPECT_EQ(*again, table);
}

// The differences between two tables that should hold the same font, leaving out what the two
// readers are known to differ in: pcf2bdf drops the FONT and RESOLUTION properties that
// bdftopcf adds, names glyphs that PCF leaves unnamed, and leaves out glyphs without a code.
void ExpectSameFont(const GlyphTable& ours, const GlyphTable& theirs) {
    EXPECT_EQ(ours.ascent, theirs.ascent);
    EXPECT_EQ(ours.descent, theirs.descent);
    EXPECT_EQ(ours.bounds, theirs.bounds);
    for (const FontProperty& property : theirs.properties) {
        const FontProperty* mine = FindProperty(ours, property.name);
        ASSERT_NE(mine, nullptr) << property.name;
        EXPECT_EQ(*mine, property);
    }
    // pcf2bdf writes the glyphs with codes, in the order of their codes.
    std::vector<const TableGlyph*> encoded;
    for (const TableGlyph& glyph : ours.glyphs)
        if (glyph.code) encoded.push_back(&glyph);
    std::stable_sort(encoded.begin(), encoded.end(),
                     [](const TableGlyph* a, const TableGlyph* b) { return *a->code < *b->code; });
    ASSERT_EQ(encoded.size(), theirs.glyphs.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const TableGlyph& a = *encoded[i];
        const TableGlyph& b = theirs.glyphs[i];
        SCOPED_TRACE(b.name);
        EXPECT_EQ(a.code, b.code);
        if (!a.name.empty()) {
            EXPECT_EQ(a.name, b.name);
        }
        EXPECT_EQ(a.advance, b.advance);
        EXPECT_EQ(a.box(), b.box());
        EXPECT_EQ(ArtOf(a.bitmap), ArtOf(b.bitmap));
        EXPECT_EQ(a.extras, b.extras);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(Pcf, EveryFontOfXfontsBaseReadsAsPcf2bdfReadsIt) {
    testing::ScratchFolder scratch;
    int fonts = 0;
    for (const auto& path : testing::FilesIn("/usr/share/fonts/X11/misc", ".pcf.gz", "xfonts-base")) {
        SCOPED_TRACE(path.string());
        const Result<LoadedFont> ours = ReadFont(testing::ReadBytes(path));
        ASSERT_TRUE(ours.ok()) << Describe(ours.error());
        EXPECT_EQ(ours->format, FontFormat::Pcf);
        const testing::CommandOutput theirs = testing::RunCommand("zcat '" + path.string() + "' | pcf2bdf");
        ASSERT_TRUE(theirs.ok) << "pcf2bdf failed: run scripts/deps.sh (pcf2bdf)";
        const Result<GlyphTable> expected = ReadBdf(theirs.out);
        ASSERT_TRUE(expected.ok()) << Describe(expected.error());
        ExpectSameFont(ours->table, *expected);

        // Its BDF, read again, is the same table, but for the SIZE line written from its properties.
        Result<GlyphTable> again = ReadBdf(WriteBdf(ours->table));
        ASSERT_TRUE(again.ok()) << Describe(again.error());
        std::erase_if(again->header, [](const FontLine& line) { return line.keyword == "SIZE"; });
        EXPECT_EQ(*again, ours->table);
        if (HasFailure()) return;
        ++fonts;
    }
    EXPECT_GT(fonts, 400);
}

TEST(Pcf, BdftopcfTakesTheBdfWrittenAndCompilesTheSameGlyphs) {
    testing::ScratchFolder scratch;
    const std::string console = "/usr/share/consolefonts/Lat2-Terminus16.psf.gz";
    const Result<LoadedFont> font = ReadFont(testing::ReadBytes(console));
    ASSERT_TRUE(font.ok());
    for (const GlyphTable& table : {font->table, Tiny()}) {
        testing::WriteText(scratch / "font.bdf", WriteBdf(table));
        const testing::CommandOutput compiled = testing::RunCommand(
            "bdftopcf -o '" + (scratch / "font.pcf").string() + "' '" + (scratch / "font.bdf").string() + "' 2>&1");
        ASSERT_TRUE(compiled.ok) << "bdftopcf: " << compiled.out << " (run scripts/deps.sh: xfonts-utils)";
        const Result<GlyphTable> pcf = ReadPcf(testing::ReadBytes(scratch / "font.pcf"));
        ASSERT_TRUE(pcf.ok()) << Describe(pcf.error());
        // Every glyph with its code; bdftopcf takes the code of "ENCODING -1 n" to be n.
        ASSERT_EQ(pcf->glyphs.size(), table.glyphs.size());
        for (const TableGlyph& glyph : pcf->glyphs) {
            const auto source = std::find_if(table.glyphs.begin(), table.glyphs.end(), [&](const TableGlyph& g) {
                const std::int64_t code = g.code ? std::int64_t{*g.code} : g.nonStandardCode.value_or(-1);
                return glyph.code && std::int64_t{*glyph.code} == code;
            });
            ASSERT_NE(source, table.glyphs.end()) << glyph.name;
            EXPECT_EQ(ArtOf(glyph.bitmap), ArtOf(source->bitmap));
            EXPECT_EQ(glyph.box(), source->box());
            EXPECT_EQ(glyph.advance, source->advance);
        }
    }
}

TEST(Pcf, EveryPaddingScanUnitAndOrderOfBdftopcfReadsTheSame) {
    // -p: rows padded to 1, 2 or 4 bytes; -u: the scan unit; -m/-l: bit order; -M/-L: byte order.
    // (With -p8 bdftopcf writes rows of 8 bytes under a format word that says 1, and with a scan
    // unit wider than the padding and the orders apart it swaps bytes across glyphs; pcf2bdf
    // reads neither back as it was.)
    testing::ScratchFolder scratch;
    const GlyphTable tiny = Tiny();
    for (const char* pad : {"-p1", "-p2", "-p4"})
        for (const char* unit : {"-u1", "-u2", "-u4"})
            for (const char* bits : {"-m", "-l"})
                for (const char* bytes : {"-M", "-L"}) {
                    if (unit[2] > pad[2] && bits[1] != std::tolower(bytes[1])) continue;
                    const std::string options = std::string(pad) + " " + unit + " " + bits + " " + bytes;
                    SCOPED_TRACE(options);
                    const testing::CommandOutput compiled =
                        testing::RunCommand("bdftopcf " + options + " -o '" + (scratch / "tiny.pcf").string() + "' '" +
                                            kFontFixtures + "tiny.bdf' 2>&1");
                    ASSERT_TRUE(compiled.ok) << compiled.out << " (run scripts/deps.sh: xfonts-utils)";
                    const Result<GlyphTable> pcf = ReadPcf(testing::ReadBytes(scratch / "tiny.pcf"));
                    ASSERT_TRUE(pcf.ok()) << Describe(pcf.error());
                    ASSERT_EQ(pcf->glyphs.size(), tiny.glyphs.size());
                    for (std::size_t i = 0; i < tiny.glyphs.size(); ++i) {
                        EXPECT_EQ(ArtOf(pcf->glyphs[i].bitmap), ArtOf(tiny.glyphs[i].bitmap));
                        EXPECT_EQ(pcf->glyphs[i].box(), tiny.glyphs[i].box());
                    }
                    EXPECT_EQ(pcf->ascent, 7);
                    EXPECT_EQ(pcf->descent, 2);
                }
}

TEST(Bdf, DamagedFilesAreRefusedWithTheFaultAndItsLine) {
    const std::string tiny = ReadText(kFontFixtures + "tiny.bdf");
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
        {"cut before ENDFONT", tiny.substr(0, tiny.find("ENDFONT")), ErrorCode::FontDamaged, FontFault::EndsEarly, 71, ""},
        {"cut inside a bitmap", tiny.substr(0, tiny.find("88\nF8")), ErrorCode::FontDamaged, FontFault::EndsEarly, 30, ""},
        {"not BDF at all", "STARTFNT 2.1\n", ErrorCode::FontDamaged, FontFault::MissingKeyword, 1, "STARTFONT"},
        {"a box without numbers", replaced("BBX 5 7 0 0", "BBX 5 x 0 0"), ErrorCode::FontDamaged, FontFault::BadNumbers, 26, "BBX"},
        {"a row too few", replaced("88\nF8\n", "88\n"), ErrorCode::FontDamaged, FontFault::RowCount, 34, ""},
        {"a row too many", replaced("88\nF8\n", "88\nF8\nF8\n"), ErrorCode::FontDamaged, FontFault::RowCount, 35, ""},
        {"a row of no hex", replaced("88\nF8\n", "88\nG8\n"), ErrorCode::FontDamaged, FontFault::BadBitmapRow, 32, ""},
        {"more glyphs than CHARS", replaced("CHARS 5", "CHARS 4"), ErrorCode::FontDamaged, FontFault::GlyphCount, 64, ""},
        {"fewer glyphs than CHARS", replaced("CHARS 5", "CHARS 6"), ErrorCode::FontDamaged, FontFault::GlyphCount, 72, ""},
        {"a glyph too large", replaced("BBX 5 7 0 0", "BBX 5000 7 0 0"), ErrorCode::FontDamaged, FontFault::BadSize, 26, ""},
        {"a bitmap without BBX", replaced("BBX 5 7 0 0\n", ""), ErrorCode::FontDamaged, FontFault::MissingKeyword, 26, "BBX"},
        {"glyphs before CHARS", replaced("CHARS 5\n", ""), ErrorCode::FontDamaged, FontFault::MissingKeyword, 14, "CHARS"},
        {"a count beyond every code point", replaced("CHARS 5", "CHARS 99999999"), ErrorCode::FontTooLarge, FontFault{}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = ErrorOf(ReadBdf(c.text));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, c.code);
        EXPECT_EQ(error->kind, "BDF");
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
