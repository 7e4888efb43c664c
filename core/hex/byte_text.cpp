/*
 * Turns packed glyph bytes into source text: a plain hex list, a C array, binary literals or an X
 * bitmap, with format names converted both ways. GlyphBytesText packs a plane and passes the bytes
 * to FormatBytes, which writes a header where the format has one, then the bytes, then the
 * closing. The C header carries the options from ReadBackOptions, which ReadTableHints can find
 * again in the comment.
 */
#include "core/hex/byte_text.h"

#include <array>

namespace dotforge {
namespace {

// Indexed by the value of ByteFormat, and cast back to it when parsing, so the order here must
// follow the enum's.
constexpr std::array<std::string_view, 4> kFormatNames = {"list", "c", "binary", "xbm"};

void AppendHex(std::string& text, std::uint8_t byte, const char* digits) {
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0xF]);
}

}  // namespace

std::string_view ByteFormatName(ByteFormat format) {
    return kFormatNames[static_cast<std::size_t>(format)];
}

// The match is exact, case included; an unknown name gives nullopt.
std::optional<ByteFormat> ParseByteFormat(std::string_view name) {
    for (std::size_t i = 0; i < kFormatNames.size(); ++i)
        if (kFormatNames[i] == name) return static_cast<ByteFormat>(i);
    return std::nullopt;
}

std::string ReadBackOptions(const ByteLayout& layout, int width, int height, ReadBackForm form) {
    // The size is written without blanks, since the hint reader takes a single word after "--size
    // ".
    std::string options = "--size " + std::to_string(width) + "x" + std::to_string(height) +
                          " --layout " + std::string(LayoutName(layout.layout)) + " --bit-order " +
                          std::string(BitOrderName(layout.order));
    // The complete form names the partial-byte rule for every layout but Packed; otherwise it
    // appears only when this size leaves partly filled bytes.
    const bool partial = form == ReadBackForm::Complete
                             ? layout.layout != Layout::Packed
                             : HasPartialBytes(layout.layout, width, height);
    if (partial) options += " --partial-byte " + std::string(PartialByteName(layout.partial));
    return options;
}

std::string FormatBytes(std::span<const std::uint8_t> bytes, const ByteTextOptions& options) {
    static constexpr char kUpper[] = "0123456789ABCDEF";
    static constexpr char kLower[] = "0123456789abcdef";
    const ByteFormat format = options.format;
    int perLine = options.perLine;
    // Zero or less picks the format's own line length; for List and Binary it stays 0, which puts
    // all bytes on one line.
    if (perLine <= 0) perLine = format == ByteFormat::C ? 16 : format == ByteFormat::Xbm ? 12 : 0;

    std::string text;
    const std::string size = std::to_string(options.width) + " x " + std::to_string(options.height);
    if (format == ByteFormat::C) {
        text += "// " + options.name + ": " + size + " pixels, " + std::to_string(bytes.size()) +
                " bytes; read back with: dotforge-cli hex2glyph " +
                ReadBackOptions(options.layout, options.width, options.height) + "\n";
        text +=
            "const uint8_t " + options.name + "[]" + (options.progmem ? " PROGMEM" : "") + " = {\n";
    } else if (format == ByteFormat::Xbm) {
        // The three names share one prefix, by which ReadCode recognises an X bitmap and its fixed
        // layout.
        text += "#define " + options.name + "_width " + std::to_string(options.width) + "\n";
        text += "#define " + options.name + "_height " + std::to_string(options.height) + "\n";
        text += "static unsigned char " + options.name + "_bits[] = {\n";
    }
    const bool block = format == ByteFormat::C || format == ByteFormat::Xbm;
    const char* const indent = format == ByteFormat::C ? "    " : "   ";
    text.reserve(text.size() + bytes.size() * (format == ByteFormat::Binary ? 12 : 6));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool lineStart = perLine > 0 && i % static_cast<std::size_t>(perLine) == 0;
        // The separator goes before each byte but the first, so none trails the last. With 12 per
        // line, byte 12 is preceded by a comma and a line break.
        if (i > 0) text += lineStart ? ",\n" : block ? ", " : ",";
        if (block && (i == 0 || lineStart)) text += indent;
        switch (format) {
            case ByteFormat::List:
                text += options.prefix;
                AppendHex(text, bytes[i], kUpper);
                break;
            case ByteFormat::C:
                text += "0x";
                AppendHex(text, bytes[i], kUpper);
                break;
            case ByteFormat::Xbm:
                text += "0x";
                AppendHex(text, bytes[i], kLower);
                break;
            case ByteFormat::Binary:
                text += "0b";
                for (int bit = 7; bit >= 0; --bit)
                    text.push_back((bytes[i] >> bit) & 1 ? '1' : '0');
                break;
        }
    }
    if (format == ByteFormat::C) text += "\n};";
    if (format == ByteFormat::Xbm) text += " };";
    text += "\n";
    return text;
}

// The options are a copy, so the plane's own size replaces the caller's and the header agrees with
// the packed bytes.
std::string GlyphBytesText(const GlyphPlane& plane, ByteTextOptions options) {
    options.width = plane.width();
    options.height = plane.height();
    return FormatBytes(PackGlyph(plane, options.layout), options);
}

}  // namespace dotforge
