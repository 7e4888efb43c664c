/*
 * Maps font formats to and from their names and file endings, and recognises a format from a
 * file's first bytes or its text. The name lookups all search kFormats, so a format missing there
 * has an empty name and cannot be parsed. Detection does not look inside gzip data, so compressed
 * bytes must be inflated beforehand.
 */
#include "core/font/font_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace dotforge {
namespace {

struct FormatNames {
    FontFormat format;
    std::string_view name;
    std::string_view title;
};

constexpr std::array<FormatNames, 6> kFormats{{
    {FontFormat::Bdf, "bdf", "BDF"},
    {FontFormat::Pcf, "pcf", "PCF"},
    {FontFormat::Psf, "psf", "PSF"},
    {FontFormat::UnifontHex, "hex", "Unifont hex"},
    {FontFormat::Gfx, "gfx", "GFX font"},
    {FontFormat::CTable, "c", "C table"},
}};

// Compares without regard to case, so "FONT.BDF" ends in ".bdf". The casts matter because tolower
// is undefined for negative char values.
bool EndsWith(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// "CODE:HEX" with 4 to 6 hex digits of code and at least one of glyph.
bool IsUnifontLine(std::string_view line) {
    const std::size_t colon = line.find(':');
    // For "0041:00FF" the colon is at 4, which gives a code of four digits. Trailing spaces and
    // carriage returns are dropped below, so lines with Windows endings pass as well.
    if (colon < 4 || colon > 6 || colon == std::string_view::npos) return false;
    std::string_view digits = line.substr(colon + 1);
    while (!digits.empty() && (digits.back() == '\r' || digits.back() == ' ')) digits.remove_suffix(1);
    return !digits.empty() && std::all_of(line.begin(), line.begin() + static_cast<long>(colon), IsHexDigit) &&
           std::all_of(digits.begin(), digits.end(), IsHexDigit);
}

}  // namespace

std::string_view FontFormatName(FontFormat format) {
    for (const FormatNames& names : kFormats)
        if (names.format == format) return names.name;
    return {};
}

std::string_view FontFormatTitle(FontFormat format) {
    for (const FormatNames& names : kFormats)
        if (names.format == format) return names.title;
    return {};
}

std::optional<FontFormat> ParseFontFormat(std::string_view name) {
    for (const FormatNames& names : kFormats)
        if (names.name == name) return names.format;
    return std::nullopt;
}

bool IsGzipName(std::string_view path) {
    return EndsWith(path, ".gz");
}

std::optional<FontFormat> FontFormatOfName(std::string_view path) {
    // Removes the three characters of ".gz", so "a.psf.gz" is judged as "a.psf". An ending must
    // match in full up to the end of the path, so ".h" does not catch ".hex" and the order of the
    // list does not matter.
    if (IsGzipName(path)) path.remove_suffix(3);
    static constexpr std::pair<std::string_view, FontFormat> kEndings[] = {
        {".bdf", FontFormat::Bdf}, {".pcf", FontFormat::Pcf},       {".psf", FontFormat::Psf},
        {".psfu", FontFormat::Psf}, {".hex", FontFormat::UnifontHex}, {".h", FontFormat::Gfx},
        {".c", FontFormat::CTable},
    };
    for (const auto& [ending, format] : kEndings)
        if (EndsWith(path, ending)) return format;
    return std::nullopt;
}

bool IsGzip(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

// The order of the tests decides. Binary signatures come first, then a zero byte near the start
// rules out text, and the loosest test, a single brace, comes last. Empty input matches nothing.
std::optional<FontFormat> DetectFontFormat(std::span<const std::uint8_t> bytes) {
    const auto starts = [&](std::initializer_list<std::uint8_t> magic) {
        return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    if (starts({0x36, 0x04}) || starts({0x72, 0xB5, 0x4A, 0x86})) return FontFormat::Psf;
    if (starts({0x01, 'f', 'c', 'p'})) return FontFormat::Pcf;

    // The text formats: look at the start of the text, which says what it is.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                                std::min<std::size_t>(bytes.size(), 1 << 16));
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    std::string_view rest = text;
    // A UTF-8 byte order mark and leading white space are skipped, since both would hide the word
    // or line that must come first.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    if (rest.substr(0, 9) == "STARTFONT") return FontFormat::Bdf;
    if (IsUnifontLine(rest.substr(0, rest.find('\n')))) return FontFormat::UnifontHex;
    // C sources may open with long comments, so the whole file is searched rather than the first
    // 65536 bytes. The GFX names are tried before the brace because a GFX font has braces too and
    // would otherwise pass for a plain table.
    const std::string_view whole(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (whole.find("GFXglyph") != std::string_view::npos || whole.find("GFXfont") != std::string_view::npos)
        return FontFormat::Gfx;
    if (whole.find('{') != std::string_view::npos) return FontFormat::CTable;
    return std::nullopt;
}

}  // namespace dotforge
