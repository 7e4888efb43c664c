// guess: ranks the sizes and layouts that make hex bytes look like drawn pixels.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

#include "cli/file_io.h"
#include "cli/inputs.h"
#include "cli/options.h"
#include "cli/subcommand.h"
#include "core/guess/glyph_guess.h"

namespace dotforge::cli {
namespace {

// Glyphs shown side by side for a reading: at most this many, this wide and this high.
constexpr std::size_t kShownGlyphs = 8;
// Bounds the width of one glyph as well as the whole row: ArtOfReading cuts a wider glyph to it
// and fits as many glyphs beside each other as it allows.
constexpr int kShownColumns = 100;
constexpr int kShownRows = 64;

// The first glyphs of the table side by side as text art, cut to the shown size.
std::string ArtOfReading(std::span<const std::uint8_t> bytes, const GuessCandidate& reading) {
    const int cut = std::min(reading.width, kShownColumns);
    // Each glyph takes its columns and one space: a width of 16 gives 100 / 17 = 5 glyphs, a width
    // of 8 gives 11, held to 8. A width of 100 or more gives 0, which the lower bound raises to 1.
    // std::clamp needs its bounds in order, so reading.glyphs must be at least 1.
    const std::size_t count =
        std::clamp<std::size_t>(static_cast<std::size_t>(kShownColumns / (cut + 1)), 1,
                                std::min(kShownGlyphs, reading.glyphs));
    std::vector<GlyphPlane> glyphs;
    for (std::size_t i = 0; i < count; ++i) glyphs.push_back(GlyphOfTable(bytes, reading, i));
    std::string art;
    const int rows = std::min(reading.height, kShownRows);
    for (int row = 0; row < rows; ++row) {
        // The indent is that of the command line in DescribeReading, so the art stands under it.
        art += "   ";
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) art += ' ';
            for (int column = 0; column < cut; ++column)
                art += glyphs[i].isLit(column, row) ? '#' : '.';
        }
        art += '\n';
    }
    // The note appears when either side was cut: a 128 x 64 glyph says "the first 100 x 64 shown".
    // Glyphs left out of the row are not mentioned.
    if (rows < reading.height || cut < reading.width)
        art += "   (the first " + std::to_string(cut) + " x " + std::to_string(rows) + " shown)\n";
    return art;
}

// A word of the shell's that stands for text as it is.
std::string ShellWord(const std::string& text) {
    // Empty text counts as not plain and becomes '', since an unquoted empty word would vanish
    // from the command. The cast is needed because std::isalnum is undefined for negative char
    // values.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::strchr("-_./+,=:", c);
    });
    if (plain) return text;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The other sizes of a reading's family: " (or 7, 6 wide: same pixels)".
std::string SamePixels(const GuessCandidate& r) {
    if (r.samePixels.empty()) return {};
    // The shared side is compared with the reading's own, which is already printed in front. An
    // empty list has returned by now; all_of would be true for it.
    const bool sameHeight = std::all_of(r.samePixels.begin(), r.samePixels.end(),
                                        [&](const auto& size) { return size.second == r.height; });
    const bool sameWidth = std::all_of(r.samePixels.begin(), r.samePixels.end(),
                                       [&](const auto& size) { return size.first == r.width; });
    std::string sizes;
    for (const auto& [width, height] : r.samePixels) {
        if (!sizes.empty()) sizes += ", ";
        // For an 8 x 16 reading, 7 x 16 and 6 x 16 shorten to "7, 6 wide". Sizes that differ in
        // both sides, or in different ones, are written out in full.
        sizes += sameHeight  ? std::to_string(width)
                 : sameWidth ? std::to_string(height)
                             : std::to_string(width) + " x " + std::to_string(height);
    }
    return " (or " + sizes + (sameHeight ? " wide" : sameWidth ? " high" : "") + ": same pixels)";
}

// One reading as guess prints it: its rank, size, layout and score, the command that reads it,
// and its first glyphs.
std::string DescribeReading(std::size_t rank, const GuessCandidate& r,
                            std::span<const std::uint8_t> bytes, const std::string& prefix,
                            const std::string& file) {
    // The size of one glyph in this layout; the count of leftover bytes below depends on it.
    const std::size_t glyphBytes = GlyphBytes(r.layout.layout, r.width, r.height);
    char score[32];
    std::snprintf(score, sizeof score, "%.2f", r.score);
    std::string out = std::to_string(rank) + ". " + std::to_string(r.width) + " x " +
                      std::to_string(r.height) + SamePixels(r) + ", " +
                      std::string(LayoutName(r.layout.layout)) + ", " +
                      std::string(BitOrderName(r.layout.order)) + " first";
    if (HasPartialBytes(r.layout.layout, r.width, r.height))
        out += ", partial bytes " + std::string(PartialByteName(r.layout.partial));
    out += ": " + std::to_string(r.glyphs) + (r.glyphs == 1 ? " glyph" : " glyphs") + " of " +
           std::to_string(glyphBytes) + (glyphBytes == 1 ? " byte" : " bytes");
    // Unsigned, so the glyphs must fit in bytes or this wraps round: pass the same span that
    // GuessLayouts ranked. With 100 bytes and 6 glyphs of 16, 4 are left over.
    const std::size_t left = bytes.size() - r.glyphs * glyphBytes;
    if (left > 0) out += " and " + std::to_string(left) + " left over";
    out += ", score " + std::string(score) + "\n";
    out += "   dotforge-cli hex2glyph " +
           ReadBackOptions(r.layout, r.width, r.height, ReadBackForm::Shortest);
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "text" + string&&.
    if (prefix != "0x") out.append(" --prefix ").append(ShellWord(prefix));
    // Standard input has no name to repeat; without FILE, hex2glyph reads its own standard input
    // by default.
    if (file != kStandardStream) out.append(" ").append(ShellWord(file));
    out += "\n";
    out += ArtOfReading(bytes, r);
    return out;
}

// What the text said that the readings follow.
std::string DescribeHints(const TableHints& hints) {
    std::vector<std::string> said;
    // A size with both sides is said as one; a lone side still gets a word of its own.
    if (hints.width && hints.height)
        said.push_back(std::to_string(*hints.width) + " x " + std::to_string(*hints.height));
    else if (hints.width)
        said.push_back(std::to_string(*hints.width) + " wide");
    else if (hints.height)
        said.push_back(std::to_string(*hints.height) + " high");
    if (hints.layout)
        said.push_back(std::string(LayoutName(hints.layout->layout)) + ", " +
                       std::string(BitOrderName(hints.layout->order)) + " first");
    // The count and the bytes per glyph are said together or not at all.
    if (hints.glyphs && hints.glyphBytes)
        said.push_back(std::to_string(*hints.glyphs) + " glyphs of " +
                       std::to_string(*hints.glyphBytes) +
                       (*hints.glyphBytes == 1 ? " byte" : " bytes"));
    std::string text = "The text says ";
    // At least one hint must be set for the sentence to make sense; AddGuess calls this only when
    // the best reading is marked as hinted.
    for (std::size_t i = 0; i < said.size(); ++i) text += (i == 0 ? "" : "; ") + said[i];
    return text + ": the readings that fit it, best first.\n";
}

}  // namespace

Subcommand AddGuess(CLI::App& app) {
    struct Options {
        SizeOption size;
        std::size_t top = 3;
        PrefixOption prefix;
        std::string name;
        std::string input = "-";
    };
    // CLI11 writes the parsed values into these fields after this function has returned. The
    // lambda below holds the pointer too, which keeps them alive until main has run it.
    auto options = std::make_shared<Options>();
    CLI::App* sub = app.add_subcommand(
        "guess", "Ranks the sizes and layouts that make hex bytes look like drawn pixels");
    // No default is shown, because the 16x16 that SizeOption starts with is not used here: the
    // size counts only when it was typed.
    options->size.add(*sub,
                      "the glyph size, when known, as columns x rows (default: every size from "
                      "3x3 whose glyphs divide the bytes)",
                      false);
    sub->add_option("--top", options->top, "how many readings to show, best first")
        ->type_name("N")
        ->check(CLI::Range(std::size_t{1}, std::size_t{100}))
        ->capture_default_str();
    options->prefix.add(*sub, "text removed wherever it stands before the items are read");
    AddArrayName(*sub, options->name);
    sub->add_option("FILE", options->input, "hex text to read")
        ->type_name("")
        ->capture_default_str();

    return {
        sub, [options]() -> Outcome {
            const std::string& file = options->input;
            HexImport import(options->prefix.text, HexSyntax{true, options->name},
                             HexImport::kMaxBytes);
            // The start of the raw text is kept beside the import, since the hints are read from
            // the text itself and not from the imported bytes.
            std::string head;
            if (const Status read = ReadHexFile(file, import, &head, kHintTextBytes); !read.ok())
                return InFile(file, read.error());
            Error error;
            // The bit count can pass what the import was told to keep. Such input is refused, not
            // ranked by its first part.
            if (import.bitCount() > HexImport::kMaxBytes * 8) {
                error.code = ErrorCode::TooManyBytes;
                error.value = HexImport::kMaxBytes;
                return InFile(file, error);
            }
            // Rounds up, so that a last byte with only some of its bits counts: 12 bits take 2
            // bytes.
            const auto used = static_cast<std::size_t>((import.bitCount() + 7) / 8);
            if (used == 0) {
                error.code = ErrorCode::NoBytes;
                return InFile(file, error);
            }
            // A view that owns nothing: import must stay alive and unchanged while the readings
            // are ranked and drawn.
            const std::span<const std::uint8_t> bytes(import.bytes().data(), used);

            GuessOptions guess;
            guess.top = options->top;
            guess.hints = ReadTableHints(head);
            // Both sides are set or neither; when unset, the search is not held to a size.
            if (options->size.given()) {
                guess.width = options->size.size().width;
                guess.height = options->size.size().height;
            }
            const std::vector<GuessCandidate> readings = GuessLayouts(bytes, guess);
            if (readings.empty()) {
                error.code = ErrorCode::NoGlyphFits;
                error.value = used;
                error.width = static_cast<std::uint64_t>(guess.width.value_or(kGuessSmallestSide));
                error.height =
                    static_cast<std::uint64_t>(guess.height.value_or(kGuessSmallestSide));
                // Tells the two cases apart: with 1, no size was typed and the width and height
                // above are the smallest side.
                error.flags = options->size.given() ? 0 : 1;
                return InFile(file, error);
            }

            std::string out;
            if (readings.front().hinted) out += DescribeHints(guess.hints);
            // The readings come best first, so the first one speaks for all. The notice is put in
            // front of them and does not replace them.
            if (readings.front().saved < kLooksDrawn)
                out +=
                    "Nothing here looks like a picture: in the best reading, no pixel is told "
                    "from its neighbours much better than by chance.\n";
            for (std::size_t i = 0; i < readings.size(); ++i)
                out += DescribeReading(i + 1, readings[i], bytes, options->prefix.text, file);
            return out;
        }};
}

}  // namespace dotforge::cli
