#include "core/error/error_text.h"

#include <cstdio>
#include <string_view>
#include <utility>


namespace dotforge {
namespace {

// The longest item quoted in a message; longer ones are cut.
constexpr std::size_t kQuotedItemBytes = 40;

std::string HeaderFaults(std::uint16_t faults) {
    static constexpr std::pair<std::uint16_t, std::string_view> kFaults[] = {
        {kWidthZero, "the width is 0"},
        {kWidthOutOfRange, "the width is out of range"},
        {kWidthTooLargeHere, "the width is too large"},
        {kWidthAboveLimit, "the width is above 65535"},
        {kHeightZero, "the height is 0"},
        {kHeightOutOfRange, "the height is out of range"},
        {kHeightAboveLimit, "the height is above 65535"},
        {kBadBitDepth, "the bit depth is not 1, 2, 4, 8 or 16"},
        {kBadColourType, "the colour type is not 0, 2, 3, 4 or 6"},
        {kBadDepthForType, "the bit depth is not allowed for the colour type"},
        {kBadInterlace, "the interlace method is not 0 or 1"},
        {kBadCompression, "the compression method is not 0"},
        {kBadFilterMethod, "the filter method is not 0"},
    };
    std::string text;
    for (const auto& [bit, fault] : kFaults) {
        if ((faults & bit) == 0) continue;
        text += text.empty() ? ": " : "; ";
        text += fault;
    }
    return text;
}

std::string Size(const Error& error) {
    return std::to_string(error.width) + " x " + std::to_string(error.height);
}

// False for the continuation bytes of a UTF-8 sequence.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The item in double quotes, cut at a character boundary when it is long.
std::string QuotedItem(std::string_view item, bool cut) {
    std::size_t shown = item.size();
    if (shown > kQuotedItemBytes) {
        shown = kQuotedItemBytes;
        while (shown > 0 && !StartsCharacter(item[shown])) --shown;
    }
    std::string quoted(1, '"');
    quoted += Escaped(item.substr(0, shown));
    if (cut || shown < item.size()) quoted += "...";
    quoted += '"';
    return quoted;
}

std::string DescribeCharacter(std::string_view subject) {
    const char c = subject.empty() ? '\0' : subject.front();
    if (c == '\r') return "carriage return without a line feed after it";
    char text[40];
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F)
        std::snprintf(text, sizeof text, "unexpected character '%c'", c);
    else
        std::snprintf(text, sizeof text, "unexpected byte 0x%02X", byte);
    return std::string(text) + ", rows hold only '#' and '.'";
}

// A fault of text art, after its line and column.
std::string TextArtFault(const Error& error) {
    const std::string max = std::to_string(error.expected);
    switch (error.code) {
        case ErrorCode::NoRows:
            return "no rows: the text is empty";
        case ErrorCode::EmptyRow:
            return "empty row";
        case ErrorCode::BadCharacter:
            return DescribeCharacter(error.subject);
        case ErrorCode::RaggedRow:
            return "row has " + std::to_string(error.value) + " cells, the first row has " +
                   std::to_string(error.expected);
        case ErrorCode::TooManyColumns:
            return "row has more than " + max + " cells";
        default:
            return "more than " + max + " rows";
    }
}

std::string Located(const Error& error, std::string fault) {
    std::string where;
    if (error.line > 0) where = "line " + std::to_string(error.line);
    if (error.column > 0) where += ", column " + std::to_string(error.column);
    return where.empty() ? fault : where + ": " + fault;
}

// A file error: the system's words, behind what could not be done to the file when it is named.
std::string FileFault(const Error& error, std::string_view verb) {
    if (error.path.empty()) return error.reason;
    return "Cannot " + std::string(verb) + " " + error.path + ": " + error.reason;
}

}  // namespace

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

ItemWords DescribeItem(const Error& error) {
    ItemWords words;
    words.where = "line " + std::to_string(error.line) + ", column " + std::to_string(error.column);
    words.item =
        "item " + std::to_string(error.index + 1) + ", " + QuotedItem(error.subject, error.cut);
    switch (error.code) {
        case ErrorCode::ItemTooLarge:
            words.fault = "is too large: items hold values below 2^64";
            break;
        case ErrorCode::NotBinary:
            words.fault = "is not a binary number";
            break;
        case ErrorCode::NotALiteral:
            words.fault = "is not a C integer literal";
            break;
        case ErrorCode::LiteralTooLarge:
            words.fault = "does not fit in the array's " + std::to_string(error.expected) + "-bit elements";
            break;
        default:
            words.fault = "is not a hex number";
            break;
    }
    return words;
}

std::string Describe(const Error& error) {
    switch (error.code) {
        case ErrorCode::CannotOpen:
            return FileFault(error, "open");
        case ErrorCode::CannotRead:
            return FileFault(error, "read");
        case ErrorCode::CannotWrite:
            return FileFault(error, "write");
        case ErrorCode::InputTooLarge:
            return "larger than " + std::to_string(error.value >> 20) +
                   " MiB, more than this tool reads";

        case ErrorCode::NoRows:
        case ErrorCode::EmptyRow:
        case ErrorCode::BadCharacter:
        case ErrorCode::RaggedRow:
        case ErrorCode::TooManyColumns:
        case ErrorCode::TooManyRows:
            return Located(error, TextArtFault(error));

        case ErrorCode::NotHex:
        case ErrorCode::ItemTooLarge:
        case ErrorCode::NotBinary:
        case ErrorCode::NotALiteral:
        case ErrorCode::LiteralTooLarge: {
            const ItemWords words = DescribeItem(error);
            return words.where + ": " + words.item + ", " + words.fault;
        }
        case ErrorCode::NotDeclaration:
            return DescribeItem(error).where + ": " + QuotedItem(error.subject, error.cut) +
                   " is neither a hex number nor a word of a C declaration";
        case ErrorCode::Misplaced:
            return DescribeItem(error).where + ": " + QuotedItem(error.subject, error.cut) +
                   (error.subject == "}" ? " closes no array" : " stands inside an array's braces");
        case ErrorCode::BadDefine:
            return DescribeItem(error).where + ": " + QuotedItem(error.subject, error.cut) +
                   " does not give a size from 1 to 1024";
        case ErrorCode::Unclosed:
            return DescribeItem(error).where + ": " +
                   (error.subject == "{" ? "the text ends inside an array: a } is missing"
                                         : "the text ends inside a /* comment");

        case ErrorCode::NoArray:
            if (error.subject.empty()) return "holds no array of numbers";
            return "holds no array named \"" + Escaped(error.subject) + "\"";

        case ErrorCode::NotPng:
            return "Not a PNG file: the first eight bytes are not the PNG signature";
        case ErrorCode::SignatureDamaged:
            return "Not a PNG file: its signature was damaged by a text-mode transfer";
        case ErrorCode::EndsEarly:
            return "The PNG data ends early: the file stops before its IEND chunk";
        case ErrorCode::FirstChunkNotHeader:
            return "Invalid PNG file: the first chunk is " + error.subject + ", not IHDR";
        case ErrorCode::HeaderLength:
            return "Invalid IHDR chunk: it holds " + std::to_string(error.value) + " bytes, not 13";
        case ErrorCode::InvalidHeader:
            return "Invalid IHDR chunk" + HeaderFaults(error.flags);
        case ErrorCode::TooManyPixels:
            return "The image is too large: " + Size(error) + " pixels is more than the " +
                   std::to_string(error.value) + " pixels this reader decodes";
        case ErrorCode::DataTooShort:
            return "Damaged PNG file: " + std::to_string(error.value) +
                   " bytes cannot hold the image data of " + Size(error) + " pixels";
        case ErrorCode::OutOfMemory: {
            if (error.width == 0 || error.height == 0)
                return "Not enough memory to read the PNG file";
            const std::uint64_t mebibytes = (error.width * error.height * 4 + (1 << 20) - 1) >> 20;
            return "Not enough memory for the " + Size(error) + " picture: its pixels take " +
                   std::to_string(mebibytes) + " MiB";
        }
        case ErrorCode::BadCrc:
            return "Damaged PNG file: the CRC of the " + error.subject +
                   " chunk does not match its data";
        case ErrorCode::EmptyPalette:
            return "Invalid PLTE chunk: it has no entries";
        case ErrorCode::BadPaletteLength:
            return "Invalid PLTE chunk: its length must be a multiple of 3, with at most 256 "
                   "entries";
        case ErrorCode::MissingPalette:
            return "Invalid PNG file: a palette image has no PLTE chunk before its image data";
        case ErrorCode::TransparencyTooLong:
            return "Invalid tRNS chunk: it holds " + std::to_string(error.value) +
                   " bytes, more than 256";
        case ErrorCode::NoImageData:
            return "Invalid PNG file: there is no IDAT chunk, so no image data";
        case ErrorCode::UnknownCriticalChunk:
            return "Unsupported PNG file: unknown critical chunk " + error.subject;
        case ErrorCode::BadChunkType:
            return "Invalid PNG file: the chunk type " + error.subject + " is not four letters";
        case ErrorCode::NumberTooLarge:
            return "Invalid PNG file: a chunk length or image size is above 2147483647";
        case ErrorCode::ImageDataTooShort:
            return "Damaged PNG file: the image data ends before the last row";
        case ErrorCode::BadFilter:
            return "Damaged PNG file: a row of the image data has an unknown filter type";
        case ErrorCode::BadCompressedData:
            return "Damaged PNG file: the image data does not inflate: " + error.reason;
        case ErrorCode::MissingPaletteEntry:
            return "The picture cannot be drawn: a pixel names a palette entry that the palette "
                   "does not have";
        case ErrorCode::InvalidPng:
            return error.reason.empty() ? "Invalid PNG file" : "Invalid PNG file: " + error.reason;
        case ErrorCode::NothingToEncode:
            return "cannot write an image without pixels";
        case ErrorCode::PngEncoderFailed:
            return error.reason.empty() ? "PNG encoder failed" : error.reason;

        case ErrorCode::NoBytes:
            return "holds no bytes to guess from";
        case ErrorCode::TooManyBytes:
            return "holds more than " + std::to_string(error.value) +
                   " bytes, the most that guess ranks";
        case ErrorCode::NoGlyphFits:
            return "its " + std::to_string(error.value) +
                   (error.value == 1 ? " byte holds" : " bytes hold") + " no glyph of " +
                   Size(error) + (error.flags != 0 ? " or more" : " in any layout");

        case ErrorCode::HexTextTooLong:
            return "The hex text would take " + std::to_string(error.value) +
                   " MB: the prefix of " + std::to_string(error.expected) +
                   " characters is too long";
    }
    return "Unknown error";
}

}  // namespace dotforge
