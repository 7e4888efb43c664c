// dotforge-cli font: the common jobs as a user runs them (what a font holds, a BDF or PCF font to a
// GFX font of only ASCII, a degree sign into a table in a C file, a sample of text), and the
// refusals: damaged files of every format give one line and exit 1, and nothing is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/cli_harness.h"
#include "support/console_font.h"

namespace {

using namespace dotforge::testing::cli;
namespace fs = std::filesystem;

const std::string kFonts = std::string(DOTFORGE_TEST_DATA) + "/fonts/";
// These two fonts come from the system, not from the test data, so the tests that read them need
// them installed at these paths.
const std::string kConsoleFont = "/usr/share/consolefonts/Lat2-Terminus16.psf.gz";
const std::string kPcfFont = "/usr/share/fonts/X11/misc/6x13.pcf.gz";
// A ring of 6 x 6 cells, in the very form that font get prints, so that it serves both as input
// and as expected output.
const std::string kDegree = "......\n..##..\n.#..#.\n.#..#.\n..##..\n......\n";

// Splits at LF and drops it; a final LF adds no empty line, and an empty text gives no lines.
// Callers use at() on the result, so output that is too short throws and fails the test instead of
// reading past the end.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(Cli, FontInfoSaysWhatAFontHolds) {
    const Result psf = Run({"font", "info", kConsoleFont});
    ASSERT_EQ(psf.status, 0) << psf.err;
    EXPECT_EQ(Lines(psf.out).at(0), "format: PSF (gzip) 1");
    EXPECT_EQ(Lines(psf.out).at(1), "glyphs: 256");
    EXPECT_EQ(Lines(psf.out).at(2), "cell: 8 x 16 (fixed)");

    const Result bdf = Run({"font", "info", kFonts + "tiny.bdf"});
    ASSERT_EQ(bdf.status, 0) << bdf.err;
    // The counts agree with one another: four codes and one glyph without a code make the five
    // glyphs.
    EXPECT_EQ(bdf.out,
              "format: BDF\n"
              "name: -test-tiny-medium-r-normal--9-90-72-72-p-50-iso10646-1\n"
              "glyphs: 5\n"
              "bounding box: 6 x 9 at (-1, -2) (proportional)\n"
              "ascent: 7, descent: 2\n"
              "codes: 0x20, 0x41, 0x67, 0x6A\n"
              "without a code: 1\n"
              "properties: 5\n");

    // A C file is listed by its arrays. The 50 numbers of digits are ten glyphs of five rows, one
    // byte a row.
    const Result c = Run({"font", "info", kFonts + "two_tables.c"});
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(c.out, "tables:\n  digits (C table, 50 numbers)\n  letters (C table, 15 numbers)\n");
}

TEST_F(Cli, APcfFontBecomesAGfxFontOfOnlyAscii) {
    const Result converted = Run({"font", "convert", kPcfFont, "ascii.h", "--range", "32-126"});
    ASSERT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(converted.out, "");
    // The format follows from the ending .h, and the font's name in the header is the file's name
    // without that ending.
    const std::string header = ReadFile(Scratch("ascii.h"));
    EXPECT_NE(header.find("const GFXfont ascii PROGMEM = {"), std::string::npos);
    const Result info = Run({"font", "info", "ascii.h"});
    EXPECT_EQ(Lines(info.out).at(0), "format: GFX font");
    // Both ends of the range count: 126 - 32 + 1 = 95. The line's index is 2, not 1 as for the PSF
    // font, because another line stands before it.
    EXPECT_EQ(Lines(info.out).at(2), "glyphs: 95");
    EXPECT_EQ(Lines(info.out).at(5), "codes: 0x20-0x7E");
    // Each glyph is cut to its ink, and the text still sets as the PCF font sets it.
    EXPECT_EQ(Run({"font", "sample", "ascii.h", "Hello, g!"}).out,
              Run({"font", "sample", kPcfFont, "Hello, g!"}).out);

    // Standard output has no ending to tell the format, hence --to. The codes are counted as
    // characters, not bytes: ten digits, the degree sign (two bytes in UTF-8) and C make 12.
    const Result digits =
        Run({"font", "convert", kPcfFont, "-", "--to", "bdf", "--codes", "0123456789°C"});
    ASSERT_EQ(digits.status, 0) << digits.err;
    EXPECT_NE(digits.out.find("CHARS 12\n"), std::string::npos);
}

TEST_F(Cli, ADegreeSignGoesIntoATableOfACFileAndNothingElseChanges) {
    fs::copy_file(kFonts + "two_tables.c", Scratch("clock.c"));
    WriteFile(Scratch("degree.txt"), "###\n#.#\n###\n...\n...\n");
    // Into the place after the nine: the table grows by a row and its size follows.
    const Result set = Run({"font", "set", "clock.c", "--name", "digits", "0x3A", "degree.txt"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "");
    const std::vector<std::string> before = Lines(ReadFile(kFonts + "two_tables.c"));
    const std::vector<std::string> after = Lines(ReadFile(Scratch("clock.c")));
    ASSERT_EQ(after.size(), before.size() + 1);
    std::vector<std::string> changed;
    // Walks both versions together, i in the old lines and j in the new. Equal lines advance both;
    // any other new line is collected. The old line is passed too if the new one begins with its
    // first 20 characters, which makes it an altered line, as with the declaration, whose first 20
    // are "static const uint8_t". An inserted line leaves i where it is, so the old line is
    // compared again with the next new one.
    for (std::size_t i = 0, j = 0; j < after.size(); ++j) {
        if (i < before.size() && before[i] == after[j]) {
            ++i;
        } else {
            changed.push_back(after[j]);
            if (i < before.size() && after[j].find(before[i].substr(0, 20)) == 0) ++i;
        }
    }
    // Code 0x3A follows the nine's 0x39, so it takes row 0x3A - 0x30 = 10, the eleventh, and the
    // declared size becomes 11. Pixels fill a byte from its top bit: "###" is 0xE0, "#.#" is 0xA0
    // and "..." is 0x00.
    EXPECT_EQ(changed,
              (std::vector<std::string>{"static const uint8_t digits[11][5] = {",
                                        "    {0xE0, 0xA0, 0xE0, 0x00, 0x00},  // 0x3A ':'"}));
    const Result get = Run({"font", "get", "clock.c", "--name", "digits", ":"});
    EXPECT_EQ(get.out, "###\n#.#\n###\n...\n...\n");

    // An 8 drawn anew changes that row's numbers and nothing else.
    const std::string grown = ReadFile(Scratch("clock.c"));
    // Differs from the old 8 in the middle row alone, where "#.#" (0xA0) becomes ".#." (0x40).
    WriteFile(Scratch("eight.txt"), "###\n#.#\n.#.\n#.#\n###\n");
    ASSERT_EQ(Run({"font", "set", "clock.c", "--name", "digits", "8", "eight.txt"}).status, 0);
    std::string expected = grown;
    const std::string row = "{0xE0, 0xA0, 0xE0, 0xA0, 0xE0}, /* 8 */";
    // The comment after the numbers is part of the searched text, so it must survive the edit.
    // Were the row not found, replace would throw and the test would fail.
    expected.replace(expected.find(row), row.size(), "{0xE0, 0xA0, 0x40, 0xA0, 0xE0}, /* 8 */");
    EXPECT_EQ(ReadFile(Scratch("clock.c")), expected);

    // A glyph of another size than the table's is refused, and the file stays as it was.
    const std::string kept = ReadFile(Scratch("clock.c"));
    WriteFile(Scratch("big.txt"), kDegree);
    const Result wrong = Run({"font", "set", "clock.c", "--name", "digits", "8", "big.txt"});
    ExpectFailure(wrong, 1, "a glyph of the wrong size");
    EXPECT_EQ(wrong.err,
              "dotforge-cli: clock.c: The glyph is 6 x 6; the table's glyphs are 3 x 5\n");
    EXPECT_EQ(ReadFile(Scratch("clock.c")), kept);
}

TEST_F(Cli, OneGlyphComesOutAsArtOrBytesAndGoesBack) {
    // The art covers the glyph's own 3 x 8 box, not the font's 6 x 9 bounding box.
    EXPECT_EQ(Run({"font", "get", kFonts + "tiny.bdf", "j"}).out,
              "..#\n...\n..#\n..#\n..#\n..#\n..#\n##.\n");
    // A glyph can be named by the character itself, as U+ and hex digits, as a 0x number or as a
    // decimal: "j" and U+006A are the same glyph, and 65 below is A.
    EXPECT_EQ(
        Run({"font", "get", kFonts + "tiny.bdf", "U+006A", "--metrics"}).out,
        "# 3x8 --advance 3 --x-offset -1 --y-offset -2\n..#\n...\n..#\n..#\n..#\n..#\n..#\n##.\n");
    // Bytes as glyph2hex writes them: rows, most significant bit first, partial bytes low.
    EXPECT_EQ(Run({"font", "get", kFonts + "tiny.bdf", "65", "--format", "list"}).out,
              "0x04,0x0A,0x11,0x11,0x1F,0x11,0x11\n");
    // The same A read by columns, with the top pixel as the highest of seven bits. Its second
    // column is lit in rows 1 and 4, counted from 0, giving 0100100, or 0x24.
    EXPECT_EQ(
        Run({"font", "get", kFonts + "tiny.bdf", "A", "--format", "list", "--layout", "columns"})
            .out,
        "0x1F,0x24,0x44,0x24,0x1F\n");

    // A BDF glyph set and got again; the font still converts.
    fs::copy_file(kFonts + "tiny.bdf", Scratch("tiny.bdf"));
    // The "-" takes the art from standard input, which is Run's second argument. The font has no
    // glyph at 0xB0 yet, so this adds one, and the x offset that is not given comes out as 0.
    const Result set =
        Run({"font", "set", "tiny.bdf", "°", "-", "--advance", "7", "--y-offset", "2"}, kDegree);
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(Run({"font", "get", "tiny.bdf", "0xB0"}).out, kDegree);
    EXPECT_EQ(Run({"font", "get", "tiny.bdf", "0xB0", "--metrics"}).out,
              "# 6x6 --advance 7 --x-offset 0 --y-offset 2\n" + kDegree);
    EXPECT_EQ(Lines(Run({"font", "info", "tiny.bdf"}).out).at(2), "glyphs: 6");
}

TEST_F(Cli, WhatGetWritesWithItsMetricsSetReadsBack) {
    // The README's job on a real font: a glyph out with its metrics, edited, and back in.
    ASSERT_EQ(Run({"font", "convert", kPcfFont, "Fixed6x13.h", "--range", "32-126"}).status, 0);
    const Result got = Run({"font", "get", "Fixed6x13.h", "A", "--metrics"});
    ASSERT_EQ(got.status, 0) << got.err;
    std::vector<std::string> lines = Lines(got.out);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("# ", 0), 0u) << lines[0];
    // Flipping a cell keeps the row's length, so the size in the metrics line still holds.
    lines[1][0] = lines[1][0] == '#' ? '.' : '#';  // one pixel changed by hand
    std::string edited;
    for (const std::string& line : lines) edited += line + "\n";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the next command reads it.
    std::ofstream(Scratch("a.txt")) << edited;
    const Result set = Run({"font", "set", "Fixed6x13.h", "A", "a.txt"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(Run({"font", "get", "Fixed6x13.h", "A", "--metrics"}).out, edited);

    // The line's metrics are set; an option given says more; a space (no pixels) goes back too.
    std::ofstream(Scratch("b.txt")) << "# 2x2 --advance 9 --x-offset 1 --y-offset 3\n#.\n.#\n";
    // The option wins over the file's --advance 9, while the offsets 1 and 3, not given as
    // options, still come from the file.
    ASSERT_EQ(Run({"font", "set", "Fixed6x13.h", "B", "b.txt", "--advance", "4"}).status, 0);
    EXPECT_EQ(Run({"font", "get", "Fixed6x13.h", "B", "--metrics"}).out,
              "# 2x2 --advance 4 --x-offset 1 --y-offset 3\n#.\n.#\n");
    const std::string space = Run({"font", "get", "Fixed6x13.h", "U+0020", "--metrics"}).out;
    std::ofstream(Scratch("space.txt")) << space;
    // Puts the space's art and metrics in place of the exclamation mark, which must then read back
    // exactly as the space did.
    ASSERT_EQ(Run({"font", "set", "Fixed6x13.h", "!", "space.txt"}).status, 0);
    EXPECT_EQ(Run({"font", "get", "Fixed6x13.h", "!", "--metrics"}).out, space);

    // A line it cannot read is refused with its word, and the font is not touched.
    std::ofstream(Scratch("c.txt")) << "# 2x2 --advnce 9\n#.\n.#\n";
    const Result bad = Run({"font", "set", "Fixed6x13.h", "C", "c.txt"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("'--advnce'"), std::string::npos) << bad.err;
}

TEST_F(Cli, ASampleIsTextArtPngOrPbm) {
    EXPECT_EQ(Run({"font", "sample", kFonts + "tiny_gfx.h", "gij"}).out,
              "..........\n..........\n.....#..#.\n..........\n.###.#..#.\n#..#.#..#.\n#..#.#..#."
              "\n.###.#..#.\n...#....#.\n###...##..\n");
    ASSERT_EQ(Run({"font", "sample", kFonts + "tiny_gfx.h", "gij", "gij.pbm"}).status, 0);
    const std::string pbm = ReadFile(Scratch("gij.pbm"));
    EXPECT_EQ(pbm.substr(0, 9), "P4\n10 10\n");
    // The header is 9 bytes. Binary PBM pads a row to whole bytes, so 10 pixels take 2 bytes, and
    // 10 rows take 20.
    EXPECT_EQ(pbm.size(), 9u + 10 * 2);
    ASSERT_EQ(
        Run({"font", "sample", kFonts + "tiny_gfx.h", "gij", "gij.png", "--scale", "3"}).status, 0);
    png_uint_32 width = 0, height = 0;
    const std::string rgb = RgbOfPng(ReadFile(Scratch("gij.png")), width, height);
    ASSERT_EQ(width, 30u);
    ASSERT_EQ(height, 30u);
    // At scale 3 the dot at column 5, row 2 covers x 15 to 17 and y 6 to 8. The 12 bytes begin at
    // pixel 14 of row 6: one white pixel, then three black ones.
    EXPECT_EQ(rgb.substr(3 * (6 * 30 + 14), 12),
              "\xFF\xFF\xFF" + std::string(9, '\0'));  // the dot of the i

    // A hundred lines of 200 A's of 6 x 9 make 1200 x 900 pixels: 16 times as wide and high is
    // beyond a PNG's limit, though 16 times the pixels is not.
    std::string lines;
    // 1200 x 900 is 1,080,000 pixels. Times 16 that is 17,280,000, under the limit; times 16 x 16
    // it is 276,480,000, over it. The scale must therefore count on both axes for this to be
    // refused.
    for (int line = 0; line < 100; ++line) lines += std::string(200, 'A') + "\n";
    const Result large =
        Run({"font", "sample", kFonts + "tiny.bdf", lines, "large.png", "--scale", "16"});
    EXPECT_EQ(large.status, 1);
    EXPECT_NE(large.err.find("more than 67108864"), std::string::npos) << large.err;
    EXPECT_FALSE(fs::exists(Scratch("large.png")));
}

TEST_F(Cli, DamagedFontsOfEveryFormatGiveOneLineAndWriteNothing) {
    // Unpacked first, so that the cuts below damage the font's own data and not the gzip stream
    // around it.
    const std::string psf = dotforge::testing::Gunzip(kConsoleFont);
    const std::string pcf = dotforge::testing::Gunzip(kPcfFont);
    const std::string bdf = ReadFile(kFonts + "tiny.bdf");
    const std::string gfx = ReadFile(kFonts + "tiny_gfx.h");
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    // Strings holding zero bytes are given their length, since without it they would end at the
    // first zero and nothing.bin would be empty. In bad.h a glyph's bitmap offset goes from 4 to 9
    // with the text's length unchanged, so the syntax stays valid and the bounds check has to
    // catch it. In cut.hex, 30 digits make 15 rows of one byte, where 16 rows are needed.
    const Case cases[] = {
        {"cut.bdf", bdf.substr(0, bdf.find("ENDCHAR\nSTARTCHAR g")),
         "Damaged BDF file, line 34: it ends early"},
        {"cut.psf", psf.substr(0, 3000), "Damaged PSF file: it ends early"},
        {"cut.pcf", pcf.substr(0, 3000),
         "Damaged PCF file: its bitmaps table lies outside the file"},
        {"cut.hex", "0041:0000000018242442427E4242424200\n",
         "Damaged Unifont hex file, line 1: 30 hex digits do not make a glyph 16 pixels high"},
        {"bad.h",
         gfx.substr(0, gfx.find("{ 4, 3, 8")) + "{ 9, 3, 8" + gfx.substr(gfx.find("{ 4, 3, 8") + 9),
         "Damaged GFX font file, line 13: the bitmap of glyph 3 lies outside the bitmaps"},
        {"cut.c", "const uint8_t font[] = {0x00, 0x3C,\n",
         "line 1, column 24: the text ends inside an array: a } is missing"},
        {"cut.psf.gz", std::string("\x1f\x8b\x08\x00", 4) + "garbage",
         "Damaged gzip file: its compressed data does not inflate: the data ends early"},
        {"nothing.bin", std::string("\x00\x01\x02\x03", 4),
         "is no font or glyph table that this tool reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Scratch(c.name), c.bytes);
        // The output's name is a valid one, so the failure can come from the input alone.
        const Result converted = Run({"font", "convert", c.name, "out.bdf"});
        ExpectFailure(converted, 1, c.name);
        EXPECT_EQ(converted.err, "dotforge-cli: " + std::string(c.name) + ": " + c.message + "\n");
        // The cases share this output name, so a file left by one would show up in those after it
        // as well.
        EXPECT_FALSE(fs::exists(Scratch("out.bdf")));
        WriteFile(Scratch("a.txt"), "#\n");
        const Result set = Run({"font", "set", c.name, "A", "a.txt"});
        ExpectFailure(set, 1, c.name);
        // Setting a glyph rewrites its input file, so a refusal must leave even a damaged file
        // byte for byte as it was.
        EXPECT_EQ(ReadFile(Scratch(c.name)), c.bytes);
    }
}

TEST_F(Cli, FontCommandLinesThatCannotWorkAreUsageErrors) {
    // Faults in the command line itself exit with 2, unlike the 1 of a damaged file. The message
    // need only occur somewhere in the error text; for some cases it is just the option or
    // argument at fault.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"font", "convert", kFonts + "tiny.bdf", "out.txt"},
         "does not say the format by its ending; give --to"},
        {{"font", "convert", kFonts + "tiny.bdf", "out.pcf"}, "PCF is read here, not written"},
        {{"font", "convert", kFonts + "tiny.bdf", "-", "--to", "ttf"}, "--to"},
        {{"font", "convert", kFonts + "tiny.bdf", "out.bdf", "--range", "126-32"}, "--range"},
        {{"font", "get", kFonts + "tiny.bdf", "AB"}, "CODE"},
        {{"font", "set", "-", "A"}, "FILE: set writes the file back"},
        {{"font"}, "font"},
    };
    for (const auto& c : cases) {
        const Result run = Run(c.args);
        ExpectFailure(run, 2, c.message);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // PCF is read, not written back.
    fs::copy_file(kPcfFont, Scratch("6x13.pcf.gz"));
    WriteFile(Scratch("a.txt"), "#\n");
    // The command line is well formed here, so the status is 1 and the message names the file,
    // whereas converting to out.pcf above is a usage error with status 2.
    const Result set = Run({"font", "set", "6x13.pcf.gz", "A", "a.txt"});
    ExpectFailure(set, 1, "set on PCF");
    EXPECT_EQ(
        set.err,
        "dotforge-cli: 6x13.pcf.gz: PCF files are read here but not written: write BDF instead\n");
}

}  // namespace
