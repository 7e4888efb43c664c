#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "core/font/font_file.h"
#include "core/font/font_format.h"
#include "core/font/glyph_table.h"
#include "core/values/code_point.h"

namespace dotforge {

// The registry of font formats: one row per format with everything the rest of the program asks
// of a format, its names, file endings, how it is found, read and written, and what its tables
// can hold and do. Adding a format is its reader and writer, its row and its fuzz target.

// How a format numbers its glyphs, which says where a glyph for a new code goes and whether a
// glyph's code can change.
enum class CodeRule : std::uint8_t {
    Sorted,  // any code, glyphs in the order of their codes (BDF, Unifont hex)
    AtEnd,   // any code, new glyphs after the last (a PSF font with a Unicode table)
    Places,  // a glyph's code is its place (a PSF font without one): glyphs added at the end only
    RunOn,   // codes run on from the first without a gap (C tables, GFX fonts)
};

// Which glyph sizes a format holds.
enum class CellRule : std::uint8_t {
    Any,      // each glyph its own box
    OneCell,  // every glyph the table's cell (PSF, C tables)
    Unifont,  // 8 or 16 pixels wide, 16 high
};

// What a table of a format allows.
struct TableRules {
    CodeRule codes = CodeRule::Sorted;
    CellRule cells = CellRule::Any;
    // Glyphs are stored cut to their ink (GFX fonts).
    bool cutToInk = false;
    // Glyphs are neither added nor removed (a PSF 1 font holds 256 or 512).
    bool fixedCount = false;
    // The greatest code it holds.
    std::uint32_t lastCode = kLastCodePoint;

    // True when a glyph's code is its place in the table, so that it cannot be set on its own.
    bool codesArePlaces() const { return codes == CodeRule::Places || codes == CodeRule::RunOn; }
};

using FontBytes = std::vector<std::uint8_t>;

struct FontFormatInfo {
    FontFormat format{};
    std::string_view name;   // on the command line: "bdf"
    std::string_view title;  // in messages and dialogs: "BDF"
    // Its file endings, the first the one a file is saved with; ".gz" may follow any.
    std::span<const std::string_view> endings;
    // A file of these endings is this format and nothing else (".h", ".c" and ".hex" are also C
    // sources and hex texts of other kinds).
    bool endingsAreOwn = false;
    // Its tables stand in C source, a file that may hold several: which one is the caller's
    // choice. Such a table keeps its array's length and cells in the file.
    bool inCSource = false;
    TableRules rules{};
    // The rules as a table's own details change them; none when the row's hold for every table.
    void (*tableRules)(const GlyphTable& table, TableRules& rules) = nullptr;

    // True when the bytes (inflated) are this format; formats are tried in the registry's order.
    bool (*detect)(std::span<const std::uint8_t> bytes) = nullptr;
    Result<LoadedFont> (*read)(std::span<const std::uint8_t> bytes,
                               const FontReadOptions& options) = nullptr;
    // None for a format that is read only.
    Result<FontBytes> (*write)(const GlyphTable& table, const FontWriteOptions& options) = nullptr;
    // The file's bytes with its table edited, where the format changes a file in place.
    Result<FontBytes> (*rewrite)(std::span<const std::uint8_t> original,
                                 const FontReadOptions& read, const GlyphTable& edited) = nullptr;

    bool writable() const { return write != nullptr; }
    // A file of it is written back changed only where its glyphs changed.
    bool editsInPlace() const { return rewrite != nullptr; }
};

// Every format, in the order they are listed and tried.
std::span<const FontFormatInfo> FontFormats();
const FontFormatInfo& FormatInfo(FontFormat format);

// The rules of a table read from format.
TableRules RulesOf(FontFormat format, const GlyphTable& table);

// Names on the command line and in messages: "bdf", "pcf", "psf", "hex", "gfx", "c"; and "BDF",
// "PCF", "PSF", "Unifont hex", "GFX font", "C table".
std::string_view FontFormatName(FontFormat format);
std::string_view FontFormatTitle(FontFormat format);
std::optional<FontFormat> ParseFontFormat(std::string_view name);

// The names of the formats as a list for help texts, "bdf, pcf, psf, hex, gfx or c"; those
// written only, when writableOnly.
std::string FontFormatNames(bool writableOnly);

// The format a file's name stands for by its ending (".bdf", ".pcf", ".psf", ".hex", ".h" for a
// GFX font, ".c" for a C table; each may end in ".gz"), in any letter case.
std::optional<FontFormat> FontFormatOfName(std::string_view path);

// The format of a file by what it holds: the magic numbers of PSF and PCF, BDF's first keyword,
// Unifont's lines, a GFX font's struct; a C array otherwise, or nothing when the bytes are none
// of these. gzip'd bytes are to be inflated first.
std::optional<FontFormat> DetectFontFormat(std::span<const std::uint8_t> bytes);

}  // namespace dotforge
