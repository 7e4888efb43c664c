// dotforge-cli: the glyph and image conversions on the command line.
//
// Exit status: 0 on success (and for --help and --version), 1 when an input cannot be read or
// converted or the result cannot be written, 2 when the command line itself is wrong.

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/file_io.h"
#include "cli/subcommand.h"
#include "core/error/error_text.h"

namespace {

using dotforge::cli::Subcommand;

constexpr int kConversionError = 1;
constexpr int kUsageError = 2;
constexpr const char* kProgram = "dotforge-cli";

// CLI11 reads "--prefix=" as the option still waiting for its value, so it would take the next
// argument as the prefix; split it into the option and an empty value, as "--prefix ''" reads.
std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") {
            arguments.insert(arguments.end(), argv + i, argv + argc);
            break;
        }
        if (argument == "--prefix=") {
            arguments.push_back("--prefix");
            arguments.emplace_back();
        } else {
            arguments.push_back(argument);
        }
    }
    return arguments;
}

// One line on standard error for a command line that CLI11 or a subcommand refused.
int UsageError(const CLI::App& app, const CLI::ParseError& error,
               const std::vector<std::string>& arguments) {
    std::string message = error.what();
    // Without a subcommand CLI11 only says one is required; name the word it did not know.
    if (app.get_subcommands().empty() && !arguments.empty() && !arguments.front().empty() &&
        arguments.front().front() != '-')
        message = "unknown subcommand \"" + dotforge::Escaped(arguments.front()) + "\"";
    for (char& c : message)
        if (c == '\n') c = ' ';
    std::string help = kProgram;
    for (const CLI::App* sub : app.get_subcommands()) help += " " + sub->get_name();
    std::cerr << kProgram << ": " << message << " (see " << help << " --help)\n";
    return kUsageError;
}

// Prints help or version text through CLI11; the status, unless the text could not be written.
int Print(const CLI::App& app, const CLI::Error& request) {
    errno = 0;
    const int status = app.exit(request);
    if (std::cout.flush()) return status;
    std::cerr << kProgram << ": standard output: " << std::strerror(errno != 0 ? errno : EIO)
              << "\n";
    return kConversionError;
}

// One line on standard error naming the file and the fault.
int Failure(dotforge::Error error) {
    const std::string file = dotforge::cli::DisplayName(std::exchange(error.path, {}));
    std::cerr << kProgram << ": " << file << ": " << dotforge::Describe(error) << "\n";
    return kConversionError;
}

int Finish(const dotforge::cli::Outcome& outcome) {
    if (!outcome.ok()) return Failure(outcome.error());
    if (const dotforge::Status written = dotforge::cli::WriteStandardOutput(*outcome);
        !written.ok()) {
        std::cerr << kProgram << ": standard output: " << dotforge::Describe(written.error())
                  << "\n";
        return kConversionError;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Converts glyphs for dot-matrix displays to hex bytes and back, images to hex bytes, "
        "and fonts and glyph tables between their formats.",
        kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " " + DOTFORGE_VERSION);
    app.require_subcommand(1);
    app.footer("FILE and IMAGE may be - (or, for FILE, left out) to read standard input.");

    std::vector<Subcommand> subcommands = {
        dotforge::cli::AddGlyph2Hex(app), dotforge::cli::AddHex2Glyph(app),
        dotforge::cli::AddImage2Hex(app), dotforge::cli::AddGuess(app),
        dotforge::cli::AddRender(app),
    };
    for (Subcommand& font : dotforge::cli::AddFont(app)) subcommands.push_back(std::move(font));

    const std::vector<std::string> arguments = ArgumentsOf(argc, argv);
    try {
        // CLI11 takes the arguments back to front.
        app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
        for (const Subcommand& sub : subcommands)
            if (sub.app->parsed()) return Finish(sub.run());
    } catch (const CLI::CallForHelp& e) {
        return Print(app, e);
    } catch (const CLI::CallForAllHelp& e) {
        return Print(app, e);
    } catch (const CLI::CallForVersion& e) {
        return Print(app, e);
    } catch (const CLI::ParseError& e) {
        return UsageError(app, e, arguments);
    }
    return kUsageError;  // not reached: CLI11 requires one subcommand
}
