#include "core/image/draw_image.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace dotforge {
namespace {

constexpr Transparency kAllKinds[] = {Transparency::Opaque, Transparency::ColourKey,
                                      Transparency::Alpha, Transparency::PaletteAlpha};
constexpr std::uint8_t kCanary = 0xA5;

// An owned RGB888 destination whose rows may carry padding after the pixels, as QImage rows do;
// the padding is filled with kCanary so a write past a row's end shows.
struct Surface {
    Surface(int w, int h, Rgb fill, int padding = 0)
        : width(w), height(h), stride(static_cast<std::ptrdiff_t>(w) * 3 + padding) {
        bytes.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h), kCanary);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) set(x, y, fill);
    }

    RgbSurface view() { return {bytes.data(), width, height, stride}; }

    std::uint8_t* at(int x, int y) { return bytes.data() + y * stride + x * 3; }
    Rgb get(int x, int y) {
        const std::uint8_t* p = at(x, y);
        return {p[0], p[1], p[2]};
    }
    void set(int x, int y, Rgb c) {
        std::uint8_t* p = at(x, y);
        p[0] = c.red;
        p[1] = c.green;
        p[2] = c.blue;
    }
    bool paddingIntact() const {
        for (int y = 0; y < height; ++y)
            for (std::ptrdiff_t i = width * 3; i < stride; ++i)
                if (bytes[static_cast<std::size_t>(y * stride + i)] != kCanary) return false;
        return true;
    }

    int width, height;
    std::ptrdiff_t stride;
    std::vector<std::uint8_t> bytes;
};

// Pixel (x, y) has the colour (x, y, 7), fully opaque, so a drawn pixel names its source pixel.
// The key colour of the colour-key kind is one no pixel has.
RasterImage IndexImage(int width, int height, Transparency kind) {
    RasterImage image(width, height, kind);
    image.setKeyColour({1, 2, 3});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7});
    return image;
}

const Rgb kUntouched{200, 201, 202};

std::string KindName(Transparency kind) {
    switch (kind) {
        case Transparency::Opaque:
            return "opaque";
        case Transparency::ColourKey:
            return "colour key";
        case Transparency::Alpha:
            return "alpha";
        case Transparency::PaletteAlpha:
            return "palette alpha";
    }
    return "?";
}

TEST(DrawImage, BlendsRoundAsSpecifiedPerChannel) {
    const struct {
        std::uint8_t d, c, a, alpha, palette;
    } cases[] = {
        {200, 10, 0, 200, 200},
        {0, 255, 0, 0, 0},
        {255, 0, 0, 255, 255},
        {200, 10, 255, 10, 10},
        {0, 255, 255, 255, 255},
        {255, 0, 255, 0, 0},
        {255, 0, 252, 3, 3},
        {255, 0, 251, 4, 4},
        {0, 255, 128, 128, 128},
        {0, 1, 1, 0, 1},
        {128, 255, 128, 192, 191},
        {200, 100, 1, 200, 199},
        {0, 100, 200, 78, 79},
        {10, 0, 254, 0, 1},
        {128, 255, 254, 255, 254},
        {255, 100, 2, 254, 253},
        {10, 255, 64, 71, 72},
        // The alpha blend's rounding tie: 127 + 127 = 254 is still below 255, so it stays 0.
        {0, 127, 1, 0, 1},
    };
    const int n = static_cast<int>(std::size(cases));
    // Each case in turn in the red, green and blue channel; the other two hold 77 on both sides,
    // which both blends keep at every opacity, so a channel mix-up shows.
    for (int channel = 0; channel < 3; ++channel) {
        for (const Transparency kind : {Transparency::Alpha, Transparency::PaletteAlpha}) {
            RasterImage image(n, 1, kind);
            Surface surface(n, 1, {});
            for (int i = 0; i < n; ++i) {
                std::uint8_t source[3] = {77, 77, 77}, destination[3] = {77, 77, 77};
                source[channel] = cases[i].c;
                destination[channel] = cases[i].d;
                image.setPixel(i, 0, {source[0], source[1], source[2]}, cases[i].a);
                surface.set(i, 0, {destination[0], destination[1], destination[2]});
            }
            DrawImage(image, surface.view(), {0, 0, n, 1});
            for (int i = 0; i < n; ++i) {
                const auto& c = cases[i];
                const int want = kind == Transparency::Alpha ? c.alpha : c.palette;
                for (int k = 0; k < 3; ++k) {
                    EXPECT_EQ(surface.at(i, 0)[k], k == channel ? want : 77)
                        << KindName(kind) << " d=" << +c.d << " c=" << +c.c << " a=" << +c.a
                        << " channel " << k;
                }
            }
        }
    }
}

TEST(DrawImage, BothBlendsKeepTheDestinationAtOpacityZeroAndTakeTheSourceAt255) {
    // Every pair (d, c) of byte values at once: source pixel (x, y) has c = x in red and c = y in
    // green, the destination the other way round.
    for (const Transparency kind : {Transparency::Alpha, Transparency::PaletteAlpha}) {
        for (const std::uint8_t a : {std::uint8_t{0}, std::uint8_t{255}}) {
            RasterImage image(256, 256, kind);
            Surface surface(256, 256, {});
            for (int y = 0; y < 256; ++y) {
                for (int x = 0; x < 256; ++x) {
                    const auto bx = static_cast<std::uint8_t>(x), by = static_cast<std::uint8_t>(y);
                    image.setPixel(x, y, {bx, by, 0}, a);
                    surface.set(x, y, {by, bx, 255});
                }
            }
            DrawImage(image, surface.view(), {0, 0, 256, 256});
            int wrong = 0;
            for (int y = 0; y < 256; ++y) {
                for (int x = 0; x < 256; ++x) {
                    const auto bx = static_cast<std::uint8_t>(x), by = static_cast<std::uint8_t>(y);
                    const Rgb want = a == 0 ? Rgb{by, bx, 255} : Rgb{bx, by, 0};
                    if (!(surface.get(x, y) == want)) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << KindName(kind) << " a=" << +a;
        }
    }
}

TEST(DrawImage, OpaqueAndColourKeyIgnoreStoredOpacity) {
    const Rgb key{10, 20, 30};
    const Rgb d{200, 200, 200};
    // Only the exact key colour is transparent; colours one step off it in any channel are not.
    const Rgb pixels[] = {key, {10, 20, 31}, {10, 21, 30}, {11, 20, 30}, {0, 0, 0}};
    const std::uint8_t opacities[] = {255, 0, 255, 1, 0};
    for (const Transparency kind : {Transparency::Opaque, Transparency::ColourKey}) {
        RasterImage image(5, 1, kind);
        image.setKeyColour(key);
        for (int i = 0; i < 5; ++i) image.setPixel(i, 0, pixels[i], opacities[i]);
        Surface surface(5, 1, d);
        DrawImage(image, surface.view(), {0, 0, 5, 1});
        for (int i = 0; i < 5; ++i) {
            const bool keyed = kind == Transparency::ColourKey && i == 0;
            EXPECT_EQ(surface.get(i, 0), keyed ? d : pixels[i]) << KindName(kind) << " pixel " << i;
        }
    }
}

TEST(DrawImage, NearestPixelMappingIsTheSameForEveryKindAndBothAxes) {
    const struct {
        int sourceLength;
        std::vector<int> sources;  // source index of each destination pixel
    } cases[] = {
        {2, {0, 0, 0, 0, 1, 1, 1, 1}},
        {4, {0, 2}},
        {3, {0, 0, 0, 1, 1, 2, 2}},
        {5, {0, 1, 2, 3, 4}},
        {1, {0, 0, 0}},
        {7, {0}},
        {9, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        // The ratio is a double: 9 / (18 / 14.0) falls just below 7, so column 9 takes source 6,
        // where exact integer arithmetic would give 7.
        {14, {0, 0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 12, 13}},
    };
    for (const auto& c : cases) {
        const int length = static_cast<int>(c.sources.size());
        for (const Transparency kind : kAllKinds) {
            // Across: an image one row high drawn into a rect one row high, and down likewise.
            Surface across(length, 1, kUntouched), down(1, length, kUntouched);
            DrawImage(IndexImage(c.sourceLength, 1, kind), across.view(), {0, 0, length, 1});
            DrawImage(IndexImage(1, c.sourceLength, kind), down.view(), {0, 0, 1, length});
            for (int i = 0; i < length; ++i) {
                const auto s = static_cast<std::uint8_t>(c.sources[static_cast<std::size_t>(i)]);
                EXPECT_EQ(across.get(i, 0), (Rgb{s, 0, 7}))
                    << KindName(kind) << " " << c.sourceLength << " onto " << length << " at " << i;
                EXPECT_EQ(down.get(0, i), (Rgb{0, s, 7}))
                    << KindName(kind) << " " << c.sourceLength << " onto " << length << " at " << i;
            }
        }
    }
}

TEST(DrawImage, TwoByTwoIntoEightByEightGivesBlocksOfFourByFour) {
    Surface surface(8, 8, kUntouched);
    DrawImage(IndexImage(2, 2, Transparency::Opaque), surface.view(), {0, 0, 8, 8});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(surface.get(x, y),
                      (Rgb{static_cast<std::uint8_t>(x / 4), static_cast<std::uint8_t>(y / 4), 7}))
                << x << "," << y;
}

TEST(DrawImage, ClipsToTheSurfaceButKeepsTheMappingOfTheWholeRect) {
    // A 4-pixel image onto a 4-pixel surface; each character of `drawn` is the source index a
    // surface pixel shows, or '.' where it is untouched.
    const struct {
        int from, to;  // rect edges along the axis under test
        const char* drawn;
    } cases[] = {
        {0, 4, "0123"},
        {-2, 6, "1122"},             // ratio 2, both ends cut off
        {2, 10, "..00"},             // right part off the surface
        {1, 3, ".02."},              // shrunk inside the surface
        {-100, -1, "...."},          // wholly before the surface
        {4, 8, "...."},              // starts at the surface's far edge
        {3, 3, "...."},              // empty
        {3, 2, "...."},              // edges reversed
        {INT_MIN, INT_MAX, "2222"},  // wider than an int can count
    };
    for (const auto& c : cases) {
        for (const Transparency kind : kAllKinds) {
            Surface across(4, 1, kUntouched, 5), down(1, 4, kUntouched, 3);
            DrawImage(IndexImage(4, 1, kind), across.view(), {c.from, 0, c.to, 1});
            DrawImage(IndexImage(1, 4, kind), down.view(), {0, c.from, 1, c.to});
            std::string acrossDrawn, downDrawn;
            for (int i = 0; i < 4; ++i) {
                const Rgb a = across.get(i, 0), d = down.get(0, i);
                acrossDrawn += a == kUntouched ? '.' : static_cast<char>('0' + a.red);
                downDrawn += d == kUntouched ? '.' : static_cast<char>('0' + d.green);
            }
            EXPECT_EQ(acrossDrawn, c.drawn)
                << KindName(kind) << " [" << c.from << "," << c.to << ")";
            EXPECT_EQ(downDrawn, c.drawn) << KindName(kind) << " [" << c.from << "," << c.to << ")";
            EXPECT_TRUE(across.paddingIntact());
            EXPECT_TRUE(down.paddingIntact());
        }
    }
}

TEST(DrawImage, DrawsNothingForAnEmptyImageOrSurface) {
    Surface surface(3, 2, kUntouched);
    const std::vector<std::uint8_t> before = surface.bytes;
    DrawImage(RasterImage(), surface.view(), {0, 0, 3, 2});
    DrawImage(RasterImage(0, 5, Transparency::Alpha), surface.view(), {0, 0, 3, 2});
    EXPECT_EQ(surface.bytes, before);

    const RasterImage image = IndexImage(2, 2, Transparency::Opaque);
    DrawImage(image, RgbSurface{}, {0, 0, 3, 2});
    DrawImage(image, RgbSurface{surface.bytes.data(), 0, 2, 9}, {0, 0, 3, 2});
    DrawImage(image, RgbSurface{surface.bytes.data(), 3, -1, 9}, {0, 0, 3, 2});
    EXPECT_EQ(surface.bytes, before);
}

// The drawing rule written as plainly as possible, one destination pixel at a time over the
// whole rectangle.
void ReferenceDraw(const RasterImage& image, Surface& surface, DrawRect r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (image.empty() || w <= 0 || h <= 0) return;
    const double columnRatio = static_cast<double>(w) / image.width();
    const double rowRatio = static_cast<double>(h) / image.height();
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) continue;
            const int sx = static_cast<int>(std::floor((x - r.left) / columnRatio));
            const int sy = static_cast<int>(std::floor((y - r.top) / rowRatio));
            const Rgb c = image.pixel(sx, sy);
            const int a = image.opacity(sx, sy);
            const Rgb d = surface.get(x, y);
            Rgb out = c;
            const auto mix = [&](std::uint8_t dc, std::uint8_t cc) {
                if (image.transparency() == Transparency::Alpha)
                    return static_cast<std::uint8_t>((dc * (255 - a) + cc * a + 127) / 255);
                return static_cast<std::uint8_t>((cc * a + dc * (255 - a) + 255) / 256);
            };
            switch (image.transparency()) {
                case Transparency::Opaque:
                    break;
                case Transparency::ColourKey:
                    if (c == image.keyColour()) out = d;
                    break;
                case Transparency::Alpha:
                case Transparency::PaletteAlpha:
                    out = {mix(d.red, c.red), mix(d.green, c.green), mix(d.blue, c.blue)};
                    break;
            }
            surface.set(x, y, out);
        }
    }
}

TEST(DrawImage, MatchesAPlainPerPixelDrawingOnRandomRects) {
    std::mt19937 random(20240611);
    const auto between = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    for (int round = 0; round < 400; ++round) {
        const Transparency kind = kAllKinds[between(0, 3)];
        RasterImage image(between(1, 9), between(1, 9), kind);
        // Few colours, so the key colour turns up often.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y,
                               {static_cast<std::uint8_t>(between(0, 1) * 255),
                                static_cast<std::uint8_t>(between(0, 2) * 100), 30},
                               static_cast<std::uint8_t>(between(0, 255)));
        image.setKeyColour({255, 100, 30});

        const int width = between(1, 16), height = between(1, 12);
        const DrawRect rect{between(-20, 20), between(-20, 20), between(-20, 40), between(-20, 40)};
        Surface actual(width, height, {}, between(0, 4));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                actual.set(
                    x, y,
                    {static_cast<std::uint8_t>(x * 15), static_cast<std::uint8_t>(y * 20), 90});
        Surface expected = actual;

        DrawImage(image, actual.view(), rect);
        ReferenceDraw(image, expected, rect);
        ASSERT_EQ(actual.bytes, expected.bytes)
            << "round " << round << ": " << KindName(kind) << " image " << image.width() << "x"
            << image.height() << " surface " << width << "x" << height << " rect " << rect.left
            << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
}

}  // namespace
}  // namespace dotforge
