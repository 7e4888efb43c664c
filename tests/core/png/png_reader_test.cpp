// The PNG reader on fixtures written inside the test: sample decoding for every colour type and
// bit depth, interlacing, gamma, the transparency kinds, and each reason to refuse a file.

#include "core/png/png_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/error/error_text.h"
#include "support/png_fixture.h"

namespace dotforge {
namespace {

using testing::Be32;
using testing::Chunk;
using testing::IndexOf;
using testing::JoinChunks;
using testing::PngPicture;
using testing::SmallRgb;
using testing::SplitChunks;
using testing::WritePng;

using Pixel = std::array<int, 4>;  // R, G, B, opacity

constexpr int kGrey = PNG_COLOR_TYPE_GRAY;
constexpr int kRgb = PNG_COLOR_TYPE_RGB;
constexpr int kPalette = PNG_COLOR_TYPE_PALETTE;
constexpr int kGreyAlpha = PNG_COLOR_TYPE_GRAY_ALPHA;
constexpr int kRgba = PNG_COLOR_TYPE_RGB_ALPHA;

// Joins the colour and the opacity of each pixel in a row, so one comparison covers both. Under a
// colour key the keyed pixel still shows opacity 255 here, because the key is kept apart from the
// pixels.
std::vector<Pixel> RowOf(const RasterImage& image, int y) {
    std::vector<Pixel> row;
    for (int x = 0; x < image.width(); ++x) {
        const Rgb c = image.pixel(x, y);
        row.push_back({c.red, c.green, c.blue, image.opacity(x, y)});
    }
    return row;
}

// One row of pixels given as samples; PixelsOf splits a flat sample list into pixels.
struct SampleCase {
    const char* name;
    int colourType;
    int bitDepth;
    // The values are as stored in the file, before scaling, palette lookup or gamma, and their
    // number must be a multiple of the channels of the colour type.
    std::vector<unsigned> samples;  // one row, channels per pixel
    std::vector<Pixel> expected;
    // Needed for palette images only; the other cases leave it out.
    std::vector<Rgb> palette = {};
};

PngPicture OneRow(const SampleCase& c) {
    PngPicture picture;
    picture.colourType = c.colourType;
    picture.bitDepth = c.bitDepth;
    // The width follows from the samples: six samples of an RGB row are 6 / 3 = 2 pixels, and nine
    // palette indices are nine pixels.
    picture.width = static_cast<int>(c.samples.size()) / testing::ChannelsOf(c.colourType);
    picture.height = 1;
    picture.rows = {c.samples};
    picture.palette = c.palette;
    return picture;
}

// Entry i is (i, 255 - i, 7i modulo 256), so entry 199 is (199, 56, 113). Up to 256 entries the
// reds all differ, so a pixel looked up under the wrong index shows a wrong colour.
std::vector<Rgb> Ramp(int n) {
    std::vector<Rgb> palette;
    for (int i = 0; i < n; ++i)
        palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i * 7)});
    return palette;
}

// Each colour type at each bit depth; widths cross byte boundaries for the packed depths.
// 16-bit samples keep their high byte (0x80FF gives 0x80, where rounding would give 0x81);
// grey of 1, 2 and 4 bits is scaled to 0..255.
const std::vector<SampleCase> kSampleCases = {
    {"grey 1",
     kGrey,
     1,
     {1, 0, 1, 1, 0, 0, 0, 0, 1},
     {{255, 255, 255, 255},
      {0, 0, 0, 255},
      {255, 255, 255, 255},
      {255, 255, 255, 255},
      {0, 0, 0, 255},
      {0, 0, 0, 255},
      {0, 0, 0, 255},
      {0, 0, 0, 255},
      {255, 255, 255, 255}}},
    {"grey 2",
     kGrey,
     2,
     {0, 1, 2, 3, 3},
     {{0, 0, 0, 255},
      {85, 85, 85, 255},
      {170, 170, 170, 255},
      {255, 255, 255, 255},
      {255, 255, 255, 255}}},
    {"grey 4",
     kGrey,
     4,
     {0, 1, 7, 15, 8},
     {{0, 0, 0, 255},
      {17, 17, 17, 255},
      {119, 119, 119, 255},
      {255, 255, 255, 255},
      {136, 136, 136, 255}}},
    {"grey 8",
     kGrey,
     8,
     {0, 1, 128, 255},
     {{0, 0, 0, 255}, {1, 1, 1, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}},
    {"grey 16",
     kGrey,
     16,
     {0x0000, 0x12FF, 0x80FF, 0xFFFF},
     {{0, 0, 0, 255}, {0x12, 0x12, 0x12, 255}, {0x80, 0x80, 0x80, 255}, {255, 255, 255, 255}}},
    {"rgb 8", kRgb, 8, {1, 2, 3, 255, 128, 0}, {{1, 2, 3, 255}, {255, 128, 0, 255}}},
    {"rgb 16",
     kRgb,
     16,
     {0x01FF, 0x0280, 0xFF00, 0, 0xFFFF, 0x7F01},
     {{1, 2, 255, 255}, {0, 255, 0x7F, 255}}},
    {"palette 1",
     kPalette,
     1,
     {0, 1, 1, 0, 1, 0, 0, 1, 1},
     {{10, 20, 30, 255},
      {40, 50, 60, 255},
      {40, 50, 60, 255},
      {10, 20, 30, 255},
      {40, 50, 60, 255},
      {10, 20, 30, 255},
      {10, 20, 30, 255},
      {40, 50, 60, 255},
      {40, 50, 60, 255}},
     {{10, 20, 30}, {40, 50, 60}}},
    {"palette 2",
     kPalette,
     2,
     {3, 2, 1, 0, 3},
     {{3, 252, 21, 255}, {2, 253, 14, 255}, {1, 254, 7, 255}, {0, 255, 0, 255}, {3, 252, 21, 255}},
     Ramp(4)},
    {"palette 4",
     kPalette,
     4,
     {15, 0, 9, 7, 1},
     {{15, 240, 105, 255},
      {0, 255, 0, 255},
      {9, 246, 63, 255},
      {7, 248, 49, 255},
      {1, 254, 7, 255}},
     Ramp(16)},
    {"palette 8",
     kPalette,
     8,
     {199, 0, 100},
     {{199, 56, static_cast<std::uint8_t>(199 * 7), 255},
      {0, 255, 0, 255},
      {100, 155, static_cast<std::uint8_t>(700), 255}},
     Ramp(200)},
    {"grey+alpha 8",
     kGreyAlpha,
     8,
     {50, 0, 60, 128, 70, 255},
     {{50, 50, 50, 0}, {60, 60, 60, 128}, {70, 70, 70, 255}}},
    {"grey+alpha 16", kGreyAlpha, 16, {0x32FF, 0x80FF}, {{0x32, 0x32, 0x32, 0x80}}},
    {"rgba 8", kRgba, 8, {1, 2, 3, 4, 250, 251, 252, 253}, {{1, 2, 3, 4}, {250, 251, 252, 253}}},
    {"rgba 16", kRgba, 16, {0x0102, 0x0304, 0x0506, 0x0708}, {{1, 3, 5, 7}}},
};

TEST(PngReader, DecodesEveryColourTypeAndBitDepth) {
    for (const SampleCase& c : kSampleCases) {
        SCOPED_TRACE(c.name);
        const Result<RasterImage> result = ReadPng(WritePng(OneRow(c)));
        ASSERT_TRUE(result.ok()) << Describe(result.error());
        EXPECT_EQ(RowOf(result.value(), 0), c.expected);
        // These files have no tRNS chunk, so the kind follows from the colour type alone: Alpha
        // where the pixels store an alpha sample, Opaque otherwise.
        const bool alpha = c.colourType == kGreyAlpha || c.colourType == kRgba;
        EXPECT_EQ(result.value().transparency(),
                  alpha ? Transparency::Alpha : Transparency::Opaque);
    }
}

// Every colour type again, three rows deep and interlaced: rows are the case's row rotated, so
// each Adam7 pass carries different pixels into its own places.
TEST(PngReader, InterlacedImagesOfEveryColourType) {
    for (const SampleCase& c : kSampleCases) {
        SCOPED_TRACE(c.name);
        PngPicture picture = OneRow(c);
        const int channels = testing::ChannelsOf(c.colourType);
        picture.interlaced = true;
        picture.height = 3;
        // OneRow has already put the unrotated row in; it has to go, or the picture would hold
        // four rows for a height of 3.
        picture.rows.clear();
        for (int y = 0; y < 3; ++y) {
            std::vector<unsigned> row = c.samples;
            // Moves the row left by y whole pixels, which is y x channels samples. The remainder
            // keeps the shift inside the row: two RGB pixels are six samples, so row 1 shifts by 3
            // and row 2 by 6 % 6 = 0. A shift past the end would be an invalid iterator.
            std::rotate(row.begin(), row.begin() + (y * channels) % static_cast<int>(row.size()),
                        row.end());
            picture.rows.push_back(row);
        }
        const Result<RasterImage> result = ReadPng(WritePng(picture));
        ASSERT_TRUE(result.ok()) << Describe(result.error());
        for (int y = 0; y < 3; ++y) {
            std::vector<Pixel> expected = c.expected;
            // The same shift counted in pixels. For the two RGB pixels, row 2 shifts by 2 % 2 = 0,
            // matching the samples above, so the expected colours stay in step with what was
            // written.
            std::rotate(expected.begin(), expected.begin() + y % static_cast<int>(expected.size()),
                        expected.end());
            EXPECT_EQ(RowOf(result.value(), y), expected) << "row " << y;
        }
    }
}

// Sizes where some Adam7 passes are empty or one pixel wide; every pixel is told apart.
TEST(PngReader, InterlacedSizesPlaceEveryPixel) {
    // Adam7 works in blocks of 8 x 8, and its second pass starts at column 4. So 1 x 1 fills the
    // first pass only, 3 x 2 leaves the second empty, 5 x 5 makes it one pixel wide, and 9 x 17
    // and 33 x 4 reach into further blocks.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{
             {1, 1}, {2, 1}, {1, 5}, {3, 2}, {5, 5}, {8, 8}, {9, 17}, {33, 4}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        PngPicture picture;
        picture.width = width;
        picture.height = height;
        picture.interlaced = true;
        for (int y = 0; y < height; ++y) {
            picture.rows.emplace_back();
            // Red holds the column and green the row, so a misplaced pixel tells where it came
            // from. The largest values are 32 and 16, well within a byte.
            for (int x = 0; x < width; ++x)
                picture.rows.back().insert(
                    picture.rows.back().end(),
                    {static_cast<unsigned>(x), static_cast<unsigned>(y), 99});
        }
        const Result<RasterImage> result = ReadPng(WritePng(picture));
        ASSERT_TRUE(result.ok()) << Describe(result.error());
        // Checked before the loops below, which read pixels up to the expected width and height
        // and would otherwise go outside a smaller image.
        ASSERT_EQ(result.value().width(), width);
        ASSERT_EQ(result.value().height(), height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(result.value().pixel(x, y),
                          (Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 99}))
                    << x << "," << y;
    }
}

struct GammaCase {
    const char* name;
    // As stored in a gAMA chunk: the gamma times 100000, so 45455 stands for 1/2.2.
    std::uint32_t gamma;
    SampleCase pixels;
};

// Expected values worked out from 255 x (v / 255) ^ (1 / (g / 100000 x 2.2)), rounded.
TEST(PngReader, GammaCorrectsColourValuesButNotAlphaOrGreyWithAlpha) {
    // The correction works on 8-bit values, after the other conversions. Stored 64 at gamma 1.0
    // gives 255 x (64 / 255) ^ (1 / 2.2) = 136. The 2-bit level 1 is first scaled to 85 and then
    // becomes 155. The 16-bit 0x40FF is first cut to 0x40 and gives 136, where correcting the full
    // sample would give 137.
    const std::vector<GammaCase> cases = {
        {"1.0 on grey",
         100000,
         {"",
          kGrey,
          8,
          {0, 1, 64, 128, 254, 255},
          {{0, 0, 0, 255},
           {21, 21, 21, 255},
           {136, 136, 136, 255},
           {186, 186, 186, 255},
           {255, 255, 255, 255},
           {255, 255, 255, 255}}}},
        {"0.35 darkens",
         35000,
         {"", kGrey, 8, {1, 3, 64}, {{0, 0, 0, 255}, {1, 1, 1, 255}, {42, 42, 42, 255}}}},
        {"1/2.2 is the identity",
         45455,
         {"", kGrey, 8, {1, 64, 254}, {{1, 1, 1, 255}, {64, 64, 64, 255}, {254, 254, 254, 255}}}},
        {"zero means none", 0, {"", kGrey, 8, {1, 64}, {{1, 1, 1, 255}, {64, 64, 64, 255}}}},
        {"scaled grey levels",
         100000,
         {"", kGrey, 2, {1, 2}, {{155, 155, 155, 255}, {212, 212, 212, 255}}}},
        {"16-bit high byte first", 100000, {"", kGrey, 16, {0x40FF}, {{136, 136, 136, 255}}}},
        {"2.5 on truecolour", 250000, {"", kRgb, 8, {1, 64, 200}, {{93, 198, 244, 255}}}},
        {"palette entries", 100000, {"", kPalette, 8, {0}, {{136, 186, 0, 255}}, {{64, 128, 0}}}},
        {"alpha stays", 100000, {"", kRgba, 8, {64, 128, 16, 64}, {{136, 186, 72, 64}}}},
        {"grey with alpha as stored", 100000, {"", kGreyAlpha, 8, {64, 64}, {{64, 64, 64, 64}}}},
    };
    for (const GammaCase& c : cases) {
        SCOPED_TRACE(c.name);
        PngPicture picture = OneRow(c.pixels);
        // Set even when the value is 0, because one case tests just that: a gamma of 0 must leave
        // the pixels as stored.
        picture.gamma = c.gamma;
        const Result<RasterImage> result = ReadPng(WritePng(picture));
        ASSERT_TRUE(result.ok()) << Describe(result.error());
        EXPECT_EQ(RowOf(result.value(), 0), c.pixels.expected);
    }
}

// Only the first gAMA chunk counts, even when it is malformed and so left out.
TEST(PngReader, TheFirstGammaChunkCounts) {
    // The three bytes 0, 1, 0x86 are the start of 100000 (00 01 86 A0) without its last byte. A
    // malformed first chunk still uses up the turn: the valid 1.0 behind it is not applied, and 64
    // stays 64 instead of becoming 136.
    const struct {
        const char* name;
        std::vector<std::vector<std::uint8_t>> chunks;  // gAMA data, in file order
        std::uint8_t grey;                              // what a stored 64 reads as
    } cases[] = {
        {"malformed", {{0, 1, 0x86}}, 64},
        {"1.0 then 1/2.2", {Be32(100000), Be32(45455)}, 136},
        {"1/2.2 then 1.0", {Be32(45455), Be32(100000)}, 64},
        {"malformed then 1.0", {{0, 1, 0x86}, Be32(100000)}, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PngPicture picture;
        picture.colourType = kGrey;
        picture.rows = {{64}};
        auto chunks = SplitChunks(WritePng(picture));
        // Each chunk goes in right behind IHDR and pushes the earlier insertions back. Walking the
        // list from its end therefore leaves the chunks in the order the case gives.
        for (auto data = c.chunks.rbegin(); data != c.chunks.rend(); ++data)
            chunks.insert(chunks.begin() + 1, Chunk{"gAMA", *data, {}});
        const Result<RasterImage> result = ReadPng(JoinChunks(chunks));
        ASSERT_TRUE(result.ok()) << Describe(result.error());
        EXPECT_EQ(result.value().pixel(0, 0), (Rgb{c.grey, c.grey, c.grey}));
    }
}

// One picture with a tRNS chunk and the transparency it must produce. The name inside the pixels
// is left empty, since the trace uses the outer one.
struct TrnsCase {
    const char* name;
    SampleCase pixels;               // expected holds the stored colours and opacities
    std::vector<std::uint8_t> trns;  // the chunk's data; without the chunk see kSampleCases
    Transparency kind;
    // Compared for the ColourKey kind only, so the other cases leave it out.
    Rgb key = {};
    // 0 means that the picture's gamma field is left alone.
    std::uint32_t gamma = 0;
};

// The middle entry is black, so a case that gives it partial opacity can show that it does not
// turn into a black colour key.
const std::vector<Rgb> kThree = {{10, 20, 30}, {0, 0, 0}, {200, 100, 50}};

// The transparency kind and key colour for each colour type and tRNS content. A colour key
// keeps the opacity byte at 255; the key colour says which pixels are transparent.
TEST(PngReader, TransparencyKindsAndKeyColours) {
    // A grey or truecolour key is one 16-bit big-endian number per channel and goes through the
    // same steps as the pixels: {0, 2} at 2 bits is scaled to 170, {0x12, 0x34} is cut to 0x12. A
    // key no sample can equal, such as 16 at 4 bits, leaves the picture opaque. For a palette,
    // exactly one entry below 255 whose opacity is 0 gives a colour key; the other mixes here give
    // PaletteAlpha, even if all opacities are 255. Bytes beyond the palette are not counted, and
    // entries without a byte are opaque.
    const std::vector<TrnsCase> cases = {
        {"grey key",
         {"", kGrey, 8, {64, 65}, {{64, 64, 64, 255}, {65, 65, 65, 255}}},
         {0, 64},
         Transparency::ColourKey,
         {64, 64, 64}},
        {"grey 2-bit key is scaled",
         {"", kGrey, 2, {2, 1}, {{170, 170, 170, 255}, {85, 85, 85, 255}}},
         {0, 2},
         Transparency::ColourKey,
         {170, 170, 170}},
        {"grey 16-bit key",
         {"", kGrey, 16, {0x1234, 0x5678}, {{0x12, 0x12, 0x12, 255}, {0x56, 0x56, 0x56, 255}}},
         {0x12, 0x34},
         Transparency::ColourKey,
         {0x12, 0x12, 0x12}},
        {"grey key beyond the bit depth names no pixel",
         {"", kGrey, 4, {15}, {{255, 255, 255, 255}}},
         {0, 16},
         Transparency::Opaque},
        {"grey key of the wrong length is left out",
         {"", kGrey, 8, {64}, {{64, 64, 64, 255}}},
         {0, 64, 0},
         Transparency::Opaque},
        {"grey key is gamma-corrected like the pixels",
         {"", kGrey, 8, {64, 0}, {{136, 136, 136, 255}, {0, 0, 0, 255}}},
         {0, 64},
         Transparency::ColourKey,
         {136, 136, 136},
         100000},
        {"truecolour key",
         {"", kRgb, 8, {1, 2, 3, 1, 2, 4}, {{1, 2, 3, 255}, {1, 2, 4, 255}}},
         {0, 1, 0, 2, 0, 3},
         Transparency::ColourKey,
         {1, 2, 3}},
        {"truecolour 16-bit key",
         {"", kRgb, 16, {0x0100, 0x0200, 0x0300}, {{1, 2, 3, 255}}},
         {1, 0, 2, 0, 3, 0},
         Transparency::ColourKey,
         {1, 2, 3}},
        {"palette, one entry 0: colour key of that entry",
         {"",
          kPalette,
          2,
          {0, 1, 2},
          {{10, 20, 30, 255}, {0, 0, 0, 255}, {200, 100, 50, 255}},
          kThree},
         {255, 255, 0},
         Transparency::ColourKey,
         {200, 100, 50}},
        {"palette, one entry 128: palette alpha, not a black key",
         {"",
          kPalette,
          2,
          {0, 1, 2},
          {{10, 20, 30, 255}, {0, 0, 0, 128}, {200, 100, 50, 255}},
          kThree},
         {255, 128},
         Transparency::PaletteAlpha},
        {"palette, two entries below 255",
         {"", kPalette, 2, {0, 1, 2}, {{10, 20, 30, 0}, {0, 0, 0, 0}, {200, 100, 50, 255}}, kThree},
         {0, 0},
         Transparency::PaletteAlpha},
        {"palette, all entries 255",
         {"", kPalette, 2, {0, 1}, {{10, 20, 30, 255}, {0, 0, 0, 255}}, kThree},
         {255, 255, 255},
         Transparency::PaletteAlpha},
        {"palette, empty tRNS",
         {"", kPalette, 2, {0, 2}, {{10, 20, 30, 255}, {200, 100, 50, 255}}, kThree},
         std::vector<std::uint8_t>{},
         Transparency::PaletteAlpha},
        {"palette, entries past the palette do not count",
         {"", kPalette, 2, {0, 2}, {{10, 20, 30, 255}, {200, 100, 50, 255}}, kThree},
         {0, 255, 255, 7},
         Transparency::ColourKey,
         {10, 20, 30}},
        {"palette of 256 entries, tRNS of 256 bytes: the limit itself is allowed",
         {"",
          kPalette,
          8,
          {0, 255, 1},
          {{0, 255, 0, 0}, {255, 0, static_cast<std::uint8_t>(255 * 7), 128}, {1, 254, 7, 255}},
          Ramp(256)},
         [] {
             // Entry 0 is transparent and entry 255 half opaque. Two entries below 255 rule out a
             // colour key, and the pixel of index 255 shows that the last of the 256 bytes is
             // applied.
             std::vector<std::uint8_t> trns(256, 255);
             trns.front() = 0;
             trns.back() = 128;
             return trns;
         }(),
         Transparency::PaletteAlpha},
        {"grey with alpha ignores tRNS",
         {"", kGreyAlpha, 8, {64, 9}, {{64, 64, 64, 9}}},
         {0, 64},
         Transparency::Alpha},
        {"truecolour with alpha ignores tRNS",
         {"", kRgba, 8, {1, 2, 3, 9}, {{1, 2, 3, 9}}},
         {0, 1, 0, 2, 0, 3},
         Transparency::Alpha},
    };
    for (const TrnsCase& c : cases) {
        SCOPED_TRACE(c.name);
        PngPicture picture = OneRow(c.pixels);
        // An empty list is not the same as no chunk: the empty tRNS case expects PaletteAlpha,
        // while palette pictures without the chunk read as Opaque.
        picture.trns = c.trns;
        if (c.gamma != 0) picture.gamma = c.gamma;
        const Result<RasterImage> result = ReadPng(WritePng(picture));
        ASSERT_TRUE(result.ok()) << Describe(result.error());
        EXPECT_EQ(result.value().transparency(), c.kind);
        // The key colour has a meaning for this kind only, so it is not read for the others.
        if (c.kind == Transparency::ColourKey) {
            EXPECT_EQ(result.value().keyColour(), c.key);
        }
        // For a colour key this also checks that the keyed pixel keeps opacity 255 and its stored
        // colour.
        EXPECT_EQ(RowOf(result.value(), 0), c.pixels.expected);
    }
}

// Where gamma or the 16-bit reduction gives a pixel outside the key the key colour, a colour key
// would hide it too; the picture then carries opacity 0 for exactly the keyed pixels.
TEST(PngReader, KeyColourSharedByOtherPixelsBecomesAlpha) {
    struct Case {
        const char* name;
        SampleCase pixels;
        std::vector<std::uint8_t> trns;
        std::uint32_t gamma;
    };
    // The key has to be matched against the stored samples, before gamma or the 16-bit cut. At
    // gamma 0.35 the stored 1 and 2 come to 0.19 and 0.47 and both round to 0, the colour of the
    // stored 0 as well. A black key would hide all three, so only the pixel stored as 1 gets
    // opacity 0. Likewise 0x1234 and 0x12FF both become 0x12, and two palette entries share (5, 5,
    // 5) while only entry 0 is transparent.
    const std::vector<Case> cases = {
        {"gamma 0.35 darkens 1 and 2 to black",
         {"",
          kGrey,
          8,
          {0, 1, 2, 3},
          {{0, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 255}, {1, 1, 1, 255}}},
         {0, 1},
         35000},
        {"16-bit samples sharing the high byte",
         {"", kGrey, 16, {0x1234, 0x12FF}, {{0x12, 0x12, 0x12, 0}, {0x12, 0x12, 0x12, 255}}},
         {0x12, 0x34},
         0},
        {"palette entries of one colour",
         {"", kPalette, 2, {0, 1}, {{5, 5, 5, 0}, {5, 5, 5, 255}}, {{5, 5, 5}, {5, 5, 5}}},
         {0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngPicture picture = OneRow(c.pixels);
        picture.trns = c.trns;
        if (c.gamma != 0) picture.gamma = c.gamma;
        const Result<RasterImage> result = ReadPng(WritePng(picture));
        ASSERT_TRUE(result.ok()) << Describe(result.error());
        // Alpha although no case stores an alpha channel: the key has been turned into one opacity
        // per pixel.
        EXPECT_EQ(result.value().transparency(), Transparency::Alpha);
        EXPECT_EQ(RowOf(result.value(), 0), c.pixels.expected);
    }
}

// Indices 2 and 3 of a 2-bit image whose palette has two entries.
TEST(PngReader, PaletteIndexBeyondThePalette) {
    PngPicture picture;
    picture.colourType = kPalette;
    picture.bitDepth = 2;
    picture.width = 4;
    // Two bits can hold the indices 0 to 3, but the palette below covers 0 and 1 only.
    picture.rows = {{0, 1, 2, 3}};
    picture.palette = {{10, 20, 30}, {40, 50, 60}};

    // Without opacities such pixels are drawn opaque black, as a black pixel of the picture.
    Result<RasterImage> result = ReadPng(WritePng(picture));
    ASSERT_TRUE(result.ok()) << Describe(result.error());
    EXPECT_EQ(
        RowOf(result.value(), 0),
        (std::vector<Pixel>{{10, 20, 30, 255}, {40, 50, 60, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}));

    // One entry with opacity 0 makes a colour key of (10, 20, 30). The pixels beyond the palette
    // are black, which differs from the key, so they stay visible.
    picture.trns = std::vector<std::uint8_t>{0};
    result = ReadPng(WritePng(picture));
    ASSERT_TRUE(result.ok()) << Describe(result.error());
    EXPECT_EQ(result.value().transparency(), Transparency::ColourKey);
    // The last pixel has index 3, beyond both the palette and the tRNS data, and still reads as
    // opaque black.
    EXPECT_EQ(RowOf(result.value(), 0)[3], (Pixel{0, 0, 0, 255}));

    // With palette alpha the picture cannot be drawn: the read fails, once.
    picture.trns = std::vector<std::uint8_t>{128, 255};
    // A first opacity of 128 gives palette alpha instead of a colour key, and the same two pixels
    // now make the read fail.
    result = ReadPng(WritePng(picture));
    EXPECT_EQ(result.error().code, ErrorCode::MissingPaletteEntry);
    EXPECT_FALSE(result.ok());

    // The palette and the opacities stay the same, and only the indices change to ones the palette
    // has. So it is the use of a missing entry that fails, not a palette shorter than the bit
    // depth allows.
    picture.rows = {{0, 1, 1, 0}};
    EXPECT_TRUE(ReadPng(WritePng(picture)).ok());
}

// Chunks a reader may skip: unknown ancillary ones, known ones it does not use, chunks after
// the image data, and image data beyond the last row. Each leaves the picture as it is.
TEST(PngReader, IgnoredChunksDoNotChangeThePicture) {
    const auto plain = WritePng(SmallRgb());
    // The unedited file serves as the reference, so the test needs no expected colours of its own.
    const Result<RasterImage> expected = ReadPng(plain);
    ASSERT_TRUE(expected.ok());
    using Chunks = std::vector<Chunk>;
    // Builds an edit that puts the given chunks, in their order, in front of the chunk of the
    // given type.
    const auto before = [](const std::string& type, Chunks inserted) {
        // Captures by copy, because the edit is stored in the table and runs long after the
        // arguments of this call are gone.
        return [=](Chunks& chunks) {
            chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(IndexOf(chunks, type)),
                          inserted.begin(), inserted.end());
        };
    };
    const Chunk text{"tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'}, {}};
    // An edit counts as harmless only if the read succeeds and the pixels stay equal. A gAMA of
    // 100000 would brighten the picture if it were applied after the image data, and the late IDAT
    // holds bytes that are no part of the finished stream. The oversized huGe chunk is skipped
    // because its lower-case first letter marks it as ancillary.
    const std::vector<std::pair<const char*, std::function<void(Chunks&)>>> cases = {
        {"unknown ancillary", before("IDAT", {{"prVt", {1, 2, 3}, {}}})},
        {"empty unknown ancillary", before("IDAT", {{"abCd", {}, {}}})},
        {"text", before("IDAT", {text})},
        {"malformed cHRM", before("IDAT", {{"cHRM", {1, 2, 3}, {}}})},
        {"sRGB", before("IDAT", {{"sRGB", {0}, {}}})},
        {"ancillary chunk above the size cap, skipped unread",
         before("IDAT", {{"huGe", std::vector<std::uint8_t>(8'000'001, 1), {}}})},
        {"text after the image data", before("IEND", {text})},
        {"gAMA after the image data", before("IEND", {{"gAMA", Be32(100000), {}}})},
        {"IDAT after other chunks once the image is complete",
         before("IEND", {text, {"IDAT", {1, 2, 3}, {}}})},
        {"bytes after the compressed stream",
         [](Chunks& chunks) {
             auto& data = chunks[IndexOf(chunks, "IDAT")].data;
             // The compressed stream marks its own end, so the reader can tell that these three
             // bytes do not belong to it.
             data.insert(data.end(), {9, 9, 9});
         }},
    };
    for (const auto& [name, edit] : cases) {
        SCOPED_TRACE(name);
        // Split afresh for each case, so that one edit does not carry over into the next.
        auto chunks = SplitChunks(plain);
        edit(chunks);
        const Result<RasterImage> result = ReadPng(JoinChunks(chunks));
        ASSERT_TRUE(result.ok()) << Describe(result.error());
        // RowOf includes the opacity, so a chunk that changed only the transparency of a pixel
        // would be noticed too.
        for (int y = 0; y < expected.value().height(); ++y)
            EXPECT_EQ(RowOf(result.value(), y), RowOf(expected.value(), y));
    }
}

}  // namespace
}  // namespace dotforge
