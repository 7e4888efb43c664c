// PCF, X11's compiled fonts: every font of Debian's xfonts-base reads as pcf2bdf reads it, and its
// BDF written and read again is the same table; bdftopcf takes what is written, in every padding,
// scan unit and order; bits past a glyph's width are no pixels.

#include "core/font/formats/pcf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/error/error_text.h"
#include "core/font/font_file.h"
#include "core/font/formats/bdf.h"
#include "support/console_font.h"
#include "support/font_files.h"

namespace dotforge {
namespace {

using testing::ArtOf;
using testing::kFontFixtures;
using testing::ReadText;
using testing::TinyFont;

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
    for (const auto& path :
         testing::FilesIn("/usr/share/fonts/X11/misc", ".pcf.gz", "xfonts-base")) {
        SCOPED_TRACE(path.string());
        const Result<LoadedFont> ours = ReadFont(testing::ReadBytes(path));
        ASSERT_TRUE(ours.ok()) << Describe(ours.error());
        EXPECT_EQ(ours->format, FontFormat::Pcf);
        const testing::CommandOutput theirs =
            testing::RunCommand("zcat '" + path.string() + "' | pcf2bdf");
        ASSERT_TRUE(theirs.ok) << "pcf2bdf failed: run scripts/deps.sh (pcf2bdf)";
        const Result<GlyphTable> expected = ReadBdf(theirs.out);
        ASSERT_TRUE(expected.ok()) << Describe(expected.error());
        ExpectSameFont(ours->table, *expected);

        // Its BDF, read again, is the same table, but for the SIZE line written from its
        // properties.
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
    for (const GlyphTable& table : {font->table, TinyFont()}) {
        testing::WriteText(scratch / "font.bdf", WriteBdf(table));
        const testing::CommandOutput compiled =
            testing::RunCommand("bdftopcf -o '" + (scratch / "font.pcf").string() + "' '" +
                                (scratch / "font.bdf").string() + "' 2>&1");
        ASSERT_TRUE(compiled.ok) << "bdftopcf: " << compiled.out
                                 << " (run scripts/deps.sh: xfonts-utils)";
        const Result<GlyphTable> pcf = ReadPcf(testing::ReadBytes(scratch / "font.pcf"));
        ASSERT_TRUE(pcf.ok()) << Describe(pcf.error());
        // Every glyph with its code; bdftopcf takes the code of "ENCODING -1 n" to be n.
        ASSERT_EQ(pcf->glyphs.size(), table.glyphs.size());
        for (const TableGlyph& glyph : pcf->glyphs) {
            const auto source =
                std::find_if(table.glyphs.begin(), table.glyphs.end(), [&](const TableGlyph& g) {
                    const std::int64_t code =
                        g.code ? std::int64_t{*g.code} : g.nonStandardCode.value_or(-1);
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
    const GlyphTable tiny = TinyFont();
    for (const char* pad : {"-p1", "-p2", "-p4"})
        for (const char* unit : {"-u1", "-u2", "-u4"})
            for (const char* bits : {"-m", "-l"})
                for (const char* bytes : {"-M", "-L"}) {
                    if (unit[2] > pad[2] && bits[1] != std::tolower(bytes[1])) continue;
                    const std::string options =
                        std::string(pad) + " " + unit + " " + bits + " " + bytes;
                    SCOPED_TRACE(options);
                    const testing::CommandOutput compiled = testing::RunCommand(
                        "bdftopcf " + options + " -o '" + (scratch / "tiny.pcf").string() + "' '" +
                        kFontFixtures + "tiny.bdf' 2>&1");
                    ASSERT_TRUE(compiled.ok)
                        << compiled.out << " (run scripts/deps.sh: xfonts-utils)";
                    const Result<GlyphTable> pcf =
                        ReadPcf(testing::ReadBytes(scratch / "tiny.pcf"));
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

TEST(Pcf, BitsPastAGlyphsWidthAreNoPixels) {
    // 6x13's rows are six pixels, each in the first byte of four; set every bit past the six in
    // the file: the glyphs read are those of the file as X11 ships it, bit for bit.
    const std::string shipped = testing::Gunzip("/usr/share/fonts/X11/misc/6x13.pcf.gz");
    ASSERT_FALSE(shipped.empty()) << "run scripts/deps.sh (xfonts-base)";
    const auto bytes = [](const std::string& text) {
        return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    const Result<GlyphTable> expected = ReadPcf(bytes(shipped));
    ASSERT_TRUE(expected.ok());
    std::string inked = shipped;
    const auto be32 = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(inked.at(at + i));
        return value;
    };
    bool found = false;
    for (std::uint32_t t = 0; t < testing::Le32(inked, 4); ++t) {
        if (testing::Le32(inked, 8 + 16 * t) != 1u << 3) continue;  // the bitmaps
        const std::size_t table = testing::Le32(inked, 8 + 16 * t + 12);
        const std::uint32_t format = testing::Le32(inked, table);
        // Rows padded to four bytes, bytes and bits most significant first, a scan unit of one.
        ASSERT_EQ(format & 0x3F, 0x0Eu);
        const std::uint32_t count = be32(table + 4);
        ASSERT_EQ(count, expected->glyphs.size());
        const std::size_t data = table + 8 + 4 * std::size_t{count} + 16;
        for (std::uint32_t g = 0; g < count; ++g) {
            const GlyphBitmap& glyph = expected->glyphs[g].bitmap;
            if (glyph.width() % 8 == 0) continue;
            const std::size_t stride = (glyph.rowBytes() + 3) / 4 * 4;
            for (int row = 0; row < glyph.height(); ++row) {
                char& last =
                    inked.at(data + be32(table + 8 + 4 * g) +
                             stride * static_cast<std::size_t>(row) + glyph.rowBytes() - 1);
                last = static_cast<char>(last | (0xFF >> (glyph.width() % 8)));
                found = true;
            }
        }
    }
    ASSERT_TRUE(found);
    const Result<GlyphTable> read = ReadPcf(bytes(inked));
    ASSERT_TRUE(read.ok()) << Describe(read.error());
    ASSERT_EQ(read->glyphs.size(), expected->glyphs.size());
    for (std::size_t g = 0; g < read->glyphs.size(); ++g)
        ASSERT_EQ(read->glyphs[g].bitmap, expected->glyphs[g].bitmap) << "glyph " << g;
}

}  // namespace
}  // namespace dotforge
