// font set: one glyph of a font replaced or added, the file written back in place.

#include <memory>

#include "cli/file_io.h"
#include "cli/font_options.h"
#include "core/error/error_text.h"
#include "core/font/font_edit.h"
#include "core/font/glyph_art.h"
#include "core/values/code_point.h"

namespace dotforge::cli {

// Reads the art, then the font, changes the table in memory and rewrites the file from its old
// bytes and the changed table. Replacing the file is the last step, so any earlier failure leaves
// it as it was.
Subcommand AddFontSet(CLI::App& font) {
    struct Options {
        FontInputOptions input;
        // Only GLYPH defaults to standard input, so font get --metrics can be piped into this
        // command.
        std::string file, code, glyph = "-";
        int advance = 0, xOffset = 0, yOffset = 0;
        CLI::Option* advanceOption = nullptr;
        CLI::Option* xOption = nullptr;
        CLI::Option* yOption = nullptr;
    };
    auto options = std::make_shared<Options>();
    CLI::App* sub = font.add_subcommand("set",
                                        "One glyph of a font replaced, or added, from text art; "
                                        "the file is written back in place, a C "
                                        "file changing only in that glyph's bytes");
    options->input.add(*sub);
    sub->add_option("FILE", options->file, "font file to change")->type_name("")->required();
    sub->add_option("CODE", options->code,
                    "the glyph's code: U+00B0, 0xB0, 176, or the character itself")
        ->type_name("")
        ->required()
        ->check(CodePointCheck());
    sub->add_option("GLYPH", options->glyph,
                    "text art of the glyph (a line per row, # ink, . paper), after the line of "
                    "metrics that font get --metrics writes where it has one")
        ->type_name("")
        ->capture_default_str();
    // Kept, like the two below, to tell an option that was given from one left at 0. The range
    // allowed is that of a signed 16-bit number.
    options->advanceOption =
        sub->add_option("--advance", options->advance, "how far the pen moves after the glyph")
            ->type_name("N")
            ->check(CLI::Range(-32768, 32767));
    options->xOption =
        sub->add_option("--x-offset", options->xOffset, "the glyph's left edge, right of the pen")
            ->type_name("N")
            ->check(CLI::Range(-32768, 32767));
    options->yOption = sub->add_option("--y-offset", options->yOffset,
                                       "the glyph's bottom edge, above the baseline")
                           ->type_name("N")
                           ->check(CLI::Range(-32768, 32767));

    return {sub, [options]() -> Outcome {
                const Options& o = *options;
                const std::uint32_t code = *ParseCodePoint(o.code);
                // The result has to go back where the font came from, which standard input does
                // not allow. Refused before any input is read.
                if (o.file == kStandardStream)
                    throw CLI::ValidationError("FILE: set writes the file back; name a file");
                const Result<std::string> art = ReadInput(o.glyph);
                if (!art.ok()) return InFile(o.glyph, art.error());
                // The art is parsed before the font is opened, so a mistake in it is reported
                // under GLYPH's name, whatever state the font is in.
                const Result<GlyphArt> glyph = ParseGlyphArt(*art);
                if (!glyph.ok()) return InFile(o.glyph, glyph.error());

                const FontReadOptions read = o.input.resolve();
                // The raw bytes are kept, which ReadFontFile would not do: RewriteFont needs them
                // next to the table read from them.
                const Result<std::string> source = ReadInput(o.file, kMaxFontBytes);
                if (!source.ok()) return InFile(o.file, source.error());
                const auto* data = reinterpret_cast<const std::uint8_t*>(source->data());
                // Not const, because SetGlyph changes the table inside it.
                Result<LoadedFont> loaded = ReadFont(std::span(data, source->size()), read);
                if (!loaded.ok()) return InFile(o.file, loaded.error());

                // An option given wins over the art's line of metrics.
                GlyphMetrics metrics = glyph->metrics;
                // Decided by count() and not by the value, since 0 is a valid request: --x-offset
                // 0 must override an offset of 2 in the art. Each option stands alone, so
                // --advance 9 leaves both offsets as the art gave them.
                if (o.advanceOption->count() > 0) metrics.advance = o.advance;
                if (o.xOption->count() > 0) metrics.xOffset = o.xOffset;
                if (o.yOption->count() > 0) metrics.yOffset = o.yOffset;
                // Must come before RewriteFont, which takes its new glyph from this table.
                if (const Status set =
                        SetGlyph(loaded->table, loaded->format, code, glyph->bitmap, metrics);
                    !set.ok())
                    return InFile(o.file, set.error());

                // RewriteFont gets the same source and the same read options as ReadFont did, so
                // that table name, shape and layout mean the same in both. Passing other options
                // could aim the change at a different table.
                const auto* original = reinterpret_cast<const std::uint8_t*>(source->data());
                const Result<std::vector<std::uint8_t>> written =
                    RewriteFont(std::span(original, source->size()), read, *loaded);
                if (!written.ok()) return InFile(o.file, written.error());
                // A view into written, not a copy, so written has to live until ReplaceFile
                // returns.
                const std::string_view bytes(reinterpret_cast<const char*>(written->data()),
                                             written->size());
                if (const Status replaced = ReplaceFile(o.file, bytes); !replaced.ok())
                    return InFile(o.file, replaced.error());
                // The file is the result; there is nothing to print.
                return std::string();
            }};
}

}  // namespace dotforge::cli
