// font sample: text set in a font, as text art, PNG or PBM.

#include "core/font/font_sample.h"

#include <memory>

#include "cli/file_io.h"
#include "cli/font_options.h"
#include "core/error/error_text.h"
#include "core/png/png_writer.h"

namespace dotforge::cli {
namespace {

// A line per row, each ended by a line feed, the last one included. The extra column reserved is
// for that line feed: a 3 x 2 bitmap takes 8 characters.
std::string ArtOf(const GlyphBitmap& bitmap) {
    std::string art;
    art.reserve(static_cast<std::size_t>(bitmap.width() + 1) *
                static_cast<std::size_t>(bitmap.height()));
    for (int row = 0; row < bitmap.height(); ++row) {
        for (int column = 0; column < bitmap.width(); ++column)
            art += bitmap.at(column, row) ? '#' : '.';
        art += '\n';
    }
    return art;
}

// A binary PBM: its rows are the bitmap's, 1 black.
std::string PbmOf(const GlyphBitmap& bitmap) {
    // PBM packs eight pixels to a byte, leftmost in the high bit, and fills each row up to a whole
    // byte. The bytes can be appended unchanged only while GlyphBitmap stores its rows that way. A
    // 10 x 7 bitmap gives "P4\n10 7\n" and 14 bytes.
    std::string pbm =
        "P4\n" + std::to_string(bitmap.width()) + " " + std::to_string(bitmap.height()) + "\n";
    pbm.append(bitmap.bytes().begin(), bitmap.bytes().end());
    return pbm;
}

// Each font pixel becomes a square of scale x scale pixels by integer division: at scale 3, x from
// 0 to 2 reads column 0 and x from 3 to 5 reads column 1. The scale must be at least 1. Ink alone
// is written, so the paper keeps the colour a new RgbRaster has.
RgbRaster RasterOf(const GlyphBitmap& bitmap, int scale) {
    RgbRaster raster(bitmap.width() * scale, bitmap.height() * scale);
    for (int y = 0; y < raster.height(); ++y) {
        std::uint8_t* row = raster.row(y);
        for (int x = 0; x < raster.width(); ++x)
            if (bitmap.at(x / scale, y / scale)) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = 0;
    }
    return raster;
}

}  // namespace

Subcommand AddFontSample(CLI::App& font) {
    struct Options {
        FontInputOptions input;
        std::string file, text, out = "-";
        int scale = 1;
    };
    auto options = std::make_shared<Options>();
    CLI::App* sub = font.add_subcommand(
        "sample", "Text set in a font by its metrics, as text art (# ink, . paper), PNG or PBM");
    options->input.add(*sub);
    sub->add_option("FILE", options->file, "font file to read")->type_name("")->required();
    sub->add_option("TEXT", options->text, "the text to set, UTF-8; a line feed starts a new line")
        ->type_name("")
        ->required();
    sub->add_option("OUT", options->out, "*.png, *.pbm, or - for text art on standard output")
        ->type_name("")
        ->capture_default_str()
        ->check(CLI::Validator(
            [](const std::string& out) -> std::string {
                // This check is what lets the job treat a name that is neither PNG nor PBM as "-"
                // and return text art.
                if (out == kStandardStream || IsPngName(out) || IsPbmName(out)) return {};
                return "\"" + Escaped(out) + "\" ends in neither .png nor .pbm, nor is it -";
            },
            "", "output name"));
    sub->add_option("--scale", options->scale, "pixels of a PNG per pixel of the font, 1 to 16")
        ->type_name("N")
        ->check(CLI::Range(1, 16))
        ->capture_default_str();

    return {sub, [options]() -> Outcome {
                const Options& o = *options;
                const Result<LoadedFont> loaded = ReadFontFile(o.file, o.input.resolve());
                if (!loaded.ok()) return InFile(o.file, loaded.error());
                const Result<GlyphBitmap> sample = RenderText(loaded->table, o.text);
                // A failure to set the text is reported under the font's name, not OUT's, as
                // nothing has been written yet.
                if (!sample.ok()) return InFile(o.file, sample.error());
                std::string bytes;
                if (IsPngName(o.out)) {
                    // The sizes are widened to 64 bits before they are multiplied, so that the
                    // product does not overflow an int ahead of the test. A sample of 1000 x 100
                    // at scale 4 counts as 1,600,000 pixels.
                    const auto pixels = static_cast<std::uint64_t>(sample->width()) *
                                        static_cast<std::uint64_t>(sample->height()) *
                                        static_cast<std::uint64_t>(o.scale * o.scale);
                    // Tested before RasterOf runs, since the raster takes three bytes for every
                    // one of these pixels. The error carries the scaled size and the limit.
                    if (pixels > kMaxSamplePixels) {
                        Error error;
                        error.code = ErrorCode::SampleTooLarge;
                        error.width = static_cast<std::uint64_t>(sample->width() * o.scale);
                        error.height = static_cast<std::uint64_t>(sample->height() * o.scale);
                        error.value = kMaxSamplePixels;
                        return InFile(o.out, error);
                    }
                    const Result<std::vector<std::uint8_t>> png =
                        EncodePng(RasterOf(*sample, o.scale));
                    if (!png.ok()) return InFile(o.out, png.error());
                    bytes.assign(png->begin(), png->end());
                } else if (IsPbmName(o.out)) {
                    // --scale has no effect here or on text art; both keep one pixel per pixel of
                    // the font.
                    bytes = PbmOf(*sample);
                } else {
                    return ArtOf(*sample);
                }
                // Reached for PNG and PBM only, with the complete file in memory, so a failed
                // encoding never gets as far as replacing OUT.
                if (const Status written = ReplaceFile(o.out, bytes); !written.ok())
                    return InFile(o.out, written.error());
                return std::string();
            }};
}

}  // namespace dotforge::cli
