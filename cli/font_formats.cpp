// font formats: the formats of fonts and tables that the tool reads and writes.

#include "core/font/font_formats.h"

#include "cli/font_options.h"

namespace dotforge::cli {
namespace {

// Fills up with spaces on the right and never cuts. Text that reaches the width gets no space
// after it, so a column must be wider than its longest entry.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

Subcommand AddFontFormats(CLI::App& font) {
    CLI::App* sub = font.add_subcommand(
        "formats",
        "The formats read and written: the name --from and --to take, the title, the "
        "endings that name it, and what the tool does with it");
    // Captures nothing, as this subcommand has no options; the list is built from FontFormats()
    // when the job runs.
    return {sub, []() -> Outcome {
                std::string out;
                for (const FontFormatInfo& info : FontFormats()) {
                    std::string endings;
                    for (const std::string_view ending : info.endings) {
                        if (!endings.empty()) endings += ' ';
                        endings += ending;
                    }
                    std::string does = "read";
                    if (info.writable()) does += ", write";
                    if (info.editsInPlace()) does += ", edit in place";
                    // With entries that fit, titles start at column 5, endings at 18 and the uses
                    // at 30. The last column is left unpadded, so lines carry no trailing spaces.
                    out += Padded(std::string(info.name), 5) + Padded(std::string(info.title), 13) +
                           Padded(endings, 12) + does + "\n";
                }
                return out;
            }};
}

}  // namespace dotforge::cli
