// The reader against the PNG conformance suite (PngSuite, tests/data/pngsuite): every valid file
// decodes, and its pixels agree with libpng's own conversion of the same file to RGBA; every
// corrupt x*.png is refused with a message that names its fault.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/error/error_text.h"
#include "core/png/png_reader.h"
#include "support/png_fixture.h"

namespace dotforge {
namespace {

using testing::Chunk;
using testing::ReadFileBytes;
using testing::SplitChunks;

// Sorts the suite by the chunks each file carries and checks each group in its own way. Files with
// neither gAMA nor tRNS must equal libpng's RGBA bytes, files with gAMA alone must equal those
// bytes after a gamma formula, and files with tRNS must also agree in opacity and in the kind of
// transparency kept. DecodeWithLibpng supplies the reference for all three. The groups hold 17,
// 134 and 11 files, together the 162 valid ones, so a file that changes group shows up in a count.
// Files whose names start with x go to the last test, which compares error texts.
const std::string kSuite = std::string(DOTFORGE_TEST_DATA) + "/pngsuite";

// One function serves both halves of the suite: the comparison with corrupt keeps either the names
// that start with x or the others. Directory order is unspecified, so the names are sorted to give
// the same order of failures on each run.
std::vector<std::string> SuiteFiles(bool corrupt) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kSuite)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".png" && (name[0] == 'x') == corrupt)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// libpng's plain conversion to 8-bit RGBA: palette and low-bit grey expanded, tRNS turned into
// alpha, 16-bit samples cut to their high byte, grey copied into red, green and blue, no gamma.
struct Reference {
    int width = 0;
    int height = 0;
    int colourType = 0;
    // Rows from top to bottom with no padding between them, four bytes per pixel whatever the
    // colour type of the file.
    std::vector<std::uint8_t> rgba;

    // The R, G, B, A bytes of pixel (x, y).
    std::size_t offset(int x, int y) const {
        // At width 32, pixel (3, 2) starts at byte (2 x 32 + 3) x 4 = 268. Widening comes before
        // the multiplication, so the product is not formed in int.
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
               4;
    }
    std::uint8_t* at(int x, int y) { return rgba.data() + offset(x, y); }
    const std::uint8_t* at(int x, int y) const { return rgba.data() + offset(x, y); }
};

// The read position that libpng's callback moves forward. It does not own the bytes, so the file
// must outlive the decoding.
struct MemoryReader {
    const std::vector<std::uint8_t>* bytes;
    // Starts behind the eight signature bytes. This must match the number given to
    // png_set_sig_bytes, or libpng would look for the first chunk in the wrong place.
    std::size_t at = 8;
};

// Expects a complete file with its signature. The order of calls matters: header first, then the
// conversions, then png_read_update_info to put them into effect, and only then the rows. On an
// error the test is marked as failed and an empty Reference comes back, whose zero size gives the
// callers' pixel loops nothing to do.
Reference DecodeWithLibpng(const std::vector<std::uint8_t>& file) {
    Reference ref;
    MemoryReader reader{&file};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    // libpng's errors land here by a jump, including the png_error of the read callback below.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        ADD_FAILURE() << "libpng could not decode the reference";
        return {};
    }
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, std::size_t n) {
        auto* r = static_cast<MemoryReader*>(png_get_io_ptr(p));
        // png_error does not return, so the copy below cannot run past the end of the vector.
        if (r->at + n > r->bytes->size()) png_error(p, "end of data");
        std::copy_n(r->bytes->data() + r->at, n, out);
        r->at += n;
    });
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    ref.width = static_cast<int>(png_get_image_width(png, info));
    ref.height = static_cast<int>(png_get_image_height(png, info));
    // Read before the conversions take effect, so this is the colour type of the file itself.
    // After png_read_update_info libpng would report RGBA, and the tests could no longer tell grey
    // with alpha from the rest.
    ref.colourType = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds an opacity of 255 only where there is no alpha yet; alpha from the file or from tRNS
    // stays. Each pixel therefore takes four bytes, which the size of the buffer below relies on.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // An interlaced file is then read in several passes over the same rows, and png_read_image
    // runs them all.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    ref.rgba.resize(static_cast<std::size_t>(ref.width) * static_cast<std::size_t>(ref.height) * 4);
    // These pointers lead into rgba, so it must not be resized after this.
    for (int y = 0; y < ref.height; ++y) rows.push_back(ref.at(0, y));
    png_read_image(png, rows.data());
    png_read_end(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return ref;
}

bool HasChunk(const std::vector<Chunk>& chunks, const std::string& type) {
    return std::any_of(chunks.begin(), chunks.end(),
                       [&](const Chunk& c) { return c.type == type; });
}

// The gAMA value as stored, 100000 times the gamma, or 0 when there is no such chunk. The four
// bytes are big-endian: 0, 1, 134, 160 give 65536 + 34304 + 160 = 100000. The chunk must hold at
// least four bytes, which is not checked.
std::uint32_t GammaOf(const std::vector<Chunk>& chunks) {
    for (const Chunk& c : chunks)
        if (c.type == "gAMA")
            return (std::uint32_t{c.data[0]} << 24) | (std::uint32_t{c.data[1]} << 16) |
                   (std::uint32_t{c.data[2]} << 8) | c.data[3];
    return 0;
}

TEST(PngSuite, EveryValidFileMatchesLibpngWhereNoGammaOrTransparencyApplies) {
    const auto names = SuiteFiles(false);
    // Stops at once if the suite is incomplete, before the counts further down could mislead.
    ASSERT_EQ(names.size(), 162u);
    int compared = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto file = ReadFileBytes(kSuite + "/" + name);
        const Result<RasterImage> result = ReadPng(file);
        ASSERT_TRUE(result.ok()) << Describe(result.error());
        const auto chunks = SplitChunks(file);
        // Placed after the decoding check, so all 162 files must decode although only 17 are
        // compared here.
        if (HasChunk(chunks, "gAMA") || HasChunk(chunks, "tRNS")) continue;

        const Reference ref = DecodeWithLibpng(file);
        const RasterImage& image = result.value();
        ASSERT_EQ(image.width(), ref.width);
        ASSERT_EQ(image.height(), ref.height);
        // The alpha bit is set for grey with alpha and for RGBA. Without tRNS nothing else can
        // make a picture transparent, so the others must come out as opaque.
        const bool alpha = (ref.colourType & PNG_COLOR_MASK_ALPHA) != 0;
        EXPECT_EQ(image.transparency(), alpha ? Transparency::Alpha : Transparency::Opaque);
        for (int y = 0; y < ref.height; ++y) {
            const std::uint8_t* expected = ref.at(0, y);
            // All four bytes are compared, so an opaque picture must also hold 255 in the fourth
            // byte of each pixel.
            ASSERT_TRUE(std::equal(expected, expected + ref.width * 4, image.row(y)))
                << "row " << y;
        }
        ++compared;
    }
    EXPECT_EQ(compared, 17);
}

// The gAMA files of the suite: libpng's uncorrected samples put through
// 255 x (v / 255) ^ (1 / (g / 100000 x 2.2)), worked out here independently of the reader.
TEST(PngSuite, GammaFilesAreCorrectedForADisplayGammaOf22) {
    int checked = 0;
    for (const std::string& name : SuiteFiles(false)) {
        const auto file = ReadFileBytes(kSuite + "/" + name);
        const auto chunks = SplitChunks(file);
        const std::uint32_t gamma = GammaOf(chunks);
        // Files with tRNS are left to the transparency test, which applies the same formula
        // through Corrected.
        if (gamma == 0 || HasChunk(chunks, "tRNS")) continue;
        SCOPED_TRACE(name + " gAMA " + std::to_string(gamma));
        const Result<RasterImage> result = ReadPng(file);
        ASSERT_TRUE(result.ok()) << Describe(result.error());
        const Reference ref = DecodeWithLibpng(file);
        // Grey with alpha is expected to keep its samples unchanged even when the file has a gAMA
        // chunk.
        const bool greyAlpha = ref.colourType == PNG_COLOR_TYPE_GRAY_ALPHA;
        // A stored gamma of 100000 gives 1 / 2.2, about 0.4545, so a sample of 128 becomes 186.
        // With 45455 the exponent is almost exactly 1 and samples stay as they are. 0 and 255 are
        // fixed points for any gamma.
        const double exponent = 1.0 / (gamma / 100000.0 * 2.2);
        for (int y = 0; y < ref.height; ++y) {
            for (int x = 0; x < ref.width; ++x) {
                const std::uint8_t* in = ref.at(x, y);
                const std::uint8_t* out = result.value().row(y) + static_cast<std::size_t>(x) * 4;
                for (int c = 0; c < 3; ++c) {
                    // The input is libpng's sample already cut to 8 bits, so for 16-bit files the
                    // reader must give the value corrected from the high byte.
                    const long expected =
                        greyAlpha ? in[c] : std::lround(255.0 * std::pow(in[c] / 255.0, exponent));
                    ASSERT_EQ(out[c], expected) << "pixel " << x << "," << y << " channel " << c;
                }
                // Gamma applies to colour only; opacity must pass through untouched.
                ASSERT_EQ(out[3], in[3]);
            }
        }
        ++checked;
    }
    EXPECT_EQ(checked, 134);
}

// The formula of the gamma test for a single sample, without its exception for grey with alpha,
// since PNG allows no tRNS in such files. A gamma of 0 stands for no gAMA chunk and leaves the
// sample alone.
std::uint8_t Corrected(std::uint8_t v, std::uint32_t gamma) {
    if (gamma == 0) return v;
    return static_cast<std::uint8_t>(
        std::lround(255.0 * std::pow(v / 255.0, 1.0 / (gamma / 100000.0 * 2.2))));
}

// The opacity a pixel is drawn with: a colour key makes the pixels of the key colour transparent.
std::uint8_t DrawnOpacity(const RasterImage& image, int x, int y) {
    // The key is compared with the pixel as the reader stored it, after any gamma correction. That
    // is why two source colours that end up equal could not be told apart by a key.
    if (image.transparency() == Transparency::ColourKey)
        return image.pixel(x, y) == image.keyColour() ? 0 : 255;
    return image.opacity(x, y);
}

// With a tRNS chunk libpng's alpha says which pixels are transparent; the reader must agree.
// Most of these files also have a gAMA of 1.0, which brightens near-white to white: where that
// gives pixels outside the key the key colour, the picture is kept as alpha of 0 or 255 instead
// of a colour key, which would make those pixels transparent too.
TEST(PngSuite, TransparencyAgreesWithLibpngAlpha) {
    // The kind is pinned file by file because the pixel checks below cannot see it: a key and an
    // alpha of 0 or 255 give the same drawn opacity. With a gAMA of 1.0 a sample of 254 becomes
    // 255 and meets white, while 253 becomes 254, so a white key would also catch pixels that were
    // 254.
    const std::map<std::string, Transparency> expectedKinds = {
        {"tbbn0g04.png", Transparency::ColourKey}, {"tbbn2c16.png", Transparency::Alpha},
        {"tbbn3p08.png", Transparency::ColourKey}, {"tbgn2c16.png", Transparency::Alpha},
        {"tbgn3p08.png", Transparency::ColourKey}, {"tbrn2c08.png", Transparency::Alpha},
        {"tbwn0g16.png", Transparency::Alpha},     {"tbwn3p08.png", Transparency::ColourKey},
        {"tbyn3p08.png", Transparency::ColourKey}, {"tm3n3p02.png", Transparency::PaletteAlpha},
        {"tp1n3p08.png", Transparency::ColourKey},
    };
    std::map<std::string, Transparency> kinds;
    for (const std::string& name : SuiteFiles(false)) {
        const auto file = ReadFileBytes(kSuite + "/" + name);
        const auto chunks = SplitChunks(file);
        if (!HasChunk(chunks, "tRNS")) continue;
        SCOPED_TRACE(name);
        const std::uint32_t gamma = GammaOf(chunks);
        const Result<RasterImage> result = ReadPng(file);
        ASSERT_TRUE(result.ok()) << Describe(result.error());
        const RasterImage& image = result.value();
        kinds[name] = image.transparency();
        const Reference ref = DecodeWithLibpng(file);
        for (int y = 0; y < ref.height; ++y) {
            for (int x = 0; x < ref.width; ++x) {
                const std::uint8_t* in = ref.at(x, y);
                // Colour is compared for transparent pixels too, so the reader must keep the
                // colour beneath them.
                ASSERT_EQ(image.pixel(x, y), (Rgb{Corrected(in[0], gamma), Corrected(in[1], gamma),
                                                  Corrected(in[2], gamma)}))
                    << x << "," << y;
                ASSERT_EQ(DrawnOpacity(image, x, y), in[3]) << x << "," << y;
            }
        }
    }
    // Comparing whole maps also catches a file that is missing from the table or was not found in
    // the suite.
    EXPECT_EQ(kinds, expectedKinds);
}

TEST(PngSuite, EveryCorruptFileIsRefusedWithItsFault) {
    const std::string badSignature =
        "Not a PNG file: the first eight bytes are not the PNG signature";
    const std::string textTransfer =
        "Not a PNG file: its signature was damaged by a text-mode transfer";
    // The full text is compared, so rewording one of the reader's messages means changing it here
    // as well.
    const std::map<std::string, std::string> expected = {
        {"xs1n0g01.png", badSignature},
        {"xs2n0g01.png", badSignature},
        {"xs4n0g01.png", badSignature},
        {"xs7n0g01.png", textTransfer},
        {"xcrn0g04.png", textTransfer},
        {"xlfn0g04.png", textTransfer},
        {"xhdn0g08.png", "Damaged PNG file: the CRC of the IHDR chunk does not match its data"},
        {"xc1n0g08.png", "Invalid IHDR chunk: the colour type is not 0, 2, 3, 4 or 6"},
        {"xc9n2c08.png", "Invalid IHDR chunk: the colour type is not 0, 2, 3, 4 or 6"},
        {"xd0n2c08.png", "Invalid IHDR chunk: the bit depth is not 1, 2, 4, 8 or 16"},
        {"xd3n2c08.png", "Invalid IHDR chunk: the bit depth is not 1, 2, 4, 8 or 16"},
        {"xd9n2c08.png", "Invalid IHDR chunk: the bit depth is not 1, 2, 4, 8 or 16"},
        {"xdtn0g01.png", "Invalid PNG file: there is no IDAT chunk, so no image data"},
        {"xcsn0g01.png", "Damaged PNG file: the CRC of the IDAT chunk does not match its data"},
    };
    const auto names = SuiteFiles(true);
    // Together with the lookup by name below, this ties files and table one to one: equal numbers,
    // and at() throws for a name that has no entry.
    ASSERT_EQ(names.size(), expected.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Goes through the path instead of bytes in memory, so the file-opening entry point is
        // covered here; the other tests use ReadPng.
        const Result<RasterImage> result = ReadPngFile(kSuite + "/" + name);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(Describe(result.error()), expected.at(name));
    }
}

}  // namespace
}  // namespace dotforge
