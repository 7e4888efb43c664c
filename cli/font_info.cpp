// font info: what a font file holds.

#include <memory>

#include "cli/file_io.h"
#include "cli/font_options.h"
#include "core/font/font_formats.h"

namespace dotforge::cli {
namespace {

// The width in the format is a minimum, so longer codes are not cut: 0x41 gives "0x41", 0x2010
// gives "0x2010" and 0x1F600 gives "0x1F600". The longest, eight digits after "0x", needs 11 of
// the 16 bytes with its terminator.
std::string CodeText(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, code <= 0xFF ? "0x%02X" : "0x%04X", code);
    return text;
}

std::string BoxText(const FontBox& box) {
    return std::to_string(box.width) + " x " + std::to_string(box.height) + " at (" +
           std::to_string(box.xOffset) + ", " + std::to_string(box.yOffset) + ")";
}

// Builds the report a line at a time. Lines for things the font lacks, such as a name, properties
// or a PSF's Unicode table, are left out, so a reader of the output cannot count on line
// positions.
std::string Describe(const LoadedFont& font) {
    const GlyphTable& table = font.table;
    std::string out;
    out += "format: " + std::string(FontFormatTitle(font.format)) + (font.gzipped ? " (gzip)" : "");
    if (table.psf) out += " " + std::to_string(table.psf->version);
    out += "\n";
    if (!table.name.empty()) out += "name: " + table.name + "\n";
    out += "glyphs: " + std::to_string(table.glyphs.size()) + "\n";
    // In a fixed-cell font any glyph's box is the cell, so the first one is used. The test for an
    // empty table guards front(), which must not be called without glyphs; such a table is
    // reported by its bounding box instead.
    if (IsFixedCell(table) && !table.glyphs.empty()) {
        const FontBox cell = table.glyphs.front().box();
        out += "cell: " + std::to_string(cell.width) + " x " + std::to_string(cell.height) +
               " (fixed)\n";
    } else {
        out += "bounding box: " + BoxText(BoundingBox(table)) + " (proportional)\n";
    }
    out +=
        "ascent: " + std::to_string(table.ascent) + ", descent: " + std::to_string(table.descent);
    // A line height of 0 counts as not stated and is not printed.
    if (table.lineHeight != 0) out += ", line height: " + std::to_string(table.lineHeight);
    out += "\n";
    const std::vector<CodeRange> ranges = CodeRanges(table);
    std::string codes;
    // Keeps the line readable for fonts with scattered codes: of 20 ranges the first 16 are
    // printed, followed by ", ... (20 ranges)".
    constexpr std::size_t kShown = 16;
    for (std::size_t i = 0; i < ranges.size() && i < kShown; ++i) {
        if (i > 0) codes += ", ";
        codes += CodeText(ranges[i].first);
        // A range of one code is written once: 0xB0 to 0xB0 gives "0xB0", while 0x20 to 0x7E gives
        // "0x20-0x7E".
        if (ranges[i].last != ranges[i].first) codes += "-" + CodeText(ranges[i].last);
    }
    if (ranges.size() > kShown) codes += ", ... (" + std::to_string(ranges.size()) + " ranges)";
    out += "codes: " + (codes.empty() ? std::string("none") : codes) + "\n";
    // These glyphs are part of the glyph count above but have no code to show, so they get a line
    // of their own.
    const auto unencoded = std::count_if(table.glyphs.begin(), table.glyphs.end(),
                                         [](const TableGlyph& glyph) { return !glyph.code; });
    if (unencoded > 0) out += "without a code: " + std::to_string(unencoded) + "\n";
    if (!table.properties.empty())
        out += "properties: " + std::to_string(table.properties.size()) + "\n";
    if (table.psf)
        out += std::string("Unicode table: ") + (table.psf->hasUnicodeTable ? "yes" : "no") + "\n";
    return out;
}

}  // namespace

Subcommand AddFontInfo(CLI::App& font) {
    struct Options {
        FontInputOptions input;
        std::string file;
    };
    auto options = std::make_shared<Options>();
    CLI::App* sub =
        font.add_subcommand("info", "What a font file holds: its format, glyphs, size and codes");
    options->input.add(*sub);
    sub->add_option("FILE", options->file, "font file to read")->type_name("")->required();

    // Either lists the tables of a C file or describes one font. The listing comes first because
    // without --name a file of several tables does not say which one is meant.
    return {sub, [options]() -> Outcome {
                const FontReadOptions read = options->input.resolve();
                // Read here and not through ReadFontFile, because the bytes are used up to three
                // times: to detect the format, to list a C file's tables and to read the font.
                const Result<std::string> bytes = ReadInput(options->file, kMaxFontBytes);
                if (!bytes.ok()) return InFile(options->file, bytes.error());
                // A C file without --name: its tables, when it holds more than one.
                const auto format =
                    read.format
                        ? read.format
                        : DetectFontFormat({reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                            bytes->size()});
                // An unrecognised format is no error yet: the listing is skipped and ReadFont
                // below has the last word. Testing format first also keeps FormatInfo from being
                // given an empty one.
                if (read.table.name.empty() && format && FormatInfo(*format).inCSource) {
                    const auto tables = ListCFileTables(*bytes);
                    if (!tables.ok()) return InFile(options->file, tables.error());
                    // With a single table or none there is nothing to choose, and the file goes on
                    // to ReadFont like any other font.
                    if (tables->size() > 1) {
                        // Each entry reads like "  name (title, 760 numbers)"; the count is
                        // dropped when it is 0. The names are what --name takes.
                        std::string out = "tables:\n";
                        for (const CFileTable& table : *tables)
                            out +=
                                "  " + table.name + " (" +
                                std::string(FontFormatTitle(table.format)) +
                                (table.values > 0 ? ", " + std::to_string(table.values) + " numbers"
                                                  : "") +
                                ")\n";
                        return out;
                    }
                }
                const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
                const Result<LoadedFont> loaded = ReadFont(std::span(data, bytes->size()), read);
                if (!loaded.ok()) return InFile(options->file, loaded.error());
                return Describe(*loaded);
            }};
}

}  // namespace dotforge::cli
