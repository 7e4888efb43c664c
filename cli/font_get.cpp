// font get: one glyph of a font, as text art or bytes in any layout and format.

#include <memory>

#include "cli/file_io.h"
#include "cli/font_options.h"
#include "core/error/error_text.h"
#include "core/glyph/text_art.h"
#include "core/hex/byte_text.h"

namespace dotforge::cli {

Subcommand AddFontGet(CLI::App& font) {
    struct Options {
        FontInputOptions input;
        std::string file, code, format = "art", array = "glyph";
        PrefixOption prefix;
        bool metrics = false;
    };
    auto options = std::make_shared<Options>();
    CLI::App* sub = font.add_subcommand("get", "One glyph of a font, as text art or as bytes");
    options->input.add(*sub);
    sub->add_option("FILE", options->file, "font file to read")->type_name("")->required();
    sub->add_option("CODE", options->code, "the glyph's code: U+00B0, 0xB0, 176, or the character itself")
        ->type_name("")
        ->required();
    sub->add_option("--format", options->format,
                    "art (text art, # ink), list (0x3C,...), c (a C array), binary or xbm; bytes in the layout "
                    "of --layout")
        ->type_name("F")
        ->check(CLI::IsMember({"art", "list", "c", "binary", "xbm"}))
        ->capture_default_str();
    options->prefix.add(*sub, "text in front of every byte of --format list ('' for none)");
    sub->add_option("--array", options->array, "the array's name, for --format c and xbm")->type_name("NAME");
    sub->add_flag("--metrics", options->metrics,
                  "say first, in a line of its own, the glyph's size, advance and offsets, as set takes them");

    return {sub, [options]() -> Outcome {
                const Options& o = *options;
                const auto code = ParseCode(o.code);
                if (!code) throw CLI::ValidationError("CODE: expected U+00B0, 0xB0, 176 or a character, not \"" + Escaped(o.code) + "\"");
                if (!IsCName(o.array)) throw CLI::ValidationError("--array: expected a C name");
                const Result<LoadedFont> loaded = ReadFontFile(o.file, o.input.resolve());
                if (!loaded.ok()) return InFile(o.file, loaded.error());
                const TableGlyph* glyph = FindGlyph(loaded->table, *code);
                if (glyph == nullptr) {
                    Error error;
                    error.code = ErrorCode::NoSuchGlyph;
                    error.value = *code;
                    return InFile(o.file, error);
                }
                std::string out;
                if (o.metrics)
                    out = "# " + std::to_string(glyph->bitmap.width()) + "x" + std::to_string(glyph->bitmap.height()) +
                          " --advance " + std::to_string(glyph->advance) + " --x-offset " + std::to_string(glyph->xOffset) +
                          " --y-offset " + std::to_string(glyph->yOffset) + "\n";
                const GlyphPlane plane = PlaneOf(glyph->bitmap);
                if (o.format == "art") {
                    if (!glyph->bitmap.empty()) out += TextArtOf(plane);
                    return out;
                }
                ByteTextOptions text;
                text.format = *ParseByteFormat(o.format);
                text.prefix = o.prefix.text;
                text.name = o.array;
                text.layout = text.format == ByteFormat::Xbm ? kXbmLayout
                                                             : o.input.layout.resolve(DefaultLayout(Layout::Rows));
                return out + GlyphBytesText(plane, text);
            }};
}

}  // namespace dotforge::cli
