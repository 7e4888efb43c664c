// Reading, writing and rewriting tables through the registry of formats: every format written
// reads back as itself with the same glyphs, gzip'd or not, and a table rewritten unchanged is
// the same file.

#include "core/font/font_file.h"

#include <gtest/gtest.h>

#include "core/error/error_text.h"
#include "core/font/font_formats.h"
#include "core/font/table_operations.h"
#include "support/glyph_art.h"

namespace dotforge {
namespace {

// Three glyphs of 8 x 16 with some ink each: a table that every writable format holds.
GlyphTable Sample() {
    GlyphTable table = FixedCellTable(8, 16, 'A', 3);
    for (std::size_t g = 0; g < table.glyphs.size(); ++g)
        for (int i = 0; i < 6; ++i)
            table.glyphs[g].bitmap.set((i * 3 + static_cast<int>(g)) % 8,
                                       2 + i * 2 + static_cast<int>(g), true);
    table.name = "sample";
    return table;
}

// Each glyph's code and pixels in the cell its table edits it in.
std::vector<std::pair<std::uint32_t, std::vector<std::string>>> Glyphs(const GlyphTable& table) {
    const EditCell cell = EditCellOf(table, false);
    std::vector<std::pair<std::uint32_t, std::vector<std::string>>> glyphs;
    for (const TableGlyph& glyph : table.glyphs)
        glyphs.push_back(
            {glyph.code.value_or(0xFFFFFFFF), testing::ArtOf(PlaneInCell(glyph, cell))});
    return glyphs;
}

TEST(FontFile, EveryWritableFormatReadsBackAsItselfWithItsGlyphs) {
    const GlyphTable sample = Sample();
    int formats = 0;
    for (const FontFormatInfo& info : FontFormats()) {
        if (!info.writable()) continue;
        SCOPED_TRACE(std::string(info.name));
        for (const bool gzip : {false, true}) {
            FontWriteOptions options;
            options.gzip = gzip;
            options.table.name = "sample";
            const Result<std::vector<std::uint8_t>> bytes = WriteFont(sample, info.format, options);
            ASSERT_TRUE(bytes.ok()) << Describe(bytes.error());
            EXPECT_EQ(IsGzip(*bytes), gzip);
            const Result<LoadedFont> read = ReadFont(*bytes);
            ASSERT_TRUE(read.ok()) << Describe(read.error());
            EXPECT_EQ(read->format, info.format);
            EXPECT_EQ(read->gzipped, gzip);
            EXPECT_EQ(Glyphs(read->table), Glyphs(sample));
            // Written again unchanged, the file is the same, byte for byte.
            const Result<std::vector<std::uint8_t>> again = RewriteFont(*bytes, {}, *read);
            ASSERT_TRUE(again.ok()) << Describe(again.error());
            if (!gzip) {
                EXPECT_EQ(*again, *bytes);
            }
        }
        ++formats;
    }
    EXPECT_EQ(formats, 5);
}

TEST(FontFile, FormatsThatAreReadOnlyOrUnknownSaySo) {
    const auto pcf = WriteFont(Sample(), FontFormat::Pcf);
    ASSERT_FALSE(pcf.ok());
    EXPECT_EQ(Describe(pcf.error()), "PCF files are read here but not written: write BDF instead");
    const std::string words = "no font at all\n";
    const auto none =
        ReadFont(std::span(reinterpret_cast<const std::uint8_t*>(words.data()), words.size()));
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().code, ErrorCode::NotAFont);
    // A format given is the one read, whatever the bytes look like.
    FontReadOptions options;
    options.format = FontFormat::Bdf;
    const auto forced = ReadFont(*WriteFont(Sample(), FontFormat::UnifontHex), options);
    ASSERT_FALSE(forced.ok());
    EXPECT_EQ(forced.error().code, ErrorCode::FontDamaged);
}

TEST(FontFormats, EachRowNamesItsFormatOnce) {
    for (const FontFormatInfo& info : FontFormats()) {
        SCOPED_TRACE(std::string(info.name));
        EXPECT_EQ(ParseFontFormat(info.name), info.format);
        EXPECT_EQ(&FormatInfo(info.format), &info);
        EXPECT_FALSE(info.title.empty());
        ASSERT_FALSE(info.endings.empty());
        for (const std::string_view ending : info.endings)
            EXPECT_EQ(FontFormatOfName("font" + std::string(ending) + ".gz"), info.format);
        EXPECT_NE(info.read, nullptr);
        EXPECT_NE(info.detect, nullptr);
    }
    EXPECT_EQ(FontFormatNames(false), "bdf, pcf, psf, hex, gfx or c");
    EXPECT_EQ(FontFormatNames(true), "bdf, psf, hex, gfx or c");
}

}  // namespace
}  // namespace dotforge
