#pragma once

// Linux console fonts (PSF 1 and 2, gzipped) as Debian's console-setup-linux installs them in
// /usr/share/consolefonts: real glyphs of letters and digits to test and measure against.

#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>

namespace dotforge::testing {

// A console font in the PC Screen Font format (PSF 1 or 2), with the glyph of each character.
struct ConsoleFont {
    int width = 0, height = 0, bytesPerGlyph = 0;
    std::string glyphs;               // bytesPerGlyph bytes per glyph
    std::map<char32_t, int> glyphOf;  // from the font's Unicode table
    std::string bytesOf(char32_t c) const {
        return glyphs.substr(static_cast<std::size_t>(glyphOf.at(c) * bytesPerGlyph),
                             static_cast<std::size_t>(bytesPerGlyph));
    }
};

inline std::string Gunzip(const std::string& path) {
    std::string bytes;
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    char buffer[4096];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
    gzclose(file);
    return bytes;
}

inline std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// Reads a font of Debian's console-setup-linux, which scripts/deps.sh installs; sets fault when
// it cannot.
inline ConsoleFont ReadConsoleFont(const std::string& name, std::string& fault) {
    const std::string path = "/usr/share/consolefonts/" + name;
    const std::string bytes = Gunzip(path);
    ConsoleFont font;
    if (bytes.size() < 32) {
        fault = path + " is missing: run scripts/deps.sh (console-setup-linux)";
        return font;
    }
    std::size_t count = 0, at = 0;
    if (bytes.compare(0, 4, "\x72\xb5\x4a\x86") == 0) {  // PSF 2
        at = Le32(bytes, 8);
        count = Le32(bytes, 16);
        font.bytesPerGlyph = static_cast<int>(Le32(bytes, 20));
        font.height = static_cast<int>(Le32(bytes, 24));
        font.width = static_cast<int>(Le32(bytes, 28));
        font.glyphs = bytes.substr(at, count * static_cast<std::size_t>(font.bytesPerGlyph));
        // The Unicode table: each glyph's characters in UTF-8, ended by 0xFF.
        std::size_t p = at + font.glyphs.size();
        for (int glyph = 0; glyph < static_cast<int>(count) && p < bytes.size(); ++glyph) {
            for (; p < bytes.size() && static_cast<unsigned char>(bytes[p]) != 0xFF; ++p) {
                const auto c = static_cast<unsigned char>(bytes[p]);
                if (c < 0x80) font.glyphOf.emplace(c, glyph);
            }
            ++p;
        }
    } else {  // PSF 1: 8 pixels wide, its Unicode table in 16-bit units ended by 0xFFFF
        font.width = 8;
        font.height = static_cast<unsigned char>(bytes.at(3));
        font.bytesPerGlyph = font.height;
        count = (bytes.at(2) & 1) != 0 ? 512 : 256;
        font.glyphs = bytes.substr(4, count * static_cast<std::size_t>(font.height));
        std::size_t p = 4 + font.glyphs.size();
        for (int glyph = 0; glyph < static_cast<int>(count) && p + 1 < bytes.size(); ++glyph) {
            for (; p + 1 < bytes.size(); p += 2) {
                const unsigned unit = static_cast<unsigned char>(bytes[p]) |
                                      static_cast<unsigned char>(bytes[p + 1]) << 8;
                if (unit == 0xFFFF) break;
                if (unit < 0x80) font.glyphOf.emplace(unit, glyph);
            }
            p += 2;
        }
    }
    return font;
}

}  // namespace dotforge::testing
