// RenderPng against the whole-picture road it replaces for the command-line tool: reading the
// picture with ReadPng and drawing it with DrawImage over a white raster. Every PngSuite file and
// random pictures of every kind give the same pixels, or the same error; memory stays at a few
// rows for a picture that is not interlaced.

#include "core/png/png_render.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/error/error_text.h"
#include "core/image/draw_image.h"
#include "core/png/png_reader.h"
#include "support/png_fixture.h"

namespace dotforge {
namespace {

using testing::PngPicture;
using testing::ReadFileBytes;
using testing::WritePng;
using Bytes = std::vector<std::uint8_t>;

// Draws the same PNG bytes along two roads and compares them: ExpectSameRender takes the expected
// raster or error from WholeRoad and the actual one from RenderPng, then checks error text and
// code, or size and rows. The suite test and the random test both feed it and count their cases,
// so a loop that ran over nothing would fail. The remaining tests look at RenderPng alone: sizes
// out of range, an open stream read from an offset, and peak memory, which is measured through the
// Linux /proc files.
const std::string kSuite = std::string(DOTFORGE_TEST_DATA) + "/pngsuite";

// What the tool drew before it streamed: the whole picture, then DrawImage over white.
Result<RgbRaster> WholeRoad(const Bytes& file, int width, int height) {
    Result<RasterImage> read = ReadPng(file);
    // The reader's error goes back as it is, before a raster exists, so it can be set against the
    // one RenderPng gives.
    if (!read.ok()) return read.error();
    // Sizes are passed on without clamping; the callers stay between 1 and 128 on each axis.
    RgbRaster raster(width, height);
    // The target rectangle is the whole raster, so the picture is stretched to fit and its
    // proportions are not kept.
    DrawImage(read.value(), raster.surface(), {0, 0, width, height});
    return raster;
}

// Returns whether the file was refused.
bool ExpectSameRender(const Bytes& file, int width, int height, const std::string& what) {
    const Result<RgbRaster> expected = WholeRoad(file, width, height);
    const Result<RgbRaster> actual = RenderPng(file, width, height);
    EXPECT_EQ(actual.ok(), expected.ok()) << what;
    if (!expected.ok()) {
        // The mismatch is already recorded above; leaving here keeps error() from being asked of a
        // result that holds a raster.
        if (actual.ok()) return true;
        EXPECT_EQ(Describe(actual.error()), Describe(expected.error())) << what;
        EXPECT_EQ(actual.error().code, expected.error().code) << what;
        return true;
    }
    // Likewise value() must not be reached when only the actual road failed. The answer is false
    // because it follows the expected road.
    if (!actual.ok()) return false;
    EXPECT_EQ(actual.value().width(), width) << what;
    EXPECT_EQ(actual.value().height(), height) << what;
    // Wrong rows are counted, so a bad picture gives one failure with a number instead of a
    // message for each row.
    int wrongRows = 0;
    // The second bound keeps row() in range if the actual raster came out too short, since the
    // height check above does not stop the function.
    for (int y = 0; y < height && y < actual.value().height(); ++y)
        wrongRows += !std::equal(actual.value().row(y), actual.value().row(y) + 3 * width,
                                 expected.value().row(y));
    EXPECT_EQ(wrongRows, 0) << what;
    return false;
}

TEST(RenderPng, EveryPngSuiteFileAsDrawnWhole) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSuite)) {
        if (entry.path().extension() != ".png") continue;
        const Bytes file = ReadFileBytes(entry.path().string());
        // Shrunk, enlarged, each axis by its own factor, and one pixel.
        for (const auto& [width, height] :
             {std::pair{16, 16}, {7, 5}, {1, 1}, {64, 40}, {33, 128}}) {
            // The return value is dropped: for a corrupt suite file, the same refusal along both
            // roads is the agreement wanted.
            ExpectSameRender(file, width, height,
                             entry.path().filename().string() + " at " + std::to_string(width) +
                                 "x" + std::to_string(height));
        }
        ++files;
    }
    // 162 valid files and 14 corrupt ones, as counted in png_suite_test.cpp. A half-filled
    // directory fails here instead of passing with little compared.
    EXPECT_EQ(files, 176);
}

// Pictures of every colour type and bit depth, with and without interlacing, transparency of
// every kind, gamma, and palette indices beyond the palette.
TEST(RenderPng, RandomPicturesOfEveryKindAsDrawnWhole) {
    // The bit depths PNG allows for each colour type: 5 + 2 + 4 + 2 + 2 = 15 combinations, the
    // factor in the count at the end.
    const std::vector<std::pair<int, std::vector<int>>> depths = {
        {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}}, {PNG_COLOR_TYPE_RGB, {8, 16}},
        {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},  {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
        {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}},
    };
    // The fixed seed lets a failure come back on the next run with the same standard library. All
    // draws share this one generator, so adding or moving a draw changes the pictures after it.
    std::mt19937 random(23);
    const auto between = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    int rendered = 0, refused = 0;
    for (int round = 0; round < 12; ++round) {
        for (const auto& [colourType, bitDepths] : depths) {
            for (const int bitDepth : bitDepths) {
                PngPicture picture;
                picture.colourType = colourType;
                picture.bitDepth = bitDepth;
                picture.width = between(1, 40);
                picture.height = between(1, 40);
                // Rounds 0, 3, 6 and 9 are interlaced, so each combination is drawn four times
                // interlaced and eight times not.
                picture.interlaced = round % 3 == 0;
                const int channels = testing::ChannelsOf(colourType);
                // Few distinct values, so keys and key colours turn up often.
                const unsigned top = (1u << bitDepth) - 1;
                // A quarter of the draws give 0, a quarter the largest value, and the rest are
                // spread over 0 to 300 or to the largest value if that is lower. At depth 16 a
                // sample such as 300 (bytes 1 and 44) uses both bytes; at depth 2 the range is 0
                // to 3.
                const auto sample = [&] {
                    const int pick = between(0, 3);
                    return pick == 0   ? 0u
                           : pick == 1 ? top
                                       : static_cast<unsigned>(
                                             between(0, static_cast<int>(std::min(top, 300u))));
                };
                for (int y = 0; y < picture.height; ++y) {
                    picture.rows.emplace_back();
                    // One element per sample, not per byte or pixel: an RGB row 5 pixels wide
                    // holds 15.
                    for (int i = 0; i < picture.width * channels; ++i)
                        picture.rows.back().push_back(sample());
                }
                if (colourType == PNG_COLOR_TYPE_PALETTE) {
                    // Sometimes fewer entries than the indices reach.
                    const int entries = between(1, static_cast<int>(top) + 1);
                    // Blue holds the index, so no two entries are alike and a wrong lookup shows.
                    // The cast loses nothing, as depth 8 gives at most 256 entries. At depth 2
                    // with two entries, samples 2 and 3 point past the palette.
                    for (int i = 0; i < entries; ++i)
                        picture.palette.push_back({static_cast<std::uint8_t>(between(0, 255)),
                                                   static_cast<std::uint8_t>(between(0, 2) * 127),
                                                   static_cast<std::uint8_t>(i)});
                }
                // For a palette, 1 gives a key, 2 gives graded alpha, and 0 and 3 give nothing.
                // Grey and RGB get a key colour for 1, 2 and 3. The two types with an alpha
                // channel get none, since PNG forbids tRNS there.
                const int transparency = between(0, 3);
                if (transparency == 1 && colourType == PNG_COLOR_TYPE_PALETTE) {
                    picture.trns = Bytes(picture.palette.size(), 255);
                    (*picture.trns)[0] = 0;  // a colour key
                } else if (transparency == 2 && colourType == PNG_COLOR_TYPE_PALETTE) {
                    // At depth 1 the palette has at most two entries, so these four alphas
                    // outnumber it. Whatever the reader makes of that, both roads must agree.
                    picture.trns = Bytes{0, 128, 255, 7};  // palette alpha
                } else if (transparency != 0 && colourType == PNG_COLOR_TYPE_GRAY) {
                    // The key is the first pixel's own sample, so at least one pixel matches it. A
                    // grey tRNS holds two big-endian bytes, so the upper two of the four are
                    // dropped: 300 becomes 0, 0, 1, 44 and then 1, 44.
                    picture.trns = testing::Be32(picture.rows[0][0]);
                    picture.trns->erase(picture.trns->begin(), picture.trns->begin() + 2);
                } else if (transparency != 0 && colourType == PNG_COLOR_TYPE_RGB) {
                    picture.trns = Bytes{};
                    // The same for RGB: the three samples of the first pixel, two bytes each, make
                    // six bytes.
                    for (int c = 0; c < 3; ++c) {
                        const auto v = testing::Be32(picture.rows[0][static_cast<std::size_t>(c)]);
                        picture.trns->insert(picture.trns->end(), v.begin() + 2, v.end());
                    }
                }
                // About a third of the pictures carry a gamma, stored as 100000 times its value:
                // 1.0 or 0.35.
                if (between(0, 2) == 0) picture.gamma = between(0, 1) ? 100000u : 35000u;
                const Bytes file = WritePng(picture);
                const int width = between(1, 60), height = between(1, 60);
                // Adding the bool counts the files that were refused.
                refused += ExpectSameRender(
                    file, width, height,
                    "type " + std::to_string(colourType) + " depth " + std::to_string(bitDepth) +
                        " " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                        (picture.interlaced ? " interlaced" : "") + " onto " +
                        std::to_string(width) + "x" + std::to_string(height));
                ++rendered;
            }
        }
    }
    EXPECT_EQ(rendered, 12 * 15);
    EXPECT_GT(refused, 0);  // palette alpha with indices beyond the palette
    // Fewer than 45 of the 180 may be refused; otherwise the test would mostly compare error texts
    // and hardly any pixels.
    EXPECT_LT(refused, rendered / 4);
}

TEST(RenderPng, SizesAreTakenIntoTheSupportedRange) {
    PngPicture picture;
    picture.rows = {{0, 0, 0}};
    const Bytes file = WritePng(picture);
    // Zero and negative sizes are raised to 1 rather than refused, and below 5000 is cut to 1024.
    const Result<RgbRaster> small = RenderPng(file, 0, -4);
    ASSERT_TRUE(small.ok());
    EXPECT_EQ(small.value().width(), 1);
    EXPECT_EQ(small.value().height(), 1);
    const Result<RgbRaster> large = RenderPng(file, 5000, 2);
    ASSERT_TRUE(large.ok());
    EXPECT_EQ(large.value().width(), 1024);
}

// From an open file, as the tool reads standard input: where it stands, and left open.
TEST(RenderPng, ReadsAnOpenFileFromWhereItStands) {
    PngPicture picture = testing::SmallRgb();
    const Bytes png = WritePng(picture);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Four bytes that are not PNG data, written without a terminating null. A reader that rewound
    // the stream would meet them instead of the signature.
    std::fputs("skip", file);
    std::fwrite(png.data(), 1, png.size(), file);
    // Offset 4 is the first byte of the PNG. C also requires a repositioning between writing and
    // reading on one stream.
    std::fseek(file, 4, SEEK_SET);
    const Result<RgbRaster> fromFile = RenderPng(file, 10, 6);
    const Result<RgbRaster> fromMemory = RenderPng(png, 10, 6);
    ASSERT_TRUE(fromFile.ok()) << Describe(fromFile.error());
    for (int y = 0; y < 6; ++y)
        EXPECT_TRUE(std::equal(fromFile.value().row(y), fromFile.value().row(y) + 30,
                               fromMemory.value().row(y)));
    EXPECT_EQ(std::fputc('x', file), 'x');  // still open
    std::fclose(file);
}

// Reads one number from the status file of this process: a line "VmRSS:   5120 kB" gives 5120, as
// stol skips the leading blanks and stops before the unit. The result is -1 when the field or the
// file is not there.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    return -1;
}

// A 4000 x 4000 RGBA picture, 64 MB as a whole raster: drawn onto 128 x 128 from its rows, it
// takes a few rows of memory.
TEST(RenderPng, MemoryStaysAtAFewRows) {
    constexpr png_uint_32 kSide = 4000;
    Bytes file;
    {
        // The picture is encoded row by row, so the test does not hold 64 MB itself. Such a
        // buffer, once freed, could stay resident and be reused by the render without raising the
        // peak.
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // libpng reports a write error by jumping back here with a nonzero value, which fails the
        // test.
        ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
        // A lambda handed over as a C function pointer cannot capture, so the vector travels as
        // the I/O pointer.
        png_set_write_fn(
            png, &file,
            [](png_structp p, png_bytep data, std::size_t n) {
                auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
                bytes->insert(bytes->end(), data, data + n);
            },
            nullptr);
        png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 1);
        png_write_info(png, info);
        Bytes row(kSide * 4);
        for (png_uint_32 y = 0; y < kSide; ++y) {
            for (png_uint_32 x = 0; x < kSide; ++x) {
                // White on and above the diagonal, black below: row 0 is all white, row 3999 black
                // except for its last pixel.
                row[4 * x] = static_cast<std::uint8_t>(x < y ? 0 : 255);
                row[4 * x + 1] = row[4 * x + 2] = row[4 * x];
                row[4 * x + 3] = 255;
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
    }
    // Writing 5 sets the recorded peak (VmHWM) back to the present resident size. Without it, a
    // higher peak from an earlier test or from the encoding would hide what the render takes.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Flushed so that the write reaches the kernel before its success is checked and before the
    // baseline is read.
    clear.flush();
    if (!clear.good()) GTEST_SKIP() << "the kernel keeps the peak from before";
    // Taken after the encoding, so the compressed file counts in both figures and drops out of the
    // difference.
    const long before = StatusKb("VmRSS");
    const Result<RgbRaster> result = RenderPng(file, 128, 128);
    const long peak = StatusKb("VmHWM");
    ASSERT_TRUE(result.ok()) << Describe(result.error());
    // 8 MB against 64 MB for the whole picture. One source row is 16,000 bytes and about 31 of
    // them fall on one output row, roughly 500 kB, so buffering a few rows fits easily.
    EXPECT_LT(peak - before, 8 * 1024) << "peak grew by " << (peak - before) << " kB";
    // Black below the diagonal: the bottom-left pixel, not the top-right one.
    EXPECT_EQ(result.value().pixel(0, 127), (Rgb{0, 0, 0}));
    EXPECT_EQ(result.value().pixel(127, 0), (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace dotforge
