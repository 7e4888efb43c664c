#pragma once

// What the font subcommands share: reading a font file and choosing its table, the codes of the
// command line, and writing a font back.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/subcommand.h"
#include "core/font/font_file.h"

namespace dotforge::cli {

// --from, --name, --size, --first and the layout options: how to read the font file, and for a
// plain C table, its shape and layout (given ones win over what its comment says).
struct FontInputOptions {
    std::string from;
    std::string name;
    std::string size;
    std::string first;
    LayoutOptions layout;
    CLI::Option* fromOption = nullptr;
    CLI::Option* sizeOption = nullptr;
    CLI::Option* firstOption = nullptr;

    void add(CLI::App& sub);
    FontReadOptions resolve() const;
};

// The font in the file, or standard input for "-".
Result<LoadedFont> ReadFontFile(const std::string& path, const FontReadOptions& options);

// A code on the command line: U+00B0, 0xB0, 176, or a single character standing for itself.
std::optional<std::uint32_t> ParseCode(std::string_view text);

// Codes and ranges of them, separated by commas: "32-126,0xB0,U+2010-U+2027".
std::optional<std::vector<CodeRange>> ParseRanges(std::string_view text);

// The code points of UTF-8 text, one range each.
std::vector<CodeRange> RangesOfText(std::string_view text);

// A C name made of a file's name ("fonts/my-font 8x8.h" gives "my_font_8x8"), or fallback.
std::string CNameOfPath(std::string_view path, std::string_view fallback);

Subcommand AddFontInfo(CLI::App& font);
Subcommand AddFontConvert(CLI::App& font);
Subcommand AddFontSample(CLI::App& font);
Subcommand AddFontGet(CLI::App& font);
Subcommand AddFontSet(CLI::App& font);

}  // namespace dotforge::cli
