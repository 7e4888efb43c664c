// Filling in the words of an error, and the helpers its words are made with: escaping, quoting,
// numbering.

#include <cstdio>
#include <utility>

#include "core/error/error_text.h"
#include "core/error/internal/wording_parts.h"

namespace dotforge {
namespace error_internal {
namespace {

// The longest item quoted in a message; longer ones are cut.
constexpr std::size_t kQuotedItemBytes = 40;

// False for the continuation bytes of a UTF-8 sequence.
bool StartsCharacter(char c) {
    // Continuation bytes have the form 10xxxxxx: in "é" (C3 A9) the mask gives 0xC0 for the first
    // byte and 0x80 for the second.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

Argument Text(std::string text) {
    return {std::move(text), {}};
}

Argument Number(std::uint64_t value) {
    return {std::to_string(value), {}};
}

Argument Signed(std::uint64_t value) {
    // The cast undoes the unsigned storage: 2^64 - 3 reads -3.
    return Text(std::to_string(static_cast<std::int64_t>(value)));
}

std::string CodePoint(std::uint64_t code) {
    // Room for "U+", the 16 hex digits a 64-bit value can take and the closing null, 19 bytes in
    // all.
    char text[24];
    std::snprintf(text, sizeof text, "U+%04llX", static_cast<unsigned long long>(code));
    return text;
}

std::string QuotedItem(std::string_view item, bool cut) {
    std::size_t shown = item.size();
    if (shown > kQuotedItemBytes) {
        // Steps back while the first byte left out continues a character: if a two-byte character
        // fills bytes 39 and 40, counted from 0, 39 bytes are shown. The length is measured before
        // escaping, so the quoted text can be longer.
        shown = kQuotedItemBytes;
        while (shown > 0 && !StartsCharacter(item[shown])) --shown;
    }
    std::string quoted(1, '"');
    quoted += Escaped(item.substr(0, shown));
    // cut marks an item that was already shortened before it came here.
    if (cut || shown < item.size()) quoted += "...";
    quoted += '"';
    return quoted;
}

// Changes one digit in place, so n + by must not go above 9.
std::string Shifted(std::string_view pattern, int by) {
    std::string shifted(pattern);
    for (std::size_t i = 0; i + 1 < shifted.size(); ++i)
        if (shifted[i] == '%' && shifted[i + 1] >= '1' && shifted[i + 1] <= '9')
            shifted[i + 1] = static_cast<char>(shifted[i + 1] + by);
    return shifted;
}

}  // namespace error_internal

std::string Escaped(std::string_view text, bool quoted) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (quoted && (c == '"' || c == '\\')) {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20 || byte == 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string Fill(const Wording& wording, std::string (*translate)(std::string_view english)) {
    const auto words = [&](std::string_view english) {
        return translate ? translate(english) : std::string(english);
    };
    // Translated before the details go in, so a translation may put its places in another order.
    const std::string pattern = words(wording.pattern);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // %1 to %9 take the arguments; anything else stands as it is.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A place without an argument is dropped from the text. What an argument brings in is
            // not searched again, so a path containing %1 stays as it is.
            if (index < wording.arguments.size()) {
                const error_internal::Argument& argument = wording.arguments[index];
                text += argument.text;
                for (std::size_t p = 0; p < argument.phrases.size(); ++p)
                    text += (p > 0 ? "; " : "") + words(argument.phrases[p]);
            }
            ++i;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

std::string Describe(const Error& error) {
    return Fill(Words(error));
}

}  // namespace dotforge
