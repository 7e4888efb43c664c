/*
 * Keeps what is known of each font format in one constant table, kFormats, and answers lookups by
 * walking it from the first row. A row joins a format's names and file endings with function
 * pointers that detect, read, write or rewrite it, and small adapters fit the readers and writers
 * of the single formats to those pointers' signatures. A format is found by its name, by a file
 * name's ending or by a file's bytes, and the first row that matches wins, so the order of the
 * rows is part of the behaviour.
 */
#include "core/font/font_formats.h"

#include <algorithm>
#include <cctype>

#include "core/font/formats/bdf.h"
#include "core/font/formats/c_formats.h"
#include "core/font/formats/pcf.h"
#include "core/font/formats/psf.h"
#include "core/font/formats/unifont_hex.h"

namespace dotforge {
namespace {

// A view of the same memory, not a copy: it must not outlive the bytes.
std::string_view TextOf(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

FontBytes BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Passes a writer's error on unchanged, so that writers returning text that can fail fit a row's
// write and rewrite.
Result<FontBytes> TextBytes(const Result<std::string>& text) {
    if (!text.ok()) return text.error();
    return BytesOf(std::string_view(*text));
}

Result<LoadedFont> Loaded(Result<GlyphTable> table, FontFormat format) {
    if (!table.ok()) return table.error();
    return LoadedFont{std::move(*table), format, false};
}

// The size is compared first, so that a file shorter than the magic is a plain mismatch and is not
// read past its end.
bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The start of a text file, past a byte-order mark and blank lines; none for bytes with a NUL
// among their first 64 KiB, which no text format holds.
std::optional<std::string_view> TextStart(std::span<const std::uint8_t> bytes) {
    // The view returned ends here too: callers see at most the first 65536 bytes, less what is
    // skipped below.
    std::string_view text = TextOf(bytes.first(std::min<std::size_t>(bytes.size(), 1 << 16)));
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // isspace takes only values of unsigned char (or EOF), so a byte above 0x7F must be cast
    // before the call.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0)
        text.remove_prefix(1);
    return text;
}

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// "CODE:HEX" with 4 to 6 hex digits of code and at least one of glyph.
bool IsUnifontLine(std::string_view line) {
    const std::size_t colon = line.find(':');
    // The colon's index is the number of code digits: "0041:" has it at 4. npos is greater than 6,
    // so a line without a colon fails too.
    if (colon < 4 || colon > 6 || colon == std::string_view::npos) return false;
    std::string_view digits = line.substr(colon + 1);
    // The line was cut at its line feed, so a file with CRLF ends still has the carriage return
    // here.
    while (!digits.empty() && (digits.back() == '\r' || digits.back() == ' '))
        digits.remove_suffix(1);
    return !digits.empty() &&
           std::all_of(line.begin(), line.begin() + static_cast<long>(colon), IsHexDigit) &&
           std::all_of(digits.begin(), digits.end(), IsHexDigit);
}

// TextStart serves only as the test for NUL bytes; the search itself runs over the whole file, so
// a struct that follows more than 64 KiB of bitmaps is still found.
bool HoldsText(std::span<const std::uint8_t> bytes, std::string_view text) {
    return TextStart(bytes) && TextOf(bytes).find(text) != std::string_view::npos;
}

// A table in C source, GFX font or plain array: which one the file's chosen table is.
Result<LoadedFont> ReadCSource(std::span<const std::uint8_t> bytes,
                               const FontReadOptions& options) {
    // ReadCFile reports the kind of table through this variable, so it must return before Loaded
    // takes the value; in a single expression the order of the two would not be fixed.
    FontFormat format = FontFormat::CTable;
    Result<GlyphTable> table = ReadCFile(TextOf(bytes), options.table, &format);
    return Loaded(std::move(table), format);
}

// read.table chooses the table in the original text as it does in ReadCSource, so the options
// should be those the table was read with.
Result<FontBytes> UpdateCSource(std::span<const std::uint8_t> original, const FontReadOptions& read,
                                const GlyphTable& edited) {
    return TextBytes(UpdateCFile(TextOf(original), read.table, edited));
}

// The rows hold spans over these arrays and do not own them, so the arrays need static storage.
constexpr std::string_view kBdfEndings[] = {".bdf"};
constexpr std::string_view kPcfEndings[] = {".pcf"};
constexpr std::string_view kPsfEndings[] = {".psf", ".psfu"};
constexpr std::string_view kHexEndings[] = {".hex"};
constexpr std::string_view kGfxEndings[] = {".h"};
constexpr std::string_view kCEndings[] = {".c"};

// The C table row must stay last: it accepts any text with a brace, which a GFX font has as well.
// Fields a row leaves out keep their defaults from FontFormatInfo, so a missing write makes the
// format read only. The lambdas capture nothing, which lets them convert to plain function
// pointers.
const FontFormatInfo kFormats[] = {
    {
        .format = FontFormat::Bdf,
        .name = "bdf",
        .title = "BDF",
        .endings = kBdfEndings,
        .endingsAreOwn = true,
        .detect =
            [](std::span<const std::uint8_t> bytes) {
                const auto text = TextStart(bytes);
                return text && text->substr(0, 9) == "STARTFONT";
            },
        .read =
            [](std::span<const std::uint8_t> bytes, const FontReadOptions&) {
                return Loaded(ReadBdf(TextOf(bytes)), FontFormat::Bdf);
            },
        .write = [](const GlyphTable& table, const FontWriteOptions&) -> Result<FontBytes> {
            // The string WriteBdf returns lives until the end of this full expression, long enough
            // for BytesOf to copy it.
            return BytesOf(std::string_view(WriteBdf(table)));
        },
    },
    {
        .format = FontFormat::Pcf,
        .name = "pcf",
        .title = "PCF",
        .endings = kPcfEndings,
        .endingsAreOwn = true,
        .detect =
            [](std::span<const std::uint8_t> bytes) {
                return StartsWith(bytes, {0x01, 'f', 'c', 'p'});
            },
        .read = [](std::span<const std::uint8_t> bytes,
                   const FontReadOptions&) { return Loaded(ReadPcf(bytes), FontFormat::Pcf); },
    },
    {
        .format = FontFormat::Psf,
        .name = "psf",
        .title = "PSF",
        .endings = kPsfEndings,
        .endingsAreOwn = true,
        .rules = {.codes = CodeRule::Places, .cells = CellRule::OneCell},
        // With a Unicode table a glyph stands for the characters it lists, in any order; PSF 1
        // holds 256 or 512 glyphs.
        .tableRules =
            [](const GlyphTable& table, TableRules& rules) {
                // A table without PSF details, such as one from another format, is treated as if
                // it had a Unicode table. A version 1 font without one keeps Places and gets
                // fixedCount as well.
                if (!table.psf || table.psf->hasUnicodeTable) rules.codes = CodeRule::AtEnd;
                if (table.psf && table.psf->version == 1) rules.fixedCount = true;
            },
        .detect =
            [](std::span<const std::uint8_t> bytes) {
                // The two-byte magic is version 1's, the four-byte one version 2's.
                return StartsWith(bytes, {0x36, 0x04}) ||
                       StartsWith(bytes, {0x72, 0xB5, 0x4A, 0x86});
            },
        .read = [](std::span<const std::uint8_t> bytes,
                   const FontReadOptions&) { return Loaded(ReadPsf(bytes), FontFormat::Psf); },
        .write = [](const GlyphTable& table, const FontWriteOptions&) { return WritePsf(table); },
    },
    {
        .format = FontFormat::UnifontHex,
        .name = "hex",
        .title = "Unifont hex",
        .endings = kHexEndings,
        .rules = {.cells = CellRule::Unifont},
        .detect =
            [](std::span<const std::uint8_t> bytes) {
                const auto text = TextStart(bytes);
                // Only the first line is judged. Without a line feed find gives npos, and substr
                // then takes all the text.
                return text && IsUnifontLine(text->substr(0, text->find('\n')));
            },
        .read =
            [](std::span<const std::uint8_t> bytes, const FontReadOptions&) {
                return Loaded(ReadUnifontHex(TextOf(bytes)), FontFormat::UnifontHex);
            },
        .write = [](const GlyphTable& table,
                    const FontWriteOptions&) { return TextBytes(WriteUnifontHex(table)); },
    },
    {
        .format = FontFormat::Gfx,
        .name = "gfx",
        .title = "GFX font",
        .endings = kGfxEndings,
        .inCSource = true,
        // GFXfont's first and last codes are 16 bits.
        .rules = {.codes = CodeRule::RunOn, .cutToInk = true, .lastCode = 0xFFFF},
        .detect =
            [](std::span<const std::uint8_t> bytes) {
                return HoldsText(bytes, "GFXglyph") || HoldsText(bytes, "GFXfont");
            },
        .read = ReadCSource,
        .write =
            [](const GlyphTable& table, const FontWriteOptions& options) {
                return TextBytes(WriteGfxFont(table, options.table.name));
            },
        .rewrite = UpdateCSource,
    },
    {
        .format = FontFormat::CTable,
        .name = "c",
        .title = "C table",
        .endings = kCEndings,
        .inCSource = true,
        .rules = {.codes = CodeRule::RunOn, .cells = CellRule::OneCell},
        .detect = [](std::span<const std::uint8_t> bytes) { return HoldsText(bytes, "{"); },
        .read = ReadCSource,
        .write =
            [](const GlyphTable& table, const FontWriteOptions& options) {
                return TextBytes(WriteCTable(table, options.table));
            },
        .rewrite = UpdateCSource,
    },
};

bool EndsWith(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    // Letter case is ignored, so "FONT.BDF" ends in ".bdf".
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace

std::span<const FontFormatInfo> FontFormats() {
    return kFormats;
}

const FontFormatInfo& FormatInfo(FontFormat format) {
    for (const FontFormatInfo& info : kFormats)
        if (info.format == format) return info;
    return kFormats[0];  // not reached: every format has its row
}

// Works on a copy of the row's rules, so one table's details do not leak into the next table's.
TableRules RulesOf(FontFormat format, const GlyphTable& table) {
    const FontFormatInfo& info = FormatInfo(format);
    TableRules rules = info.rules;
    if (info.tableRules != nullptr) info.tableRules(table, rules);
    return rules;
}

std::string_view FontFormatName(FontFormat format) {
    return FormatInfo(format).name;
}

std::string_view FontFormatTitle(FontFormat format) {
    return FormatInfo(format).title;
}

// The name must match exactly, in lower case, unlike a file ending.
std::optional<FontFormat> ParseFontFormat(std::string_view name) {
    for (const FontFormatInfo& info : kFormats)
        if (info.name == name) return info.format;
    return std::nullopt;
}

std::string FontFormatNames(bool writableOnly) {
    std::vector<std::string_view> names;
    for (const FontFormatInfo& info : kFormats)
        if (!writableOnly || info.writable()) names.push_back(info.name);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined by " or ", the others by a comma: the writable formats give
        // "bdf, psf, hex, gfx or c". A single name gets no separator.
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return list;
}

bool IsGzipName(std::string_view path) {
    return EndsWith(path, ".gz");
}

bool IsGzip(std::span<const std::uint8_t> bytes) {
    return StartsWith(bytes, {0x1F, 0x8B});
}

std::optional<FontFormat> FontFormatOfName(std::string_view path) {
    // Takes off one ".gz" only, so "a.bdf.gz" is looked up as "a.bdf".
    if (IsGzipName(path)) path.remove_suffix(3);
    for (const FontFormatInfo& info : kFormats)
        for (const std::string_view ending : info.endings)
            if (EndsWith(path, ending)) return info.format;
    return std::nullopt;
}

std::optional<FontFormat> DetectFontFormat(std::span<const std::uint8_t> bytes) {
    // Each row sets detect, so it is called without a null test; a new row must set it too. Empty
    // input matches no row.
    for (const FontFormatInfo& info : kFormats)
        if (info.detect(bytes)) return info.format;
    return std::nullopt;
}

}  // namespace dotforge
