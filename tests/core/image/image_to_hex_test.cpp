#include "core/hex/image_to_hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/glyph/glyph_plane.h"
#include "core/hex/glyph_to_hex.h"

namespace dotforge {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// An opaque image drawn as rows of '#' (black) and '.' (white).
RasterImage ImageFromArt(const std::vector<std::string>& rows) {
    RasterImage image(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#'
                               ? kBlack
                               : kWhite);
    return image;
}

RasterImage Filled(int width, int height, Rgb colour, std::uint8_t opacity = 255,
                   Transparency kind = Transparency::Opaque) {
    RasterImage image(width, height, kind);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, colour, opacity);
    return image;
}

std::string Repeat(const std::string& token, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + token;
    return text;
}

TEST(ImageToHex, WidthOfEightGivesOneByteAPerEightPixels) {
    const RasterImage image = ImageFromArt({"####....", "...#...#"});
    EXPECT_EQ(ImageToHex(image, 8, 2), "0xF0,0x11");
}

TEST(ImageToHex, RowsEndInTheirOwnLowBitGroupWhenTheWidthIsNotAMultipleOfEight) {
    // Each row is grouped on its own: no token carries pixels over from the row above, and the
    // last pixels of the bottom row are kept.
    const RasterImage image = ImageFromArt({
        "#.......#.##",
        "............",
        "########...#",
    });
    EXPECT_EQ(ImageToHex(image, 12, 3), "0x80,0x0B,0x00,0x00,0xFF,0x01");
    EXPECT_EQ(ImageToHex(Filled(13, 2, kBlack), 13, 2), "0xFF,0x1F,0xFF,0x1F");
}

TEST(ImageToHex, GroupsLikeTheGlyphConversionAtWidthsAcrossByteBoundaries) {
    std::mt19937 random(7);
    for (const int width : {1, 7, 8, 9, 15, 16, 17, 127, 128}) {
        for (const int height : {1, 3}) {
            RasterImage image(width, height);
            GlyphPlane plane(width, height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool black = random() % 2 == 0;
                    image.setPixel(x, y, black ? kBlack : kWhite);
                    plane.set(x, y, black ? CellState::Lit : CellState::Dark);
                }
            }
            EXPECT_EQ(ImageToHex(image, width, height), GlyphToHex(plane, "0x"))
                << width << "x" << height;
        }
    }
}

TEST(ImageToHex, OnlyPixelsWhoseChannelsSumBelowTenAreBlack) {
    const struct {
        Rgb colour;
        const char* text;
    } cases[] = {
        {{0, 0, 0}, "0x01"},  {{3, 3, 3}, "0x01"},       {{9, 0, 0}, "0x01"},
        {{0, 0, 9}, "0x01"},  {{3, 3, 4}, "0x00"},       {{10, 0, 0}, "0x00"},
        {{0, 10, 0}, "0x00"}, {{255, 255, 255}, "0x00"}, {{255, 0, 0}, "0x00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageToHex(Filled(1, 1, c.colour), 1, 1), c.text)
            << +c.colour.red << "," << +c.colour.green << "," << +c.colour.blue;
    }
}

TEST(ImageToHex, TranslucentBlackIsBlackOnlyFromOpacity252Up) {
    // Black of opacity a over the white raster comes out as 255 - a in each channel.
    const struct {
        std::uint8_t opacity;
        const char* text;
    } cases[] = {{255, "0xFF"}, {252, "0xFF"}, {251, "0x00"}, {128, "0x00"}, {0, "0x00"}};
    for (const Transparency kind : {Transparency::Alpha, Transparency::PaletteAlpha}) {
        for (const auto& c : cases) {
            EXPECT_EQ(ImageToHex(Filled(2, 2, kBlack, c.opacity, kind), 8, 1), c.text)
                << (kind == Transparency::Alpha ? "alpha" : "palette alpha") << " opacity "
                << +c.opacity;
        }
    }
}

TEST(ImageToHex, KeyColouredPixelsCountAsWhite) {
    // Black is the key here, so black pixels let the white raster through, while a nearly black
    // pixel that is not the key still counts as black.
    RasterImage image(8, 1, Transparency::ColourKey);
    image.setKeyColour(kBlack);
    for (int x = 0; x < 8; ++x) image.setPixel(x, 0, x < 4 ? kBlack : Rgb{1, 1, 1});
    EXPECT_EQ(ImageToHex(image, 8, 1), "0x0F");

    image.setKeyColour(kWhite);
    EXPECT_EQ(ImageToHex(image, 8, 1), "0xFF");
}

TEST(ImageToHex, AnEmptyImageGivesOnlyZeroTokens) {
    EXPECT_EQ(ImageToHex(RasterImage(), 16, 16), Repeat("0x00", 32));
    EXPECT_EQ(ImageToHex(RasterImage(), 12, 3), Repeat("0x00", 6));
    EXPECT_EQ(ImageToHex(Filled(16, 16, kWhite), 16, 16), Repeat("0x00", 32));
    EXPECT_EQ(ImageToHex(Filled(16, 16, kBlack), 16, 16), Repeat("0xFF", 32));
}

TEST(ImageToHex, TheImageIsStretchedOverTheWholeRaster) {
    // Every source pixel becomes a block of 4 x 4.
    EXPECT_EQ(ImageToHex(ImageFromArt({"#.", ".#"}), 8, 8),
              "0xF0,0xF0,0xF0,0xF0,0x0F,0x0F,0x0F,0x0F");
    // A wide image on a tall raster is stretched, not fitted with white borders.
    EXPECT_EQ(ImageToHex(ImageFromArt({"#..#"}), 8, 3), "0xC3,0xC3,0xC3");
    // A large image is shrunk by leaving pixels out: columns 0, 4, 8, ... and rows 0, 4, 8, ...
    RasterImage large(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) large.setPixel(x, y, x % 4 == 0 && y < 4 ? kBlack : kWhite);
    EXPECT_EQ(ImageToHex(large, 8, 8), "0xFF," + Repeat("0x00", 7));
}

TEST(ImageToHex, SizesAreTakenIntoTheSupportedRange) {
    const RasterImage black = Filled(3, 3, kBlack);
    EXPECT_EQ(ImageToHex(black, 0, 0), "0x01");
    EXPECT_EQ(ImageToHex(black, -5, 2), "0x01,0x01");
    EXPECT_EQ(ImageToHex(black, 1, INT32_MIN), "0x01");
    // Above the largest plane side the raster stops growing, so memory stays bounded.
    const int side = GlyphPlane::kMaxSide;
    EXPECT_EQ(ImageToHex(RasterImage(), 1 << 30, 1), Repeat("0x00", side / 8));
    EXPECT_EQ(ImageToHex(black, 1, INT32_MAX), Repeat("0x01", side));
}

}  // namespace
}  // namespace dotforge
