// dotforge-cli's byte layouts and formats as a user meets them: Linux console fonts read glyph by
// glyph, X bitmaps and PBM files that ImageMagick opens, round trips through each layout and
// format, and options that do not go together.

#include <spawn.h>

#include <random>

#include "support/cli_harness.h"
#include "support/console_font.h"

extern char** environ;

namespace {

using namespace dotforge::testing::cli;
using dotforge::testing::ConsoleFont;
using dotforge::testing::ReadConsoleFont;

std::string HexList(const std::string& bytes) {
    std::string text;
    char item[8];
    for (const char byte : bytes) {
        std::snprintf(item, sizeof item, "%s0x%02X", text.empty() ? "" : ",",
                      static_cast<unsigned char>(byte));
        text += item;
    }
    return text + "\n";
}

// The glyph as PSF defines it, row by row, each row's bytes with the leftmost pixel in bit 7.
std::string ArtOfPsfGlyph(const ConsoleFont& font, const std::string& bytes) {
    const int rowBytes = (font.width + 7) / 8;
    std::string art;
    for (int row = 0; row < font.height; ++row) {
        for (int x = 0; x < font.width; ++x) {
            const auto byte = static_cast<unsigned char>(bytes.at(row * rowBytes + x / 8));
            art += (byte >> (7 - x % 8)) & 1 ? '#' : '.';
        }
        art += '\n';
    }
    return art;
}

TEST_F(Cli, ConsoleFontsReadGlyphByGlyph) {
    std::string fault;
    const ConsoleFont terminus = ReadConsoleFont("Lat15-Terminus12x6.psf.gz", fault);
    ASSERT_EQ(fault, "");
    const ConsoleFont fixed = ReadConsoleFont("Lat15-Fixed16.psf.gz", fault);
    ASSERT_EQ(fault, "");
    ASSERT_EQ(terminus.width, 6);
    ASSERT_EQ(terminus.height, 12);
    ASSERT_EQ(fixed.width, 8);
    ASSERT_EQ(fixed.height, 16);

    // The letter as the font draws it, padded at the right of each row's byte.
    const Result a =
        Run({"hex2glyph", "--size", "6x12", "--layout", "rows", "--partial-byte", "high"},
            HexList(terminus.bytesOf('A')));
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out,
              "......\n......\n.###..\n#...#.\n#...#.\n#...#.\n#####.\n#...#.\n#...#.\n#...#.\n"
              "......\n......\n");

    for (const ConsoleFont* font : {&terminus, &fixed}) {
        const std::string size = std::to_string(font->width) + "x" + std::to_string(font->height);
        for (const char32_t c : U"AgR7%") {
            if (c == 0) continue;
            const std::string bytes = font->bytesOf(c);
            const Result art =
                Run({"hex2glyph", "--size", size, "--layout", "rows", "--partial-byte", "high"},
                    HexList(bytes));
            EXPECT_EQ(art.status, 0) << art.err;
            EXPECT_EQ(art.out, ArtOfPsfGlyph(*font, bytes)) << size << " " << char(c);
            const Result hex =
                Run({"glyph2hex", "--layout", "rows", "--partial-byte", "high"}, art.out);
            EXPECT_EQ(hex.status, 0) << hex.err;
            EXPECT_EQ(hex.out, HexList(bytes)) << size << " " << char(c);
        }
    }
}

// Runs a program found on PATH with arguments; its exit status, or -1.
int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The picture of a PNG file as text art: '#' for black pixels, '.' for the others.
std::string ArtOfPng(const std::string& file) {
    png_uint_32 width = 0, height = 0;
    const std::string rgb = RgbOfPng(file, width, height);
    std::string art;
    for (png_uint_32 y = 0; y < height; ++y) {
        for (png_uint_32 x = 0; x < width; ++x) art += rgb.at((y * width + x) * 3) == 0 ? '#' : '.';
        art += '\n';
    }
    return art;
}

TEST_F(Cli, ImageMagickOpensTheXbmAndPbmFiles) {
    // 11 wide, so that each row ends in a partly filled byte.
    const std::string art = "#.........#\n.#######...\n...........\n#.#.#.#.#.#\n";
    WriteFile(Scratch("glyph.txt"), art);
    const Result xbm = Run({"glyph2hex", "--format", "xbm", "--array", "glyph", "glyph.txt"}, "",
                           "", Scratch("glyph.xbm").string());
    EXPECT_EQ(xbm.status, 0) << xbm.err;
    ASSERT_EQ(RunProgram({"convert", Scratch("glyph.xbm").string(), Scratch("xbm.png").string()}),
              0)
        << "ImageMagick's convert: run scripts/deps.sh";
    EXPECT_EQ(ArtOfPng(ReadFile(Scratch("xbm.png"))), art);
    // hex2glyph takes the size and layout from the file itself.
    EXPECT_EQ(Run({"hex2glyph", "glyph.xbm"}).out, art);

    std::vector<std::string> rows;
    for (std::size_t at = 0; at < art.size(); at = art.find('\n', at) + 1)
        rows.push_back(art.substr(at, art.find('\n', at) - at));
    WriteFile(Scratch("in.png"), PngOfArt(rows));
    const Result pbm = Run({"render", "--size", "11x4", "in.png", "out.pbm"});
    EXPECT_EQ(pbm.status, 0) << pbm.err;
    EXPECT_EQ(ReadFile(Scratch("out.pbm")), "P4\n11 4\n\x80\x20\x7F\x00\x00\x00\xAA\xA0"s);
    ASSERT_EQ(RunProgram({"convert", Scratch("out.pbm").string(), Scratch("pbm.png").string()}), 0);
    EXPECT_EQ(ArtOfPng(ReadFile(Scratch("pbm.png"))), art);
}

TEST_F(Cli, EveryLayoutAndFormatRoundTrips) {
    // 9 x 17: rows and columns both end in partly filled bytes, the stream too.
    std::string art;
    for (int row = 0; row < 17; ++row) {
        for (int column = 0; column < 9; ++column)
            art += (row * 7 + column * 3) % 5 < 2 ? '#' : '.';
        art += '\n';
    }
    const std::vector<std::vector<std::string>> layouts = {
        {},
        {"--layout", "packed"},
        {"--layout", "pages"},
        {"--layout", "pages", "--bit-order", "msb", "--partial-byte", "high"},
        {"--layout", "columns", "--bit-order", "lsb"},
        {"--layout", "rows", "--bit-order", "lsb", "--partial-byte", "high"},
    };
    const std::vector<std::vector<std::string>> formats = {
        {}, {"--format", "c", "--progmem", "--per-line", "5"}, {"--format", "binary"}};
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        // Each layout in one format, the formats taken in turn.
        const auto& format = formats[i % formats.size()];
        std::vector<std::string> write = {"glyph2hex"};
        write.insert(write.end(), layouts[i].begin(), layouts[i].end());
        write.insert(write.end(), format.begin(), format.end());
        const Result hex = Run(write, art);
        ASSERT_EQ(hex.status, 0) << hex.err;
        std::vector<std::string> read = {"hex2glyph", "--size", "9x17"};
        read.insert(read.end(), layouts[i].begin(), layouts[i].end());
        const Result back = Run(read, hex.out);
        EXPECT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.out, art) << hex.out;
    }
}

// What glyph2hex writes with no layout options, hex2glyph reads back with none, at every width.
TEST_F(Cli, TheDefaultsRoundTripAtEveryWidth) {
    std::mt19937 random(5);
    for (const int width : {1, 5, 7, 8, 9, 12, 13, 16, 100, 127, 128}) {
        std::string art;
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < width; ++column) art += random() % 2 ? '#' : '.';
            art += '\n';
        }
        const Result hex = Run({"glyph2hex"}, art);
        ASSERT_EQ(hex.status, 0) << hex.err;
        const std::string size = std::to_string(width) + "x7";
        EXPECT_EQ(Run({"hex2glyph", "--size", size}, hex.out).out, art) << width;
        const Result c = Run({"glyph2hex", "--format", "c"}, art);
        EXPECT_EQ(Run({"hex2glyph", "--size", size}, c.out).out, art) << width;
    }
}

TEST_F(Cli, LayoutsOfAnImageAndOfTheExamples) {
    WriteFile(Scratch("letter-a.png"), PngOfArt({"........", "..####..", ".#....#.", ".#....#.",
                                                 ".######.", ".#....#.", ".#....#.", "........"}));
    const Result pages = Run({"image2hex", "--size", "8x8", "--layout", "pages", "letter-a.png"});
    EXPECT_EQ(pages.out, "0x00,0x7C,0x12,0x12,0x12,0x12,0x7C,0x00\n");
    const Result c =
        Run({"image2hex", "--size", "8x8", "--format", "c", "--array", "A", "letter-a.png"});
    EXPECT_EQ(c.out,
              "// A: 8 x 8 pixels, 8 bytes; read back with: dotforge-cli hex2glyph --size 8x8 "
              "--layout rows --bit-order msb --partial-byte low\n"
              "const uint8_t A[] = {\n    0x00, 0x3C, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00\n};\n");
    EXPECT_EQ(Run({"hex2glyph", "--size", "8x8", "--layout", "rows"}, c.out).out, kLetterAArt);
}

TEST_F(Cli, OptionsThatDoNotGoTogether) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"glyph2hex", "--layout", "packed", "--partial-byte", "high"},
         "dotforge-cli: --partial-byte: the packed layout has no partly filled bytes but its "
         "last, padded after the last pixel; give --layout rows, columns or pages (see "
         "dotforge-cli glyph2hex --help)\n"},
        {{"hex2glyph", "--layout", "packed", "--partial-byte", "high"}, ""},
        {{"glyph2hex", "--format", "xbm", "--bit-order", "msb"},
         "dotforge-cli: --format xbm: X bitmaps have a layout of their own (rows, lsb, low); "
         "leave out --layout, --bit-order and --partial-byte (see dotforge-cli glyph2hex "
         "--help)\n"},
        {{"glyph2hex", "--format", "c", "--prefix", "$"}, ""},
        {{"image2hex", "--format", "list", "--array", "a", "x.png"}, ""},
        {{"glyph2hex", "--format", "xbm", "--progmem"}, ""},
        {{"glyph2hex", "--layout", "diagonal"},
         "dotforge-cli: --layout: expected rows, packed, pages or columns, not \"diagonal\" (see "
         "dotforge-cli glyph2hex --help)\n"},
        {{"glyph2hex", "--bit-order", "MSB"}, ""},
        {{"hex2glyph", "--partial-byte", "middle"}, ""},
        {{"glyph2hex", "--format", "json"}, ""},
        {{"glyph2hex", "--format", "c", "--array", "1a"}, ""},
        // --name is the array read, in every subcommand; the array written is --array.
        {{"glyph2hex", "--format", "c", "--name", "glyph"},
         "dotforge-cli: --name: names the array read (hex2glyph, guess, font); the array written "
         "is --array (see dotforge-cli glyph2hex --help)\n"},
        {{"glyph2hex", "--per-line", "0"}, ""},
        {{"render", "a.png", "out.pbmx"}, ""},
    };
    for (const auto& c : cases) {
        const Result run = Run(c.args, "#\n");
        ExpectFailure(run, 2, c.args.back());
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
    }
}

// guess as a user meets it: the best readings with the command line that reads each, noise
// called noise, and its own faults.
TEST_F(Cli, GuessShowsTheBestReadings) {
    // A 4 of 8 x 8, written for an SSD1306.
    const std::string art =
        "...##...\n..###...\n.#.##...\n#..##...\n#######.\n...##...\n..####..\n........\n";
    const Result hex = Run({"glyph2hex", "--layout", "pages", "--format", "c"}, art);
    ASSERT_EQ(hex.status, 0) << hex.err;
    WriteFile(Scratch("f.h"), hex.out);
    const Result guess = Run({"guess", "--top", "2", "f.h"});
    EXPECT_EQ(guess.status, 0) << guess.err;
    const std::string command =
        "dotforge-cli hex2glyph --size 8x8 --layout pages --bit-order lsb f.h";
    // The comment glyph2hex writes says the size and layout; guess follows it and says so.
    EXPECT_EQ(guess.out.rfind("The text says 8 x 8; pages, lsb first: the readings that fit it, "
                              "best first.\n1. 8 x 8, pages, lsb first: 1 glyph of 8 bytes, score ",
                              0),
              0u)
        << guess.out;
    EXPECT_NE(guess.out.find("   " + command + "\n"), std::string::npos) << guess.out;
    EXPECT_EQ(guess.out.find("\n3. "), std::string::npos) << guess.out;
    // Without the comment, the bytes alone give the same first reading.
    WriteFile(Scratch("bare.h"), hex.out.substr(hex.out.find('\n') + 1));
    const Result bare = Run({"guess", "--top", "2", "bare.h"});
    EXPECT_EQ(
        bare.out.rfind(
            "1. 8 x 8 (or 7 high: same pixels), pages, lsb first: 1 glyph of 8 bytes, score ", 0),
        0u)
        << bare.out;
    EXPECT_NE(bare.out.find("\n2. "), std::string::npos) << bare.out;
    // The command it prints reads the glyph.
    EXPECT_EQ(
        Run({"hex2glyph", "--size", "8x8", "--layout", "pages", "--bit-order", "lsb", "f.h"}).out,
        art);

    std::string noise;
    unsigned seed = 16;
    for (int i = 0; i < 256; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise += "0x" + std::string(1, "0123456789ABCDEF"[(seed >> 16) & 15]) +
                 std::string(1, "0123456789ABCDEF"[(seed >> 20) & 15]) + ",";
    }
    const Result random = Run({"guess", "--top", "1"}, noise);
    EXPECT_EQ(random.status, 0) << random.err;
    EXPECT_EQ(random.out.rfind("Nothing here looks like a picture: ", 0), 0u) << random.out;

    // Sizes that show the same pixels but for blank padding come as one reading.
    const Result zero = Run({"glyph2hex"}, ".###.\n#...#\n#..##\n#.#.#\n##..#\n#...#\n.###.\n");
    const Result family = Run({"guess", "--top", "1"}, zero.out);
    EXPECT_EQ(family.out.rfind("1. 5 x 7 (or ", 0), 0u) << family.out;
    EXPECT_NE(family.out.find(" wide: same pixels), rows, msb first"), std::string::npos)
        << family.out;

    // A size near the limit ranks at once, its art cut to what a terminal shows.
    std::string frame = "0xFF";
    for (int i = 1; i < 1024 * 128; ++i) frame += i % 128 == 0 ? ",0x80" : ",0x00";
    const Result big = Run({"guess", "--size", "1024x1024", "--top", "1"}, frame);
    EXPECT_EQ(big.status, 0) << big.err;
    EXPECT_NE(big.out.find("(the first 100 x 64 shown)"), std::string::npos)
        << big.out.substr(0, 300);

    const struct {
        std::vector<std::string> args;
        std::string input, err;
    } faults[] = {
        {{"guess"}, "", "dotforge-cli: (standard input): holds no bytes to guess from\n"},
        {{"guess", "--size", "16x16"},
         "0x01,0x02",
         "dotforge-cli: (standard input): its 2 bytes hold no glyph of 16 x 16 in any layout\n"},
        // Too few bits for the smallest glyph it tries, with no size given.
        {{"guess"},
         "0x01",
         "dotforge-cli: (standard input): its 1 byte holds no glyph of 3 x 3 or more\n"},
        {{"guess"},
         "0x3C,0x4G",
         "dotforge-cli: (standard input): line 1, column 6: item 2, \"4G\", is not a hex number\n"},
    };
    for (const auto& c : faults) {
        const Result run = Run(c.args, c.input);
        ExpectFailure(run, 1, c.input);
        EXPECT_EQ(run.err, c.err);
    }
    for (const std::vector<std::string>& args : {std::vector<std::string>{"guess", "--top", "0"},
                                                 {"guess", "--top", "101"},
                                                 {"guess", "--size", "0x1"},
                                                 {"guess", "--layout", "rows"}})
        ExpectFailure(Run(args, "0x00"), 2, args.back());
}

}  // namespace
