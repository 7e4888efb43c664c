#include "core/guess/table_hints.h"

#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "core/glyph/glyph_plane.h"

namespace dotforge {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// A decimal number at text[at], where a word does not go on before it (unless it follows the x of
// a size); its end in end.
std::optional<std::size_t> NumberAt(std::string_view text, std::size_t at, std::size_t& end,
                                    bool afterX = false) {
    if (at >= text.size() || !IsDigit(text[at]) || (!afterX && at > 0 && IsWordChar(text[at - 1])))
        return std::nullopt;
    std::size_t value = 0;
    const auto [stop, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    end = static_cast<std::size_t>(stop - text.data());
    return value;
}

std::optional<int> Side(std::optional<std::size_t> value) {
    if (!value || *value < 1 || *value > static_cast<std::size_t>(GlyphPlane::kMaxSide))
        return std::nullopt;
    return static_cast<int>(*value);
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    return at;
}

// "W x H", "WxH" or "W×H" at text[at]: both sides, or none.
bool SizeAt(std::string_view text, std::size_t at, int& width, int& height) {
    std::size_t end = 0;
    const std::optional<int> w = Side(NumberAt(text, at, end));
    if (!w) return false;
    std::size_t next = SkipBlanks(text, end);
    if (text.substr(next, 1) == "x" || text.substr(next, 1) == "X")
        next += 1;
    else if (text.substr(next, 2) == "\xC3\x97")  // ×
        next += 2;
    else
        return false;
    next = SkipBlanks(text, next);
    const std::optional<int> h = Side(NumberAt(text, next, end, true));
    if (!h || (end < text.size() && IsWordChar(text[end]))) return false;
    width = *w;
    height = *h;
    return true;
}

// The word after an option such as "--layout " in text, if it stands there.
std::optional<std::string_view> OptionWord(std::string_view text, std::string_view option) {
    const std::size_t at = text.find(option);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t start = SkipBlanks(text, at + option.size());
    if (start < text.size() && text[start] == '=') ++start;
    std::size_t end = start;
    while (end < text.size() && (IsWordChar(text[end]) || text[end] == '-')) ++end;
    return text.substr(start, end - start);
}

// The comments of C-like text, and the text outside them.
struct Parts {
    std::vector<std::string_view> comments;
    std::string code;
};

Parts Split(std::string_view text) {
    Parts parts;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            const bool line = text[i + 1] == '/';
            const std::size_t end = text.find(line ? "\n" : "*/", i + 2);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            parts.comments.push_back(text.substr(i + 2, stop - i - 2));
            i = end == std::string_view::npos ? text.size() : stop + (line ? 1 : 2);
            parts.code += ' ';
            continue;
        }
        if (c == '"' || c == '\'') {
            // A literal: passed over whole, so that "//" inside it starts no comment.
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != c && text[end] != '\n')
                end += text[end] == '\\' ? 2 : 1;
            i = std::min(end + 1, text.size());
            parts.code += ' ';
            continue;
        }
        parts.code += c;
        ++i;
    }
    return parts;
}

void ReadComment(std::string_view comment, TableHints& hints) {
    // The read-back options that glyph2hex writes, when the comment has them.
    if (const auto size = OptionWord(comment, "--size ")) {
        int width = 0, height = 0;
        if (SizeAt(*size, 0, width, height)) {
            hints.width = width;
            hints.height = height;
        }
    }
    if (const auto name = OptionWord(comment, "--layout "); name && ParseLayout(*name)) {
        ByteLayout layout = DefaultLayout(*ParseLayout(*name));
        if (const auto order = OptionWord(comment, "--bit-order "); order && ParseBitOrder(*order))
            layout.order = *ParseBitOrder(*order);
        if (const auto partial = OptionWord(comment, "--partial-byte ");
            partial && ParsePartialByte(*partial))
            layout.partial = *ParsePartialByte(*partial);
        hints.layout = layout;
    }
    if (hints.width) return;
    // Else a size written in words: the first in the comment.
    for (std::size_t at = 0; at < comment.size(); ++at) {
        int width = 0, height = 0;
        if (IsDigit(comment[at]) && SizeAt(comment, at, width, height)) {
            hints.width = width;
            hints.height = height;
            return;
        }
    }
}

// Whether code declares the array NAME_bits of an X bitmap named NAME.
bool DeclaresBits(std::string_view code, std::string_view name) {
    const std::string bits = std::string(name) + "_bits";
    for (std::size_t at = code.find(bits); at != std::string_view::npos;
         at = code.find(bits, at + 1)) {
        const bool wordStart = at == 0 || !IsWordChar(code[at - 1]);
        if (wordStart && code.substr(SkipBlanks(code, at + bits.size()), 1) == "[") return true;
    }
    return false;
}

void ReadCode(std::string_view code, TableHints& hints) {
    // "#define NAME_width W" and "#define NAME_height H" of an X bitmap.
    std::string_view widthOf, heightOf;  // the NAME of each
    for (std::size_t at = code.find("#define"); at != std::string_view::npos;
         at = code.find("#define", at + 1)) {
        std::size_t start = SkipBlanks(code, at + 7), end = start;
        while (end < code.size() && IsWordChar(code[end])) ++end;
        const std::string_view name = code.substr(start, end - start);
        std::size_t numberEnd = 0;
        const std::optional<int> value = Side(NumberAt(code, SkipBlanks(code, end), numberEnd));
        if (!value) continue;
        if (name.ends_with("_width") && !hints.width) {
            hints.width = value;
            widthOf = name.substr(0, name.size() - 6);
        }
        if (name.ends_with("_height") && !hints.height) {
            hints.height = value;
            heightOf = name.substr(0, name.size() - 7);
        }
    }
    // With its NAME_bits array, the text is an X bitmap, whose layout the format fixes.
    if (hints.width && hints.height && widthOf == heightOf && DeclaresBits(code, widthOf))
        hints.layout = kXbmLayout;
    // The first array declared with two dimensions: glyphs, then bytes a glyph.
    for (std::size_t at = code.find('['); at != std::string_view::npos;
         at = code.find('[', at + 1)) {
        std::size_t before = at;
        while (before > 0 && (code[before - 1] == ' ' || code[before - 1] == '\t')) --before;
        if (before == 0 || !IsWordChar(code[before - 1])) continue;  // not after a name
        std::size_t end = 0;
        const std::optional<std::size_t> glyphs = NumberAt(code, SkipBlanks(code, at + 1), end);
        if (!glyphs) continue;
        end = SkipBlanks(code, end);
        if (code.substr(end, 1) != "]") continue;
        end = SkipBlanks(code, end + 1);
        if (code.substr(end, 1) != "[") continue;
        std::size_t bytesEnd = 0;
        const std::optional<std::size_t> bytes =
            NumberAt(code, SkipBlanks(code, end + 1), bytesEnd);
        if (!bytes || code.substr(SkipBlanks(code, bytesEnd), 1) != "]" || *glyphs == 0 ||
            *bytes == 0)
            continue;
        // A declaration with its initialiser (attributes such as PROGMEM between), not an
        // element of an expression.
        std::size_t after = SkipBlanks(code, code.find(']', bytesEnd) + 1);
        while (after < code.size() &&
               (IsWordChar(code[after]) || std::isspace(static_cast<unsigned char>(code[after]))))
            ++after;
        if (code.substr(after, 1) != "=") continue;
        hints.glyphs = glyphs;
        hints.glyphBytes = bytes;
        return;
    }
}

}  // namespace

TableHints ReadTableHints(std::string_view text) {
    text = text.substr(0, kHintTextBytes);
    const Parts parts = Split(text);
    TableHints hints;
    for (const std::string_view comment : parts.comments) {
        ReadComment(comment, hints);
        if (hints.width) break;
    }
    // Found with the code's own words, these stand over a size in a comment.
    TableHints code;
    ReadCode(parts.code, code);
    if (code.width && code.height) {
        hints.width = code.width;
        hints.height = code.height;
    }
    if (code.layout) hints.layout = code.layout;
    hints.glyphs = code.glyphs;
    hints.glyphBytes = code.glyphBytes;
    return hints;
}

}  // namespace dotforge
