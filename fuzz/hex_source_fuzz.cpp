// Reads arbitrary text with the hex import's source syntax (comments, 0b literals, C arrays, X
// bitmaps). The first byte chooses a block size of 1 to 64 (its low six bits) and one of two
// checks (its high bit):
// - the rest of the input as text: read in blocks it gives what it gives whole, and a reported
//   line and column are those of the reported offset; a text that holds none of the source
//   syntax's characters ('/', '#', braces, ';', '=', "0b") and whose first item is a hex number
//   reads exactly as the plain hex list that the window reads;
// - the next bytes as a glyph of up to 24 x 24 cells, written by FormatBytes in a format and
//   layout they choose, with comments around it: it reads back as the bytes that were written.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/glyph/byte_layout.h"
#include "core/hex/byte_text.h"
#include "core/hex/hex_import.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

struct Read {
    std::vector<std::uint8_t> bytes;
    std::uint64_t bits = 0;
    std::optional<dotforge::Error> error;
    dotforge::HexSourceFacts facts;
};

Read ReadText(std::string_view text, std::size_t blockSize, bool source,
              std::string_view prefix = "0x") {
    dotforge::HexImport import(prefix, dotforge::HexSyntax{source, {}}, 128);
    for (std::size_t at = 0; at < text.size(); at += blockSize)
        if (!import.feed(std::string(text.substr(at, blockSize)))) break;
    Read read;
    if (const dotforge::Status status = import.finish(); !status.ok()) read.error = status.error();
    read.bytes = import.bytes();
    read.bits = import.bitCount();
    read.facts = import.facts();
    return read;
}

bool SameError(const dotforge::Error& a, const dotforge::Error& b) {
    return a.code == b.code && a.index == b.index && a.offset == b.offset && a.line == b.line &&
           a.column == b.column && a.subject == b.subject && a.cut == b.cut;
}

bool SameRead(const Read& a, const Read& b) {
    if (a.error.has_value() != b.error.has_value()) return false;
    if (a.error) return SameError(*a.error, *b.error);
    return a.bytes == b.bytes && a.bits == b.bits && a.facts.width == b.facts.width &&
           a.facts.height == b.facts.height && a.facts.xbm == b.facts.xbm;
}

void CheckText(std::string_view text, std::size_t blockSize) {
    const Read whole = ReadText(text, text.size() + 1, true);
    Check(SameRead(whole, ReadText(text, blockSize, true)));
    if (whole.error) {
        const auto& error = *whole.error;
        Check(error.offset <= text.size());
        const std::string_view preceding = text.substr(0, error.offset);
        const std::size_t lineStart = preceding.rfind('\n') + 1;
        const auto column = std::count_if(
            preceding.begin() + static_cast<std::ptrdiff_t>(lineStart), preceding.end(),
            [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        Check(error.line ==
              static_cast<std::uint64_t>(std::count(preceding.begin(), preceding.end(), '\n') + 1));
        Check(error.column == static_cast<std::uint64_t>(column + 1));
    }

    const bool plainText = text.find_first_of("/#{};=") == std::string_view::npos &&
                           text.find("0b") == std::string_view::npos &&
                           text.find("0B") == std::string_view::npos;
    if (!plainText) return;
    // Behind "0x" a list item is a C literal of whole bytes; behind another prefix, a list reads
    // the same as source text and as a plain list.
    const Read source = ReadText(text, text.size() + 1, true, "x");
    const Read plain = ReadText(text, text.size() + 1, false, "x");
    if (plain.error && plain.error->index == 0) return;  // the first item may start a declaration
    Check(SameRead(source, plain));
}

void CheckRoundTrip(std::string_view input, std::size_t blockSize) {
    if (input.size() < 4) return;
    const int width = 1 + static_cast<unsigned char>(input[0]) % 24;
    const int height = 1 + static_cast<unsigned char>(input[1]) % 24;
    const auto choice = static_cast<unsigned char>(input[2]);
    dotforge::GlyphPlane plane(width, height);
    std::size_t next = 0;
    const std::string_view cells = input.substr(3);
    plane.forEachCell([&](int column, int row) {
        const bool lit =
            (static_cast<unsigned char>(cells[next / 8 % cells.size()]) >> (next % 8)) & 1;
        plane.set(column, row, lit ? dotforge::CellState::Lit : dotforge::CellState::Dark);
        ++next;
    });
    dotforge::ByteTextOptions options;
    options.format = static_cast<dotforge::ByteFormat>(choice % 4);
    options.layout = {static_cast<dotforge::Layout>(choice / 4 % 4),
                      static_cast<dotforge::BitOrder>(choice / 16 % 2),
                      static_cast<dotforge::PartialByte>(choice / 32 % 2)};
    if (options.format == dotforge::ByteFormat::Xbm) options.layout = dotforge::kXbmLayout;
    options.perLine = choice / 64;
    options.width = width;
    options.height = height;
    const std::vector<std::uint8_t> bytes = dotforge::PackGlyph(plane, options.layout);
    const std::string text =
        "/* a glyph */\n" + dotforge::FormatBytes(bytes, options) + "// the end";

    const Read read = ReadText(text, blockSize, true);
    Check(!read.error);
    Check(read.bits == bytes.size() * 8);
    Check(std::equal(bytes.begin(), bytes.end(), read.bytes.begin()));
    if (options.format == dotforge::ByteFormat::Xbm)
        Check(read.facts.xbm && read.facts.width == width && read.facts.height == height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t blockSize = 1 + (data[0] & 0x3F);
    if ((data[0] & 0x80) == 0)
        CheckText(input, blockSize);
    else
        CheckRoundTrip(input, blockSize);
    return 0;
}
