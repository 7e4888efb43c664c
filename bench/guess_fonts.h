#pragma once

// The fonts that the guesser is tuned on and those that measure it, by family, so that no font of
// one set shares its drawing with a font of the other:
//   tuning   Linux console fonts (Debian's console-setup-linux, Lat15-*), X11's misc-fixed
//            fonts (xfonts-base: 4x6 ... 12x24, bold and oblique) and, when FreeType is there,
//            the monospaced Latin of IPAGothic and Noto Sans Mono CJK (regular and bold) drawn
//            at 8 to 16 pixels;
//   heldout  X11's Schumacher Clean fonts (xfonts-base: clR*, clB*, clI*, 4x6 ... 9x15), and,
//            when FreeType is there, DejaVu Sans Mono and its bold drawn at 8 to 16 pixels.
// The tuning set's parts, "console", "fixed" and "drawn", serve to set a weight on what the
// others teach. Each font gives its printable ASCII glyphs (33 to 126), each in the font's cell.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "core/font/font_file.h"
#include "core/font/glyph_table.h"
#include "core/glyph/glyph_plane.h"

#ifdef DOTFORGE_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace dotforge::bench {

namespace fs = std::filesystem;

struct Font {
    std::string name;
    std::vector<GlyphPlane> glyphs;  // printable ASCII, one cell each
};

inline std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The printable ASCII glyphs of a fixed-cell font file, drawn into its cell.
inline bool LoadFontFile(const fs::path& path, Font& font) {
    const auto loaded = ReadFont(ReadBytes(path));
    if (!loaded.ok()) return false;
    const GlyphTable& table = loaded.value().table;
    const FontBox cell = CellBox(table);
    if (cell.width < 3 || cell.height < 3 || cell.width > 64 || cell.height > 64) return false;
    font.name = path.filename().string();
    for (std::uint32_t code = 33; code < 127; ++code) {
        const TableGlyph* glyph = FindGlyph(table, code);
        if (glyph == nullptr) return false;
        const GlyphBitmap bitmap = CellBitmap(cell, *glyph);
        GlyphPlane plane(cell.width, cell.height);
        plane.clear();
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x)
                if (bitmap.at(x, y)) plane.set(x, y, CellState::Lit);
        font.glyphs.push_back(plane);
    }
    return true;
}

inline std::vector<Font> FontsMatching(const fs::path& folder, const std::regex& name) {
    std::vector<fs::path> paths;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (std::regex_match(entry.path().filename().string(), name)) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<Font> fonts;
    for (const fs::path& path : paths) {
        Font font;
        if (LoadFontFile(path, font)) fonts.push_back(std::move(font));
    }
    return fonts;
}

#ifdef DOTFORGE_HAVE_FREETYPE
// A monospaced TrueType font (face `index` of a collection) drawn at `pixels` without
// anti-aliasing, each glyph in the cell of its advance and the font's line, the baseline at the
// ascent. The advance is the font's widest, or with asciiAdvance that of 'M' (a CJK font's widest
// is twice its Latin letters').
inline bool DrawTrueType(const char* path, int pixels, Font& font, long index = 0,
                         bool asciiAdvance = false) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face = nullptr;
    bool drawn = false;
    if (FT_New_Face(library, path, index, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, pixels) == 0) {
        const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
        const int height = ascent - static_cast<int>(face->size->metrics.descender >> 6);
        int width = static_cast<int>(face->size->metrics.max_advance >> 6);
        if (asciiAdvance && FT_Load_Char(face, U'M', FT_LOAD_TARGET_MONO) == 0)
            width = static_cast<int>((face->glyph->advance.x + 32) >> 6);
        const std::string style = face->style_name != nullptr ? face->style_name : "";
        font.name = std::string(face->family_name != nullptr ? face->family_name : "?") +
                    (style == "Regular" || style == "Book" ? "" : " " + style) + "@" +
                    std::to_string(pixels);
        drawn = width >= 3 && height >= 3;
        for (char32_t c = 33; drawn && c < 127; ++c) {
            if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) !=
                0) {
                drawn = false;
                break;
            }
            const FT_GlyphSlot slot = face->glyph;
            GlyphPlane plane(width, height);
            plane.clear();
            for (unsigned r = 0; r < slot->bitmap.rows; ++r)
                for (unsigned col = 0; col < slot->bitmap.width; ++col) {
                    const unsigned char byte =
                        slot->bitmap.buffer[r * slot->bitmap.pitch + col / 8];
                    if (((byte >> (7 - col % 8)) & 1) == 0) continue;
                    const int x = slot->bitmap_left + static_cast<int>(col);
                    const int y = ascent - slot->bitmap_top + static_cast<int>(r);
                    if (x >= 0 && y >= 0 && x < width && y < height)
                        plane.set(x, y, CellState::Lit);
                }
            font.glyphs.push_back(plane);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return drawn;
}
#endif

inline std::vector<Font> FontSet(const std::string& set) {
    std::vector<Font> fonts;
    if (set == "tuning" || set == "console")
        fonts = FontsMatching("/usr/share/consolefonts", std::regex(R"(Lat15-.*\.psf\.gz)"));
    if (set == "tuning" || set == "fixed") {
        auto fixed =
            FontsMatching("/usr/share/fonts/X11/misc", std::regex(R"(\d+x\d+[BO]?\.pcf\.gz)"));
        fonts.insert(fonts.end(), fixed.begin(), fixed.end());
    }
#ifdef DOTFORGE_HAVE_FREETYPE
    if (set == "tuning" || set == "drawn") {
        // The Latin letters of two Japanese fonts' monospaced faces (fonts-ipafont-gothic,
        // fonts-noto-cjk), drawn as the held-out DejaVu Sans Mono is.
        const std::pair<const char*, long> faces[] = {
            {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", 0},
            {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 5},
            {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 5}};
        for (const auto& [path, index] : faces)
            for (int pixels = 8; pixels <= 16; pixels += 2) {
                Font font;
                if (DrawTrueType(path, pixels, font, index, true)) fonts.push_back(std::move(font));
            }
    }
#endif
    if (set == "heldout") {
        fonts =
            FontsMatching("/usr/share/fonts/X11/misc", std::regex(R"(cl[RBI]\d+x\d+\.pcf\.gz)"));
#ifdef DOTFORGE_HAVE_FREETYPE
        for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"})
            for (int pixels = 8; pixels <= 16; pixels += 2) {
                Font font;
                if (DrawTrueType(path, pixels, font)) fonts.push_back(std::move(font));
            }
#endif
    }
    return fonts;
}

}  // namespace dotforge::bench
