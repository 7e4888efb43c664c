/*
 * Converts between hex text, text art and pictures, handing each result back as an Outcome instead
 * of printing it. Hex text goes through ImportFile into a HexImport, whose bytes Hex2Glyph unpacks
 * into a plane and Guess ranks under different sizes and layouts. Text art and PNG pictures go the
 * other way: they become a GlyphPlane that BytesText packs and formats. A step's fault is checked
 * before its result is used, and becomes an Outcome through Failure. Render alone writes a file,
 * and only once the whole encoded picture is in memory.
 */
#include "cli/commands.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

#include "cli/file_io.h"
#include "core/glyph_guess.h"
#include "core/glyph_plane.h"
#include "core/hex_to_glyph.h"
#include "core/image_to_hex.h"
#include "core/pbm_writer.h"
#include "core/png_render.h"
#include "core/png_writer.h"
#include "core/ppm_writer.h"
#include "core/rgb_raster.h"
#include "core/text_art.h"

namespace dotforge::cli {
namespace {

// Longest item quoted in a message; longer ones are cut.
constexpr std::size_t kMaxQuotedItem = 40;
// Hex text is read and imported this many bytes at a time.
constexpr std::size_t kBlockBytes = std::size_t{1} << 16;

// The output stays empty on failure. The name passes through DisplayName, so a fault on "-" reads
// "(standard input): ...".
Outcome Failure(const std::string& file, const std::string& fault) {
    return {false, {}, DisplayName(file) + ": " + fault};
}

Outcome Success(std::string output) {
    return {true, std::move(output), {}};
}

// from_chars skips no spaces and takes no plus sign, and the end check refuses trailing
// characters: "16" and "0016" pass, "16 " and "+16" fail. A number too large for int comes back as
// an error; "-5" parses but falls to the range check.
std::optional<int> ParseSide(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (value < 1 || value > GlyphPlane::kMaxSide) return std::nullopt;
    return value;
}

// The length check comes first because text.end() - ending.size() would otherwise point before the
// text. Only A to Z are folded, whatever the locale.
bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

// False for the continuation bytes of a UTF-8 sequence.
bool StartsCharacter(char c) {
    // Continuation bytes have 10 as their top bits: in C3 A9, the UTF-8 form of é, A9 & C0 is 80,
    // so only C3 starts a character.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The item in double quotes, cut at a character boundary when it is long.
std::string QuotedItem(std::string_view item, bool cut) {
    std::size_t shown = item.size();
    if (shown > kMaxQuotedItem) {
        // If byte 40 continues a character that began at byte 39, shown steps back to 39 and the
        // whole character is left out.
        shown = kMaxQuotedItem;
        while (shown > 0 && !StartsCharacter(item[shown])) --shown;
    }
    // Escaping comes after the cut, so the limit counts the item's own bytes and no escape
    // sequence is split.
    std::string quoted(1, '"');
    quoted += Escaped(item.substr(0, shown));
    // The cut flag says that the item arrived already shortened, so the dots follow even when what
    // is left fits.
    if (cut || shown < item.size()) quoted += "...";
    quoted += '"';
    return quoted;
}

std::string DescribeBadItem(const HexItemError& error) {
    using Fault = HexItemError::Fault;
    const std::string at =
        "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": ";
    const std::string quoted = QuotedItem(error.item, error.cut);
    const std::string item = "item " + std::to_string(error.index + 1) + ", " + quoted;
    switch (error.fault) {
        case Fault::NotHex:
            break;
        case Fault::TooLarge:
            return at + item + ", is too large: items hold values below 2^64";
        case Fault::NotBinary:
            return at + item + ", is not a binary number";
        case Fault::NotDeclaration:
            return at + quoted + " is neither a hex number nor a word of a C declaration";
        case Fault::Misplaced:
            return at + quoted +
                   (error.item == "}" ? " closes no array" : " stands inside an array's braces");
        case Fault::BadDefine:
            return at + quoted + " does not give a size from 1 to 1024";
        case Fault::Unclosed:
            return at + (error.item == "{" ? "the text ends inside an array: a } is missing"
                                           : "the text ends inside a /* comment");
    }
    // NotHex breaks out of the switch to get here, which also gives the function a return on every
    // path.
    return at + item + ", is not a hex number";
}

// The plane's bytes in the text's layout, written as it says.
std::string BytesText(const GlyphPlane& plane, ByteTextOptions text) {
    // Any width and height set by the caller are overwritten, so the size written always matches
    // the plane that was packed.
    text.width = plane.width();
    text.height = plane.height();
    return FormatBytes(PackGlyph(plane, text.layout), text);
}

// The picture of a PNG file drawn over a white raster of the given size, read as a stream.
PngRenderResult RenderImage(const InputFile& input, Size size) {
    return RenderPng(input.file(), size.columns, size.rows);
}

// Reads hex text from the file through the import, block by block: what went wrong, or nothing.
std::optional<std::string> ImportFile(const std::string& file, HexImport& import) {
    InputFile input(file);
    // A block can end in the middle of a number, so all blocks go to the same import, and finish()
    // is called only after the last one.
    std::string block(kBlockBytes, '\0');
    while (input.error().empty()) {
        const std::size_t got = input.read(block.data(), block.size());
        if (got == 0 || !import.feed(std::string_view(block.data(), got))) break;
    }
    // The read error goes first: text broken off by a failed read could also look unfinished to
    // the import, and that message would hide the cause.
    if (!input.error().empty()) return input.error();
    if (const auto error = import.finish()) return DescribeBadItem(*error);
    return std::nullopt;
}

}  // namespace

std::optional<Size> ParseSize(std::string_view text) {
    // Splitting at the first x leaves a second one in the rows part, where ParseSide refuses it:
    // "16x8x2" fails on "8x2". An upper-case X does not separate.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto columns = ParseSide(text.substr(0, x));
    const auto rows = ParseSide(text.substr(x + 1));
    if (!columns || !rows) return std::nullopt;
    return Size{*columns, *rows};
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

Outcome Glyph2Hex(const std::string& file, ByteTextOptions text) {
    const InputText input = ReadInput(file);
    if (!input.ok()) return Failure(file, input.error);
    const TextArtResult art = ParseTextArt(input.bytes);
    if (!art.ok()) return Failure(file, art.error->message());
    return Success(BytesText(*art.plane, std::move(text)));
}

Outcome Hex2Glyph(const std::string& file, const ReadOptions& options) {
    // The glyph's size and layout may come from the text: keep what the largest glyph takes.
    HexImport import(options.prefix, HexSyntax{true}, HexImport::kMaxBytes);
    if (const auto error = ImportFile(file, import)) return Failure(file, *error);

    const HexSourceFacts& facts = import.facts();
    // A size from the caller wins over the text's, and the text's counts only when it gave both
    // sides: with just a width of 8, the glyph stays at the default 16 x 16.
    Size size;
    if (options.size)
        size = *options.size;
    else if (facts.width > 0 && facts.height > 0)
        size = {facts.width, facts.height};
    // The layout is chosen apart from the size, so a caller who gives only a size still gets
    // kXbmLayout for X bitmap text.
    const ByteLayout layout = options.layout.value_or(facts.xbm ? kXbmLayout : kPackedStream);
    GlyphPlane plane(size.columns, size.rows);
    UnpackGlyph(import.bytes(), layout, plane);
    return Success(TextArtOf(plane));
}

namespace {

// Glyphs shown side by side for a reading: at most this many, this wide and this high.
constexpr std::size_t kShownGlyphs = 8;
constexpr int kShownColumns = 100;
constexpr int kShownRows = 64;

// The first glyphs of the table side by side as text art, cut to the shown size.
std::string ArtOfReading(std::span<const std::uint8_t> bytes, const GuessCandidate& reading) {
    // Each glyph takes its cut columns and one for the gap: at width 16, 100 / 17 gives 5 glyphs;
    // at width 8, 100 / 9 gives 11, held to 8. From width 100 on the division gives 0 and the
    // lower bound keeps one glyph. The clamp needs reading.glyphs to be at least 1, or its bounds
    // would cross.
    const int cut = std::min(reading.width, kShownColumns);
    const std::size_t count =
        std::clamp<std::size_t>(static_cast<std::size_t>(kShownColumns / (cut + 1)), 1,
                                std::min(kShownGlyphs, reading.glyphs));
    std::vector<GlyphPlane> glyphs;
    // Unpacked once up front, because the art is built row by row across all the glyphs.
    for (std::size_t i = 0; i < count; ++i) glyphs.push_back(GlyphOfTable(bytes, reading, i));
    std::string art;
    const int rows = std::min(reading.height, kShownRows);
    for (int row = 0; row < rows; ++row) {
        art += "   ";
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) art += ' ';
            for (int column = 0; column < cut; ++column)
                art += glyphs[i].isLit(column, row) ? '#' : '.';
        }
        art += '\n';
    }
    if (rows < reading.height || cut < reading.width)
        art += "   (the first " + std::to_string(cut) + " x " + std::to_string(rows) + " shown)\n";
    return art;
}

// A word of the shell's that stands for text as it is.
std::string ShellWord(const std::string& text) {
    // An empty text is not plain: it has to appear as '' to count as a word at all. The cast is
    // needed because isalnum is undefined for the negative values a char can hold.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::strchr("-_./+,=:", c);
    });
    if (plain) return text;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote in the text closes them, adds an
    // escaped quote and opens them again: it's becomes 'it'\''s'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

Outcome Guess(const std::string& file, const GuessRequest& request) {
    HexImport import(request.prefix, HexSyntax{true}, HexImport::kMaxBytes);
    if (const auto error = ImportFile(file, import)) return Failure(file, *error);
    // Checked before the count serves as a length below. Longer text is refused rather than ranked
    // by its first part.
    if (import.bitCount() > HexImport::kMaxBytes * 8)
        return Failure(file, "holds more than " + std::to_string(HexImport::kMaxBytes) +
                                 " bytes, the most that guess ranks");
    // A last byte that is only partly filled counts as a whole one: 12 bits make 2 bytes.
    const auto used = static_cast<std::size_t>((import.bitCount() + 7) / 8);
    if (used == 0) return Failure(file, "holds no bytes to guess from");
    const std::span<const std::uint8_t> bytes(import.bytes().data(), used);

    GuessOptions options;
    options.top = request.top;
    if (request.size) {
        options.width = request.size->columns;
        options.height = request.size->rows;
    }
    const std::vector<GuessCandidate> readings = GuessLayouts(bytes, options);
    if (readings.empty()) {
        const std::string held = "its " + std::to_string(used) +
                                 (used == 1 ? " byte holds" : " bytes hold") + " no glyph of ";
        if (!request.size)
            return Failure(file, held + std::to_string(kGuessSmallestSide) + " x " +
                                     std::to_string(kGuessSmallestSide) + " or more");
        return Failure(file, held + std::to_string(request.size->columns) + " x " +
                                 std::to_string(request.size->rows) + " in any layout");
    }

    char score[32];
    std::string out;
    // The front reading is the best one, and it exists because an empty list has returned above.
    // The notice only precedes the list; the readings still follow.
    if (readings.front().saved < kLooksDrawn) {
        out +=
            "Nothing here looks like a picture: in the best reading, no pixel is told from its "
            "neighbours much better than by chance.\n";
    }
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const GuessCandidate& r = readings[i];
        const std::size_t glyphBytes = GlyphBytes(r.layout.layout, r.width, r.height);
        std::snprintf(score, sizeof score, "%.2f", r.score);
        out += std::to_string(i + 1) + ". " + std::to_string(r.width) + " x " +
               std::to_string(r.height) + ", " + std::string(LayoutName(r.layout.layout)) + ", " +
               std::string(BitOrderName(r.layout.order)) + " first";
        if (HasPartialBytes(r.layout.layout, r.width, r.height))
            out += ", partial bytes " + std::string(PartialByteName(r.layout.partial));
        out += ": " + std::to_string(r.glyphs) + (r.glyphs == 1 ? " glyph" : " glyphs") + " of " +
               std::to_string(glyphBytes) + (glyphBytes == 1 ? " byte" : " bytes");
        // Bytes after the last whole glyph: 70 bytes read as 2 glyphs of 32 leave 6. The
        // subtraction is unsigned, so it relies on the glyphs of a reading fitting within used.
        const std::size_t left = used - r.glyphs * glyphBytes;
        if (left > 0) out += " and " + std::to_string(left) + " left over";
        out += ", score " + std::string(score) + "\n";
        out += "   dotforge-cli hex2glyph --size " + std::to_string(r.width) + "x" +
               std::to_string(r.height) + " --layout " + std::string(LayoutName(r.layout.layout)) +
               " --bit-order " + std::string(BitOrderName(r.layout.order));
        if (HasPartialBytes(r.layout.layout, r.width, r.height))
            out += " --partial-byte " + std::string(PartialByteName(r.layout.partial));
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "text" + string&&.
        if (request.prefix != "0x") out.append(" --prefix ").append(ShellWord(request.prefix));
        // Standard input has no name to repeat, so the command line then ends without a file.
        if (file != kStandardStream) out.append(" ").append(ShellWord(file));
        out += "\n";
        out += ArtOfReading(bytes, r);
    }
    return Success(std::move(out));
}

Outcome Image2Hex(const std::string& image, Size size, ByteTextOptions text) {
    const InputFile input(image);
    // RenderImage passes the stream on unchecked, so a failed open has to be caught here.
    if (!input.error().empty()) return Failure(image, input.error());
    const PngRenderResult png = RenderImage(input, size);
    if (!png.ok()) return Failure(image, EnglishText(png.error));
    return Success(BytesText(RasterToPlane(png.raster), std::move(text)));
}

Outcome Render(const std::string& image, const std::string& out, Size size) {
    const InputFile input(image);
    if (!input.error().empty()) return Failure(image, input.error());
    const PngRenderResult png = RenderImage(input, size);
    if (!png.ok()) return Failure(image, EnglishText(png.error));

    // The picture is encoded in full before out is touched, so a failure to encode leaves an
    // existing file as it was.
    std::string bytes;
    if (IsPbmName(out)) {
        const std::vector<std::uint8_t> pbm = EncodePbm(RasterToPlane(png.raster));
        bytes.assign(pbm.begin(), pbm.end());
    } else if (IsPngName(out)) {
        const PngWriteResult encoded = EncodePng(png.raster);
        if (!encoded.ok()) return Failure(out, encoded.error);
        bytes.assign(encoded.bytes.begin(), encoded.bytes.end());
    } else {
        // Every name without a .pbm or .png ending gets here, "-" included.
        const std::vector<std::uint8_t> ppm = EncodePpm(png.raster);
        bytes.assign(ppm.begin(), ppm.end());
    }
    if (out == kStandardStream) return Success(std::move(bytes));
    // An empty text from ReplaceFile means that it worked. Faults from here on name out, not the
    // image.
    if (const std::string fault = ReplaceFile(out, bytes); !fault.empty())
        return Failure(out, fault);
    return Success({});
}

}  // namespace dotforge::cli
