// image2hex: a PNG picture scaled to the glyph size and thresholded, to hex bytes.

#include <memory>

#include "cli/inputs.h"
#include "cli/options.h"
#include "cli/picture_options.h"
#include "cli/subcommand.h"

namespace dotforge::cli {

Subcommand AddImage2Hex(CLI::App& app) {
    struct Options {
        SizeOption size;
        LayoutOptions layout;
        TextFormatOptions format;
        RenamedFlag name;
        PictureOptions picture;
        std::string input;
        OutputOption output;
    };
    // Shared with the lambda below, because CLI11 fills these fields only once this function has
    // returned.
    auto options = std::make_shared<Options>();
    CLI::App* sub = app.add_subcommand(
        "image2hex",
        "PNG image scaled to the glyph size to hex bytes; black pixels are 1, or dark "
        "ones by --threshold or --dither");
    options->size.add(*sub, "glyph size as columns x rows, 1 to 1024 each", true);
    options->layout.add(*sub, "rows");
    options->format.add(*sub);
    options->output.add(*sub);
    // Registered so that --name is met with this hint, which points to --array, instead of CLI11's
    // error for an unknown option.
    options->name.add(
        *sub, "--name",
        "names the array read (hex2glyph, guess, font); the array written is --array");
    options->picture.add(*sub);
    sub->add_option("IMAGE", options->input, "PNG file to read")->type_name("")->required();

    return {sub, [options]() -> Outcome {
                // The option checks come before the picture is opened. Each of them may throw
                // CLI::ValidationError, which main turns into a usage error with status 2, while a
                // picture that fails gives status 1.
                options->name.check();
                const ByteTextOptions text = options->format.resolve(options->layout);
                const OneBitSettings settings = options->picture.resolve();
                const Result<OneBitPicture> picture =
                    ReadPictureFile(options->input, options->size.size(), settings);
                if (!picture.ok()) return InFile(options->input, picture.error());
                // Only a warning: the glyph is still written afterwards.
                WarnOfFlatResult(options->input, *picture);
                return options->output.deliver(GlyphBytesText(picture->glyph, text));
            }};
}

}  // namespace dotforge::cli
