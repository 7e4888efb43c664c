/*
 * Parses BDF text line by line into a GlyphTable. The header is read up to CHARS, then the glyphs
 * up to ENDFONT, and last the metrics that the file left out are worked out from the rest. These
 * steps share one line cursor, each going on where the one before stopped, so they must run in
 * this order. The first fault ends the reading and is returned with the cursor's line number.
 * Lines that have no field of their own in the table are mostly kept as pairs of keyword and text.
 */
#include <algorithm>
#include <array>

#include "core/font/font_formats.h"
#include "core/font/formats/bdf.h"
#include "core/font/internal/font_errors.h"
#include "core/font/internal/psf_comment.h"
#include "core/font/internal/text_lines.h"
#include "core/font/internal/unicode_entries.h"

namespace dotforge {
namespace {

using font_internal::Damaged;
using font_internal::TakeField;
using font_internal::TakeInteger;
using font_internal::TextLines;
using font_internal::TrimBlanks;

constexpr FontFormat kBdf = FontFormat::Bdf;

// Hex digit values, -1 for other bytes.
constexpr auto kHexValues = [] {
    // Filled at compile time. The index must be an unsigned char, since a plain char above 0x7F
    // may be negative.
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<signed char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'a' + 10);
    return values;
}();

// Serves for one read: the cursor only moves forward, and read() moves the table out at its end.
// The text is not copied and must outlive the reader.
class BdfReader {
  public:
    explicit BdfReader(std::string_view text) : lines_(text), text_(text) {}

    Result<GlyphTable> read() {
        if (Status header = readHeader(); !header.ok()) return header.error();
        if (Status glyphs = readGlyphs(); !glyphs.ok()) return glyphs.error();
        finish();
        // A member is not moved by a plain return, so without std::move every glyph would be
        // copied.
        return std::move(table_);
    }

  private:
    Error damaged(FontFault fault, std::string subject = {}, std::uint64_t value = 0,
                  std::uint64_t expected = 0) const {
        return Damaged(kBdf, fault, lines_.number(), std::move(subject), value, expected);
    }

    // The next line that is not blank, split into its keyword and the rest.
    bool nextLine(std::string_view& keyword, std::string_view& rest) {
        // Both views point into the text. A false return means that the text has ended, which
        // callers report as EndsEarly or as a missing keyword.
        while (const auto line = lines_.next()) {
            rest = TrimBlanks(*line);
            if (rest.empty()) continue;
            keyword = TakeField(rest);
            return true;
        }
        return false;
    }

    Status readHeader() {
        std::string_view keyword, rest;
        // A byte-order mark is no blank, so it stays joined to the first keyword and is matched as
        // part of it.
        if (!nextLine(keyword, rest) ||
            (keyword != "STARTFONT" && keyword != "\xEF\xBB\xBFSTARTFONT"))
            return damaged(FontFault::MissingKeyword, "STARTFONT");
        while (nextLine(keyword, rest)) {
            if (keyword == "CHARS") {
                // Read as a signed 64-bit number, so that a negative count is recognised and
                // refused rather than wrapped.
                const auto count = TakeInteger<std::int64_t>(rest);
                if (!count || *count < 0) return damaged(FontFault::BadNumbers, "CHARS");
                if (static_cast<std::uint64_t>(*count) > kMaxGlyphs)
                    return font_internal::TooLarge(kBdf, static_cast<std::uint64_t>(*count));
                chars_ = static_cast<std::size_t>(*count);
                // A glyph takes at least five lines; never trust the count beyond what the text
                // can hold.
                table_.glyphs.reserve(std::min(chars_, text_.size() / 40));
                // The text after CHARS is left to readGlyphs; this is the one way out of the
                // header without an error.
                return {};
            }
            if (keyword == "FONT") {
                table_.name = std::string(rest);
            } else if (keyword == "FONTBOUNDINGBOX") {
                if (!readBox(rest, table_.bounds))
                    return damaged(FontFault::BadNumbers, "FONTBOUNDINGBOX");
                haveBounds_ = true;
            } else if (keyword == "STARTPROPERTIES") {
                if (Status properties = readProperties(); !properties.ok()) return properties;
            } else if (keyword == "STARTCHAR" || keyword == "ENDFONT") {
                // Glyphs or the end of the font before CHARS mean that the count is missing, so
                // the fault names CHARS and not the keyword found.
                return damaged(FontFault::MissingKeyword, "CHARS");
            } else if (keyword == "COMMENT") {
                // A comment that holds PSF details becomes table_.psf and is not kept as a comment
                // too; a later one replaces an earlier one.
                if (auto details = font_internal::ParsePsfComment(rest))
                    table_.psf = std::move(details);
                else
                    table_.header.push_back({"COMMENT", std::string(rest)});
            } else {
                if (keyword == "DWIDTH") {
                    // TakeInteger moves its view past the number, so it works on a copy: rest is
                    // stored whole below.
                    std::string_view numbers = rest;
                    defaultAdvance_ = TakeInteger<int>(numbers);
                    // A header DWIDTH is only a default, so one out of range is ignored instead of
                    // failing the file; its line is still kept.
                    if (defaultAdvance_ && !IsMetric(*defaultAdvance_)) defaultAdvance_.reset();
                }
                table_.header.push_back({std::string(keyword), std::string(rest)});
            }
        }
        return damaged(FontFault::EndsEarly);
    }

    Status readProperties() {
        std::string_view keyword, rest;
        while (nextLine(keyword, rest)) {
            if (keyword == "ENDPROPERTIES") return {};
            if (keyword == "COMMENT") {
                // Comments among the properties join the header's list, as properties have no
                // place for them.
                table_.header.push_back({"COMMENT", std::string(rest)});
                continue;
            }
            FontProperty property{std::string(keyword), {}, false};
            if (!rest.empty() && rest.front() == '"') {
                // A string: "" inside it stands for one quote.
                property.isString = true;
                std::string_view inside = rest.substr(1);
                // The closing quote is taken off only if it is there, so a string without one is
                // accepted.
                if (!inside.empty() && inside.back() == '"') inside.remove_suffix(1);
                for (std::size_t i = 0; i < inside.size(); ++i) {
                    property.value += inside[i];
                    // Skips the second quote of a pair: "say ""hi""" between its outer quotes
                    // becomes say "hi".
                    if (inside[i] == '"' && i + 1 < inside.size() && inside[i + 1] == '"') ++i;
                }
            } else {
                std::string_view number = rest;
                // A value is a number only if nothing is left after the integer: 12 is one, 12pt
                // is a string. finish() passes over string properties when it looks for metrics.
                property.isString = !TakeInteger<std::int64_t>(number) || !number.empty();
                property.value = std::string(rest);
            }
            table_.properties.push_back(std::move(property));
        }
        return damaged(FontFault::EndsEarly);
    }

    // Each TakeInteger takes its number off the front of rest, so the order of these calls is the
    // order in the file: width, height, x, y. box is written only once all four are good. Negative
    // sizes pass here; BBX has its own test for them.
    static bool readBox(std::string_view rest, FontBox& box) {
        const auto width = TakeInteger<int>(rest), height = TakeInteger<int>(rest);
        const auto x = TakeInteger<int>(rest), y = TakeInteger<int>(rest);
        if (!width || !height || !x || !y || !IsMetric(*width) || !IsMetric(*height) ||
            !IsMetric(*x) || !IsMetric(*y))
            return false;
        box = {*width, *height, *x, *y};
        return true;
    }

    Status readGlyphs() {
        std::string_view keyword, rest;
        while (nextLine(keyword, rest)) {
            if (keyword == "ENDFONT") {
                // Too few glyphs show only here, at the end; too many are stopped below before the
                // extra one is added. With CHARS 2, a third STARTCHAR reports 3 against 2.
                if (table_.glyphs.size() != chars_)
                    return damaged(FontFault::GlyphCount, {}, table_.glyphs.size(), chars_);
                return {};
            }
            if (keyword == "COMMENT") continue;
            if (keyword != "STARTCHAR") return damaged(FontFault::MissingKeyword, "STARTCHAR");
            if (table_.glyphs.size() >= chars_)
                return damaged(FontFault::GlyphCount, {}, table_.glyphs.size() + 1, chars_);
            // The reference stays valid because readGlyph adds nothing to table_.glyphs.
            TableGlyph& glyph = table_.glyphs.emplace_back();
            glyph.name = std::string(rest);
            if (Status read = readGlyph(glyph); !read.ok()) return read;
        }
        return damaged(FontFault::EndsEarly);
    }

    // Takes the lines before BITMAP in any order, a repeated one replacing the earlier value, then
    // hands over to readBitmap, which reads on through ENDCHAR.
    Status readGlyph(TableGlyph& glyph) {
        std::string_view keyword, rest;
        bool haveEncoding = false, haveBox = false, haveAdvance = false;
        FontBox box;
        while (nextLine(keyword, rest)) {
            if (keyword == "BITMAP") {
                if (!haveEncoding) return damaged(FontFault::MissingKeyword, "ENCODING");
                if (!haveBox) return damaged(FontFault::MissingKeyword, "BBX");
                // Settled only now, when BBX is sure to be known. Without any DWIDTH, a box 8 wide
                // at x offset 1 advances by 9.
                if (!haveAdvance) glyph.advance = defaultAdvance_.value_or(box.xOffset + box.width);
                glyph.xOffset = box.xOffset;
                glyph.yOffset = box.yOffset;
                return readBitmap(glyph, box);
            }
            if (keyword == "ENCODING") {
                // Needs 64 bits to hold both -1 and codes up to 0xFFFFFFFF.
                const auto code = TakeInteger<std::int64_t>(rest);
                if (!code || *code < -1 || *code > 0xFFFFFFFF)
                    return damaged(FontFault::BadNumbers, "ENCODING");
                if (*code >= 0) {
                    glyph.code = static_cast<std::uint32_t>(*code);
                } else if (!rest.empty()) {
                    // -1 marks a glyph outside the standard encoding, and a second number may give
                    // its own code: "ENCODING -1 200" sets nonStandardCode to 200.
                    glyph.nonStandardCode = TakeInteger<std::int64_t>(rest);
                    if (!glyph.nonStandardCode) return damaged(FontFault::BadNumbers, "ENCODING");
                }
                haveEncoding = true;
            } else if (keyword == "DWIDTH") {
                const auto advance = TakeInteger<int>(rest);
                if (!advance || !IsMetric(*advance))
                    return damaged(FontFault::BadNumbers, "DWIDTH");
                glyph.advance = *advance;
                haveAdvance = true;
            } else if (keyword == "BBX") {
                if (!readBox(rest, box)) return damaged(FontFault::BadNumbers, "BBX");
                // Tested here so that readBitmap never allocates for a negative or oversized box.
                if (box.width < 0 || box.height < 0 || box.width > kMaxGlyphSide ||
                    box.height > kMaxGlyphSide)
                    return damaged(FontFault::BadSize, {},
                                   static_cast<std::uint64_t>(std::int64_t{box.width}),
                                   static_cast<std::uint64_t>(std::int64_t{box.height}));
                haveBox = true;
            } else if (keyword == "STARTCHAR" || keyword == "ENDFONT" || keyword == "ENDCHAR") {
                return damaged(FontFault::MissingKeyword, "BITMAP");
            } else if (keyword == "COMMENT" &&
                       rest.substr(0, font_internal::kUnicodeCommentLead.size()) ==
                           font_internal::kUnicodeCommentLead) {
                auto entries = font_internal::ParseUnicodeEntries(
                    rest.substr(font_internal::kUnicodeCommentLead.size()));
                // A comment with the lead but unreadable entries is no fault: it is kept as an
                // ordinary comment.
                if (entries)
                    glyph.unicode = std::move(*entries);
                else
                    glyph.extras.push_back({"COMMENT", std::string(rest)});
            } else {
                glyph.extras.push_back({std::string(keyword), std::string(rest)});
            }
        }
        return damaged(FontFault::EndsEarly);
    }

    // Reads whole lines from the cursor rather than through nextLine, since a row is one run of
    // digits without a keyword.
    Status readBitmap(TableGlyph& glyph, const FontBox& box) {
        glyph.bitmap = GlyphBitmap(box.width, box.height);
        const std::size_t rowBytes = glyph.bitmap.rowBytes();
        int rows = 0;
        while (const auto line = lines_.next()) {
            std::string_view row = TrimBlanks(*line);
            if (row.empty()) continue;
            if (row == "ENDCHAR") {
                // A glyph of no width has empty rows, which are blank lines.
                if (rows != box.height && rowBytes > 0)
                    return damaged(FontFault::RowCount, {}, static_cast<std::uint64_t>(rows),
                                   static_cast<std::uint64_t>(box.height));
                return {};
            }
            // Once the rows are complete only ENDCHAR may follow. This also keeps the row index
            // below the bitmap's height.
            if (rows == box.height) {
                if (row.substr(0, 7) == "ENDFONT" || row.substr(0, 9) == "STARTCHAR")
                    return damaged(FontFault::MissingKeyword, "ENDCHAR");
                return damaged(FontFault::RowCount, {}, static_cast<std::uint64_t>(rows) + 1,
                               static_cast<std::uint64_t>(box.height));
            }
            const auto out = glyph.bitmap.row(rows);
            // Two digits fill a byte: with 2 bytes to a row, the fifth and later digits are
            // dropped.
            const std::size_t digits = std::min(row.size(), rowBytes * 2);
            // Checks the dropped digits too, before anything is written. ENDFONT and STARTCHAR
            // hold letters that are no hex digits, so a glyph that breaks off is caught here and
            // reported as short of rows, not as a bad row.
            for (std::size_t i = 0; i < row.size(); ++i)
                if (kHexValues[static_cast<unsigned char>(row[i])] < 0) {
                    if (row.substr(0, 7) == "ENDFONT" || row.substr(0, 9) == "STARTCHAR")
                        return damaged(FontFault::RowCount, {}, static_cast<std::uint64_t>(rows),
                                       static_cast<std::uint64_t>(box.height));
                    return damaged(FontFault::BadBitmapRow);
                }
            for (std::size_t i = 0; i < digits; ++i) {
                const auto value =
                    static_cast<std::uint8_t>(kHexValues[static_cast<unsigned char>(row[i])]);
                // The first digit of a pair is the high half: A then 5 gives 0xA0, then 0xA5. The
                // OR relies on the row starting clear, and digits that are missing leave zeros on
                // the right.
                out[i / 2] =
                    static_cast<std::uint8_t>(out[i / 2] | (i % 2 == 0 ? value << 4 : value));
            }
            ++rows;
        }
        return damaged(FontFault::EndsEarly);
    }

    void finish() {
        // A property that is a string, no number or out of range counts as absent, so the
        // fallbacks below apply.
        const auto integer = [&](std::string_view name) -> std::optional<int> {
            const FontProperty* property = FindProperty(table_, name);
            if (property == nullptr || property->isString) return std::nullopt;
            std::string_view value = property->value;
            const auto number = TakeInteger<int>(value);
            if (!number || !IsMetric(*number)) return std::nullopt;
            return number;
        };
        // Must come after the glyphs are read, as BoundingBox measures them, and before the
        // metrics below, which fall back on the bounds.
        if (!haveBounds_) table_.bounds = BoundingBox(table_);
        // Bounds 16 high with a y offset of -4 give an ascent of 12 and a descent of 4.
        table_.ascent =
            integer("FONT_ASCENT").value_or(table_.bounds.height + table_.bounds.yOffset);
        table_.descent = integer("FONT_DESCENT").value_or(-table_.bounds.yOffset);
    }

    TextLines lines_;
    // Kept for its size, which caps the glyphs reserved in readHeader.
    std::string_view text_;
    GlyphTable table_;
    // The count CHARS promised, not the number read so far.
    std::size_t chars_ = 0;
    bool haveBounds_ = false;
    std::optional<int> defaultAdvance_;
};

}  // namespace

Result<GlyphTable> ReadBdf(std::string_view text) {
    // Refused by size before a line is read, so the limit holds for the whole text.
    if (text.size() > kMaxFontBytes) return font_internal::TooLarge(kBdf, text.size(), true);
    return BdfReader(text).read();
}

}  // namespace dotforge
