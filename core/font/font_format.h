#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace dotforge {

// The formats of fonts and glyph tables that the core reads and writes.
enum class FontFormat : std::uint8_t {
    Bdf,         // X11's Bitmap Distribution Format, text
    Pcf,         // X11's Portable Compiled Format, binary; read only
    Psf,         // PC Screen Font, versions 1 and 2 (Linux console fonts)
    UnifontHex,  // "CODE:HEX" lines, glyphs 16 pixels high
    Gfx,         // an Adafruit GFX font: a C header with its bitmaps, glyphs and GFXfont struct
    CTable,      // a plain C array of fixed cells, with a first code and a width table if any
};

// Names on the command line and in messages: "bdf", "pcf", "psf", "hex", "gfx", "c"; and "BDF",
// "PCF", "PSF", "Unifont hex", "GFX font", "C table".
std::string_view FontFormatName(FontFormat format);
std::string_view FontFormatTitle(FontFormat format);
std::optional<FontFormat> ParseFontFormat(std::string_view name);

// The format a file's name stands for by its ending (".bdf", ".pcf", ".psf", ".hex", ".h" for a
// GFX font, ".c" for a C table; each may end in ".gz"), in any letter case.
std::optional<FontFormat> FontFormatOfName(std::string_view path);

// True when a file's name ends in ".gz", in any letter case.
bool IsGzipName(std::string_view path);

// The format of a file by what it holds: the magic numbers of PSF and PCF, BDF's first keyword,
// Unifont's lines, a GFX font's struct; a C array otherwise, or nothing when the bytes are none
// of these. gzip'd bytes are to be inflated first.
std::optional<FontFormat> DetectFontFormat(std::span<const std::uint8_t> bytes);

// True when bytes start as gzip data does.
bool IsGzip(std::span<const std::uint8_t> bytes);

// The limits of every reader, checked before anything is allocated: a file (inflated) of at most
// kMaxFontBytes, at most kMaxGlyphs glyphs (one per Unicode code point), glyphs of at most
// kMaxGlyphSide pixels each way, and offsets, advances, ascent and descent within kMaxMetric
// either way, as PCF's 16-bit metrics hold them. The writers of formats of one cell size place
// glyphs in cells of at most kMaxGlyphSide each way.
inline constexpr std::size_t kMaxFontBytes = std::size_t{256} << 20;
inline constexpr std::size_t kMaxGlyphs = 0x110000;
inline constexpr int kMaxGlyphSide = 1024;
inline constexpr int kMaxMetric = 32767;

// True for a metric within kMaxMetric either way.
inline bool IsMetric(long long value) {
    return value >= -kMaxMetric && value <= kMaxMetric;
}

}  // namespace dotforge
