// font: whole fonts and glyph tables, each job a subcommand of its own.

#include "cli/font_options.h"
#include "core/font/font_formats.h"

namespace dotforge::cli {

std::vector<Subcommand> AddFont(CLI::App& app) {
    std::string titles;
    for (const FontFormatInfo& info : FontFormats())
        titles += (titles.empty() ? "" : ", ") + std::string(info.title);
    CLI::App* font = app.add_subcommand("font", "Fonts and glyph tables (" + titles +
                                                    "): formats, info, convert, sample, get, set");
    font->require_subcommand(1);
    return {AddFontFormats(*font), AddFontInfo(*font), AddFontConvert(*font),
            AddFontSample(*font),  AddFontGet(*font),  AddFontSet(*font)};
}

}  // namespace dotforge::cli
