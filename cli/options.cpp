/*
 * Registers the options that subcommands share and turns what was typed into values. The add
 * methods bind CLI11 to fields of the structs, with a check where only some words are allowed, so
 * a bad word is refused during parsing. Afterwards given() tells a typed option from a default,
 * and the resolve methods combine the options, throwing CLI::ValidationError for those that do not
 * go together. They rely on add having run and the checks having passed, and the structs must stay
 * in place until the subcommand has run.
 */
#include "cli/options.h"

#include <algorithm>
#include <charconv>

#include "cli/file_io.h"
#include "cli/subcommand.h"
#include "core/error/error_text.h"
#include "core/file/file_write.h"
#include "core/values/c_name.h"

namespace dotforge::cli {
namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    // The length test above keeps the start of this range inside the text. Only the tail is
    // compared, so "icon.PNG" ends in ".png".
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                      [](char a, char b) {
                          // Folds A to Z only, so the result does not depend on the locale.
                          const auto lower = [](char c) {
                              return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
                          };
                          return lower(a) == lower(b);
                      });
}

std::string CheckSize(const std::string& text) {
    // For CLI11 an empty string means accepted and any other is the error message. The 1024 in the
    // message repeats kMostSide; change them together.
    if (ParseSize(text, kMostSide)) return {};
    return "expected CxR with C and R from 1 to 1024, such as 128x64, not \"" + Escaped(text) +
           "\"";
}

// A validator that accepts the words that parse gives a value for.
template <class Parse>
CLI::Validator OneOf(Parse parse, std::string expected, std::string name) {
    // The lambda copies parse and expected, because the validator is used after this call has
    // returned.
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
    // std::from_chars stops at the first character that is no digit, so "16x" yields 16 with end
    // short of the text and is refused. A number too large for int sets error. 1 << 20 is the
    // 1048576 of the message.
    if (error == std::errc() && end == text.data() + text.size() && value >= 1 &&
        value <= (1 << 20))
        return {};
    return "expected a number of bytes from 1 to 1048576, not \"" + Escaped(text) + "\"";
}

}  // namespace

CLI::Validator CNameCheck() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            if (IsCName(text)) return {};
            return "expected a C name (letters, digits and _, not first a digit), not \"" +
                   Escaped(text) + "\"";
        },
        "", "name");
}

void SizeOption::add(CLI::App& sub, const std::string& description, bool showDefault) {
    option = sub.add_option("--size", text, description)
                 ->type_name("CxR")
                 ->check(CLI::Validator(CheckSize, "", "size"));
    if (showDefault) option->capture_default_str();
}

void PrefixOption::add(CLI::App& sub, const std::string& description) {
    // There is no check, since any text may be a prefix, the empty one included.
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
    // The option pointers are null until add() has run.
    return layoutOption->count() + orderOption->count() + partialOption->count() > 0;
}

ByteLayout LayoutOptions::resolve(ByteLayout fallback) const {
    ByteLayout result = fallback;
    // A typed --layout replaces the whole fallback, bit order and partial byte included. A typed
    // --bit-order alone keeps the fallback's layout and changes just the order. The results are
    // dereferenced untested because OneOf has already refused words without a value.
    if (layoutOption->count() > 0) result = DefaultLayout(*ParseLayout(layout));
    if (orderOption->count() > 0) result.order = *ParseBitOrder(order);
    if (partialOption->count() > 0) {
        // Tests the layout arrived at, so a packed fallback is refused as well as a typed one.
        if (result.layout == Layout::Packed)
            throw CLI::ValidationError(
                "--partial-byte: the packed layout has no partly filled bytes but its last, "
                "padded after the last pixel; give --layout rows, columns or pages");
        result.partial = *ParsePartialByte(partial);
    }
    return result;
}

void TextFormatOptions::add(CLI::App& sub, bool art) {
    // Must come before the option is registered, as capture_default_str takes the value held at
    // that moment for the help.
    if (art) format = "art";
    const std::string formats = art ? "art, list, c, binary or xbm" : "list, c, binary or xbm";
    sub.add_option("--format", format,
                   std::string(art ? "art (text art, # lit), " : "") +
                       "list (0x3C,...), c (a C array), binary (0b00111100,...) or xbm (an X "
                       "bitmap)")
        ->type_name("F")
        ->check(OneOf(
            [art](const std::string& word) {
                // art is let through here only for subcommands that offer it; resolve() handles it
                // before it asks for a byte format.
                return (art && word == "art") || ParseByteFormat(word);
            },
            formats, "format"))
        ->capture_default_str();
    prefix.add(sub, "text in front of every byte of --format list ('' for none)");
    arrayOption = sub.add_option("--array", text.name, "the array's name, for --format c and xbm")
                      ->type_name("NAME")
                      ->check(CNameCheck())
                      ->capture_default_str();
    sub.add_option("--per-line", text.perLine,
                   "bytes per line (default: one line for list and binary, 16 for c, 12 for xbm)")
        ->type_name("N")
        ->check(CLI::Validator(CheckPerLine, "", "count"));
    progmemOption =
        sub.add_flag("--progmem", text.progmem, "put the C array in program memory (PROGMEM)");
}

ByteTextOptions TextFormatOptions::resolve(const LayoutOptions& layout) const {
    // CLI11 has written the name, the bytes per line and the PROGMEM flag straight into text; the
    // prefix lives in its own option and is copied over.
    ByteTextOptions result = text;
    result.prefix = prefix.text;
    const std::string formatName = "--format " + format;
    if (art()) {
        if (prefix.given() || arrayOption->count() > 0 || progmemOption->count() > 0)
            throw CLI::ValidationError(formatName +
                                       " writes text art; --prefix, --array and "
                                       "--progmem are for bytes");
        // Returns before the format is parsed, leaving format and layout at the values text holds.
        return result;
    }
    result.format = *ParseByteFormat(format);
    // Asks whether the option was typed, not whether it differs from the default, so even --prefix
    // 0x is refused with --format c.
    if (result.format != ByteFormat::List && prefix.given())
        throw CLI::ValidationError("--prefix: " + formatName +
                                   " writes its own; --prefix is for --format list");
    const bool named = result.format == ByteFormat::C || result.format == ByteFormat::Xbm;
    if (!named && arrayOption->count() > 0)
        throw CLI::ValidationError("--array: " + formatName +
                                   " names nothing; --array is for --format c and xbm");
    if (result.format != ByteFormat::C && progmemOption->count() > 0)
        throw CLI::ValidationError("--progmem is for --format c");
    // X bitmaps fix all three layout choices, so typing any one of them is an error, and the
    // layout options are never resolved on this path.
    if (result.format == ByteFormat::Xbm) {
        if (layout.given())
            throw CLI::ValidationError(
                "--format xbm: X bitmaps have a layout of their own (rows, lsb, low); leave out "
                "--layout, --bit-order and --partial-byte");
        result.layout = kXbmLayout;
        return result;
    }
    // Rows unless --layout says otherwise; this call can throw as well, for a partial byte with
    // the packed layout.
    result.layout = layout.resolve(DefaultLayout(Layout::Rows));
    return result;
}

void RenamedFlag::add(CLI::App& sub, const std::string& flag, std::string why) {
    // Kept until check(), which runs after parsing and uses it as the whole message.
    hint = flag + ": " + std::move(why);
    // Not in the help: the flag is no option of this subcommand.
    option = sub.add_option(flag, value)->group("");
}

void RenamedFlag::check() const {
    // main catches this as a CLI::ParseError and exits with status 2.
    if (option->count() > 0) throw CLI::ValidationError(hint);
}

void OutputOption::add(CLI::App& sub) {
    sub.add_option("-o,--output", path,
                   "file to write instead of standard output, replaced whole and only on success")
        ->type_name("FILE");
}

Result<std::string> OutputOption::deliver(std::string text) const {
    // Returned text is what main prints to standard output, for "-" just as for no path.
    if (path.empty() || path == kStandardStream) return text;
    if (const Status written = ReplaceFile(path, text); !written.ok())
        return InFile(path, written.error());
    // Empty on success, so that the text does not appear on standard output too.
    return std::string();
}

void AddArrayName(CLI::App& sub, std::string& name) {
    sub.add_option("--name", name,
                   "in C source, the array to read (default: the first array of numbers)")
        ->type_name("NAME")
        ->check(CNameCheck());
}

std::string CheckOut(const std::string& out) {
    // Accepts by returning an empty string, as CheckSize does. Only the ending counts; the file
    // itself is not looked at.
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
