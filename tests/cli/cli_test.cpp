// Runs the built dotforge-cli as a process, on fixtures in tests/data/cli and on files that each
// test makes in a scratch folder of its own, and checks its standard output, standard error,
// exit status and the files it leaves.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/cli_harness.h"
#include "support/png_fixture.h"

namespace {

using namespace dotforge::testing::cli;
namespace fs = std::filesystem;
using namespace std::string_literals;

// The same art arrives as a file, a file with CRLF line ends, bare standard input and "-", and
// each way must give the same bytes. This pins that line endings and the source of the text never
// reach the output.
TEST_F(Cli, Glyph2HexReadsFilesAndStandardInput) {
    const std::string art = ReadFile(kFixtures + "letter-a.txt");
    // Worked values: "#...####" is 10001111, so 8F after the prefix "-x". The last case is 12
    // cells wide: the first eight, 10000000, give 0x80, and the remaining 1011 sits in the low
    // bits of a byte of its own, 0x0B. That case also mixes a CRLF with a last row that has no
    // line end, and the row still counts.
    const struct {
        std::vector<std::string> args;
        std::string input, out;
    } cases[] = {
        {{"glyph2hex", kFixtures + "letter-a.txt"}, "", kLetterAHex},
        {{"glyph2hex", kFixtures + "letter-a-crlf.txt"}, "", kLetterAHex},
        {{"glyph2hex"}, art, kLetterAHex},
        {{"glyph2hex", "-"}, art, kLetterAHex},
        {{"glyph2hex", "--prefix", ""}, art, "00,3C,42,42,7E,42,42,00\n"},
        {{"glyph2hex", "--prefix="}, art, "00,3C,42,42,7E,42,42,00\n"},
        {{"glyph2hex", kFixtures + "letter-a.txt", "--prefix", "$"},
         "",
         "$00,$3C,$42,$42,$7E,$42,$42,$00\n"},
        {{"glyph2hex", "--prefix=-x"}, "#...####\n", "-x8F\n"},
        {{"glyph2hex"}, "#.......#.##\r\n............", "0x80,0x0B,0x00,0x00\n"},
    };
    for (const auto& c : cases) {
        const Result run = Run(c.args, c.input);
        EXPECT_EQ(run.status, 0) << c.args.back() << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.back();
        // Success has to be silent, so a stray warning on standard error fails the case even when
        // the bytes are right.
        EXPECT_EQ(run.err, "");
    }
}

// The opposite direction to the test above: hex text in, art out. The size has to come from the
// command line here, because a plain list of bytes does not say how wide a row is.
TEST_F(Cli, Hex2GlyphPrintsTextArt) {
    // In bits: 0xF, 0x9 and 0x6 at width 4 are 1111, 1001 and 0110, and a comma, a blank or a line
    // end may separate them. At width 3, 05 and 02 give their low three bits, 101 and 010. Packed,
    // A8 is 10101000: the first six bits fill both rows and the last two are padding.
    const struct {
        std::vector<std::string> args;
        std::string input, out;
    } cases[] = {
        {{"hex2glyph", "--size", "8x8", kFixtures + "letter-a.hex"}, "", kLetterAArt},
        {{"hex2glyph", "--size", "8x8"}, ReadFile(kFixtures + "letter-a.hex"), kLetterAArt},
        // Rows of whole bytes, as glyph2hex writes them: a C literal is a byte (0xF is 0x0F),
        // the cells of a short row in its low bits; cells not reached are dark.
        {{"hex2glyph", "--size", "4x3"}, "0xF,0x9 0x6", "####\n#..#\n.##.\n"},
        {{"hex2glyph", "--size", "3x2", "--prefix", ""}, "05\n02\n", "#.#\n.#.\n"},
        // The packed stream: four pixels per hex digit, running on over the row ends.
        {{"hex2glyph", "--size", "3x2", "--prefix", "", "--layout", "packed"},
         "A8\n",
         "#.#\n.#.\n"},
        {{"hex2glyph", "--size", "2x2"}, "", "..\n..\n"},
        {{"hex2glyph", "--prefix", "$", "--size", "8x1"}, "$3C", "..####..\n"},
    };
    // The input text labels a failure, since most cases differ in their input; cases with an empty
    // input print an empty label.
    for (const auto& c : cases) {
        const Result run = Run(c.args, c.input);
        EXPECT_EQ(run.status, 0) << c.input << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << c.input;
    }

    // Without --size the glyph is 16 x 16.
    const Result run = Run({"hex2glyph"}, "0xFF");
    // One byte for a glyph that takes 32 is still a success: input that ends early is not an
    // error.
    EXPECT_EQ(run.status, 0);
    // 0xFF lights the first eight cells of row 0 only. The loop below starts at row 1 because this
    // line already holds row 0.
    std::string expected = "########........\n";
    for (int row = 1; row < 16; ++row) expected += std::string(16, '.') + "\n";
    EXPECT_EQ(run.out, expected);
}

// Random art goes through both subcommands and must come back unchanged. The widths here are
// multiples of 8, so no row ends in a partly filled byte; the cases vary the size and whether the
// items carry a prefix.
TEST_F(Cli, Glyph2HexThenHex2GlyphGivesTheSameArt) {
    const struct {
        int width, height;
        std::string prefix;
    } cases[] = {
        {8, 1, "0x"}, {8, 8, ""}, {16, 5, "0x"}, {24, 16, ""}, {64, 3, "0x"}, {128, 128, "0x"},
    };
    // The seed is fixed, so a failure shows the same art on the next run. The cases share one
    // generator, so adding or reordering a case changes the art of those after it.
    std::mt19937 random(6);
    for (const auto& c : cases) {
        std::string art;
        for (int row = 0; row < c.height; ++row) {
            // The generator's values are used directly because the C++ standard fixes them, which
            // it does not do for the results of its distributions.
            for (int column = 0; column < c.width; ++column) art += random() % 2 ? '#' : '.';
            art += '\n';
        }
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        const Result hex = Run({"glyph2hex", "--prefix", c.prefix}, art);
        // A failed ASSERT leaves the whole test, so hex2glyph is not run on the output of a failed
        // glyph2hex, and the remaining cases are skipped too.
        ASSERT_EQ(hex.status, 0) << hex.err;
        // The prefix must match the one given to glyph2hex, and the size must be passed along, or
        // hex2glyph would take its default of 16 x 16.
        const Result back = Run({"hex2glyph", "--size", size, "--prefix", c.prefix}, hex.out);
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.out, art) << size << " prefix \"" << c.prefix << '"';
    }
}

// Faults in the data, as opposed to the command line, exit with 1. The message gives the file, or
// "(standard input)", then the place, counted from 1.
TEST_F(Cli, BadTextNamesTheFileAndThePlace) {
    // What the rows pin: an item's column is where its prefix starts, though the quoted item
    // leaves prefixes out, even one in its middle ("3C;42"). A line break inside an item is shown
    // as \x0A, which keeps the message on one line. Hex 1 followed by 16 zeros is exactly 2^64,
    // the first value too large. An item of 100 characters is cut to 40. Prefixes match by case,
    // so "0X" does not strip "0x".
    const struct {
        std::vector<std::string> args;
        std::string input, err;
    } cases[] = {
        {{"glyph2hex", kFixtures + "ragged.txt"},
         "",
         "dotforge-cli: " + kFixtures +
             "ragged.txt: line 3: row has 5 cells, the first row has 6\n"},
        {{"glyph2hex"},
         "##\n#o\n",
         "dotforge-cli: (standard input): line 2, column 2: unexpected character 'o', rows hold "
         "only '#' and '.'\n"},
        {{"glyph2hex"}, "", "dotforge-cli: (standard input): no rows: the text is empty\n"},
        {{"hex2glyph", kFixtures + "bad-item.hex"},
         "",
         "dotforge-cli: " + kFixtures +
             "bad-item.hex: line 2, column 7: item 6, \"4G\", is not a hex number\n"},
        {{"hex2glyph"},
         "0x3C;0x42",
         "dotforge-cli: (standard input): line 1, column 1: item 1, "
         "\"3C;42\", is not a hex number\n"},
        // Columns count characters: the two-byte prefix is one.
        {{"hex2glyph", "--prefix", "§"},
         "§3C,§4G",
         "dotforge-cli: (standard input): line 1, column 5: item 2, \"4G\", is not a hex number\n"},
        {{"hex2glyph"},
         "ff, \"4\n2\"",
         "dotforge-cli: (standard input): line 1, column 5: item 2, "
         "\"4\\x0A2\", is not a hex number\n"},
        {{"hex2glyph"},
         "0x10000000000000000",
         "dotforge-cli: (standard input): line 1, column 1: item 1, \"10000000000000000\", is too "
         "large: items hold values below 2^64\n"},
        {{"hex2glyph"},
         "00, " + std::string(100, 'Z'),
         "dotforge-cli: (standard input): line 1, column 5: item 2, \"" + std::string(40, 'Z') +
             "...\", is not a hex number\n"},
        {{"hex2glyph", "--prefix", "0X"},
         "0x3C",
         "dotforge-cli: (standard input): line 1, column 1: item 1, \"0x3C\", is not a hex "
         "number\n"},
    };
    for (const auto& c : cases) {
        const Result run = Run(c.args, c.input);
        ExpectFailure(run, 1, c.input);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(Cli, FilesThatCannotBeReadAreFileErrors) {
    // On Linux a folder can be opened for reading and fail only when it is read, so it takes a
    // different path from a missing file. Relative names in the arguments resolve in the scratch
    // folder, and the messages repeat them as typed.
    fs::create_directory(Scratch("folder.png"));
    // The reasons are the system's own texts for ENOENT and EISDIR, so these expectations hold for
    // English messages only.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"glyph2hex", "missing.txt"}, "dotforge-cli: missing.txt: No such file or directory\n"},
        {{"hex2glyph", "missing.hex"}, "dotforge-cli: missing.hex: No such file or directory\n"},
        {{"image2hex", "missing.png"}, "dotforge-cli: missing.png: No such file or directory\n"},
        {{"render", "missing.png", "-"}, "dotforge-cli: missing.png: No such file or directory\n"},
        {{"glyph2hex", "folder.png"}, "dotforge-cli: folder.png: Is a directory\n"},
        {{"image2hex", "folder.png"}, "dotforge-cli: folder.png: Is a directory\n"},
    };
    for (const auto& c : cases) {
        const Result run = Run(c.args);
        ExpectFailure(run, 1, c.args.back());
        EXPECT_EQ(run.err, c.err);
    }
}

// Text art is read whole, up to a limit; hex text and images are streams, which stop at the first
// fault, so endless input ends with that fault rather than with the memory it would take.
TEST_F(Cli, EndlessInputEnds) {
    // The quoted item is cut by input bytes, not by what is printed: 40 NUL bytes, each shown as
    // the four characters \x00, make 160 characters in the message.
    std::string nuls;
    for (int i = 0; i < 40; ++i) nuls += "\\x00";
    // /dev/zero has no separator, so hex2glyph sees a single item without end and has to give up
    // inside it. For glyph2hex the size limit is reported rather than an unexpected character,
    // because the text is read whole before its rows are checked.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"glyph2hex"},
         "dotforge-cli: (standard input): larger than 64 MiB, more than this tool reads\n"},
        {{"hex2glyph"},
         "dotforge-cli: (standard input): line 1, column 1: item 1, \"" + nuls +
             "...\", is not a hex number\n"},
        {{"image2hex", "-"},
         "dotforge-cli: (standard input): Not a PNG file: the first eight bytes are not the PNG "
         "signature\n"},
        {{"render", "-", "out.png"},
         "dotforge-cli: (standard input): Not a PNG file: the first eight bytes are not the PNG "
         "signature\n"},
    };
    for (const auto& c : cases) {
        // The third argument of Run names a file to use as standard input in place of the text in
        // the second.
        const Result run = Run(c.args, "", "/dev/zero");
        ExpectFailure(run, 1, c.args[0]);
        EXPECT_EQ(run.err, c.err);
    }
}

// Hex text is read as a stream, so it may be longer than the 64 MiB that text art may take; an
// item far into it is still named by its line and column.
TEST_F(Cli, Hex2GlyphReadsTextOfAnyLength) {
    // 65 x 2^20 line ends, which is past the 64 MiB limit of text art before the first item
    // appears.
    const std::size_t lines = std::size_t{65} << 20;
    // After that many line ends the first item stands on line lines + 1 and the second on lines +
    // 2, at column 3 behind two blanks. Its doubled prefix is stripped twice, which leaves "4G".
    WriteFile(Scratch("long.hex"), std::string(lines, '\n') + "0xF0,\n  0x0x4G");
    const Result run = Run({"hex2glyph", "--size", "8x1", "long.hex"});
    // 0xF0 already fills the 8 x 1 glyph, yet the run fails: items beyond what the glyph needs are
    // still checked.
    ExpectFailure(run, 1, "long.hex");
    EXPECT_EQ(run.err, "dotforge-cli: long.hex: line " + std::to_string(lines + 2) +
                           ", column 3: item 2, \"4G\", is not a hex number\n");
    // The same length without the fault, to show that the length itself is no error. The comma at
    // the end adds no item, and 0xF0 is 11110000.
    WriteFile(Scratch("long.hex"), std::string(lines, '\n') + "0xF0,");
    const Result good = Run({"hex2glyph", "--size", "8x1", "long.hex"});
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.out, "####....\n");
}

// Output that cannot be written is a failure like any other, not a success with nothing printed.
TEST_F(Cli, AFailedWriteToStandardOutputIsAnError) {
    WriteFile(Scratch("in.png"), PngOfArt({"#."}));
    // One case for each way of producing output, help and version included, so that none of them
    // can skip the check.
    const struct {
        std::vector<std::string> args;
        std::string input;
    } cases[] = {
        {{"glyph2hex"}, "#.\n"},         {{"hex2glyph"}, "0xFF"}, {{"image2hex", "in.png"}, ""},
        {{"render", "in.png", "-"}, ""}, {{"--help"}, ""},        {{"--version"}, ""},
    };
    for (const auto& c : cases) {
        // Writes to /dev/full fail with ENOSPC. Output this short may sit in a buffer until it is
        // flushed, so a tool that checks only its individual writes could still exit with 0 here.
        const Result run = Run(c.args, c.input, "", "/dev/full");
        EXPECT_EQ(run.status, 1) << c.args[0];
        EXPECT_EQ(run.err, "dotforge-cli: standard output: No space left on device\n") << c.args[0];
    }
}

// Faults in the command line exit with 2, which lets a script tell them from faults in the data,
// which exit with 1.
TEST_F(Cli, UsageErrors) {
    // Some rows sit right at a boundary: 1025 is one above the largest side, 0 one below the
    // smallest, and 99999999999 does not fit in 32 bits. An empty value and a missing value are
    // separate cases. glyph2hex refuses --size, as its size comes from the art.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"glyph2hexx"},
        {"--prefix", "0x"},
        {"glyph2hex", "a.txt", "b.txt"},
        {"glyph2hex", "--bogus"},
        {"glyph2hex", "--prefix"},
        {"glyph2hex", "--size", "8x8"},
        {"hex2glyph", "--size", "0x8"},
        {"hex2glyph", "--size", "8x0"},
        {"hex2glyph", "--size", "1025x8"},
        {"hex2glyph", "--size", "8x1025"},
        {"hex2glyph", "--size", "8x"},
        {"hex2glyph", "--size", "x8"},
        {"hex2glyph", "--size", "8x8x8"},
        {"hex2glyph", "--size", "+8x8"},
        {"hex2glyph", "--size", "-8x8"},
        {"hex2glyph", "--size", "99999999999x8"},
        {"hex2glyph", "--size", ""},
        {"hex2glyph", "--size"},
        {"image2hex"},
        {"image2hex", "--size", "16", "a.png"},
        {"render", "a.png"},
        {"render", "a.png", "out.bmp"},
        {"render", "a.png", "out.png", "extra"},
    };
    for (const auto& args : cases) {
        // Each argument is quoted so that an empty one, as in --size "", still shows in the
        // failure message.
        std::string what;
        for (const auto& arg : args) what += " '" + arg + "'";
        // The input is valid hex text, so it cannot be the cause of the failure.
        const Result run = Run(args, "0x00");
        ExpectFailure(run, 2, what);
        EXPECT_NE(run.err.find("--help)"), std::string::npos) << run.err;
    }
    // A size is read as the window reads it: with blanks, and x, X, ×, * or a comma between.
    for (const char* size : {"8X8", "8*8", " 8 x 8 ", "8×8", "8,8"})
        EXPECT_EQ(Run({"hex2glyph", "--size", size}, "0x00").out,
                  Run({"hex2glyph", "--size", "8x8"}, "0x00").out)
            << size;
    // Two messages are compared in full: a fault inside a subcommand points to that subcommand's
    // help, while an unknown subcommand can only point to the general help.
    EXPECT_EQ(Run({"hex2glyph", "--size", "0x8"}).err,
              "dotforge-cli: --size: expected CxR with C and R from 1 to 1024, such as 128x64, "
              "not \"0x8\" (see dotforge-cli hex2glyph --help)\n");
    EXPECT_EQ(Run({"glyph2hexx"}).err,
              "dotforge-cli: unknown subcommand \"glyph2hexx\" (see dotforge-cli --help)\n");
}

TEST_F(Cli, SizesAtTheLimits) {
    // The text is columns x rows, while the numbers after it are rows, then columns. Leading zeros
    // are accepted whatever their number, so "008x02" is 8 wide and 2 high. The first entry spells
    // out std::tuple because the type of the whole list is deduced from it.
    for (const auto& [size, rows, columns] : {std::tuple{"1x1", 1, 1},
                                              {"1024x1", 1, 1024},
                                              {"1x1024", 1024, 1},
                                              {"008x02", 2, 8},
                                              {"0000000000016x00000003", 3, 16}}) {
        const Result run = Run({"hex2glyph", "--size", size}, "");
        EXPECT_EQ(run.status, 0) << size << "\n" << run.err;
        // Empty input gives a dark glyph of full size, and each row adds a line end: 1024x1 prints
        // 1025 characters and 1x1024 prints 2048.
        EXPECT_EQ(run.out.size(), static_cast<std::size_t>(rows * (columns + 1))) << size;
    }
}

TEST_F(Cli, HelpAndVersion) {
    const Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"glyph2hex", "hex2glyph", "image2hex", "render"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;

    for (const char* command : {"glyph2hex", "hex2glyph", "image2hex", "render"}) {
        const Result run = Run({command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find(std::string("dotforge-cli ") + command), std::string::npos);
    }
    EXPECT_NE(Run({"render", "--help"}).out.find("--size"), std::string::npos);
    EXPECT_NE(Run({"glyph2hex", "-h"}).out.find("--prefix"), std::string::npos);

    const Result version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match only at the start, so this tests for a prefix without
    // searching the rest.
    EXPECT_EQ(version.out.rfind("dotforge-cli ", 0), 0u) << version.out;
    EXPECT_EQ(version.out.back(), '\n');
}

TEST_F(Cli, Image2HexThresholdsTheScaledImage) {
    WriteFile(Scratch("letter-a.png"), PngOfArt({"........", "..####..", ".#....#.", ".#....#.",
                                                 ".######.", ".#....#.", ".#....#.", "........"}));
    WriteFile(Scratch("checks.png"), PngOfArt({"#.", ".#"}));
    // In this art 'o' is a transparent pixel and 'r' a red one. Both must stay dark, so each row
    // scaled to 8 wide is four dark cells and four lit ones, 0x0F.
    WriteFile(Scratch("clear.png"), PngOfArt({"o#", "r#"}));
    WriteFile(Scratch("black.png"), PngOfArt({"#"}));
    // At 12 wide a black row is 0xFF for the first eight pixels, then 0x0F for the last four in
    // the low bits.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"image2hex", "--size", "8x8", "letter-a.png"}, kLetterAHex},
        // Each pixel of a 2 x 2 image becomes an 8 x 2 block.
        {{"image2hex", "--size", "16x4", "checks.png"},
         "0xFF,0x00,0xFF,0x00,0x00,0xFF,0x00,0xFF\n"},
        // Transparent pixels count as white, red is not black.
        {{"image2hex", "--size", "8x2", "clear.png"}, "0x0F,0x0F\n"},
        // A row's last width mod 8 pixels make a token of their own, as glyph2hex writes them.
        {{"image2hex", "--size", "12x2", "black.png"}, "0xFF,0x0F,0xFF,0x0F\n"},
        // The default size is 16 x 16: 32 bytes.
        {{"image2hex", "black.png"}, "0xFF" + Repeat(",0xFF", 31) + "\n"},
    };
    for (const auto& c : cases) {
        const Result run = Run(c.args);
        EXPECT_EQ(run.status, 0) << c.args.back() << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.back();
    }
    // With "-" the picture itself arrives on standard input, so its bytes, NULs among them, must
    // pass through unaltered.
    const Result piped =
        Run({"image2hex", "--size", "8x8", "-"}, ReadFile(Scratch("letter-a.png")));
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, kLetterAHex);
}

TEST_F(Cli, RenderWritesPngAndPpm) {
    WriteFile(Scratch("in.png"), PngOfArt({"#o", "r."}));
    // The 2 x 2 picture becomes 4 x 2, so each pixel is doubled sideways only: two black and two
    // white (the transparent one on white), then two red and two white, 24 bytes in all. The
    // length 6 and the s suffix are needed because a plain C string would end at its first NUL.
    const std::string pixels = std::string("\0\0\0\0\0\0", 6) + std::string(6, '\xFF') +
                               "\xFF\0\0\xFF\0\0"s + std::string(6, '\xFF');
    const std::string ppm = "P6\n4 2\n255\n" + pixels;

    const Result toStdout = Run({"render", "--size", "4x2", "in.png", "-"});
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, ppm);

    // Options may also follow the file names. Once the picture goes to a file, standard output
    // stays empty.
    const Result toPpm = Run({"render", "in.png", "out.ppm", "--size", "4x2"});
    EXPECT_EQ(toPpm.status, 0) << toPpm.err;
    EXPECT_EQ(toPpm.out, "");
    EXPECT_EQ(ReadFile(Scratch("out.ppm")), ppm);

    fs::create_directory(Scratch("sub"));
    // The extension picks the format whatever its case, and the output may lie in a subfolder.
    const Result toPng =
        Run({"render", "--size", "4x2", "-", "sub/OUT.PNG"}, ReadFile(Scratch("in.png")));
    EXPECT_EQ(toPng.status, 0) << toPng.err;
    png_uint_32 width = 0, height = 0;
    // The decoded pixels are compared, not the file's bytes, since the compressed form can differ
    // between library versions.
    EXPECT_EQ(RgbOfPng(ReadFile(Scratch("sub/OUT.PNG")), width, height), pixels);
    EXPECT_EQ(width, 4u);
    EXPECT_EQ(height, 2u);

    // A file that is replaced keeps its permissions; nothing else is left behind.
    WriteFile(Scratch("old.ppm"), "old");
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so a replacement
    // that lost the old permissions would show.
    fs::permissions(Scratch("old.ppm"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Run({"render", "--size", "4x2", "in.png", "old.ppm"}).status, 0);
    EXPECT_EQ(ReadFile(Scratch("old.ppm")), ppm);
    EXPECT_EQ(fs::status(Scratch("old.ppm")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A leftover temporary file would appear in this set. It lists the top level only: "sub" is
    // there, but not the picture inside it.
    EXPECT_EQ(ScratchFiles(), (std::set<std::string>{"in.png", "out.ppm", "sub", "old.ppm"}));

    // A new file gets the permissions that creating it would give, not those of a private
    // temporary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The umask can be read only by setting it, hence the pair of calls that puts it back at once.
    // The tool inherits it as a child process; with 022 the expected mode is 0666 & ~022 = 0644.
    EXPECT_EQ(fs::status(Scratch("out.ppm")).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST_F(Cli, RenderLeavesOutUntouchedOnEveryError) {
    const std::string png = PngOfArt({"#.", ".#"});
    WriteFile(Scratch("in.png"), png);
    WriteFile(Scratch("text.png"), "not a picture\n");
    WriteFile(Scratch("empty.png"), "");
    // Half a PNG still has a valid signature, so this fault comes up only after reading has begun,
    // unlike that of text.png.
    WriteFile(Scratch("cut.png"), png.substr(0, png.size() / 2));
    // The old content is not a picture, so even a partial write would be noticed.
    WriteFile(Scratch("out.png"), "old");
    WriteFile(Scratch("out.bmp"), "old");
    fs::create_directory(Scratch("folder.png"));
    // A file inside the folder shows that a folder named as the output is neither replaced nor
    // emptied.
    WriteFile(Scratch("folder.png/keep"), "kept");
    // Taken after the last fixture is made; anything created later would make every comparison
    // below fail.
    const std::set<std::string> before = ScratchFiles();

    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;  // the whole line, or empty where the PNG reader words the fault
    } cases[] = {
        {{"render", "missing.png", "out.png"},
         1,
         "dotforge-cli: missing.png: No such file or directory\n"},
        {{"render", "text.png", "out.png"}, 1, ""},
        {{"render", "empty.png", "out.png"}, 1, ""},
        {{"render", "cut.png", "out.png"}, 1, ""},
        {{"render", "in.png", "out.bmp"}, 2, ""},
        {{"render", "--size", "0x1", "in.png", "out.png"}, 2, ""},
        {{"render", "in.png", "folder.png"}, 1, "dotforge-cli: folder.png: Is a directory\n"},
        {{"render", "in.png", "no-folder/out.png"},
         1,
         "dotforge-cli: no-folder/out.png: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const Result run = Run(c.args);
        // The output is the last argument in every row and the input the one before it, which is
        // why the label counts from the end.
        ExpectFailure(run, c.status, c.args[c.args.size() - 2]);
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        } else if (c.status == 1) {
            // The rows with status 1 and no exact text have no options, so args[1] is the input.
            // Only the start of the line is checked: it must blame the input, not the output.
            EXPECT_EQ(run.err.rfind("dotforge-cli: " + c.args[1] + ": ", 0), 0u) << run.err;
        }
        // Checked after each case rather than once at the end, so a failure points to the run that
        // did the damage.
        EXPECT_EQ(ReadFile(Scratch("out.png")), "old");
        EXPECT_EQ(ReadFile(Scratch("out.bmp")), "old");
        EXPECT_EQ(ReadFile(Scratch("folder.png/keep")), "kept");
        EXPECT_EQ(ScratchFiles(), before) << c.args[c.args.size() - 2];
    }
}

// The same art written by libpng with Adam7 interlacing, which the tool reads whole.
std::string InterlacedPngOfArt(const std::vector<std::string>& rows) {
    dotforge::testing::PngPicture picture;
    // at() throws on an empty list, so there must be at least one row; the first one sets the
    // width.
    picture.width = static_cast<int>(rows.at(0).size());
    picture.height = static_cast<int>(rows.size());
    picture.interlaced = true;
    for (const std::string& row : rows) {
        picture.rows.emplace_back();
        // Each cell becomes three equal samples, 0 for '#' and 255 for anything else. The
        // transparent and red cells that PngOfArt knows are not available here.
        for (const char c : row)
            picture.rows.back().insert(picture.rows.back().end(), 3, c == '#' ? 0u : 255u);
    }
    const auto bytes = dotforge::testing::WritePng(picture);
    return {bytes.begin(), bytes.end()};
}

TEST_F(Cli, InterlacedImagesGiveTheSameHex) {
    const std::vector<std::string> art = {"........", "..####..", ".#....#.", ".#....#.",
                                          ".######.", ".#....#.", ".#....#.", "........"};
    WriteFile(Scratch("plain.png"), PngOfArt(art));
    WriteFile(Scratch("interlaced.png"), InterlacedPngOfArt(art));
    // The picture's own size, a size that is no whole multiple of it in either direction, and an
    // enlargement by four.
    for (const char* size : {"8x8", "13x5", "32x32"}) {
        const Result plain = Run({"image2hex", "--size", size, "plain.png"});
        const Result interlaced = Run({"image2hex", "--size", size, "interlaced.png"});
        EXPECT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(interlaced.status, 0) << interlaced.err;
        EXPECT_EQ(interlaced.out, plain.out) << size;
    }
    // The loop only shows that the two files agree; this compares against the known bytes, so both
    // cannot be wrong in the same way unnoticed.
    EXPECT_EQ(Run({"image2hex", "--size", "8x8", "interlaced.png"}).out, kLetterAHex);
}

TEST_F(Cli, BadImagesAreFileErrorsForImage2Hex) {
    const std::string png = PngOfArt({"#"});
    WriteFile(Scratch("text.png"), "not a picture\n");
    // The last 12 bytes are the IEND chunk: 4 of length, 4 of type, no data and 4 of CRC. The
    // pixel data is therefore complete, and the file must still be refused.
    WriteFile(Scratch("cut.png"), png.substr(0, png.size() - 12));
    for (const char* name : {"text.png", "cut.png"}) {
        const Result run = Run({"image2hex", name});
        ExpectFailure(run, 1, name);
        EXPECT_EQ(run.err.rfind(std::string("dotforge-cli: ") + name + ": ", 0), 0u) << run.err;
    }
    // A palette whose entries carry opacities, and a pixel whose index has no entry: in English.
    dotforge::testing::PngPicture palette;
    palette.colourType = PNG_COLOR_TYPE_PALETTE;
    // Two bits per pixel allow indexes 0 to 3, but the palette has two entries, so the third
    // pixel's index 3 is storable yet names nothing.
    palette.bitDepth = 2;
    palette.width = 3;
    palette.rows = {{0, 1, 3}};
    palette.palette = {{0, 0, 0}, {255, 255, 255}};
    palette.trns = std::vector<std::uint8_t>{128, 255};
    const auto paletteBytes = dotforge::testing::WritePng(palette);
    WriteFile(Scratch("palette.png"), std::string(paletteBytes.begin(), paletteBytes.end()));
    // Both subcommands must refuse the picture with the same words.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"image2hex", "palette.png"},
          std::vector<std::string>{"render", "palette.png", "out.ppm"}}) {
        const Result run = Run(args);
        ExpectFailure(run, 1, args[0]);
        EXPECT_EQ(run.err,
                  "dotforge-cli: palette.png: The picture cannot be drawn: a pixel names a "
                  "palette entry that the palette does not have\n");
    }
    // The fault has to be found before the output appears, so render leaves no file behind.
    EXPECT_FALSE(fs::exists(Scratch("out.ppm")));

    // Six bytes, fewer than the eight of a PNG signature, so this covers input that ends inside
    // the signature as well as input of another format.
    const Result piped = Run({"image2hex", "-"}, "GIF89a");
    ExpectFailure(piped, 1, "piped");
    EXPECT_EQ(piped.err.rfind("dotforge-cli: (standard input): ", 0), 0u) << piped.err;
}

}  // namespace
