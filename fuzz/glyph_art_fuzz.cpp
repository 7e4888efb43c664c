// Parses arbitrary bytes as a font's glyph art, with or without its first line of metrics.
// Checks that a text without that line reads as plain text art does, that every fault is worded,
// and that a glyph read, written back with its metrics line, reads back the same.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/error/error_text.h"
#include "core/font/glyph_art.h"
#include "core/glyph/text_art.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dotforge;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Result<GlyphArt> read = ParseGlyphArt(text);
    if (!text.starts_with("# ")) Check(read.ok() == ParseTextArt(text).ok());
    if (!read.ok()) {
        Check(!Describe(read.error()).empty());
        return 0;
    }

    TableGlyph glyph;
    glyph.bitmap = read->bitmap;
    glyph.advance = read->metrics.advance.value_or(0);
    glyph.xOffset = read->metrics.xOffset.value_or(0);
    glyph.yOffset = read->metrics.yOffset.value_or(0);
    std::string written = MetricsLine(glyph);
    if (!glyph.bitmap.empty()) written += TextArtOf(PlaneOf(glyph.bitmap));
    const Result<GlyphArt> again = ParseGlyphArt(written);
    Check(again.ok());
    Check(again->bitmap.width() == glyph.bitmap.width());
    Check(again->bitmap.height() == glyph.bitmap.height());
    Check(again->bitmap.bytes() == glyph.bitmap.bytes());
    Check(again->metrics.advance == glyph.advance);
    Check(again->metrics.xOffset == glyph.xOffset);
    Check(again->metrics.yOffset == glyph.yOffset);
    return 0;
}
