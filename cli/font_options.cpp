#include "cli/font_options.h"

#include <algorithm>
#include <charconv>

#include "cli/file_io.h"
#include "core/error/error_text.h"
#include "core/font/font_format.h"
#include "core/hex/byte_text.h"

namespace dotforge::cli {
namespace {

std::string CheckFormat(const std::string& text) {
    if (ParseFontFormat(text)) return {};
    return "expected bdf, pcf, psf, hex, gfx or c, not \"" + Escaped(text) + "\"";
}

std::string CheckCode(const std::string& text) {
    if (ParseCode(text)) return {};
    return "expected a code such as U+00B0, 0xB0, 176 or a single character, not \"" + Escaped(text) + "\"";
}

// Decodes one UTF-8 character that is all of text.
std::optional<std::uint32_t> SingleCharacter(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || length != text.size()) return std::nullopt;
    std::uint32_t code = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (next & 0x3Fu);
    }
    return code;
}

std::optional<std::uint32_t> Number(std::string_view digits, int base) {
    std::uint32_t value = 0;
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || fault != std::errc() || end != digits.data() + digits.size() || value > 0x7FFFFFFF)
        return std::nullopt;
    return value;
}

}  // namespace

void FontInputOptions::add(CLI::App& sub) {
    fromOption = sub.add_option("--from", from,
                                "the file's format, when not found from its content: bdf, pcf, psf, hex, gfx or c")
                     ->type_name("F")
                     ->check(CLI::Validator(CheckFormat, "", "format"));
    sub.add_option("--name", name, "in a C file, the table to read (default: its only one)")->type_name("NAME");
    sizeOption = sub.add_option("--size", size, "a plain C table's glyph size, as columns x rows")
                     ->type_name("CxR")
                     ->check(CLI::Validator(
                         [](const std::string& text) -> std::string {
                             if (ParseSize(text)) return {};
                             return "expected CxR with C and R from 1 to 1024, such as 5x7, not \"" + Escaped(text) + "\"";
                         },
                         "", "size"));
    firstOption = sub.add_option("--first", first, "a plain C table's first code (default 0)")
                      ->type_name("CODE")
                      ->check(CLI::Validator(CheckCode, "", "code"));
    layout.add(sub, "rows");
}

FontReadOptions FontInputOptions::resolve() const {
    FontReadOptions options;
    if (fromOption->count() > 0) options.format = ParseFontFormat(from);
    options.table.name = name;
    if (sizeOption->count() > 0) {
        const Size parsed = *ParseSize(size);
        options.table.shape.width = parsed.columns;
        options.table.shape.height = parsed.rows;
    }
    if (firstOption->count() > 0) options.table.shape.first = ParseCode(first);
    if (layout.given()) options.table.shape.layout = layout.resolve(DefaultLayout(Layout::Rows));
    return options;
}

Result<LoadedFont> ReadFontFile(const std::string& path, const FontReadOptions& options) {
    const Result<std::string> bytes = ReadInput(path, kMaxFontBytes);
    if (!bytes.ok()) return bytes.error();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    return ReadFont(std::span(data, bytes->size()), options);
}

std::optional<std::uint32_t> ParseCode(std::string_view text) {
    std::optional<std::uint32_t> code;
    if (text.size() > 2 && (text.substr(0, 2) == "U+" || text.substr(0, 2) == "u+"))
        code = Number(text.substr(2), 16);
    else if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X"))
        code = Number(text.substr(2), 16);
    else if (text.size() > 1 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        code = Number(text, 10);
    else
        code = SingleCharacter(text);
    if (code && *code > 0x10FFFF && text.substr(0, 2) != "0x" && text.substr(0, 2) != "0X") return std::nullopt;
    return code;
}

std::optional<std::vector<CodeRange>> ParseRanges(std::string_view text) {
    std::vector<CodeRange> ranges;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // "a-b", where '-' alone is the character itself.
        const std::size_t dash = item.find('-', 1);
        std::optional<std::uint32_t> first, last;
        if (dash != std::string_view::npos && item.size() > 1) {
            first = ParseCode(item.substr(0, dash));
            last = ParseCode(item.substr(dash + 1));
        } else {
            first = last = ParseCode(item);
        }
        if (!first || !last || *last < *first) return std::nullopt;
        ranges.push_back({*first, *last});
    }
    if (ranges.empty()) return std::nullopt;
    return ranges;
}

std::vector<CodeRange> RangesOfText(std::string_view text) {
    std::vector<CodeRange> ranges;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        const auto code = SingleCharacter(text.substr(i, length));
        const std::uint32_t value = code ? *code : lead;
        ranges.push_back({value, value});
        i += code ? length : 1;
    }
    return ranges;
}

std::string CNameOfPath(std::string_view path, std::string_view fallback) {
    std::string_view base = path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
    base = base.substr(0, base.find('.'));
    std::string name;
    for (const char c : base) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        name += word ? c : '_';
    }
    if (!name.empty() && name.front() >= '0' && name.front() <= '9') name.insert(0, "font_");
    if (name.empty() || !IsCName(name)) return std::string(fallback);
    return name;
}

}  // namespace dotforge::cli
