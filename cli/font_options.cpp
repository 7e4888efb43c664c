/*
 * Turns the command line's choices about a font file into FontReadOptions and reads the file with
 * them. add() binds the fields of a FontInputOptions to a subcommand, so that object must stay
 * where it is until parsing is over; resolve() may be called only after that. ReadFontFile then
 * fetches the bytes, up to kMaxFontBytes, and passes them with those options to ReadFont. The
 * validators use the same parsers as resolve(), so a malformed code or format is refused during
 * parsing.
 */
#include "cli/font_options.h"

#include "cli/file_io.h"
#include "core/error/error_text.h"
#include "core/font/font_formats.h"
#include "core/values/code_point.h"

namespace dotforge::cli {
namespace {

std::string CheckFormat(const std::string& text) {
    if (ParseFontFormat(text)) return {};
    return "expected " + FontFormatNames(false) + ", not \"" + Escaped(text) + "\"";
}

}  // namespace

CLI::Validator CodePointCheck() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            if (ParseCodePoint(text)) return {};
            return "expected a code such as U+00B0, 0xB0, 176 or a character, not \"" +
                   Escaped(text) + "\"";
        },
        "", "code");
}

void FontInputOptions::add(CLI::App& sub) {
    fromOption = sub.add_option("--from", from,
                                "the file's format, when not found from its content: " +
                                    FontFormatNames(false))
                     ->type_name("F")
                     ->check(CLI::Validator(CheckFormat, "", "format"));
    sub.add_option("--name", name, "in a C file, the table to read (default: its only one)")
        ->type_name("NAME");
    size.add(sub, "a plain C table's glyph size, as columns x rows", false);
    firstOption = sub.add_option("--first", first, "a plain C table's first code (default 0)")
                      ->type_name("CODE")
                      ->check(CodePointCheck());
    layout.add(sub, "rows");
}

// Copies only what was given. Whatever stays unset is left for ReadFont to find from the content,
// so a default must not be filled in here as though the user had asked for it.
FontReadOptions FontInputOptions::resolve() const {
    FontReadOptions options;
    if (fromOption->count() > 0) options.format = ParseFontFormat(from);
    options.table.name = name;
    if (size.given()) {
        options.table.shape.width = size.size().width;
        options.table.shape.height = size.size().height;
    }
    if (firstOption->count() > 0) options.table.shape.first = ParseCodePoint(first);
    // Once any layout option is given, the rows default completes the rest.
    if (layout.given()) options.table.shape.layout = layout.resolve(DefaultLayout(Layout::Rows));
    return options;
}

Result<LoadedFont> ReadFontFile(const std::string& path, const FontReadOptions& options) {
    const Result<std::string> bytes = ReadInput(path, kMaxFontBytes);
    if (!bytes.ok()) return bytes.error();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    return ReadFont(std::span(data, bytes->size()), options);
}

}  // namespace dotforge::cli
