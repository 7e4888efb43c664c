// From a picture to greys at the glyph's size: where each fit puts the picture, the area filter
// against an exact integration of the picture over each cell, the streamed PNG road against the
// whole picture, and the default road as the program always drew it.

#include "core/picture/picture_to_glyph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/image/draw_image.h"
#include "core/image/threshold.h"
#include "core/picture/area_resampler.h"
#include "core/picture/picture_fit.h"
#include "core/png/png_reader.h"
#include "core/png/png_render.h"
#include "support/glyph_art.h"
#include "support/png_fixture.h"

namespace dotforge {

void PrintTo(const DrawRect& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

using testing::ArtOf;
using Bytes = std::vector<std::uint8_t>;

const std::string kSuite = std::string(DOTFORGE_TEST_DATA) + "/pngsuite";

int LitCount(const GlyphPlane& plane) {
    int lit = 0;
    plane.forEachCell([&](int x, int y) { lit += plane.isLit(x, y); });
    return lit;
}

GreyPlane Resampled(const RasterImage& picture, int width, int height, Fit fit) {
    AreaResampler resampler(width, height, fit);
    EXPECT_TRUE(FeedRows(picture, resampler).ok());
    return resampler.result();
}

TEST(PictureFit, PlacesThePictureAsEachFitSays) {
    const struct {
        Fit fit;
        int pictureWidth, pictureHeight, width, height;
        DrawRect rect;
    } cases[] = {
        {Fit::Stretch, 300, 100, 128, 64, {0, 0, 128, 64}},
        {Fit::Contain, 300, 100, 128, 64, {0, 10, 128, 53}},  // 128 x 42.7, margins above and below
        {Fit::Cover, 300, 100, 128, 64, {-32, 0, 160, 64}},   // 192 x 64, cut at both sides
        {Fit::None, 300, 100, 128, 64, {-86, -18, 214, 82}},  // 1:1, cut all round
        {Fit::Contain, 3, 5, 8, 8, {1, 0, 6, 8}},  // 4.8 wide rounds to 5, the odd pixel right
        {Fit::Cover, 3, 5, 8, 8, {0, -3, 8, 10}},  // 13.3 high rounds to 13
        {Fit::None, 3, 5, 8, 8, {2, 1, 5, 6}},     // margins, the odd pixel right and down
        {Fit::Contain, 1, 100000, 128, 64, {63, 0, 64, 64}},  // never narrower than a pixel
        {Fit::Cover, 1, 100000, 128, 64, {0, -6399968, 128, 6400032}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitRect(c.fit, c.pictureWidth, c.pictureHeight, c.width, c.height), c.rect)
            << FitName(c.fit) << " " << c.pictureWidth << "x" << c.pictureHeight;
}

TEST(AreaFilter, ThinLinesCountByTheirArea) {
    // One-pixel black stripes every 4 pixels, scaled down by 4: every cell a quarter covered, so
    // three quarters of white in linear light. One sample per cell would give 0 or 1.
    RasterImage stripes(128, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            stripes.setPixel(x, y, x % 4 == 1 ? Rgb{0, 0, 0} : Rgb{255, 255, 255});
    const GreyPlane greys = Resampled(stripes, 32, 16, Fit::Stretch);
    for (const float grey : greys.values) EXPECT_NEAR(grey, 0.75f, 1e-6f);

    // Lines 3 pixels wide in a drawing of 1024 x 512 made 128 x 64: they fall between the
    // pixels that one sample per cell looks at, and vanish; by area, with a dither, the glyph
    // keeps their ink.
    RasterImage drawing(1024, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 1024; ++x)
            drawing.setPixel(x, y,
                             (x % 64 >= 3 && x % 64 < 6) || (y % 64 >= 3 && y % 64 < 6)
                                 ? Rgb{}
                                 : Rgb{255, 255, 255});
    const double ink = 1 - (61.0 / 64) * (61.0 / 64);
    OneBitSettings settings;
    EXPECT_EQ(LitCount(PictureToOneBit(drawing, 128, 64, settings)->glyph), 0);
    settings.method = ToneMethod::FloydSteinberg;
    EXPECT_NEAR(LitCount(PictureToOneBit(drawing, 128, 64, settings)->glyph) / (128.0 * 64), ink,
                0.01);
}

TEST(AreaFilter, EachCellIsTheMeanOfThePictureOverItsFootprint) {
    // Against a direct integration: for every cell, every picture pixel weighted by the area of
    // its overlap with the cell's footprint, for sizes that fall between pixels and every fit.
    std::mt19937 random(7);
    RasterImage picture(13, 7, Transparency::Alpha);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            picture.setPixel(
                x, y,
                {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                 static_cast<std::uint8_t>(random())},
                static_cast<std::uint8_t>(random()));
    for (const Fit fit : kFits)
        for (const auto& [width, height] : {std::pair{5, 3}, {9, 11}, {30, 7}, {4, 4}}) {
            SCOPED_TRACE(std::string(FitName(fit)) + " " + std::to_string(width) + "x" +
                         std::to_string(height));
            const GreyPlane greys = Resampled(picture, width, height, fit);
            const DrawRect rect = FitRect(fit, 13, 7, width, height);
            const double across = 13.0 / (rect.right - rect.left),
                         down = 7.0 / (rect.bottom - rect.top);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const double left = (x - rect.left) * across, right = left + across;
                    const double top = (y - rect.top) * down, bottom = top + down;
                    if (right <= 0 || left >= 13 || bottom <= 0 || top >= 7) {
                        EXPECT_EQ(greys.at(x, y), 1.0f) << "margin " << x << "," << y;
                        continue;
                    }
                    double sum = 0;
                    for (int py = 0; py < 7; ++py)
                        for (int px = 0; px < 13; ++px) {
                            const double w =
                                std::max(0.0,
                                         std::min(right, px + 1.0) - std::max(left, 1.0 * px)) *
                                std::max(0.0, std::min(bottom, py + 1.0) - std::max(top, 1.0 * py));
                            const Rgb c = picture.pixel(px, py);
                            const double a = picture.opacity(px, py) / 255.0;
                            sum += w * (a * LinearLuminance(c.red, c.green, c.blue) + (1 - a));
                        }
                    EXPECT_NEAR(greys.at(x, y), sum / (across * down), 1e-5) << x << "," << y;
                }
        }
}

TEST(PngToOneBit, StreamedAsTheWholePictureGivesForEveryPngSuiteFile) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSuite)) {
        if (entry.path().extension() != ".png") continue;
        const Bytes file = testing::ReadFileBytes(entry.path().string());
        const Result<RasterImage> whole = ReadPng(file);
        for (const Fit fit : kFits)
            for (const ToneMethod method : {ToneMethod::BlackPixels, ToneMethod::FloydSteinberg}) {
                OneBitSettings settings;
                settings.fit = fit;
                settings.method = method;
                const std::string what = entry.path().filename().string() + " " +
                                         std::string(FitName(fit)) + " " +
                                         std::string(ToneMethodName(method));
                const Result<OneBitPicture> streamed = PngToOneBit(file, 20, 12, settings);
                ASSERT_EQ(streamed.ok(), whole.ok()) << what;
                if (!whole.ok()) {
                    EXPECT_EQ(streamed.error().code, whole.error().code) << what;
                    continue;
                }
                const Result<OneBitPicture> drawn = PictureToOneBit(*whole, 20, 12, settings);
                ASSERT_TRUE(drawn.ok());
                EXPECT_EQ(ArtOf(streamed->glyph), ArtOf(drawn->glyph)) << what;
                EXPECT_TRUE(std::equal(streamed->seen.row(0), streamed->seen.row(0) + 20 * 12 * 3,
                                       drawn->seen.row(0)))
                    << what;
            }
        ++files;
    }
    EXPECT_EQ(files, 176);
}

TEST(PngToOneBit, DefaultSettingsDrawAsTheProgramAlwaysDid) {
    // The stretched nearest-pixel drawing and the nearly-black rule, cell for cell, and with
    // --invert the same cells the other way round.
    for (const char* name : {"basn2c08.png", "basn6a08.png", "tbbn3p08.png", "basi0g01.png"}) {
        const Bytes file = testing::ReadFileBytes(kSuite + "/" + name);
        const Result<RgbRaster> drawn = RenderPng(file, 17, 9);
        ASSERT_TRUE(drawn.ok()) << name;
        OneBitSettings settings;
        const Result<OneBitPicture> picture = PngToOneBit(file, 17, 9, settings);
        ASSERT_TRUE(picture.ok()) << name;
        EXPECT_EQ(ArtOf(picture->glyph), ArtOf(RasterToPlane(*drawn))) << name;
        settings.invert = true;
        GlyphPlane inverted = RasterToPlane(*drawn);
        inverted.reverse();
        EXPECT_EQ(ArtOf(PngToOneBit(file, 17, 9, settings)->glyph), ArtOf(inverted)) << name;
    }
}

TEST(FlatResult, APictureThatGivesNoInkIsToldFromABlankOne) {
    // Debian's own logo (debconf installs it): an anti-aliased red swirl on transparency, in
    // which the nearly-black rule finds nothing.
    const Bytes logo = testing::ReadFileBytes("/usr/share/pixmaps/debian-logo.png");
    ASSERT_FALSE(logo.empty()) << "debian-logo.png: run scripts/deps.sh (debconf)";
    struct Case {
        const char* what;
        ToneMethod method;
        bool invert;
        FlatResult expected;
    };
    const Case cases[] = {
        {"black only", ToneMethod::BlackPixels, false, FlatResult::NothingLit},
        {"black only, inverted", ToneMethod::BlackPixels, true, FlatResult::EverythingLit},
        {"a threshold at Otsu's level", ToneMethod::Threshold, false, FlatResult::None},
        {"a dither", ToneMethod::FloydSteinberg, false, FlatResult::None},
    };
    for (const Case& c : cases) {
        OneBitSettings settings;
        settings.method = c.method;
        settings.invert = c.invert;
        const Result<OneBitPicture> picture = PngToOneBit(logo, 32, 32, settings);
        ASSERT_TRUE(picture.ok()) << c.what;
        EXPECT_EQ(FlatResultOf(*picture), c.expected) << c.what;
    }
    // A picture of one colour gives one state, and nothing is said of it.
    RasterImage blank(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) blank.setPixel(x, y, {200, 30, 60});
    EXPECT_EQ(FlatResultOf(*PictureToOneBit(blank, 16, 8, OneBitSettings{})), FlatResult::None);
}

TEST(PngToOneBit, ContainLeavesWhiteMarginsAndCoverCutsTheSides) {
    // A black picture twice as wide as high on a square glyph.
    RasterImage black(40, 20);
    for (const ToneMethod method : {ToneMethod::BlackPixels, ToneMethod::Threshold}) {
        OneBitSettings settings;
        settings.method = method;
        settings.fit = Fit::Contain;
        EXPECT_EQ(ArtOf(PictureToOneBit(black, 4, 4, settings)->glyph),
                  (std::vector<std::string>{"....", "####", "####", "...."}));
        settings.fit = Fit::None;
        EXPECT_EQ(ArtOf(PictureToOneBit(RasterImage(2, 1), 4, 3, settings)->glyph),
                  (std::vector<std::string>{"....", ".##.", "...."}));
        settings.fit = Fit::Cover;
        EXPECT_EQ(ArtOf(PictureToOneBit(black, 4, 4, settings)->glyph),
                  (std::vector<std::string>{"####", "####", "####", "####"}));
    }
}

}  // namespace
}  // namespace dotforge
