#pragma once

// The options that several subcommands share, each registered on a subcommand and read back once
// the command line is parsed. Every flag has one meaning across the tool: --name is the array or
// table read, --array the array written, --size a glyph's size, --layout, --bit-order and
// --partial-byte how the bytes of the text lie.

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

#include "core/error/error.h"
#include "core/glyph/byte_layout.h"
#include "core/hex/byte_text.h"
#include "core/values/typed_size.h"

namespace dotforge::cli {

// The largest side of a glyph or picture on the command line.
inline constexpr int kMostSide = 1024;

// --size CxR, with the description given.
struct SizeOption {
    std::string text = "16x16";
    CLI::Option* option = nullptr;

    void add(CLI::App& sub, const std::string& description, bool showDefault);
    bool given() const { return option->count() > 0; }
    TypedSize size() const { return ParseSize(text, kMostSide).value_or(TypedSize{16, 16}); }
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

// --format, --prefix, --array, --per-line and --progmem: how bytes are written as text, the same
// for every subcommand that writes them.
struct TextFormatOptions {
    std::string format = "list";
    ByteTextOptions text;
    PrefixOption prefix;
    CLI::Option* arrayOption = nullptr;
    CLI::Option* progmemOption = nullptr;

    // art adds --format art, text art of the glyph, as the format written by default.
    void add(CLI::App& sub, bool art = false);
    bool art() const { return format == "art"; }
    // The text options, the bytes in layout's layout. Throws CLI::ValidationError for options
    // that do not go together.
    ByteTextOptions resolve(const LayoutOptions& layout) const;
};

// -o FILE, --output FILE: where the text goes instead of standard output. The file is written
// whole or not at all (a temporary file renamed over it), and only when the run succeeds, so that
// a build step that fails leaves no empty or partial target behind.
struct OutputOption {
    std::string path;

    void add(CLI::App& sub);
    // The text for standard output; or, with a file named, the text written there and nothing
    // for standard output, or the error of writing it.
    Result<std::string> deliver(std::string text) const;
};

// A flag that a subcommand took once with another meaning: given, the run stops with a hint that
// names the flag to use (glyph2hex's --name, now --array).
struct RenamedFlag {
    std::string value;
    CLI::Option* option = nullptr;
    std::string hint;

    void add(CLI::App& sub, const std::string& flag, std::string why);
    // Throws CLI::ValidationError when the flag was given.
    void check() const;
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

// A validator of the C names of --array.
CLI::Validator CNameCheck();

}  // namespace dotforge::cli
