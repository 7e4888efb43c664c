#pragma once

// The tool's subcommands, apart from argument parsing: each reads its input (hex text and images
// as streams), converts it and hands back everything it would print, so that nothing partial
// reaches standard output.

#include <optional>
#include <string>
#include <string_view>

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

// What a subcommand did: on success the bytes for standard output, otherwise one line naming
// the file and the fault (without the program's name).
struct Outcome {
    bool ok = true;
    std::string output;
    std::string error;
};

// Text art from file (or standard input for "-") as hex text, one line.
Outcome Glyph2Hex(const std::string& file, const std::string& prefix);
// Hex text from file as the text art of a size.columns x size.rows glyph.
Outcome Hex2Glyph(const std::string& file, const std::string& prefix, Size size);
// A PNG image as hex text of a size.columns x size.rows raster, one line.
Outcome Image2Hex(const std::string& image, Size size);
// A PNG image drawn over a white size.columns x size.rows raster, written to out as PNG or PPM
// by its name, or returned as PPM for "-".
Outcome Render(const std::string& image, const std::string& out, Size size);

}  // namespace dotforge::cli
