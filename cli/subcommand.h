#pragma once

// The tool's subcommands, one file each: each registers its options on the tool's command line
// and, once it has been parsed, runs, handing back everything it would print, so that nothing
// partial reaches standard output.

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

#include "core/error/error.h"

namespace dotforge::cli {

// What a subcommand prints, or why it could not: an error whose path is the file concerned as the
// command line names it, which the tool puts in front of the message.
using Outcome = Result<std::string>;

struct Subcommand {
    CLI::App* app = nullptr;
    // Runs the subcommand once the command line has been parsed. Throws CLI::ValidationError for
    // options that do not go together.
    std::function<Outcome()> run;
};

Subcommand AddGlyph2Hex(CLI::App& app);
Subcommand AddHex2Glyph(CLI::App& app);
Subcommand AddImage2Hex(CLI::App& app);
Subcommand AddGuess(CLI::App& app);
Subcommand AddRender(CLI::App& app);
// font and its subcommands, each of which runs as one.
std::vector<Subcommand> AddFont(CLI::App& app);

// error, concerning file.
inline Error InFile(const std::string& file, Error error) {
    error.path = file;
    return error;
}

}  // namespace dotforge::cli
