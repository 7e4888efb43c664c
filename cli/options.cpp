#include "cli/options.h"

#include <algorithm>
#include <charconv>

#include "cli/file_io.h"
#include "core/error/error_text.h"
#include "core/glyph/glyph_plane.h"

namespace dotforge::cli {
namespace {

std::optional<int> ParseSide(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (value < 1 || value > GlyphPlane::kMaxSide) return std::nullopt;
    return value;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

std::string CheckSize(const std::string& text) {
    if (ParseSize(text)) return {};
    return "expected CxR with C and R from 1 to 1024, such as 128x64, not \"" + Escaped(text) +
           "\"";
}

// A validator that accepts the words that parse gives a value for.
template <class Parse>
CLI::Validator OneOf(Parse parse, std::string expected, std::string name) {
    return CLI::Validator(
        [parse, expected](const std::string& text) -> std::string {
            if (parse(text)) return {};
            return "expected " + expected + ", not \"" + Escaped(text) + "\"";
        },
        "", std::move(name));
}

std::string CheckPerLine(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && value >= 1 &&
        value <= (1 << 20))
        return {};
    return "expected a number of bytes from 1 to 1048576, not \"" + Escaped(text) + "\"";
}

std::string CheckName(const std::string& text) {
    if (IsCName(text)) return {};
    return "expected a C name (letters, digits and _, not first a digit), not \"" + Escaped(text) +
           "\"";
}

}  // namespace

std::optional<Size> ParseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto columns = ParseSide(text.substr(0, x));
    const auto rows = ParseSide(text.substr(x + 1));
    if (!columns || !rows) return std::nullopt;
    return Size{*columns, *rows};
}

void SizeOption::add(CLI::App& sub, const std::string& description, bool showDefault) {
    option = sub.add_option("--size", text, description)
                 ->type_name("CxR")
                 ->check(CLI::Validator(CheckSize, "", "size"));
    if (showDefault) option->capture_default_str();
}

void PrefixOption::add(CLI::App& sub, const std::string& description) {
    option = sub.add_option("--prefix", text, description)->type_name("P")->capture_default_str();
}

void LayoutOptions::add(CLI::App& sub, const std::string& fallback) {
    layoutOption = sub.add_option("--layout", layout,
                                  "how pixels make bytes: rows, packed, pages or columns "
                                  "(default " +
                                      fallback + ")")
                       ->type_name("L")
                       ->check(OneOf(ParseLayout, "rows, packed, pages or columns", "layout"));
    orderOption = sub.add_option("--bit-order", order,
                                 "msb or lsb: where a byte's first pixel (leftmost, or topmost in "
                                 "pages and columns) sits (default lsb for pages, msb otherwise)")
                      ->type_name("O")
                      ->check(OneOf(ParseBitOrder, "msb or lsb", "bit order"));
    partialOption = sub.add_option("--partial-byte", partial,
                                   "low or high: where the pixels of a partly filled byte sit, the "
                                   "rest zero (default low; not for packed)")
                        ->type_name("P")
                        ->check(OneOf(ParsePartialByte, "low or high", "partial byte"));
}

bool LayoutOptions::given() const {
    return layoutOption->count() + orderOption->count() + partialOption->count() > 0;
}

ByteLayout LayoutOptions::resolve(ByteLayout fallback) const {
    ByteLayout result = fallback;
    if (layoutOption->count() > 0) result = DefaultLayout(*ParseLayout(layout));
    if (orderOption->count() > 0) result.order = *ParseBitOrder(order);
    if (partialOption->count() > 0) {
        if (result.layout == Layout::Packed)
            throw CLI::ValidationError(
                "--partial-byte: the packed layout has no partly filled bytes but its last, "
                "padded after the last pixel; give --layout rows, columns or pages");
        result.partial = *ParsePartialByte(partial);
    }
    return result;
}

void FormatOptions::add(CLI::App& sub) {
    layout.add(sub, "rows");
    sub.add_option("--format", format,
                   "list (0x3C,...), c (a C array), binary (0b00111100,...) or xbm (an X bitmap)")
        ->type_name("F")
        ->check(OneOf(ParseByteFormat, "list, c, binary or xbm", "format"))
        ->capture_default_str();
    prefix.add(sub, "text in front of every byte ('' for none)");
    nameOption = sub.add_option("--name", text.name, "the array's name, for --format c and xbm")
                     ->type_name("NAME")
                     ->check(CLI::Validator(CheckName, "", "name"))
                     ->capture_default_str();
    sub.add_option("--per-line", text.perLine,
                   "bytes per line (default: one line for list and binary, 16 for c, 12 for xbm)")
        ->type_name("N")
        ->check(CLI::Validator(CheckPerLine, "", "count"));
    progmemOption =
        sub.add_flag("--progmem", text.progmem, "put the C array in program memory (PROGMEM)");
}

ByteTextOptions FormatOptions::resolve() const {
    ByteTextOptions result = text;
    result.prefix = prefix.text;
    result.format = *ParseByteFormat(format);
    const std::string formatName = "--format " + format;
    if (result.format != ByteFormat::List && prefix.given())
        throw CLI::ValidationError("--prefix: " + formatName +
                                   " writes its own; --prefix is for --format list");
    const bool named = result.format == ByteFormat::C || result.format == ByteFormat::Xbm;
    if (!named && nameOption->count() > 0)
        throw CLI::ValidationError("--name: " + formatName +
                                   " names nothing; --name is for --format c and xbm");
    if (result.format != ByteFormat::C && progmemOption->count() > 0)
        throw CLI::ValidationError("--progmem is for --format c");
    if (result.format == ByteFormat::Xbm) {
        if (layout.given())
            throw CLI::ValidationError(
                "--format xbm: X bitmaps have a layout of their own (rows, lsb, low); leave out "
                "--layout, --bit-order and --partial-byte");
        result.layout = kXbmLayout;
        return result;
    }
    result.layout = layout.resolve(DefaultLayout(Layout::Rows));
    return result;
}

void AddArrayName(CLI::App& sub, std::string& name) {
    sub.add_option("--name", name,
                   "in C source, the array to read (default: the first array of numbers)")
        ->type_name("NAME")
        ->check(CLI::Validator(CheckName, "", "name"));
}

std::string CheckOut(const std::string& out) {
    if (out == kStandardStream || IsPngName(out) || IsPpmName(out) || IsPbmName(out)) return {};
    return "\"" + Escaped(out) + "\" ends in none of .png, .ppm and .pbm, nor is it -";
}

bool IsPngName(std::string_view out) {
    return EndsWithIgnoringCase(out, ".png");
}
bool IsPpmName(std::string_view out) {
    return EndsWithIgnoringCase(out, ".ppm");
}
bool IsPbmName(std::string_view out) {
    return EndsWithIgnoringCase(out, ".pbm");
}

}  // namespace dotforge::cli
