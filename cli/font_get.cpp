// font get: one glyph of a font, as text art or as bytes in any layout and format.

#include <memory>

#include "cli/file_io.h"
#include "cli/font_options.h"
#include "core/font/glyph_art.h"
#include "core/glyph/text_art.h"
#include "core/hex/byte_text.h"
#include "core/values/code_point.h"

namespace dotforge::cli {

Subcommand AddFontGet(CLI::App& font) {
    struct Options {
        FontInputOptions input;
        TextFormatOptions format;
        std::string file, code;
        bool metrics = false;
    };
    auto options = std::make_shared<Options>();
    CLI::App* sub = font.add_subcommand("get", "One glyph of a font, as text art or as bytes");
    options->input.add(*sub);
    options->format.add(*sub, true);
    sub->add_option("FILE", options->file, "font file to read")->type_name("")->required();
    sub->add_option("CODE", options->code,
                    "the glyph's code: U+00B0, 0xB0, 176, or the character itself")
        ->type_name("")
        ->required()
        ->check(CodePointCheck());
    sub->add_flag("--metrics", options->metrics,
                  "say first, in a line of its own, the glyph's size, advance and offsets, as set "
                  "takes them");

    return {sub, [options]() -> Outcome {
                const Options& o = *options;
                // Taken without a test because CODE is required and CodePointCheck() has run the
                // same parser on it.
                const std::uint32_t code = *ParseCodePoint(o.code);
                // The layout options work twice: input.resolve() applies them to reading a plain C
                // table, and here they shape the bytes printed.
                const ByteTextOptions text = o.format.resolve(o.input.layout);
                const Result<LoadedFont> loaded = ReadFontFile(o.file, o.input.resolve());
                if (!loaded.ok()) return InFile(o.file, loaded.error());
                const TableGlyph* glyph = FindGlyph(loaded->table, code);
                // A null pointer means that no glyph has this code. The error carries the code as
                // a number, and the font's name is put in front of it.
                if (glyph == nullptr) {
                    Error error;
                    error.code = ErrorCode::NoSuchGlyph;
                    error.value = code;
                    return InFile(o.file, error);
                }
                std::string out;
                // The metrics must come before the art, since font set expects them as the first
                // line when it reads this output back.
                if (o.metrics) out = MetricsLine(*glyph);
                const GlyphPlane plane = PlaneOf(glyph->bitmap);
                if (o.format.art()) {
                    // A glyph may have no pixels, as a space often does. It then yields no art at
                    // all: just the line of metrics, or empty output without --metrics.
                    if (!glyph->bitmap.empty()) out += TextArtOf(plane);
                    return out;
                }
                // With --metrics the line of metrics precedes the bytes too; otherwise out is
                // still empty here.
                return out + GlyphBytesText(plane, text);
            }};
}

}  // namespace dotforge::cli
