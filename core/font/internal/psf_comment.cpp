/*
 * Turns PSF header details into one line of key=value fields and reads such a line back. Writer
 * and reader share a fixed order of fields, so a change to one needs the same change in the other.
 * Byte strings travel as hex, which keeps blanks and line breaks in them from splitting the line.
 */
#include "core/font/internal/psf_comment.h"

#include "core/font/internal/text_lines.h"

namespace dotforge::font_internal {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

std::string HexOf(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        // Unsigned first, as a byte above 0x7F in a signed char would give a negative index. Byte
        // 0x1B gives "1B".
        const auto byte = static_cast<unsigned char>(c);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// Empty hex gives an empty string, not a failure, so "trailer=" reads back as no bytes. An odd
// length or a character that is no hex digit gives nothing.
std::optional<std::string> BytesOf(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexValue(hex[i]), low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

}  // namespace

std::string PsfCommentText(const PsfDetails& details) {
    return "PSF version=" + std::to_string(details.version) +
           " flags=" + std::to_string(details.flags) +
           " unicode=" + (details.hasUnicodeTable ? "1" : "0") +
           " header-extra=" + HexOf(details.headerExtra) + " trailer=" + HexOf(details.trailer);
}

std::optional<PsfDetails> ParsePsfComment(std::string_view text) {
    text = TrimBlanks(text);
    if (TakeField(text) != "PSF") return std::nullopt;
    PsfDetails details;
    // Takes the next field off text and returns what follows "key=", which may be empty. For
    // "version", the field "version=2" has its '=' at index 7 and yields "2".
    const auto take = [&](std::string_view key) -> std::optional<std::string_view> {
        const std::string_view field = TakeField(text);
        if (field.substr(0, key.size()) != key || field.size() <= key.size() ||
            field[key.size()] != '=')
            return std::nullopt;
        return field.substr(key.size() + 1);
    };
    const auto number = [](std::string_view digits) -> std::optional<std::uint32_t> {
        return TakeInteger<std::uint32_t>(digits);
    };
    const auto version = take("version");
    // Each field is taken only if the one before it was found, so a value in trailer means that
    // all five were there, in order.
    const auto flags = version ? take("flags") : std::nullopt;
    const auto unicode = flags ? take("unicode") : std::nullopt;
    const auto extra = unicode ? take("header-extra") : std::nullopt;
    const auto trailer = extra ? take("trailer") : std::nullopt;
    if (!trailer || !text.empty()) return std::nullopt;
    // Reading into 32 unsigned bits refuses a minus sign, stray characters and values that do not
    // fit.
    const auto v = number(*version), f = number(*flags);
    const auto e = BytesOf(*extra), t = BytesOf(*trailer);
    if (!v || (*v != 1 && *v != 2) || !f || (*unicode != "0" && *unicode != "1") || !e || !t)
        return std::nullopt;
    details.version = static_cast<int>(*v);
    details.flags = *f;
    details.hasUnicodeTable = *unicode == "1";
    details.headerExtra = *e;
    details.trailer = *t;
    return details;
}

}  // namespace dotforge::font_internal
