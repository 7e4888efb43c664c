// hex2glyph: hex bytes (a list, a C array, 0b literals or an X bitmap) to the glyph as text art.

#include <memory>
#include <optional>

#include "cli/inputs.h"
#include "cli/options.h"
#include "cli/subcommand.h"
#include "core/glyph/text_art.h"

namespace dotforge::cli {

Subcommand AddHex2Glyph(CLI::App& app) {
    struct Options {
        SizeOption size;
        LayoutOptions layout;
        PrefixOption prefix;
        std::string name;
        std::string input = "-";
        OutputOption output;
    };
    auto options = std::make_shared<Options>();
    CLI::App* sub = app.add_subcommand(
        "hex2glyph",
        "Hex bytes (a list, a C array, 0b literals or an X bitmap) to the glyph as text art");
    options->size.add(*sub,
                      "glyph size as columns x rows, 1 to 1024 each (default: an X bitmap's own, "
                      "else 16x16)",
                      false);
    options->layout.add(*sub, "rows, or an X bitmap's own");
    options->prefix.add(*sub, "text removed wherever it stands before the items are read");
    AddArrayName(*sub, options->name);
    options->output.add(*sub);
    sub->add_option("FILE", options->input, "hex text to read")
        ->type_name("")
        ->capture_default_str();

    return {sub, [options]() -> Outcome {
                // The glyph's size and layout may come from the text, an X bitmap's #defines and
                // layout, or else the defaults: 16 x 16 and rows.
                std::optional<ByteLayout> layout;
                if (options->layout.given())
                    layout = options->layout.resolve(DefaultLayout(Layout::Rows));
                // Keep what the largest glyph takes.
                HexImport import(options->prefix.text, HexSyntax{true, options->name},
                                 HexImport::kMaxBytes);
                if (const Status read = ReadHexFile(options->input, import); !read.ok())
                    return InFile(options->input, read.error());

                const HexSourceFacts& facts = import.facts();
                TypedSize size{16, 16};
                if (options->size.given())
                    size = options->size.size();
                else if (facts.width > 0 && facts.height > 0)
                    size = {facts.width, facts.height};
                GlyphPlane plane(size.width, size.height);
                UnpackGlyph(import.bytes(),
                            layout.value_or(facts.xbm ? kXbmLayout : DefaultLayout(Layout::Rows)),
                            plane);
                return options->output.deliver(TextArtOf(plane));
            }};
}

}  // namespace dotforge::cli
