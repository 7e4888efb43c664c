#pragma once

// The tool's subcommands, apart from argument parsing: each reads its input (hex text and images
// as streams), converts it and hands back everything it would print, so that nothing partial
// reaches standard output.

#include <optional>
#include <string>
#include <string_view>

#include "core/byte_layout.h"
#include "core/byte_text.h"

namespace dotforge::cli {

// Glyph or raster size given as "CxR".
struct Size {
    int columns = 16;
    int rows = 16;
};

// "CxR" with C and R decimal numbers from 1 to 1024, any number of leading zeros allowed, nothing
// else.
std::optional<Size> ParseSize(std::string_view text);

// True when OUT names a PNG file, by its ".png" ending in any letter case.
bool IsPngName(std::string_view out);
// True when OUT names a PPM file, by its ".ppm" ending in any letter case.
bool IsPpmName(std::string_view out);
// True when OUT names a PBM file, by its ".pbm" ending in any letter case.
bool IsPbmName(std::string_view out);

// What a subcommand did: on success the bytes for standard output, otherwise one line naming
// the file and the fault (without the program's name).
struct Outcome {
    bool ok = true;
    std::string output;
    std::string error;
};

// Text art from file (or standard input for "-") as bytes in text.layout, written as text says
// (its width and height are the glyph's).
Outcome Glyph2Hex(const std::string& file, ByteTextOptions text);

// How hex2glyph reads: the glyph's size and layout, each left out to be taken from the text (an
// X bitmap's #defines and layout) or else the defaults, 16 x 16 and the packed stream.
struct ReadOptions {
    std::string prefix = "0x";
    std::optional<Size> size;
    std::optional<ByteLayout> layout;
};
// Hex text from file, in any format that glyph2hex writes, as the text art of the glyph.
Outcome Hex2Glyph(const std::string& file, const ReadOptions& options);
// How guess reads and what it shows.
struct GuessRequest {
    std::string prefix = "0x";
    std::optional<Size> size;  // the glyph size, when the user knows it
    std::size_t top = 3;
};
// Hex text from file (any format hex2glyph reads) ranked by how much each size and layout that
// fits its bytes makes them look like drawn pixels: the best few with their art and the
// hex2glyph command line that reads each.
Outcome Guess(const std::string& file, const GuessRequest& request);

// A PNG image scaled to size.columns x size.rows and thresholded, as bytes written as text says.
Outcome Image2Hex(const std::string& image, Size size, ByteTextOptions text);
// A PNG image drawn over a white size.columns x size.rows raster, written to out as PNG, PPM or
// PBM (thresholded as image2hex does) by its name, or returned as PPM for "-".
Outcome Render(const std::string& image, const std::string& out, Size size);

}  // namespace dotforge::cli
