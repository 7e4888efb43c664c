#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace dotforge {

// The formats of fonts and glyph tables that the core reads (and most of them writes). What each
// is called, holds and allows stands in its row of the registry (core/font/font_formats.h).
enum class FontFormat : std::uint8_t {
    Bdf,         // X11's Bitmap Distribution Format, text
    Pcf,         // X11's Portable Compiled Format, binary; read only
    Psf,         // PC Screen Font, versions 1 and 2 (Linux console fonts)
    UnifontHex,  // "CODE:HEX" lines, glyphs 16 pixels high
    Gfx,         // an Adafruit GFX font: a C header with its bitmaps, glyphs and GFXfont struct
    CTable,      // a plain C array of fixed cells, with a first code and a width table if any
};

// True when a file's name ends in ".gz", in any letter case.
bool IsGzipName(std::string_view path);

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
