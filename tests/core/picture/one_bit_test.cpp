// Greys to one bit: each error-diffusion kernel against results worked out by hand, the ordered
// matrices as published, the threshold and its automatic level, the tone adjustments.

#include "core/picture/one_bit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/picture/dither_matrices.h"
#include "core/picture/picture_to_glyph.h"
#include "support/glyph_art.h"

namespace dotforge {
namespace {

using testing::ArtOf;

GreyPlane Flat(int width, int height, float grey) {
    return GreyPlane(width, height, grey);
}

int LitCount(const GlyphPlane& plane) {
    int lit = 0;
    plane.forEachCell([&](int x, int y) { lit += plane.isLit(x, y); });
    return lit;
}

TEST(ErrorDiffusion, EachKernelGivesWhatWasWorkedOutByHand) {
    // A gradient, (x + 1 + 2y) / 16 + 0.01, so that no pixel sits on the half. Worked out with
    // exact fractions, rows alternating direction, the kernel mirrored on odd rows.
    GreyPlane greys(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            greys.at(x, y) = static_cast<float>((x + 1 + 2 * y) / 16.0 + 0.01);
    const struct {
        ToneMethod method;
        std::vector<std::string> art;
    } cases[] = {
        {ToneMethod::FloydSteinberg, {"#####.", "##.#.#", "#.#.#.", "#.#..."}},
        {ToneMethod::Atkinson, {"######", "####..", "#..#..", "#.#..."}},
        {ToneMethod::JarvisJudiceNinke, {"######", "####..", "#.....", ".#..#."}},
        {ToneMethod::Stucki, {"######", "####..", "#...#.", "#..#.."}},
        {ToneMethod::SierraLite, {"####.#", "##.##.", "#.#..#", ".#.#.."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToneMethodName(c.method)));
        EXPECT_EQ(ArtOf(ToOneBit(greys, c.method, 0.5)), c.art);
    }
}

TEST(ErrorDiffusion, FloydSteinbergStepByStep) {
    // Row 0 left to right: 0.3 is dark, sends 7/16 x 0.3 right (0.6 -> 0.73125, light), 5/16 and
    // 1/16 down; 0.73125 - 1 sends -0.2687 on, so the last 0.3 comes to 0.1824, dark. Row 1 right
    // to left: 0.5402 is light, its error takes the middle to 0.2678, dark; that error takes the
    // first to 0.6605, light.
    GreyPlane greys(3, 2);
    const float values[] = {0.3f, 0.6f, 0.3f, 0.5f, 0.5f, 0.5f};
    std::copy(std::begin(values), std::end(values), greys.values.begin());
    EXPECT_EQ(ArtOf(ToOneBit(greys, ToneMethod::FloydSteinberg, 0.5)),
              (std::vector<std::string>{"#.#", ".#."}));
}

TEST(ErrorDiffusion, KeepsTheMeanOfFlatGreys) {
    // Half grey in linear light is sRGB level 188: half the cells lit, as a checkerboard.
    RasterImage picture(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) picture.setPixel(x, y, {188, 188, 188});
    OneBitSettings settings;
    settings.method = ToneMethod::FloydSteinberg;
    const Result<OneBitPicture> half = PictureToOneBit(picture, 128, 64, settings);
    ASSERT_TRUE(half.ok());
    EXPECT_NEAR(LitCount(half->glyph) / (128.0 * 64), 1 - LinearOfSrgb(188), 0.01);

    // Every dither keeps the mean of a flat grey, as far as its levels go: an ordered matrix has
    // side^2 of them. Atkinson lets a quarter of the error go, which clips light and dark greys
    // by design; it is held to the middle grey only.
    for (const ToneMethod method : kToneMethods) {
        if (!DiffusesError(method) && !IsOrdered(method)) continue;
        const int side = MatrixOf(method).side;
        const double tolerance = side > 0 ? std::max(0.5 / (side * side), 0.002) : 0.01;
        for (const float grey : {0.1f, 0.25f, 0.5f, 0.8f}) {
            if (method == ToneMethod::Atkinson && grey != 0.5f) continue;
            SCOPED_TRACE(std::string(ToneMethodName(method)) + " at " + std::to_string(grey));
            EXPECT_NEAR(LitCount(ToOneBit(Flat(128, 128, grey), method, 0.5)) / (128.0 * 128),
                        1 - grey, tolerance);
        }
    }
}

TEST(OrderedDither, BayerMatricesAsPublished) {
    const std::vector<std::uint16_t> bayer4{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    const std::vector<std::uint16_t> bayer8{
        0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26,  //
        12, 44, 4,  36, 14, 46, 6,  38, 60, 28, 52, 20, 62, 30, 54, 22,  //
        3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27, 49, 17, 57, 25,  //
        15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21};
    const OrderedMatrix four = MatrixOf(ToneMethod::Bayer4);
    const OrderedMatrix eight = MatrixOf(ToneMethod::Bayer8);
    EXPECT_EQ(four.side, 4);
    EXPECT_EQ(std::vector<std::uint16_t>(four.ranks.begin(), four.ranks.end()), bayer4);
    EXPECT_EQ(eight.side, 8);
    EXPECT_EQ(std::vector<std::uint16_t>(eight.ranks.begin(), eight.ranks.end()), bayer8);

    // A quarter grey under the 4 x 4 matrix: lit (dark) where 0.25 < (rank + 0.5) / 16, that is
    // for ranks 4 and up, three cells in four.
    EXPECT_EQ(ArtOf(ToOneBit(Flat(4, 4, 0.25f), ToneMethod::Bayer4, 0.5)),
              (std::vector<std::string>{".#.#", "####", ".#.#", "####"}));
}

TEST(OrderedDither, BlueNoiseRanksEveryLevelOnceAndSpreadsTheDarkest) {
    const OrderedMatrix matrix = MatrixOf(ToneMethod::BlueNoise);
    ASSERT_EQ(matrix.side, 64);
    const std::set<std::uint16_t> ranks(matrix.ranks.begin(), matrix.ranks.end());
    ASSERT_EQ(ranks.size(), 4096u);
    EXPECT_EQ(*ranks.rbegin(), 4095);
    // The first tenth of the ranks: no two of them side by side, even across the wrap.
    const int n = matrix.side;
    const auto rank = [&](int x, int y) {
        return matrix.ranks[static_cast<std::size_t>(((y + n) % n) * n + (x + n) % n)];
    };
    int touching = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (rank(x, y) < 410 && (rank(x + 1, y) < 410 || rank(x, y + 1) < 410)) ++touching;
    EXPECT_EQ(touching, 0);
}

TEST(Threshold, LightsWhatIsBelowTheLevel) {
    GreyPlane greys(4, 1);
    greys.values = {0.1f, 0.39f, 0.41f, 0.9f};
    EXPECT_EQ(ArtOf(ToOneBit(greys, ToneMethod::Threshold, 0.4)),
              (std::vector<std::string>{"##.."}));
    EXPECT_EQ(ArtOf(ToOneBit(greys, ToneMethod::Threshold, 0.0)),
              (std::vector<std::string>{"...."}));
    EXPECT_EQ(ArtOf(ToOneBit(greys, ToneMethod::Threshold, 1.0)),
              (std::vector<std::string>{"####"}));
}

TEST(Threshold, AutoSeparatesTheTonesOfADarkPicture) {
    // Dark-grey letters on navy: both are dark, so the nearly-black rule sees nothing and a fixed
    // level of one half sees everything; Otsu's level falls between the two.
    RasterImage picture(40, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixel(x, y,
                             (x / 5) % 2 == 1 && y > 2 && y < 8 ? Rgb{64, 64, 64} : Rgb{0, 0, 128});
    OneBitSettings settings;
    EXPECT_EQ(LitCount(PictureToOneBit(picture, 40, 10, settings)->glyph), 0);
    settings.method = ToneMethod::Threshold;
    settings.level = std::nullopt;
    const Result<OneBitPicture> automatic = PictureToOneBit(picture, 40, 10, settings);
    ASSERT_TRUE(automatic.ok());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(automatic->glyph.isLit(x, y), !((x / 5) % 2 == 1 && y > 2 && y < 8))
                << x << "," << y;
    settings.invert = true;
    EXPECT_EQ(LitCount(PictureToOneBit(picture, 40, 10, settings)->glyph), 4 * 5 * 5);

    EXPECT_DOUBLE_EQ(OtsuLevel(Flat(5, 5, 0.3f), {0, 0, 5, 5}), 0.5);
    // Two tones, in bins 51 and 204: every level between them splits them as well, and Otsu's
    // is the middle of that run, as far from both as it can be.
    GreyPlane tones(2, 1);
    tones.values = {0.2f, 0.8f};
    EXPECT_DOUBLE_EQ(OtsuLevel(tones, {0, 0, 2, 1}), (52 + 204) / 2.0 / 256);
}

TEST(ToneAdjustments, WorkInLinearLightAndClamp) {
    GreyPlane greys(3, 1);
    greys.values = {0.0f, 0.25f, 1.0f};
    OneBitSettings settings;
    AdjustTones(greys, settings);
    EXPECT_EQ(greys.values, (std::vector<float>{0.0f, 0.25f, 1.0f}));

    settings.gamma = 2;  // 0.25 ^ (1/2)
    AdjustTones(greys, settings);
    EXPECT_FLOAT_EQ(greys.values[1], 0.5f);

    settings = {};
    settings.brightness = 0.2;
    settings.contrast = 1;  // doubled about the middle: 0.5 + 0.2 -> 0.9
    AdjustTones(greys, settings);
    EXPECT_EQ(greys.values[0], 0.0f);  // (0 + 0.2 - 0.5) x 2 + 0.5 = -0.1, clamped
    EXPECT_FLOAT_EQ(greys.values[1], 0.9f);
    EXPECT_EQ(greys.values[2], 1.0f);
}

}  // namespace
}  // namespace dotforge
