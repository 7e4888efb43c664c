#include "core/font/font_file.h"

#include <string_view>

#include "core/font/bdf.h"
#include "core/font/internal/gzip.h"
#include "core/font/pcf.h"
#include "core/font/psf.h"
#include "core/font/unifont_hex.h"

namespace dotforge {
namespace {

std::string_view TextOf(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace

Result<LoadedFont> ReadFont(std::span<const std::uint8_t> bytes, const FontReadOptions& options) {
    LoadedFont font;
    std::vector<std::uint8_t> inflated;
    if (IsGzip(bytes)) {
        auto result = font_internal::Gunzip(bytes, options.format.value_or(FontFormat::Psf));
        if (!result.ok()) {
            if (!options.format) result.error().kind = "gzip";
            return result.error();
        }
        inflated = std::move(*result);
        bytes = inflated;
        font.gzipped = true;
    }
    const auto format = options.format ? options.format : DetectFontFormat(bytes);
    if (!format) {
        Error error;
        error.code = ErrorCode::NotAFont;
        return error;
    }
    font.format = *format;
    Result<GlyphTable> table = [&]() -> Result<GlyphTable> {
        switch (*format) {
            case FontFormat::Bdf:
                return ReadBdf(TextOf(bytes));
            case FontFormat::Pcf:
                return ReadPcf(bytes);
            case FontFormat::Psf:
                return ReadPsf(bytes);
            case FontFormat::UnifontHex:
                return ReadUnifontHex(TextOf(bytes));
            case FontFormat::Gfx:
            case FontFormat::CTable:
                return ReadCFile(TextOf(bytes), options.table, &font.format);
        }
        Error error;
        error.code = ErrorCode::NotAFont;
        return error;
    }();
    if (!table.ok()) return table.error();
    font.table = std::move(*table);
    return font;
}

Result<std::vector<std::uint8_t>> WriteFont(const GlyphTable& table, FontFormat format,
                                            const FontWriteOptions& options) {
    Result<std::vector<std::uint8_t>> bytes = [&]() -> Result<std::vector<std::uint8_t>> {
        switch (format) {
            case FontFormat::Bdf:
                return BytesOf(WriteBdf(table));
            case FontFormat::Psf:
                return WritePsf(table);
            case FontFormat::UnifontHex: {
                const Result<std::string> text = WriteUnifontHex(table);
                if (!text.ok()) return text.error();
                return BytesOf(*text);
            }
            case FontFormat::Gfx: {
                const Result<std::string> text = WriteGfxFont(table, options.table.name);
                if (!text.ok()) return text.error();
                return BytesOf(*text);
            }
            case FontFormat::CTable: {
                const Result<std::string> text = WriteCTable(table, options.table);
                if (!text.ok()) return text.error();
                return BytesOf(*text);
            }
            case FontFormat::Pcf:
                break;
        }
        Error error;
        error.code = ErrorCode::ReadOnlyFormat;
        error.kind = std::string(FontFormatTitle(format));
        return error;
    }();
    if (!bytes.ok() || !options.gzip) return bytes;
    return font_internal::Gzip(*bytes);
}

Result<std::vector<std::uint8_t>> RewriteFont(std::span<const std::uint8_t> original,
                                              const FontReadOptions& read,
                                              const LoadedFont& edited) {
    if (!edited.gzipped &&
        (edited.format == FontFormat::Gfx || edited.format == FontFormat::CTable)) {
        const std::string_view source(reinterpret_cast<const char*>(original.data()),
                                      original.size());
        const Result<std::string> updated = UpdateCFile(source, read.table, edited.table);
        if (!updated.ok()) return updated.error();
        return BytesOf(*updated);
    }
    FontWriteOptions write;
    write.gzip = edited.gzipped;
    write.table.name = edited.table.name;
    return WriteFont(edited.table, edited.format, write);
}

}  // namespace dotforge
