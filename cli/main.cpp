// dotforge-cli: the glyph and image conversions on the command line.
//
// Exit status: 0 on success (and for --help and --version), 1 when an input cannot be read or
// converted or the result cannot be written, 2 when the command line itself is wrong.

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/file_io.h"

namespace {

using dotforge::cli::Outcome;
using dotforge::cli::Size;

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

std::string CheckSize(const std::string& text) {
    if (dotforge::cli::ParseSize(text)) return {};
    return "expected CxR with C and R from 1 to 1024, such as 128x64, not \"" +
           dotforge::cli::Escaped(text) + "\"";
}

std::string CheckOut(const std::string& out) {
    if (out == dotforge::cli::kStandardStream || dotforge::cli::IsPngName(out) ||
        dotforge::cli::IsPpmName(out))
        return {};
    return "\"" + dotforge::cli::Escaped(out) + "\" ends in neither .png nor .ppm, nor is it -";
}

// One line on standard error for a command line that CLI11 refused.
int UsageError(const CLI::App& app, const CLI::ParseError& error,
               const std::vector<std::string>& arguments) {
    std::string message = error.what();
    // Without a subcommand CLI11 only says one is required; name the word it did not know.
    if (app.get_subcommands().empty() && !arguments.empty() && !arguments.front().empty() &&
        arguments.front().front() != '-')
        message = "unknown subcommand \"" + dotforge::cli::Escaped(arguments.front()) + "\"";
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

int Finish(const Outcome& outcome) {
    if (!outcome.ok) {
        std::cerr << kProgram << ": " << outcome.error << "\n";
        return kConversionError;
    }
    if (const std::string fault = dotforge::cli::WriteStandardOutput(outcome.output);
        !fault.empty()) {
        std::cerr << kProgram << ": standard output: " << fault << "\n";
        return kConversionError;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Converts glyphs for dot-matrix displays to hex bytes and back, and images to hex "
        "bytes.",
        kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " " + DOTFORGE_VERSION);
    app.require_subcommand(1);
    app.footer("FILE and IMAGE may be - (or, for FILE, left out) to read standard input.");

    std::string prefix = "0x";
    std::string sizeText = "16x16";
    std::string input = "-";
    std::string out;

    const auto addSize = [&](CLI::App* sub) {
        sub->add_option("--size", sizeText, "glyph size as columns x rows, 1 to 1024 each")
            ->type_name("CxR")
            ->check(CLI::Validator(CheckSize, "", "size"))
            ->capture_default_str();
    };
    const auto addPrefix = [&](CLI::App* sub, const char* description) {
        sub->add_option("--prefix", prefix, description)->type_name("P")->capture_default_str();
    };

    CLI::App* glyph2hex = app.add_subcommand(
        "glyph2hex", "Glyph as text art (a line per row, # lit, . dark) to hex bytes");
    addPrefix(glyph2hex, "text in front of every byte ('' for none)");
    glyph2hex->add_option("FILE", input, "text art to read")->type_name("")->capture_default_str();

    CLI::App* hex2glyph = app.add_subcommand(
        "hex2glyph", "Hex bytes to the glyph as text art, four pixels per hex digit");
    addSize(hex2glyph);
    addPrefix(hex2glyph, "text removed wherever it stands before the items are read");
    hex2glyph->add_option("FILE", input, "hex text to read")->type_name("")->capture_default_str();

    CLI::App* image2hex = app.add_subcommand(
        "image2hex", "PNG image scaled to the glyph size to hex bytes; black pixels are 1");
    addSize(image2hex);
    image2hex->add_option("IMAGE", input, "PNG file to read")->type_name("")->required();

    CLI::App* render = app.add_subcommand(
        "render", "PNG image as image2hex sees it, scaled onto white, to PNG or PPM");
    addSize(render);
    render->add_option("IMAGE", input, "PNG file to read")->type_name("")->required();
    render
        ->add_option("OUT", out,
                     "file to write: *.png or *.ppm (binary), or - for PPM on "
                     "standard output")
        ->type_name("")
        ->required()
        ->check(CLI::Validator(CheckOut, "", "output name"));

    const std::vector<std::string> arguments = ArgumentsOf(argc, argv);
    try {
        // CLI11 takes the arguments back to front.
        app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
    } catch (const CLI::CallForHelp& e) {
        return Print(app, e);
    } catch (const CLI::CallForAllHelp& e) {
        return Print(app, e);
    } catch (const CLI::CallForVersion& e) {
        return Print(app, e);
    } catch (const CLI::ParseError& e) {
        return UsageError(app, e, arguments);
    }

    const Size size = dotforge::cli::ParseSize(sizeText).value_or(Size{});
    if (glyph2hex->parsed()) return Finish(dotforge::cli::Glyph2Hex(input, prefix));
    if (hex2glyph->parsed()) return Finish(dotforge::cli::Hex2Glyph(input, prefix, size));
    if (image2hex->parsed()) return Finish(dotforge::cli::Image2Hex(input, size));
    return Finish(dotforge::cli::Render(input, out, size));
}
