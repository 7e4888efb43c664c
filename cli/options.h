#pragma once

// The options that several subcommands share: the glyph size, the byte layout and the text format,
// each registered on a subcommand and read back once the command line is parsed.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/glyph/byte_layout.h"
#include "core/glyph/glyph_plane.h"
#include "core/hex/byte_text.h"

namespace dotforge::cli {

// Glyph or raster size given as "CxR".
struct Size {
    int columns = 16;
    int rows = 16;
};

// "CxR" with C and R decimal numbers from 1 to 1024, any number of leading zeros allowed, nothing
// else.
std::optional<Size> ParseSize(std::string_view text);

// --size CxR, with the description given; count() of the option tells whether it was given.
struct SizeOption {
    std::string text = "16x16";
    CLI::Option* option = nullptr;

    void add(CLI::App& sub, const std::string& description, bool showDefault);
    bool given() const { return option->count() > 0; }
    Size size() const { return ParseSize(text).value_or(Size{}); }
};

// --prefix P.
struct PrefixOption {
    std::string text = "0x";
    CLI::Option* option = nullptr;

    void add(CLI::App& sub, const std::string& description);
    bool given() const { return option->count() > 0; }
};

// --layout, --bit-order and --partial-byte, as given.
struct LayoutOptions {
    std::string layout, order, partial;
    CLI::Option* layoutOption = nullptr;
    CLI::Option* orderOption = nullptr;
    CLI::Option* partialOption = nullptr;

    // fallback names the layout used when --layout is left out, for the help text.
    void add(CLI::App& sub, const std::string& fallback);
    bool given() const;
    // The layout they name, starting from fallback's when --layout is left out. Throws
    // CLI::ValidationError for options that do not go together.
    ByteLayout resolve(ByteLayout fallback) const;
};

// The output options of glyph2hex and image2hex: the layout and --format, --prefix, --name,
// --per-line and --progmem, as given.
struct FormatOptions {
    LayoutOptions layout;
    std::string format = "list";
    ByteTextOptions text;
    PrefixOption prefix;
    CLI::Option* nameOption = nullptr;
    CLI::Option* progmemOption = nullptr;

    void add(CLI::App& sub);
    // The text options they make. Throws CLI::ValidationError for options that do not go
    // together.
    ByteTextOptions resolve() const;
};

// --name NAME of hex2glyph and guess: the C array to read.
void AddArrayName(CLI::App& sub, std::string& name);

// Checks that OUT names a PNG, PPM or PBM file by its ending, or is "-".
std::string CheckOut(const std::string& out);

// True when OUT names a PNG file, by its ".png" ending in any letter case.
bool IsPngName(std::string_view out);
// True when OUT names a PPM file, by its ".ppm" ending in any letter case.
bool IsPpmName(std::string_view out);
// True when OUT names a PBM file, by its ".pbm" ending in any letter case.
bool IsPbmName(std::string_view out);

}  // namespace dotforge::cli
