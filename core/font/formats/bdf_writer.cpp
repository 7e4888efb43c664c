/*
 * Builds the text of a BDF font from a glyph table, appending from top to bottom to one string.
 * The font-wide lines come first, then the property block, then a block per glyph, so nothing
 * written earlier is revisited and each count is worked out before the lines it counts. The SIZE
 * line is settled before the glyphs because its point size and resolution also give the SWIDTH of
 * those that carry none. Header lines and glyph extras keep their own text, while metrics, codes
 * and bitmaps are taken from the table's fields.
 */
#include <cmath>
#include <cstdio>

#include "core/font/formats/bdf.h"
#include "core/font/internal/number_text.h"
#include "core/font/internal/psf_comment.h"
#include "core/font/internal/text_lines.h"
#include "core/font/internal/unicode_entries.h"

namespace dotforge {
namespace {

using font_internal::AppendHexByte;
using font_internal::AppendNumber;

// An empty value leaves the keyword alone on its line, with no space after it.
void AppendLine(std::string& out, std::string_view keyword, std::string_view value) {
    out += keyword;
    if (!value.empty()) {
        out += ' ';
        out += value;
    }
    out += '\n';
}

void AppendBox(std::string& out, std::string_view keyword, const FontBox& box) {
    out += keyword;
    for (const int number : {box.width, box.height, box.xOffset, box.yOffset}) {
        out += ' ';
        AppendNumber(out, number);
    }
    out += '\n';
}

// A string value is put in quotes with each quote inside it doubled, so say "hi" becomes "say
// ""hi""". Line breaks are dropped because a property must stay on one line. Other values are
// written bare.
void AppendProperty(std::string& out, const FontProperty& property) {
    out += property.name;
    out += ' ';
    if (!property.isString) {
        out += property.value;
    } else {
        out += '"';
        for (const char c : property.value) {
            if (c == '"') out += '"';
            if (c != '\n' && c != '\r') out += c;
        }
        out += '"';
    }
    out += '\n';
}

// A glyph's name when it has none: "uni0041" by its code, else "glyph" and its number.
std::string GlyphName(const TableGlyph& glyph, std::size_t index) {
    // The longest result is "glyph" with a 20-digit index, 26 characters with the terminator, so
    // 32 hold every case.
    char name[32];
    // Codes past 0xFFFF take the shorter prefix: 0x1F600 gives "u1F600".
    if (glyph.code)
        std::snprintf(name, sizeof name, glyph.code <= 0xFFFF ? "uni%04X" : "u%X", *glyph.code);
    else
        std::snprintf(name, sizeof name, "glyph%zu", index);
    return name;
}

// Zero in both fields means that the size text gave nothing usable; WriteBdf tests points for
// that.
struct Scale {
    double points = 0;
    double resolution = 0;
};

// The point size and horizontal resolution of the SIZE line, which SWIDTH is worked out from.
Scale ScaleOf(std::string_view size) {
    // The points are read first, then the resolution after them; a third number, the vertical
    // resolution, is not needed here. A missing, zero or negative number gives the zero Scale,
    // which keeps the SWIDTH division from dividing by zero.
    const auto points = font_internal::TakeInteger<int>(size);
    const auto resolution = font_internal::TakeInteger<int>(size);
    if (!points || !resolution || *points <= 0 || *resolution <= 0) return {};
    return {static_cast<double>(*points), static_cast<double>(*resolution)};
}

}  // namespace

std::string WriteBdf(const GlyphTable& table) {
    std::string out;
    // Only a guess to save reallocations: two hex digits per bitmap byte plus some room for each
    // row and glyph. A wrong estimate does not change the output.
    std::size_t estimate = 4096;
    for (const TableGlyph& glyph : table.glyphs)
        estimate += 120 + glyph.name.size() + glyph.bitmap.bytes().size() * 2 +
                    static_cast<std::size_t>(glyph.bitmap.height()) * 2;
    out.reserve(estimate);

    out += "STARTFONT 2.1\n";
    // Comments are gathered ahead of FONT; the later pass over the header skips them so that they
    // are not written twice.
    for (const FontLine& line : table.header)
        if (line.keyword == "COMMENT") AppendLine(out, line.keyword, line.value);
    if (table.psf) AppendLine(out, "COMMENT", font_internal::PsfCommentText(*table.psf));
    AppendLine(out, "FONT", table.name.empty() ? "unnamed" : table.name);

    std::string size;
    // When the header holds several SIZE lines, the last one wins.
    for (const FontLine& line : table.header)
        if (line.keyword == "SIZE") size = line.value;
    // Else the size the XLFD properties give, in decipoints and dots per inch.
    const auto integer = [&](std::string_view name) {
        // A property that is absent or a string counts as 0, which fails the tests for a positive
        // number below.
        const FontProperty* property = FindProperty(table, name);
        std::string_view value =
            property != nullptr && !property->isString ? std::string_view(property->value) : "";
        return font_internal::TakeInteger<int>(value).value_or(0);
    };
    // Adding 5 before dividing by 10 rounds decipoints to the nearest point: 120 gives 12 and 125
    // gives 13. With both resolutions 75, the first becomes "12 75 75".
    if (size.empty() && integer("POINT_SIZE") > 0 && integer("RESOLUTION_X") > 0 &&
        integer("RESOLUTION_Y") > 0)
        size = std::to_string((integer("POINT_SIZE") + 5) / 10) + " " +
               std::to_string(integer("RESOLUTION_X")) + " " +
               std::to_string(integer("RESOLUTION_Y"));
    Scale scale = ScaleOf(size);
    // Reached with no size at all and also with one that ScaleOf could not use, which is then
    // replaced. At 72 dots per inch a point is a pixel, so a line height of 16 gives "16 72 72".
    if (scale.points == 0) {
        // One point per pixel.
        const int height = std::max(LineHeight(table), 1);
        size = std::to_string(height) + " 72 72";
        scale = {static_cast<double>(height), 72.0};
    }
    AppendLine(out, "SIZE", size);
    AppendBox(out, "FONTBOUNDINGBOX", table.bounds);
    for (const FontLine& line : table.header)
        if (line.keyword != "COMMENT" && line.keyword != "SIZE")
            AppendLine(out, line.keyword, line.value);

    const bool hasAscent = FindProperty(table, "FONT_ASCENT") != nullptr;
    const bool hasDescent = FindProperty(table, "FONT_DESCENT") != nullptr;
    out += "STARTPROPERTIES ";
    // The count must equal the property lines that follow, including the ascent and descent added
    // at the end. Five properties with FONT_ASCENT but no FONT_DESCENT give 6.
    AppendNumber(out, table.properties.size() + (hasAscent ? 0 : 1) + (hasDescent ? 0 : 1));
    out += '\n';
    for (const FontProperty& property : table.properties) {
        // The table's own ascent and descent replace the numbers stored in the properties, which
        // may be out of date after an edit. The property keeps its place in the list.
        if (property.name == "FONT_ASCENT" && !property.isString)
            AppendProperty(out, {property.name, std::to_string(table.ascent), false});
        else if (property.name == "FONT_DESCENT" && !property.isString)
            AppendProperty(out, {property.name, std::to_string(table.descent), false});
        else
            AppendProperty(out, property);
    }
    if (!hasAscent) AppendProperty(out, {"FONT_ASCENT", std::to_string(table.ascent), false});
    if (!hasDescent) AppendProperty(out, {"FONT_DESCENT", std::to_string(table.descent), false});
    out += "ENDPROPERTIES\nCHARS ";
    AppendNumber(out, table.glyphs.size());
    out += '\n';

    for (std::size_t index = 0; index < table.glyphs.size(); ++index) {
        const TableGlyph& glyph = table.glyphs[index];
        out += "STARTCHAR ";
        out += glyph.name.empty() ? GlyphName(glyph, index) : glyph.name;
        out += "\nENCODING ";
        if (glyph.code) {
            AppendNumber(out, *glyph.code);
        } else {
            // -1 marks a glyph without a standard code; a non-standard one, if known, follows it
            // on the same line.
            out += "-1";
            if (glyph.nonStandardCode) {
                out += ' ';
                AppendNumber(out, *glyph.nonStandardCode);
            }
        }
        out += '\n';
        // SWIDTH first, then DWIDTH, as bdftopcf wants them.
        bool hasScalable = false;
        for (const FontLine& line : glyph.extras)
            if (line.keyword == "SWIDTH") {
                AppendLine(out, line.keyword, line.value);
                hasScalable = true;
            }
        // SWIDTH is in thousandths of the point size. An advance of 8 at 16 points and 72 dots per
        // inch gives 8 * 72000 / (16 * 72) = 500.
        if (!hasScalable) {
            out += "SWIDTH ";
            AppendNumber(out,
                         std::lround(glyph.advance * 72000.0 / (scale.points * scale.resolution)));
            out += " 0\n";
        }
        out += "DWIDTH ";
        AppendNumber(out, glyph.advance);
        out += " 0\n";
        for (const FontLine& line : glyph.extras)
            if (line.keyword != "SWIDTH") AppendLine(out, line.keyword, line.value);
        // The glyph's Unicode entries travel in a comment, recognisable by its fixed lead.
        if (!glyph.unicode.empty()) {
            out += "COMMENT ";
            out += font_internal::kUnicodeCommentLead;
            out += font_internal::UnicodeEntriesText(glyph.unicode);
            out += '\n';
        }
        AppendBox(out, "BBX", glyph.box());
        out += "BITMAP\n";
        // A bitmap with no bytes per row writes no rows at all, rather than an empty line for
        // each.
        for (int row = 0; row < glyph.bitmap.height() && glyph.bitmap.rowBytes() > 0; ++row) {
            for (const std::uint8_t byte : glyph.bitmap.row(row)) AppendHexByte(out, byte);
            out += '\n';
        }
        out += "ENDCHAR\n";
    }
    out += "ENDFONT\n";
    return out;
}

}  // namespace dotforge
