// render: a PNG picture as image2hex sees it, scaled onto white, to PNG, PPM or PBM.

#include <memory>

#include "cli/file_io.h"
#include "cli/inputs.h"
#include "cli/options.h"
#include "cli/picture_options.h"
#include "cli/subcommand.h"
#include "core/image/pbm_writer.h"
#include "core/image/ppm_writer.h"
#include "core/png/png_writer.h"

namespace dotforge::cli {

// Registers the options now and returns a closure that does the work after parsing; errors come
// back as an Outcome naming the input or the output, whichever failed.
Subcommand AddRender(CLI::App& app) {
    struct Options {
        SizeOption size;
        PictureOptions picture;
        std::string input;
        std::string out;
    };
    // On the heap because CLI11 holds references into it after this function returns. The
    // closure's copy of the pointer keeps it alive, so the Subcommand must be kept until parsing
    // and running are done.
    auto options = std::make_shared<Options>();
    CLI::App* sub = app.add_subcommand(
        "render", "PNG image as image2hex sees it, scaled onto white, to PNG, PPM or PBM");
    options->size.add(*sub, "glyph size as columns x rows, 1 to 1024 each", true);
    options->picture.add(*sub);
    sub->add_option("IMAGE", options->input, "PNG file to read")->type_name("")->required();
    sub->add_option("OUT", options->out,
                    "file to write: *.png, *.ppm or *.pbm (black where image2hex sees 1), or - "
                    "for PPM on standard output")
        ->type_name("")
        ->required()
        ->check(CLI::Validator(CheckOut, "", "output name"));

    return {sub, [options]() -> Outcome {
                const std::string& out = options->out;
                // Resolved before the picture is read, so options that clash throw without a file
                // being opened.
                const OneBitSettings settings = options->picture.resolve();
                const Result<OneBitPicture> picture =
                    ReadPictureFile(options->input, options->size.size(), settings);
                if (!picture.ok()) return InFile(options->input, picture.error());
                WarnOfFlatResult(options->input, *picture);

                std::string bytes;
                // PBM takes the one-bit glyph, the other formats the seen image. Names that match
                // neither test fall through to PPM.
                if (IsPbmName(out)) {
                    const std::vector<std::uint8_t> pbm = EncodePbm(picture->glyph);
                    bytes.assign(pbm.begin(), pbm.end());
                } else if (IsPngName(out)) {
                    const Result<std::vector<std::uint8_t>> png = EncodePng(picture->seen);
                    if (!png.ok()) return InFile(out, png.error());
                    bytes.assign(png->begin(), png->end());
                } else {
                    const std::vector<std::uint8_t> ppm = EncodePpm(picture->seen);
                    bytes.assign(ppm.begin(), ppm.end());
                }
                // For standard output the bytes are handed back for the caller to print.
                if (out == kStandardStream) return bytes;
                // Encoding is complete by now, so a failed encode never reaches the output file.
                if (const Status written = ReplaceFile(out, bytes); !written.ok())
                    return InFile(out, written.error());
                // Empty means success with nothing to print.
                return std::string();
            }};
}

}  // namespace dotforge::cli
