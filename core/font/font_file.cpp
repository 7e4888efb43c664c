/*
 * Reads, writes and rewrites whole font files by passing them to the functions that FormatInfo
 * holds for each format, and handles gzip around them. ReadFont inflates first, then detects the
 * format if none was given, and notes whether the bytes were compressed so that RewriteFont can
 * compress them again.
 */
#include "core/font/font_file.h"

#include "core/font/font_formats.h"
#include "core/font/internal/font_errors.h"
#include "core/font/internal/gzip.h"

namespace dotforge {

Result<LoadedFont> ReadFont(std::span<const std::uint8_t> bytes, const FontReadOptions& options) {
    std::vector<std::uint8_t> inflated;
    const bool gzipped = IsGzip(bytes);
    if (gzipped) {
        auto result = font_internal::Gunzip(bytes, options.format.value_or(FontFormat::Psf));
        if (!result.ok()) {
            if (!options.format) result.error().kind = "gzip";
            return result.error();
        }
        inflated = std::move(*result);
        // From here on bytes views the local buffer, which lives until the reader below has
        // returned.
        bytes = inflated;
    }
    const auto format = options.format ? options.format : DetectFontFormat(bytes);
    if (!format) {
        Error error;
        error.code = ErrorCode::NotAFont;
        return error;
    }
    Result<LoadedFont> font = FormatInfo(*format).read(bytes, options);
    if (font.ok()) font->gzipped = gzipped;
    return font;
}

Result<std::vector<std::uint8_t>> WriteFont(const GlyphTable& table, FontFormat format,
                                            const FontWriteOptions& options) {
    const FontFormatInfo& info = FormatInfo(format);
    if (!info.writable()) return font_internal::ReadOnly(format);
    Result<std::vector<std::uint8_t>> bytes = info.write(table, options);
    if (!bytes.ok() || !options.gzip) return bytes;
    return font_internal::Gzip(*bytes);
}

Result<std::vector<std::uint8_t>> RewriteFont(std::span<const std::uint8_t> original,
                                              const FontReadOptions& read,
                                              const LoadedFont& edited) {
    const FontFormatInfo& info = FormatInfo(edited.format);
    // A format's own rewrite patches the original bytes, so it serves uncompressed files only. All
    // else is written whole, with just the name carried over into the table options.
    if (!edited.gzipped && info.rewrite != nullptr)
        return info.rewrite(original, read, edited.table);
    FontWriteOptions write;
    write.gzip = edited.gzipped;
    write.table.name = edited.table.name;
    return WriteFont(edited.table, edited.format, write);
}

}  // namespace dotforge
