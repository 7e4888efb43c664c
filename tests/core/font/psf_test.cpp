// Console fonts: every one Debian ships is read and written back byte for byte, directly and by way
// of BDF; its glyphs are the ones a plain reader finds; damaged ones are refused with the fault.

#include "core/font/formats/psf.h"

#include <gtest/gtest.h>

#include "core/error/error_text.h"
#include "core/font/font_file.h"
#include "support/console_font.h"
#include "support/error_of.h"
#include "support/font_files.h"

namespace dotforge {
namespace {

using testing::ErrorOf;
using testing::FilesIn;
using testing::ReadBytes;

TEST(Psf, EveryConsoleFontComesBackByteForByteDirectlyAndThroughBdf) {
    int fonts = 0;
    for (const auto& path : FilesIn("/usr/share/consolefonts", ".psf.gz", "console-setup-linux")) {
        SCOPED_TRACE(path.string());
        // The comparison is with the unpacked bytes, because WritePsf gives a plain PSF while
        // ReadFont takes the gzipped file and notes that in gzipped.
        const std::string original = testing::Gunzip(path);
        const Result<LoadedFont> font = ReadFont(ReadBytes(path));
        ASSERT_TRUE(font.ok()) << Describe(font.error());
        EXPECT_EQ(font->format, FontFormat::Psf);
        EXPECT_TRUE(font->gzipped);
        const std::vector<std::uint8_t> psf = *WritePsf(font->table);
        EXPECT_EQ(std::string(psf.begin(), psf.end()), original);

        // The way through BDF passes only if the BDF text carries everything the PSF writer needs,
        // down to the Unicode table and its order. A detail lost there shows as a difference from
        // the original bytes.
        const Result<std::vector<std::uint8_t>> bdf = WriteFont(font->table, FontFormat::Bdf);
        ASSERT_TRUE(bdf.ok());
        const Result<LoadedFont> back = ReadFont(*bdf);
        ASSERT_TRUE(back.ok()) << Describe(back.error());
        EXPECT_EQ(back->format, FontFormat::Bdf);
        const std::vector<std::uint8_t> again = *WritePsf(back->table);
        EXPECT_EQ(std::string(again.begin(), again.end()), original);
        ++fonts;
    }
    // A folder with few or no fonts would otherwise let the loop pass without having tested much.
    EXPECT_GT(fonts, 400);
}

TEST(Psf, GlyphsAreFoundByTheirCharactersAsAPlainReaderFindsThem) {
    for (const char* name :
         {"Lat2-Terminus16.psf.gz", "Uni2-Fixed16.psf.gz", "Lat15-TerminusBold32x16.psf.gz"}) {
        SCOPED_TRACE(name);
        std::string fault;
        // ReadConsoleFont is the second reader the glyphs are compared with; it reports failure
        // through fault, which stays empty when the font was read.
        const testing::ConsoleFont expected = testing::ReadConsoleFont(name, fault);
        ASSERT_TRUE(fault.empty()) << fault;
        const Result<LoadedFont> font =
            ReadFont(ReadBytes(std::string("/usr/share/consolefonts/") + name));
        ASSERT_TRUE(font.ok());
        for (const char32_t c : std::u32string(U"AHgj09@")) {
            const TableGlyph* glyph = FindGlyph(font->table, c);
            ASSERT_NE(glyph, nullptr);
            EXPECT_EQ(glyph->bitmap.width(), expected.width);
            // Both sides are packed rows, so this also compares the padding bits of each row's
            // last byte, not just the pixels.
            EXPECT_EQ(std::string(glyph->bitmap.bytes().begin(), glyph->bitmap.bytes().end()),
                      expected.bytesOf(c));
        }
        // The baseline is found under H: the rows below it are the descent.
        const TableGlyph* letter = FindGlyph(font->table, U'H');
        EXPECT_EQ(font->table.ascent + font->table.descent, expected.height);
        // Row ascent - 1 is the last one above the baseline, where the left stem of H must have
        // ink. The stem starts in a different column from font to font, so any of the first three
        // will do. The loop above has already asserted that H is found.
        EXPECT_TRUE(letter->bitmap.at(1, font->table.ascent - 1) ||
                    letter->bitmap.at(2, font->table.ascent - 1) ||
                    letter->bitmap.at(0, font->table.ascent - 1));
    }
}

// A PSF 2 font of two 8 x 2 glyphs with a Unicode table: 'A', and 'B' with the sequence A + U+0301.
std::vector<std::uint8_t> SmallPsf2() {
    // The damaged fonts further down depend on these offsets: the header fills bytes 0 to 31, the
    // glyphs 32 to 35 and the Unicode table 36 to 43. Adding or moving a byte here changes which
    // fault those cases produce.
    std::vector<std::uint8_t> bytes = {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0,
                                       2,    0,    0,    0,    2, 0, 0, 0, 2,  0, 0, 0, 8, 0, 0, 0};
    bytes.insert(bytes.end(), {0x18, 0x24, 0x3C, 0x42});
    // 0xFF ends a glyph's entry and 0xFE opens a sequence within it; 0xCC 0x81 is U+0301 in UTF-8.
    bytes.insert(bytes.end(), {'A', 0xFF, 'B', 0xFE, 'A', 0xCC, 0x81, 0xFF});
    return bytes;
}

TEST(Psf, SequencesOfTheUnicodeTableAreKept) {
    const Result<GlyphTable> table = ReadPsf(SmallPsf2());
    ASSERT_TRUE(table.ok());
    ASSERT_EQ(table->glyphs.size(), 2u);
    EXPECT_EQ(table->glyphs[1].code, std::optional<std::uint32_t>(U'B'));
    // The single character comes first and is also the glyph's code; the sequence follows as one
    // string of two characters.
    EXPECT_EQ(table->glyphs[1].unicode, (std::vector<std::u32string>{U"B", U"A\u0301"}));
    EXPECT_EQ(*WritePsf(*table), SmallPsf2());
}

TEST(Psf, APsf1FontHasAUnicodeTableWhenItsModeSaysEitherKind) {
    // Mode bit 0x02 says the font has a Unicode table, 0x04 that the table holds sequences too:
    // either one is a table. 256 glyphs of one row, glyph g standing for U+0100 + g.
    for (const std::uint8_t mode : std::initializer_list<std::uint8_t>{0x02, 0x04, 0x06}) {
        SCOPED_TRACE(static_cast<int>(mode));
        std::vector<std::uint8_t> bytes = {0x36, 0x04, mode, 1};
        for (int g = 0; g < 256; ++g) bytes.push_back(static_cast<std::uint8_t>(g));
        // Each entry is a little-endian 16-bit character closed by 0xFFFF: glyph 7 has the bytes
        // 07 01 FF FF, which is U+0107.
        for (int g = 0; g < 256; ++g)
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(g), 0x01, 0xFF, 0xFF});
        const Result<GlyphTable> table = ReadPsf(bytes);
        ASSERT_TRUE(table.ok()) << Describe(table.error());
        ASSERT_TRUE(table->psf.has_value());
        EXPECT_TRUE(table->psf->hasUnicodeTable);
        EXPECT_EQ(table->glyphs.at(7).code, std::optional<std::uint32_t>(0x107));
        // An empty trailer shows that all 1024 bytes after the glyphs, four for each of 256, were
        // taken as the table and none kept as leftover data.
        EXPECT_EQ(table->psf->trailer, "");
    }
}

TEST(Psf, DamagedFontsAreRefusedWithTheFault) {
    // Changes one byte of a good font, so that each case has a single cause.
    const auto with = [](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = SmallPsf2();
        bytes[at] = value;
        return bytes;
    };
    const auto cut = [](std::size_t length) {
        std::vector<std::uint8_t> bytes = SmallPsf2();
        bytes.resize(length);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        ErrorCode code;
        FontFault fault;
    };
    // The cuts fall inside the header (20 of 32 bytes), after two of the four glyph bytes (34),
    // and after 'B' but before the end of its entry (39). A glyph of 8 x 2 takes 2 bytes, so 3
    // contradicts the size. Byte 39 is the 0xFE of the sequence; 0xC0 in its place can never begin
    // valid UTF-8.
    const Case cases[] = {
        {"header cut short", cut(20), ErrorCode::FontDamaged, FontFault::EndsEarly},
        {"glyphs cut short", cut(34), ErrorCode::FontDamaged, FontFault::EndsEarly},
        {"Unicode table cut short", cut(39), ErrorCode::FontDamaged, FontFault::BadUnicodeTable},
        {"bytes per glyph wrong", with(20, 3), ErrorCode::FontDamaged, FontFault::BadHeader},
        {"width 0", with(28, 0), ErrorCode::FontDamaged, FontFault::BadSize},
        {"a version of its own", with(4, 1), ErrorCode::FontDamaged, FontFault::BadHeader},
        {"UTF-8 that is not", with(39, 0xC0), ErrorCode::FontDamaged, FontFault::BadUnicodeTable},
        {"four thousand million glyphs",
         [] {
             std::vector<std::uint8_t> bytes = SmallPsf2();
             // Bytes 16 to 19 are the glyph count, now 4294967295. The data is far too short for
             // it as well, yet the error wanted is FontTooLarge and not EndsEarly, so the limit
             // has to be tested before the length.
             std::fill(bytes.begin() + 16, bytes.begin() + 20, 0xFF);
             return bytes;
         }(),
         ErrorCode::FontTooLarge, FontFault{}},
        {"PSF 1 of height 0",
         {0x36, 0x04, 0x00, 0x00},
         ErrorCode::FontDamaged,
         FontFault::BadHeader},
        {"PSF 1 cut short",
         {0x36, 0x04, 0x00, 0x08, 0x00},
         ErrorCode::FontDamaged,
         FontFault::EndsEarly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = ErrorOf(ReadPsf(c.bytes));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, c.code);
        // The flags are read as a FontFault only for FontDamaged; the FontFault{} of the too large
        // case is a filler and is not compared.
        if (c.code == ErrorCode::FontDamaged) {
            EXPECT_EQ(static_cast<FontFault>(error->flags), c.fault);
        }
        EXPECT_EQ(error->kind, "PSF");
    }
}

TEST(Psf, TablesOfOtherFormatsAreWrittenInTheCellThatHoldsEveryGlyph) {
    // Two glyphs of different boxes: the cell spans both and each keeps its place in it.
    GlyphTable table;
    table.ascent = 3;
    table.descent = 1;
    TableGlyph bar;
    bar.code = 'l';
    bar.bitmap = GlyphBitmap(1, 4);
    for (int row = 0; row < 4; ++row) bar.bitmap.set(0, row, true);
    bar.xOffset = 1;
    bar.yOffset = -1;
    bar.advance = 3;
    TableGlyph dot;
    dot.code = '.';
    dot.bitmap = GlyphBitmap(1, 1);
    dot.bitmap.set(0, 0, true);
    dot.advance = 2;
    table.glyphs = {bar, dot};
    // The cell is 3 wide, from the largest advance, and 4 high, ascent 3 plus descent 1. The bar's
    // xOffset of 1 puts it in column 1, and from y -1 it fills all four rows. The dot sits on the
    // baseline with its top at 1, so it lands in row 3 - 1 = 2, with the descent row empty below
    // it.
    const Result<GlyphTable> back = ReadPsf(*WritePsf(table));
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back->glyphs.size(), 2u);
    EXPECT_EQ(testing::ArtOf(back->glyphs[0].bitmap), ".#.\n.#.\n.#.\n.#.\n");
    EXPECT_EQ(testing::ArtOf(back->glyphs[1].bitmap), "...\n...\n#..\n...\n");
    EXPECT_EQ(back->glyphs[1].code, std::optional<std::uint32_t>('.'));
}

}  // namespace
}  // namespace dotforge
