#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/error/error.h"
#include "core/font/c_file.h"
#include "core/font/font_format.h"
#include "core/font/glyph_table.h"

namespace dotforge {

// Reading and writing glyph tables in every format, each through its own reader and writer, as
// the registry of formats (core/font/font_formats.h) finds them.

struct FontReadOptions {
    std::optional<FontFormat> format;  // none: found from the bytes
    CTableChoice table;                // which table of a C file, and its shape
};

struct LoadedFont {
    GlyphTable table;
    FontFormat format = FontFormat::Bdf;
    bool gzipped = false;
};

// The table the bytes hold, gzip'd or not. Fails with NotAFont for bytes of no format read here.
Result<LoadedFont> ReadFont(std::span<const std::uint8_t> bytes,
                            const FontReadOptions& options = {});

struct FontWriteOptions {
    CTableOptions table;  // C tables: the array's name, layout and memory; GFX fonts: the name
    bool gzip = false;
};

// The table in the format. Fails for PCF, which is read only, and where the format cannot hold
// the table.
Result<std::vector<std::uint8_t>> WriteFont(const GlyphTable& table, FontFormat format,
                                            const FontWriteOptions& options = {});

// The file's bytes again with its table edited: a C file (GFX font or plain table) changed only
// where the glyphs changed (UpdateCFile), any other file written whole in its format, gzip'd when
// it was. original is the file as it was read with read; edited the table that ReadFont gave,
// changed. Fails as WriteFont and UpdateCFile do (a PCF file cannot be written).
Result<std::vector<std::uint8_t>> RewriteFont(std::span<const std::uint8_t> original,
                                              const FontReadOptions& read,
                                              const LoadedFont& edited);

}  // namespace dotforge
