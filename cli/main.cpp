// dotforge-cli: the glyph and image conversions on the command line.
//
// Exit status: 0 on success (and for --help and --version), 1 when an input cannot be read or
// converted or the result cannot be written, 2 when the command line itself is wrong.

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/file_io.h"
#include "core/byte_layout.h"
#include "core/byte_text.h"

namespace {

using dotforge::BitOrder;
using dotforge::ByteFormat;
using dotforge::ByteLayout;
using dotforge::ByteTextOptions;
using dotforge::Layout;
using dotforge::PartialByte;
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
        dotforge::cli::IsPpmName(out) || dotforge::cli::IsPbmName(out))
        return {};
    return "\"" + dotforge::cli::Escaped(out) +
           "\" ends in none of .png, .ppm and .pbm, nor is it -";
}

// A validator that accepts the words that parse gives a value for.
template <class Parse>
CLI::Validator OneOf(Parse parse, std::string expected, std::string name) {
    return CLI::Validator(
        [parse, expected](const std::string& text) -> std::string {
            if (parse(text)) return {};
            return "expected " + expected + ", not \"" + dotforge::cli::Escaped(text) + "\"";
        },
        "", std::move(name));
}

std::string CheckPerLine(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && value >= 1 &&
        value <= (1 << 20))
        return {};
    return "expected a number of bytes from 1 to 1048576, not \"" + dotforge::cli::Escaped(text) +
           "\"";
}

std::string CheckName(const std::string& text) {
    if (dotforge::IsCName(text)) return {};
    return "expected a C name (letters, digits and _, not first a digit), not \"" +
           dotforge::cli::Escaped(text) + "\"";
}

// One line on standard error for options that do not go together.
int Misuse(const CLI::App& sub, const std::string& message) {
    std::cerr << kProgram << ": " << message << " (see " << kProgram << " " << sub.get_name()
              << " --help)\n";
    return kUsageError;
}

// The layout options of a subcommand, as given.
struct LayoutOptions {
    std::string layout, order, partial;
    CLI::Option* layoutOption = nullptr;
    CLI::Option* orderOption = nullptr;
    CLI::Option* partialOption = nullptr;

    bool given() const {
        return layoutOption->count() + orderOption->count() + partialOption->count() > 0;
    }
    // The layout they name, starting from fallback's when --layout is left out; or the fault.
    std::optional<ByteLayout> resolve(ByteLayout fallback, std::string& fault) const {
        ByteLayout result = fallback;
        if (layoutOption->count() > 0)
            result = dotforge::DefaultLayout(*dotforge::ParseLayout(layout));
        if (orderOption->count() > 0) result.order = *dotforge::ParseBitOrder(order);
        if (partialOption->count() > 0) {
            if (result.layout == Layout::Packed) {
                fault =
                    "--partial-byte: the packed layout has no partly filled bytes but its last, "
                    "padded after the last pixel; give --layout rows, columns or pages";
                return std::nullopt;
            }
            result.partial = *dotforge::ParsePartialByte(partial);
        }
        return result;
    }
};

// The output options of glyph2hex and image2hex, as given.
struct FormatOptions {
    LayoutOptions layout;
    std::string format = "list";
    ByteTextOptions text;
    CLI::Option* prefixOption = nullptr;
    CLI::Option* nameOption = nullptr;
    CLI::Option* progmemOption = nullptr;

    // The text options they make, or the fault.
    std::optional<ByteTextOptions> resolve(std::string& fault) const {
        ByteTextOptions result = text;
        result.format = *dotforge::ParseByteFormat(format);
        const std::string formatName = "--format " + format;
        if (result.format != ByteFormat::List && prefixOption->count() > 0) {
            fault = "--prefix: " + formatName + " writes its own; --prefix is for --format list";
            return std::nullopt;
        }
        const bool named = result.format == ByteFormat::C || result.format == ByteFormat::Xbm;
        if (!named && nameOption->count() > 0) {
            fault = "--name: " + formatName + " names nothing; --name is for --format c and xbm";
            return std::nullopt;
        }
        if (result.format != ByteFormat::C && progmemOption->count() > 0) {
            fault = "--progmem is for --format c";
            return std::nullopt;
        }
        if (result.format == ByteFormat::Xbm) {
            if (layout.given()) {
                fault =
                    "--format xbm: X bitmaps have a layout of their own (rows, lsb, low); "
                    "leave out --layout, --bit-order and --partial-byte";
                return std::nullopt;
            }
            result.layout = dotforge::kXbmLayout;
            return result;
        }
        const auto resolved = layout.resolve(dotforge::DefaultLayout(Layout::Rows), fault);
        if (!resolved) return std::nullopt;
        result.layout = *resolved;
        return result;
    }
};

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
        return sub->add_option("--prefix", prefix, description)
            ->type_name("P")
            ->capture_default_str();
    };
    const auto addLayout = [&](CLI::App* sub, LayoutOptions& options, const char* fallback) {
        options.layoutOption =
            sub->add_option("--layout", options.layout,
                            std::string("how pixels make bytes: rows, packed, pages or columns "
                                        "(default ") +
                                fallback + ")")
                ->type_name("L")
                ->check(OneOf(dotforge::ParseLayout, "rows, packed, pages or columns", "layout"));
        options.orderOption =
            sub->add_option("--bit-order", options.order,
                            "msb or lsb: where a byte's first pixel (leftmost, or topmost in "
                            "pages and columns) sits (default lsb for pages, msb otherwise)")
                ->type_name("O")
                ->check(OneOf(dotforge::ParseBitOrder, "msb or lsb", "bit order"));
        options.partialOption =
            sub->add_option("--partial-byte", options.partial,
                            "low or high: where the pixels of a partly filled byte sit, the "
                            "rest zero (default low; not for packed)")
                ->type_name("P")
                ->check(OneOf(dotforge::ParsePartialByte, "low or high", "partial byte"));
    };
    const auto addFormat = [&](CLI::App* sub, FormatOptions& options) {
        addLayout(sub, options.layout, "rows");
        sub->add_option("--format", options.format,
                        "list (0x3C,...), c (a C array), binary (0b00111100,...) or xbm (an X "
                        "bitmap)")
            ->type_name("F")
            ->check(OneOf(dotforge::ParseByteFormat, "list, c, binary or xbm", "format"))
            ->capture_default_str();
        options.prefixOption = addPrefix(sub, "text in front of every byte ('' for none)");
        options.nameOption =
            sub->add_option("--name", options.text.name, "the array's name, for --format c and xbm")
                ->type_name("NAME")
                ->check(CLI::Validator(CheckName, "", "name"))
                ->capture_default_str();
        sub->add_option("--per-line", options.text.perLine,
                        "bytes per line (default: one line for list and binary, 8 for c, 12 "
                        "for xbm)")
            ->type_name("N")
            ->check(CLI::Validator(CheckPerLine, "", "count"));
        options.progmemOption = sub->add_flag("--progmem", options.text.progmem,
                                              "put the C array in program memory (PROGMEM)");
    };

    FormatOptions glyphFormat, imageFormat;
    LayoutOptions readLayout;

    CLI::App* glyph2hex = app.add_subcommand(
        "glyph2hex", "Glyph as text art (a line per row, # lit, . dark) to hex bytes");
    addFormat(glyph2hex, glyphFormat);
    glyph2hex->add_option("FILE", input, "text art to read")->type_name("")->capture_default_str();

    CLI::App* hex2glyph = app.add_subcommand(
        "hex2glyph",
        "Hex bytes (a list, a C array, 0b literals or an X bitmap) to the glyph as text art");
    CLI::Option* readSize =
        hex2glyph
            ->add_option("--size", sizeText,
                         "glyph size as columns x rows, 1 to 1024 each (default: an X bitmap's "
                         "own, else 16x16)")
            ->type_name("CxR")
            ->check(CLI::Validator(CheckSize, "", "size"));
    addLayout(hex2glyph, readLayout, "packed, or an X bitmap's own");
    addPrefix(hex2glyph, "text removed wherever it stands before the items are read");
    hex2glyph->add_option("FILE", input, "hex text to read")->type_name("")->capture_default_str();

    CLI::App* image2hex = app.add_subcommand(
        "image2hex", "PNG image scaled to the glyph size to hex bytes; black pixels are 1");
    addSize(image2hex);
    addFormat(image2hex, imageFormat);
    image2hex->add_option("IMAGE", input, "PNG file to read")->type_name("")->required();

    CLI::App* guess = app.add_subcommand(
        "guess", "Ranks the sizes and layouts that make hex bytes look like drawn pixels");
    CLI::Option* guessSize =
        guess
            ->add_option("--size", sizeText,
                         "the glyph size, when known, as columns x rows (default: every size "
                         "from 3x3 whose glyphs divide the bytes)")
            ->type_name("CxR")
            ->check(CLI::Validator(CheckSize, "", "size"));
    std::size_t top = 3;
    guess->add_option("--top", top, "how many readings to show, best first")
        ->type_name("N")
        ->check(CLI::Range(std::size_t{1}, std::size_t{100}))
        ->capture_default_str();
    addPrefix(guess, "text removed wherever it stands before the items are read");
    guess->add_option("FILE", input, "hex text to read")->type_name("")->capture_default_str();

    CLI::App* render = app.add_subcommand(
        "render", "PNG image as image2hex sees it, scaled onto white, to PNG, PPM or PBM");
    addSize(render);
    render->add_option("IMAGE", input, "PNG file to read")->type_name("")->required();
    render
        ->add_option("OUT", out,
                     "file to write: *.png, *.ppm or *.pbm (black where image2hex sees 1), "
                     "or - for PPM on standard output")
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
    std::string fault;
    for (auto [sub, format] : {std::pair{glyph2hex, &glyphFormat}, {image2hex, &imageFormat}}) {
        if (!sub->parsed()) continue;
        format->text.prefix = prefix;
        const auto text = format->resolve(fault);
        if (!text) return Misuse(*sub, fault);
        if (sub == glyph2hex) return Finish(dotforge::cli::Glyph2Hex(input, *text));
        return Finish(dotforge::cli::Image2Hex(input, size, *text));
    }
    if (hex2glyph->parsed()) {
        dotforge::cli::ReadOptions read;
        read.prefix = prefix;
        if (readSize->count() > 0) read.size = size;
        if (readLayout.given()) {
            read.layout = readLayout.resolve(dotforge::kPackedStream, fault);
            if (!read.layout) return Misuse(*hex2glyph, fault);
        }
        return Finish(dotforge::cli::Hex2Glyph(input, read));
    }
    if (guess->parsed()) {
        dotforge::cli::GuessRequest request;
        request.prefix = prefix;
        request.top = top;
        if (guessSize->count() > 0) request.size = size;
        return Finish(dotforge::cli::Guess(input, request));
    }
    return Finish(dotforge::cli::Render(input, out, size));
}
