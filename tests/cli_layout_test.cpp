// dotforge-cli's byte layouts and formats as a user meets them: Linux console fonts read glyph by
// glyph, X bitmaps and PBM files that ImageMagick opens, round trips through each layout and
// format, and options that do not go together.

#include <spawn.h>
#include <zlib.h>

#include <map>

#include "cli_harness.h"

// Runs the command-line program on glyph data and compares its output with results obtained
// another way: the bits of installed console fonts, the picture ImageMagick makes of a file, art
// built in the test, and literal texts. ReadConsoleFont unpacks and parses a font into a
// ConsoleFont; a glyph's bytes then go to the program through HexList and to ArtOfPsfGlyph for the
// expected art. RunProgram and ArtOfPng do the same job for picture files, by way of PNG. The
// environment declared here is handed to the child process.
extern char** environ;

namespace {

using namespace dotforge::testing::cli;

// A console font in the PC Screen Font format (PSF 1 or 2), with the glyph of each character.
struct ConsoleFont {
    // All stay 0 when the font could not be read, so a test must check the size before it asks for
    // a glyph.
    int width = 0, height = 0, bytesPerGlyph = 0;
    std::string glyphs;               // bytesPerGlyph bytes per glyph
    std::map<char32_t, int> glyphOf;  // from the font's Unicode table
    // Throws std::out_of_range for a character that is not in the map. In an 8x16 font, glyph 65
    // starts at byte 65 * 16 = 1040.
    std::string bytesOf(char32_t c) const {
        return glyphs.substr(static_cast<std::size_t>(glyphOf.at(c) * bytesPerGlyph),
                             static_cast<std::size_t>(bytesPerGlyph));
    }
};

std::string Gunzip(const std::string& path) {
    std::string bytes;
    gzFile file = gzopen(path.c_str(), "rb");
    // An empty string stands for a file that cannot be opened; ReadConsoleFont turns it into a
    // test failure.
    if (file == nullptr) return bytes;
    char buffer[4096];
    // gzread gives 0 at the end and a negative number on an error, and either ends the loop.
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
    gzclose(file);
    return bytes;
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Goes from the highest byte down, so 10 01 00 00 becomes 0x110 = 272. The cast keeps bytes
    // from 0x80 up from being sign-extended over the others.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// Reads the font from Debian's console-setup-linux, which scripts/deps.sh installs.
ConsoleFont ReadConsoleFont(const std::string& name) {
    const std::string path = "/usr/share/consolefonts/" + name;
    const std::string bytes = Gunzip(path);
    ConsoleFont font;
    if (bytes.size() < 4) {
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and an empty font returned; the caller's check of the width then stops the test.
        ADD_FAILURE() << path << " is missing: run scripts/deps.sh (console-setup-linux)";
        return font;
    }
    std::size_t count = 0, at = 0;
    if (bytes.compare(0, 4, "\x72\xb5\x4a\x86") == 0) {  // PSF 2
        // The glyphs start where the header says it ends, so a longer header is skipped correctly.
        at = Le32(bytes, 8);
        count = Le32(bytes, 16);
        font.bytesPerGlyph = static_cast<int>(Le32(bytes, 20));
        font.height = static_cast<int>(Le32(bytes, 24));
        font.width = static_cast<int>(Le32(bytes, 28));
        font.glyphs = bytes.substr(at, count * static_cast<std::size_t>(font.bytesPerGlyph));
        // The Unicode table: each glyph's characters in UTF-8, ended by 0xFF.
        std::size_t p = at + font.glyphs.size();
        for (int glyph = 0; glyph < static_cast<int>(count) && p < bytes.size(); ++glyph) {
            // 0xFF never occurs in UTF-8, so it can only be the end of a glyph's entry.
            for (; p < bytes.size() && static_cast<unsigned char>(bytes[p]) != 0xFF; ++p) {
                const auto c = static_cast<unsigned char>(bytes[p]);
                // Only ASCII is kept. Each byte of a longer UTF-8 sequence is 0x80 or more, so
                // none is mistaken for a letter. For a character listed twice, emplace keeps the
                // first glyph.
                if (c < 0x80) font.glyphOf.emplace(c, glyph);
            }
            // Steps over the 0xFF; otherwise each later glyph would stop at the same byte and get
            // no characters.
            ++p;
        }
    } else {  // PSF 1: 8 pixels wide, its Unicode table in 16-bit units ended by 0xFFFF
        font.width = 8;
        font.height = static_cast<unsigned char>(bytes.at(3));
        font.bytesPerGlyph = font.height;
        // Bit 0 of the mode byte selects the larger set of glyphs.
        count = (bytes.at(2) & 1) != 0 ? 512 : 256;
        font.glyphs = bytes.substr(4, count * static_cast<std::size_t>(font.height));
        std::size_t p = 4 + font.glyphs.size();
        // A unit takes two bytes, so p + 1 must also be inside the file.
        for (int glyph = 0; glyph < static_cast<int>(count) && p + 1 < bytes.size(); ++glyph) {
            for (; p + 1 < bytes.size(); p += 2) {
                const unsigned unit = static_cast<unsigned char>(bytes[p]) |
                                      static_cast<unsigned char>(bytes[p + 1]) << 8;
                if (unit == 0xFFFF) break;
                if (unit < 0x80) font.glyphOf.emplace(unit, glyph);
            }
            // The break leaves p on the 0xFFFF, which is skipped here before the next glyph's
            // units.
            p += 2;
        }
    }
    return font;
}

std::string HexList(const std::string& bytes) {
    std::string text;
    // The longest item, such as ",0x7C", needs 6 bytes with its closing null.
    char item[8];
    for (const char byte : bytes) {
        std::snprintf(item, sizeof item, "%s0x%02X", text.empty() ? "" : ",",
                      static_cast<unsigned char>(byte));
        text += item;
    }
    // Ends like the program's own list, so the same text serves as input to hex2glyph and as the
    // expected output of glyph2hex.
    return text + "\n";
}

// The glyph as PSF defines it, row by row, each row's bytes with the leftmost pixel in bit 7.
std::string ArtOfPsfGlyph(const ConsoleFont& font, const std::string& bytes) {
    // Rounds up to whole bytes: a width of 6 or 8 takes 1 byte, 9 takes 2.
    const int rowBytes = (font.width + 7) / 8;
    std::string art;
    for (int row = 0; row < font.height; ++row) {
        for (int x = 0; x < font.width; ++x) {
            const auto byte = static_cast<unsigned char>(bytes.at(row * rowBytes + x / 8));
            // For a 6-pixel row, 0x70 gives ".###..": x = 5 reads bit 2, and the two lowest bits
            // are padding that is never looked at.
            art += (byte >> (7 - x % 8)) & 1 ? '#' : '.';
        }
        art += '\n';
    }
    return art;
}

TEST_F(Cli, ConsoleFontsReadGlyphByGlyph) {
    const ConsoleFont terminus = ReadConsoleFont("Lat15-Terminus12x6.psf.gz");
    const ConsoleFont fixed = ReadConsoleFont("Lat15-Fixed16.psf.gz");
    ASSERT_EQ(terminus.width, 6);
    ASSERT_EQ(terminus.height, 12);
    ASSERT_EQ(fixed.width, 8);
    ASSERT_EQ(fixed.height, 16);

    // The letter as the font draws it, padded at the right of each row's byte.
    const Result a =
        Run({"hex2glyph", "--size", "6x12", "--layout", "rows", "--partial-byte", "high"},
            HexList(terminus.bytesOf('A')));
    EXPECT_EQ(a.status, 0) << a.err;
    // Written out by hand rather than taken from ArtOfPsfGlyph, so a mistake shared by that helper
    // and the program would still show.
    EXPECT_EQ(a.out,
              "......\n......\n.###..\n#...#.\n#...#.\n#...#.\n#####.\n#...#.\n#...#.\n#...#.\n"
              "......\n......\n");

    for (const ConsoleFont* font : {&terminus, &fixed}) {
        const std::string size = std::to_string(font->width) + "x" + std::to_string(font->height);
        for (const char32_t c : U"AgR7%") {
            // The range covers the whole array of the literal, including its closing null, which
            // is not a character to test.
            if (c == 0) continue;
            const std::string bytes = font->bytesOf(c);
            const Result art =
                Run({"hex2glyph", "--size", size, "--layout", "rows", "--partial-byte", "high"},
                    HexList(bytes));
            EXPECT_EQ(art.status, 0) << art.err;
            EXPECT_EQ(art.out, ArtOfPsfGlyph(*font, bytes)) << size << " " << char(c);
            // No size is given here: glyph2hex has to take it from the art.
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
    // posix_spawnp wants pointers to non-const char but does not change the strings; they belong
    // to args, which outlives the call.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // Waits for the program to end, so the files it writes are complete when the test opens them.
    if (::waitpid(child, &status, 0) != child) return -1;
    // A program killed by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The picture of a PNG file as text art: '#' for black pixels, '.' for the others.
std::string ArtOfPng(const std::string& file) {
    png_uint_32 width = 0, height = 0;
    const std::string rgb = RgbOfPng(file, width, height);
    std::string art;
    for (png_uint_32 y = 0; y < height; ++y) {
        // Three bytes per pixel, of which only the red one is tested; that is enough for black and
        // white pictures. In an 11-wide picture, pixel (2, 1) is at byte (11 + 2) * 3 = 39.
        for (png_uint_32 x = 0; x < width; ++x) art += rgb.at((y * width + x) * 3) == 0 ? '#' : '.';
        art += '\n';
    }
    return art;
}

TEST_F(Cli, ImageMagickOpensTheXbmAndPbmFiles) {
    // 11 wide, so that each row ends in a partly filled byte.
    const std::string art = "#.........#\n.#######...\n...........\n#.#.#.#.#.#\n";
    WriteFile(Scratch("glyph.txt"), art);
    const Result xbm = Run({"glyph2hex", "--format", "xbm", "--name", "glyph", "glyph.txt"}, "", "",
                           Scratch("glyph.xbm").string());
    EXPECT_EQ(xbm.status, 0) << xbm.err;
    ASSERT_EQ(RunProgram({"convert", Scratch("glyph.xbm").string(), Scratch("xbm.png").string()}),
              0)
        << "ImageMagick's convert: run scripts/deps.sh";
    EXPECT_EQ(ArtOfPng(ReadFile(Scratch("xbm.png"))), art);
    // hex2glyph takes the size and layout from the file itself.
    EXPECT_EQ(Run({"hex2glyph", "glyph.xbm"}).out, art);

    std::vector<std::string> rows;
    // Relies on the art ending in a newline: the last step then lands on art.size() and ends the
    // loop. Without it, find would return npos, and adding 1 would wrap back to 0 for ever.
    for (std::size_t at = 0; at < art.size(); at = art.find('\n', at) + 1)
        rows.push_back(art.substr(at, art.find('\n', at) - at));
    WriteFile(Scratch("in.png"), PngOfArt(rows));
    const Result pbm = Run({"render", "--size", "11x4", "in.png", "out.pbm"});
    EXPECT_EQ(pbm.status, 0) << pbm.err;
    // Leftmost pixel in bit 7, rows padded with zeros to 2 bytes: "#.........#" is 10000000
    // 00100000, or 80 20. The s suffix keeps the zero bytes, at the first of which a plain literal
    // would be cut off.
    EXPECT_EQ(ReadFile(Scratch("out.pbm")), "P4\n11 4\n\x80\x20\x7F\x00\x00\x00\xAA\xA0"s);
    ASSERT_EQ(RunProgram({"convert", Scratch("out.pbm").string(), Scratch("pbm.png").string()}), 0);
    EXPECT_EQ(ArtOfPng(ReadFile(Scratch("pbm.png"))), art);
}

TEST_F(Cli, EveryLayoutAndFormatRoundTrips) {
    // 9 x 17: rows and columns both end in partly filled bytes, the stream too.
    std::string art;
    for (int row = 0; row < 17; ++row) {
        // Row 0 comes out as "#.#..#.#."; each next row is shifted, so swapped rows, columns or
        // bits change the picture.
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
        // With no options glyph2hex writes rows but hex2glyph reads packed, so the reader has to
        // be told.
        if (layouts[i].empty()) read.insert(read.end(), {"--layout", "rows"});
        // The format is not passed on: hex2glyph must recognise a list, a C array and raw bytes by
        // itself.
        const Result back = Run(read, hex.out);
        EXPECT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.out, art) << hex.out;
    }
    // The defaults, rows out and packed in, meet only at widths that are a multiple of 8.
    const Result hex = Run({"glyph2hex"}, art);
    // At 9 wide, rows take 2 bytes each, 34 in all, while packed needs only 20 for the 153 pixels.
    // The 7 padding bits of the first row would be read as pixels of the second.
    EXPECT_NE(Run({"hex2glyph", "--size", "9x17"}, hex.out).out, art);
}

TEST_F(Cli, LayoutsOfAnImageAndOfTheExamples) {
    WriteFile(Scratch("letter-a.png"), PngOfArt({"........", "..####..", ".#....#.", ".#....#.",
                                                 ".######.", ".#....#.", ".#....#.", "........"}));
    const Result pages = Run({"image2hex", "--size", "8x8", "--layout", "pages", "letter-a.png"});
    // One byte per column, top pixel in bit 0: column 1 is black in rows 2 to 6, which gives 0x7C,
    // and column 2 in rows 1 and 4, which gives 0x02 + 0x10 = 0x12.
    EXPECT_EQ(pages.out, "0x00,0x7C,0x12,0x12,0x12,0x12,0x7C,0x00\n");
    const Result c =
        Run({"image2hex", "--size", "8x8", "--format", "c", "--name", "A", "letter-a.png"});
    EXPECT_EQ(c.out,
              "// A: 8 x 8 pixels, 8 bytes; read back with: dotforge-cli hex2glyph --size 8x8 "
              "--layout rows --bit-order msb --partial-byte low\n"
              "const uint8_t A[] = {\n    0x00, 0x3C, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00\n};\n");
    // The C text is fed back whole, so the numbers in its comment line, such as 8x8, must not be
    // taken for data.
    EXPECT_EQ(Run({"hex2glyph", "--size", "8x8", "--layout", "rows"}, c.out).out, kLetterAArt);
}

TEST_F(Cli, OptionsThatDoNotGoTogether) {
    const struct {
        std::vector<std::string> args;
        // The exact error text, or empty where the wording is not compared.
        std::string err;
    } cases[] = {
        {{"glyph2hex", "--layout", "packed", "--partial-byte", "high"},
         "dotforge-cli: --partial-byte: the packed layout has no partly filled bytes but its "
         "last, padded after the last pixel; give --layout rows, columns or pages (see "
         "dotforge-cli glyph2hex --help)\n"},
        {{"hex2glyph", "--partial-byte", "high"}, ""},
        {{"glyph2hex", "--format", "xbm", "--bit-order", "msb"},
         "dotforge-cli: --format xbm: X bitmaps have a layout of their own (rows, lsb, low); "
         "leave out --layout, --bit-order and --partial-byte (see dotforge-cli glyph2hex "
         "--help)\n"},
        {{"glyph2hex", "--format", "c", "--prefix", "$"}, ""},
        {{"image2hex", "--format", "list", "--name", "a", "x.png"}, ""},
        {{"glyph2hex", "--format", "xbm", "--progmem"}, ""},
        {{"glyph2hex", "--layout", "diagonal"},
         "dotforge-cli: --layout: expected rows, packed, pages or columns, not \"diagonal\" (see "
         "dotforge-cli glyph2hex --help)\n"},
        {{"glyph2hex", "--bit-order", "MSB"}, ""},
        {{"hex2glyph", "--partial-byte", "middle"}, ""},
        {{"glyph2hex", "--format", "json"}, ""},
        {{"glyph2hex", "--format", "c", "--name", "1a"}, ""},
        {{"glyph2hex", "--per-line", "0"}, ""},
        {{"render", "a.png", "out.pbmx"}, ""},
    };
    for (const auto& c : cases) {
        // The input is a valid glyph of one pixel, so the glyph2hex cases can fail only because of
        // their options.
        const Result run = Run(c.args, "#\n");
        ExpectFailure(run, 2, c.args.back());
        if (!c.err.empty()) EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
