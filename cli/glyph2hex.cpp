// glyph2hex: text art to hex bytes in any layout and format.

#include <memory>

#include "cli/file_io.h"
#include "cli/options.h"
#include "cli/subcommand.h"
#include "core/glyph/text_art.h"

namespace dotforge::cli {

Subcommand AddGlyph2Hex(CLI::App& app) {
    struct Options {
        LayoutOptions layout;
        TextFormatOptions format;
        RenamedFlag name;
        std::string input = "-";
        OutputOption output;
    };
    auto options = std::make_shared<Options>();
    CLI::App* sub = app.add_subcommand(
        "glyph2hex", "Glyph as text art (a line per row, # lit, . dark) to hex bytes");
    options->layout.add(*sub, "rows");
    options->format.add(*sub);
    options->output.add(*sub);
    // This command reads no named table, so --name is registered only for the job's check() to
    // look at, with a text that points to --array.
    options->name.add(
        *sub, "--name",
        "names the array read (hex2glyph, guess, font); the array written is --array");
    sub->add_option("FILE", options->input, "text art to read")
        ->type_name("")
        ->capture_default_str();

    return {sub, [options]() -> Outcome {
                // The checks on options come before ReadInput: with the default of standard input,
                // a wrong option would otherwise show only after the user had typed or piped in
                // the whole glyph.
                options->name.check();
                const ByteTextOptions text = options->format.resolve(options->layout);
                Result<std::string> input = ReadInput(options->input);
                if (!input.ok()) return InFile(options->input, input.error());
                const Result<GlyphPlane> art = ParseTextArt(*input);
                if (!art.ok()) return InFile(options->input, art.error());
                // The bytes are handed over as one finished text, and whatever deliver() returns
                // becomes the outcome of the job. Errors in the art have returned by then, so no
                // partial output appears.
                return options->output.deliver(GlyphBytesText(*art, text));
            }};
}

}  // namespace dotforge::cli
