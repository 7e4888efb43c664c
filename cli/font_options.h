#pragma once

// What the font subcommands share: reading a font file and choosing its table.

#include <CLI/CLI.hpp>
#include <string>

#include "cli/options.h"
#include "cli/subcommand.h"
#include "core/font/font_file.h"

namespace dotforge::cli {

// --from, --name, --size, --first and the layout options: how to read the font file, and for a
// plain C table, its shape and layout (given ones win over what its comment says).
struct FontInputOptions {
    std::string from;
    std::string name;
    SizeOption size;
    std::string first;
    LayoutOptions layout;
    CLI::Option* fromOption = nullptr;
    CLI::Option* firstOption = nullptr;

    void add(CLI::App& sub);
    FontReadOptions resolve() const;
};

// The font in the file, or standard input for "-".
Result<LoadedFont> ReadFontFile(const std::string& path, const FontReadOptions& options);

// A validator of code points as ParseCodePoint reads them, for the option or argument named.
CLI::Validator CodePointCheck();

Subcommand AddFontFormats(CLI::App& font);
Subcommand AddFontInfo(CLI::App& font);
Subcommand AddFontConvert(CLI::App& font);
Subcommand AddFontSample(CLI::App& font);
Subcommand AddFontGet(CLI::App& font);
Subcommand AddFontSet(CLI::App& font);

}  // namespace dotforge::cli
