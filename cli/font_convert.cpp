// font convert: a font or glyph table from one format to another, whole or in part.

#include <memory>

#include "cli/file_io.h"
#include "cli/font_options.h"
#include "core/error/error_text.h"
#include "core/font/font_edit.h"
#include "core/font/font_formats.h"
#include "core/hex/byte_text.h"
#include "core/values/c_name.h"
#include "core/values/code_point.h"

namespace dotforge::cli {
namespace {

// "bdf (BDF), psf (PSF), ...": the formats written, each with its title.
std::string WritableFormats() {
    std::string list;
    for (const FontFormatInfo& info : FontFormats()) {
        // Formats that are only read are skipped, so the first entry kept need not be the first of
        // FontFormats(). The comma is therefore decided by whether the list is still empty, not by
        // a position.
        if (!info.writable()) continue;
        if (!list.empty()) list += ", ";
        list += std::string(info.name) + " (" + std::string(info.title) + ")";
    }
    return list;
}

// ".bdf, .psf, .hex for Unifont hex, ...": the endings that name the formats written.
std::string WritableEndings() {
    std::string list;
    for (const FontFormatInfo& info : FontFormats()) {
        if (!info.writable()) continue;
        if (!list.empty()) list += ", ";
        // One ending stands for each format, the first in its list. front() requires every
        // writable format to have at least one.
        list += std::string(info.endings.front()) + " for " + std::string(info.title);
    }
    return list;
}

}  // namespace

// Declares the options, then returns a job that runs after parsing: settle the output format, read
// the font, cut it down to the codes asked for, build the new file in memory, and only then write
// it.
Subcommand AddFontConvert(CLI::App& font) {
    struct Options {
        FontInputOptions input;
        std::string in, out, to, range, codes, array;
        bool progmem = false;
        CLI::Option* toOption = nullptr;
        CLI::Option* rangeOption = nullptr;
        CLI::Option* codesOption = nullptr;
        CLI::Option* arrayOption = nullptr;
    };
    // Shared, because CLI11 keeps references to these fields and fills them after this function
    // has returned. The job holds a copy of the pointer, which keeps them alive until it runs.
    auto options = std::make_shared<Options>();
    CLI::App* sub = font.add_subcommand(
        "convert", "A font or glyph table to another format: " + WritableFormats() +
                       "; all of it, or the codes "
                       "asked for");
    options->input.add(*sub);
    sub->add_option("IN", options->in, "font file to read")->type_name("")->required();
    sub->add_option("OUT", options->out,
                    "file to write, its format from its ending (" + WritableEndings() +
                        "; .gz to compress), or - with --to for standard output")
        ->type_name("")
        ->required();
    // The pointer is kept so that the job can ask count() whether the option was given, rather
    // than judge by an empty string.
    options->toOption =
        sub->add_option("--to", options->to, "the format to write: " + FontFormatNames(true))
            ->type_name("F")
            ->check(CLI::Validator(
                [](const std::string& text) -> std::string {
                    const auto format = ParseFontFormat(text);
                    // For CLI11 an empty return accepts the value and other text is the complaint.
                    // A known format that can only be read is refused as well, so the names listed
                    // are ones that work here.
                    if (format && FormatInfo(*format).writable()) return {};
                    return "expected " + FontFormatNames(true) + ", not \"" + Escaped(text) + "\"";
                },
                "", "format"));
    options->rangeOption =
        sub->add_option("--range", options->range,
                        "only these codes: 32-126, 0xB0, U+2010-U+2027, comma-separated")
            ->type_name("CODES")
            ->check(CLI::Validator(
                [](const std::string& text) -> std::string {
                    // The job parses the same text again and takes the result without a test; that
                    // is sound only while this check uses the same parser.
                    if (ParseCodeRanges(text)) return {};
                    return "expected codes and ranges such as 32-126,0xB0, not \"" + Escaped(text) +
                           "\"";
                },
                "", "codes"));
    options->codesOption =
        sub->add_option("--codes", options->codes, "only the characters of this text")
            ->type_name("TEXT");
    options->arrayOption =
        sub->add_option("--array", options->array,
                        "the name of the C table or GFX font written (default: from OUT's name)")
            ->type_name("NAME")
            ->check(CNameCheck());
    sub->add_flag("--progmem", options->progmem,
                  "put a C table in program memory (PROGMEM); GFX fonts always are");

    return {
        sub, [options]() -> Outcome {
            const Options& o = *options;
            // --to wins over OUT's ending. Standard output has no ending to go by, so "-" without
            // --to leaves the format empty and ends in the error below.
            std::optional<FontFormat> format;
            if (o.toOption->count() > 0)
                format = ParseFontFormat(o.to);
            else if (o.out != kStandardStream)
                format = FontFormatOfName(o.out);
            if (!format)
                throw CLI::ValidationError("OUT: \"" + Escaped(o.out) +
                                           "\" does not say the format by its ending; give --to");
            // The check on --to has already turned away formats that are only read, so one that
            // arrives here was named by OUT's ending.
            if (!FormatInfo(*format).writable())
                throw CLI::ValidationError(
                    "--to: " + std::string(FontFormatTitle(*format)) +
                    " is read here, not written; write bdf and run bdftopcf");
            const FontReadOptions read = o.input.resolve();
            Result<LoadedFont> loaded = ReadFontFile(o.in, read);
            if (!loaded.ok()) return InFile(o.in, loaded.error());
            // The table is moved out, which is why loaded is not const; nothing below may use
            // loaded->table again.
            GlyphTable table = std::move(loaded->table);

            // --range and --codes add up: --range 48-57 with --codes "AB" keeps the digits and
            // both letters. The ranges are neither sorted nor merged here. An empty list means
            // that nothing was singled out, and the whole table goes on.
            std::vector<CodeRange> keep;
            if (o.rangeOption->count() > 0) keep = *ParseCodeRanges(o.range);
            if (o.codesOption->count() > 0)
                for (const CodeRange& range : CodeRangesOfText(o.codes)) keep.push_back(range);
            if (!keep.empty()) table = SubsetTable(table, keep);
            if (table.name.empty()) table.name = CNameOfFile(o.in, "font");

            FontWriteOptions write;
            // The name comes from --array, else from OUT's name, with the one derived from IN
            // passed along as the second choice and "font" behind that.
            write.table.name = o.arrayOption->count() > 0
                                   ? o.array
                                   : CNameOfFile(o.out, CNameOfFile(o.in, "font"));
            write.table.progmem = o.progmem;
            // The same layout options serve both ends: resolve() gives them to the reader, and
            // here they set the layout written, rows where none is given.
            write.table.layout = o.input.layout.resolve(DefaultLayout(Layout::Rows));
            // Compression follows OUT's ending alone, so standard output gets plain bytes.
            write.gzip = o.out != kStandardStream && IsGzipName(o.out);
            const Result<std::vector<std::uint8_t>> bytes = WriteFont(table, *format, write);
            // Returning here, before ReplaceFile, leaves an existing OUT untouched when the table
            // cannot be written in this format.
            if (!bytes.ok()) return InFile(o.out, bytes.error());
            // Built from both ends of the buffer, so zero bytes in a binary font are kept.
            const std::string text(bytes->begin(), bytes->end());
            if (o.out == kStandardStream) return text;
            if (const Status written = ReplaceFile(o.out, text); !written.ok())
                return InFile(o.out, written.error());
            return std::string();
        }};
}

}  // namespace dotforge::cli
