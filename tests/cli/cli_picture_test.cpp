// How image2hex and render turn a picture into pixels when told: fits, thresholds, dithers,
// tone adjustments and inversion, and the usage errors of those options.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/cli_harness.h"

namespace {

using namespace dotforge::testing::cli;

struct Colour {
    std::uint8_t red, green, blue;
};

// An opaque PNG of width x height whose pixel colours come from paint(x, y).
std::string PngOf(int width, int height, const std::function<Colour(int, int)>& paint) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Colour c = paint(x, y);
            pixels.insert(pixels.end(), {c.red, c.green, c.blue});
        }
    return EncodedPng(image, pixels);
}

// Dark-grey bars on navy: dark everywhere, so the nearly-black rule sees nothing.
std::string NavyLogo() {
    return PngOf(16, 2, [](int x, int) {
        return x % 8 < 4 ? Colour{0, 0, 128} : Colour{64, 64, 64};
    });
}

TEST_F(Cli, ThresholdsSeeWhatTheNearlyBlackRuleMisses) {
    WriteFile(Scratch("logo.png"), NavyLogo());
    const struct {
        std::vector<std::string> options;
        std::string out;
    } cases[] = {
        {{}, "0x00,0x00,0x00,0x00\n"},
        {{"--threshold", "auto"}, "0xCC,0xCC,0xCC,0xCC\n"},  // the navy, darker, is lit
        {{"--threshold", "auto", "--invert"}, "0x33,0x33,0x33,0x33\n"},
        {{"--threshold", "50"}, "0xFF,0xFF,0xFF,0xFF\n"},
        {{"--threshold", "3%"}, "0xCC,0xCC,0xCC,0xCC\n"},  // navy 1.6 %, grey 5.1 %
        {{"--threshold", "0"}, "0x00,0x00,0x00,0x00\n"},
        {{"--threshold", "30", "--brightness", "40"}, "0x00,0x00,0x00,0x00\n"},
        {{"--invert"}, "0xFF,0xFF,0xFF,0xFF\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"image2hex", "--size", "8x4", "logo.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Result run = Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.options);
    }
}

TEST_F(Cli, DithersKeepTheGreysAndRenderShowsWhatTheyWorkOn) {
    // Half grey in linear light (sRGB 188) dithered: half the pixels lit, whatever the method.
    WriteFile(Scratch("grey.png"), PngOf(64, 64, [](int, int) { return Colour{188, 188, 188}; }));
    for (const char* method : {"floyd-steinberg", "atkinson", "jarvis-judice-ninke", "stucki",
                               "sierra-lite", "bayer4", "bayer8", "blue-noise"}) {
        const Result art =
            Run({"render", "--size", "32x32", "--dither", method, "grey.png", "out.pbm"});
        ASSERT_EQ(art.status, 0) << art.err;
        const std::string pbm = ReadFile(Scratch("out.pbm"));
        ASSERT_EQ(pbm.rfind("P4\n32 32\n", 0), 0u) << method;
        int lit = 0;
        for (std::size_t i = 9; i < pbm.size(); ++i)
            lit += __builtin_popcount(static_cast<unsigned char>(pbm[i]));
        EXPECT_NEAR(lit, 512, 512 * 0.03) << method;

        // The PBM is what image2hex writes, bit for bit.
        const Result hex = Run({"image2hex", "--size", "32x32", "--dither", method, "grey.png"});
        std::string bytes;
        for (std::size_t i = 0; i + 4 < hex.out.size(); i += 5)
            bytes += static_cast<char>(std::stoi(hex.out.substr(i + 2, 2), nullptr, 16));
        EXPECT_EQ(bytes, pbm.substr(9)) << method;
    }
    // What the dither works on: greys in sRGB, here the picture's own.
    const Result grey = Run({"render", "--size", "2x1", "--dither", "bayer8", "grey.png", "-"});
    EXPECT_EQ(grey.out, "P6\n2 1\n255\n" + std::string(6, '\xBC'));
}

TEST_F(Cli, FitsPlaceThePicture) {
    // A black picture twice as wide as high on a square glyph of 8 x 8.
    WriteFile(Scratch("wide.png"), PngOf(20, 10, [](int, int) { return Colour{0, 0, 0}; }));
    const struct {
        std::string fit;
        std::string out;
    } cases[] = {
        {"stretch", "0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF\n"},
        {"contain", "0x00,0x00,0xFF,0xFF,0xFF,0xFF,0x00,0x00\n"},
        {"cover", "0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF\n"},
    };
    for (const auto& c : cases) {
        const Result run = Run({"image2hex", "--size", "8x8", "--fit", c.fit, "wide.png"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.fit;
    }
    // 1:1, centred.
    WriteFile(Scratch("dot.png"), PngOf(2, 2, [](int, int) { return Colour{0, 0, 0}; }));
    EXPECT_EQ(Run({"image2hex", "--size", "4x4", "--fit", "none", "dot.png"}).out,
              "0x00,0x06,0x06,0x00\n");
    EXPECT_EQ(
        Run({"image2hex", "--size", "4x4", "--fit", "none", "--threshold", "50", "dot.png"}).out,
        "0x00,0x06,0x06,0x00\n");
}

TEST_F(Cli, ABuildStepWritesItsTargetOnlyWhenTheRunSucceeds) {
    // A make rule of a firmware build: a header from a picture. A truncated picture fails the
    // rule and leaves no target, so the next make runs the rule again instead of taking an empty
    // header as up to date.
    WriteFile(Scratch("Makefile"),
              "logo.h: logo.png\n"
              "\t$(CLI) image2hex --size 16x2 --format c --array logo -o $@ $<\n");
    const auto make = [&] {
        const std::string command =
            "make -s -C " + Scratch("").string() + " CLI=" DOTFORGE_CLI " >/dev/null 2>&1";
        return std::system(command.c_str());
    };
    const std::string logo = NavyLogo();
    WriteFile(Scratch("logo.png"), logo.substr(0, logo.size() / 2));
    EXPECT_NE(make(), 0);
    EXPECT_FALSE(fs::exists(Scratch("logo.h")));
    EXPECT_NE(make(), 0);  // runs the rule again, and fails again
    EXPECT_FALSE(fs::exists(Scratch("logo.h")));

    WriteFile(Scratch("logo.png"), logo);
    EXPECT_EQ(make(), 0);
    EXPECT_NE(ReadFile(Scratch("logo.h")).find("const uint8_t logo[] = {"), std::string::npos)
        << ReadFile(Scratch("logo.h"));
    EXPECT_EQ(ScratchFiles(), (std::set<std::string>{"Makefile", "logo.h", "logo.png"}));

    // With -o, nothing goes to standard output; each of the three subcommands takes it.
    const Result art = Run({"hex2glyph", "--size", "8x8", "-o", "a.txt"}, kLetterAHex);
    EXPECT_EQ(art.status, 0) << art.err;
    EXPECT_EQ(art.out, "");
    EXPECT_EQ(ReadFile(Scratch("a.txt")), kLetterAArt);
    EXPECT_EQ(Run({"glyph2hex", "--output", "a.hex", "a.txt"}).status, 0);
    EXPECT_EQ(ReadFile(Scratch("a.hex")), kLetterAHex);
}

TEST_F(Cli, APictureThatGivesNoInkIsToldOnStandardError) {
    // Debian's logo, an anti-aliased red swirl: the nearly-black rule makes every byte 0x00. The
    // bytes and the status stay; a line on standard error says what to try.
    const std::string logo = "/usr/share/pixmaps/debian-logo.png";
    const Result dark = Run({"image2hex", "--size", "16x16", logo});
    EXPECT_EQ(dark.status, 0);
    EXPECT_EQ(dark.out, Repeat("0x00,", 31) + "0x00\n");
    EXPECT_EQ(dark.err, "dotforge-cli: " + logo +
                            ": warning: no pixel is lit, though the picture is not blank; try "
                            "--threshold auto or --dither floyd-steinberg\n");
    const Result lit = Run({"render", "--size", "16x16", "--invert", logo, "lit.pbm"});
    EXPECT_EQ(lit.status, 0);
    EXPECT_NE(lit.err.find("warning: every pixel is lit"), std::string::npos) << lit.err;
    // What was suggested finds the swirl, and nothing is said.
    const Result found = Run({"image2hex", "--size", "16x16", "--threshold", "auto", logo});
    EXPECT_EQ(found.status, 0);
    EXPECT_NE(found.out, dark.out);
    EXPECT_EQ(found.err, "");
    // A blank picture is not worth a word.
    WriteFile(Scratch("white.png"), PngOf(4, 4, [](int, int) { return Colour{255, 255, 255}; }));
    EXPECT_EQ(Run({"image2hex", "--size", "8x8", "white.png"}).err, "");
}

TEST_F(Cli, PictureOptionsThatCannotWorkAreUsageErrors) {
    WriteFile(Scratch("logo.png"), NavyLogo());
    const std::vector<std::vector<std::string>> cases = {
        {"--threshold", "101"},
        {"--threshold", "-1"},
        {"--threshold", "half"},
        {"--threshold", ""},
        {"--dither", "black"},
        {"--dither", "threshold"},
        {"--dither", "riemersma"},
        {"--fit", "squash"},
        {"--threshold", "50", "--dither", "bayer4"},
        {"--gamma", "2"},
        {"--contrast", "10"},
        {"--brightness", "10"},
        {"--dither", "bayer4", "--gamma", "0"},
        {"--dither", "bayer4", "--brightness", "101"},
    };
    for (const auto& options : cases)
        for (const char* command : {"image2hex", "render"}) {
            std::vector<std::string> args{command, "logo.png"};
            if (std::string(command) == "render") args.push_back("out.pbm");
            args.insert(args.end(), options.begin(), options.end());
            const Result run = Run(args);
            ExpectFailure(run, 2, ::testing::PrintToString(args));
        }
    EXPECT_EQ(ScratchFiles(), (std::set<std::string>{"logo.png"}));
    EXPECT_EQ(Run({"image2hex", "logo.png", "--gamma", "2"}).err,
              "dotforge-cli: --gamma works on greys: give --threshold or --dither with it (see "
              "dotforge-cli image2hex --help)\n");
}

}  // namespace
