// font: whole fonts and glyph tables, each job a subcommand of its own.

#include "cli/font_options.h"

namespace dotforge::cli {

std::vector<Subcommand> AddFont(CLI::App& app) {
    CLI::App* font = app.add_subcommand(
        "font", "Fonts and glyph tables (BDF, PCF, PSF, Unifont hex, GFX fonts, C tables): info, "
                "convert, sample, get, set");
    font->require_subcommand(1);
    return {AddFontInfo(*font), AddFontConvert(*font), AddFontSample(*font), AddFontGet(*font), AddFontSet(*font)};
}

}  // namespace dotforge::cli
