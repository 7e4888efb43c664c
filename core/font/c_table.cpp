/*
 * Turns a plain C array of numbers into a glyph table, works out the text edits that carry a
 * changed table back into the same source, and writes a new array from scratch. Reading and
 * editing both go through LayoutOf, which settles cell size, bit layout, first code and stride and
 * flattens the numbers to bytes. ReadPlain unpacks those bytes into glyphs, while PlainEdits packs
 * the edited glyphs over them and compares the result number by number. WriteCTable states its
 * shape in a comment of options that ShapeOfComment reads back, so the two must agree on option
 * names and order.
 */
#include <algorithm>
#include <cstdio>
#include <cctype>
#include <climits>
#include <map>

#include "core/font/c_file.h"
#include "core/font/internal/baseline.h"
#include "core/font/internal/c_tables.h"
#include "core/font/internal/font_errors.h"
#include "core/font/internal/text_lines.h"
#include "core/font/internal/unicode_entries.h"

namespace dotforge {
namespace font_internal {
namespace {

constexpr FontFormat kTable = FontFormat::CTable;

// The shape that the comment above a table gives, in the options it names: "--size 5x7
// --first 0x20 --layout columns --bit-order lsb --partial-byte low".
CTableShape ShapeOfComment(std::string_view comment) {
    // The comment is cut into words at white space, commas and semicolons, and each word is then
    // tried as an option with the next word as its value. Words that are no known option are
    // passed over, so prose may stand around the options. A value that is refused leaves its field
    // as it was, and a later valid one replaces an earlier one.
    CTableShape shape;
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < comment.size();) {
        while (at < comment.size() && (std::isspace(static_cast<unsigned char>(comment[at])) != 0 ||
                                       comment[at] == ';' || comment[at] == ','))
            ++at;
        std::size_t end = at;
        while (end < comment.size() && std::isspace(static_cast<unsigned char>(comment[end])) == 0 &&
               comment[end] != ';' && comment[end] != ',')
            ++end;
        if (end > at) words.push_back(comment.substr(at, end - at));
        at = end;
    }
    ByteLayout layout = DefaultLayout(Layout::Rows);
    bool namesLayout = false;
    // Comparing i + 1 with the size keeps an option that ends the comment without a value from
    // reading past the list, and holds for an empty list too, where size() - 1 would wrap.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const std::string_view option = words[i], value = words[i + 1];
        if (option == "--size") {
            // "5x7" splits at the x into "5" and "7". Width and height are taken together or not
            // at all, each from 1 to kMaxGlyphSide.
            const std::size_t x = value.find('x');
            std::string_view w = value.substr(0, x), h = x == std::string_view::npos ? "" : value.substr(x + 1);
            const auto width = TakeInteger<int>(w), height = TakeInteger<int>(h);
            if (width && height && *width > 0 && *height > 0 && *width <= kMaxGlyphSide && *height <= kMaxGlyphSide) {
                shape.width = width;
                shape.height = height;
            }
        } else if (option == "--first") {
            std::string_view digits = value;
            if (digits.substr(0, 2) == "0x" || digits.substr(0, 2) == "0X") {
                std::uint32_t code = 0;
                digits.remove_prefix(2);
                // Six hex digits at most keep the code within 24 bits, so the shifts below cannot
                // overflow. For 0x20 the code goes from 0 to 2 and then to 2 << 4 | 0 = 32.
                if (!digits.empty() && digits.size() <= 6 &&
                    std::all_of(digits.begin(), digits.end(), [](char c) { return HexValue(c) >= 0; })) {
                    for (const char c : digits) code = code << 4 | static_cast<std::uint32_t>(HexValue(c));
                    shape.first = code;
                }
            } else if (const auto code = TakeInteger<std::uint32_t>(digits)) {
                shape.first = code;
            }
        } else if (option == "--layout") {
            if (const auto named = ParseLayout(value)) {
                // This replaces the whole layout, bit order and partial byte included, so those
                // two options count only when they come after --layout, as WriteCTable writes
                // them.
                layout = DefaultLayout(*named);
                namesLayout = true;
            }
        } else if (option == "--bit-order") {
            if (const auto order = ParseBitOrder(value)) {
                layout.order = *order;
                namesLayout = true;
            }
        } else if (option == "--partial-byte") {
            if (const auto partial = ParsePartialByte(value)) {
                layout.partial = *partial;
                namesLayout = true;
            }
        }
    }
    // The layout stays unset when no option named a part of it, which lets LayoutOf tell "not
    // said" from "said to be the default".
    if (namesLayout) shape.layout = layout;
    return shape;
}

// What the array holds, read with the shape given over the one its comment gives.
struct PlainLayout {
    int width = 0, height = 0;
    ByteLayout layout;
    std::uint32_t first = 0;
    // Size of one number of the array: with 2, each number adds two entries to bytes.
    int elementBytes = 1;
    // Bytes that a glyph's pixels take, never more than stride. What lies between the two is
    // padding that belongs to the source's groups.
    std::size_t glyphBytes = 0;
    std::size_t stride = 0;  // bytes from one glyph to the next: a group's, or a glyph's
    std::size_t count = 0;
    std::vector<std::uint8_t> bytes;  // the array's numbers as bytes, most significant first
};

// Settles the shape field by field: the caller's value, else the comment's, else a default of row
// layout and first code 0. Width and height have no default, so the read fails without them.
// ReadPlain and PlainEdits both call this and must pass the same shape, or the edits would not
// match the glyphs that were read.
Result<PlainLayout> LayoutOf(std::string_view text, const CDeclaration& cells, const CTableShape& given) {
    if (!cells.numeric) {
        Error error;
        error.code = ErrorCode::NotALiteral;
        error.offset = cells.badOffset;
        LineAndColumn(text, cells.badOffset, error.line, error.column);
        // The error quotes the text that is no number up to a space, comma or closing brace, at
        // most 40 bytes of it and at least one unless the text ends there.
        std::size_t end = cells.badOffset;
        while (end < text.size() && end < cells.badOffset + 40 && std::isspace(static_cast<unsigned char>(text[end])) == 0 &&
               text[end] != ',' && text[end] != '}')
            ++end;
        error.subject = std::string(text.substr(cells.badOffset, std::max<std::size_t>(end - cells.badOffset, 1)));
        return error;
    }
    const CTableShape noted = ShapeOfComment(cells.comment);
    PlainLayout out;
    const auto width = given.width ? given.width : noted.width;
    const auto height = given.height ? given.height : noted.height;
    if (!width || !height) {
        Error error;
        error.code = ErrorCode::TableShapeUnknown;
        error.subject = cells.name;
        return error;
    }
    out.width = *width;
    out.height = *height;
    out.layout = given.layout.value_or(noted.layout.value_or(DefaultLayout(Layout::Rows)));
    out.first = given.first.value_or(noted.first.value_or(0));
    out.elementBytes = cells.elementBytes();
    out.glyphBytes = GlyphBytes(out.layout.layout, out.width, out.height);

    const int bits = out.elementBytes * 8;
    out.bytes.reserve(cells.numbers.size() * static_cast<std::size_t>(out.elementBytes));
    for (const CNumber& number : cells.numbers) {
        // Negative numbers of signed types stand for their two's complement.
        const std::int64_t least = bits == 64 ? INT64_MIN : -(std::int64_t{1} << (bits - 1));
        const std::uint64_t most = bits == 64 ? UINT64_MAX : (std::uint64_t{1} << bits) - 1;
        // The test for a value above zero comes before the cast, since a negative number cast to
        // unsigned would look larger than most.
        if (number.value < least || (number.value > 0 && static_cast<std::uint64_t>(number.value) > most))
            return Damaged(kTable, FontFault::BadNumbers, LineOf(text, number.begin), cells.name);
        const auto value = static_cast<std::uint64_t>(number.value);
        // The high byte goes first whatever the machine's byte order, so a 16-bit 0x1234 gives
        // 0x12, 0x34. valueAt in PlainEdits joins the bytes in the same order.
        for (int b = out.elementBytes - 1; b >= 0; --b) out.bytes.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
    }

    // Groups of one size at least a glyph's hold a glyph each, at their start.
    out.stride = out.glyphBytes;
    // With glyphs of 5 bytes in groups of 6, the stride becomes 6 and the sixth byte is padding.
    // Groups that differ in size, are smaller than a glyph or do not cover every number are
    // ignored, and the glyphs then follow each other without gaps.
    if (!cells.groups.empty()) {
        const std::size_t groupNumbers = cells.groups.front().numbers;
        const bool uniform = std::all_of(cells.groups.begin(), cells.groups.end(),
                                         [&](const CGroup& group) { return group.numbers == groupNumbers; });
        const std::size_t groupBytes = groupNumbers * static_cast<std::size_t>(out.elementBytes);
        if (uniform && groupBytes >= out.glyphBytes && groupNumbers * cells.groups.size() == cells.numbers.size())
            out.stride = groupBytes;
    }
    // An array must hold whole strides: 12 bytes at a stride of 5 leave 2 over and fail. Refusing
    // an empty array here also means that count is at least 1 later, which PlainEdits relies on
    // when it takes the first number.
    if (out.bytes.empty() || out.bytes.size() % out.stride != 0) {
        Error error;
        error.code = ErrorCode::TableSizeMismatch;
        error.subject = cells.name;
        error.value = out.bytes.size();
        error.expected = out.glyphBytes;
        return error;
    }
    out.count = out.bytes.size() / out.stride;
    if (out.count > kMaxGlyphs) return TooLarge(kTable, out.count);
    return out;
}

// The bytes of a glyph in the table's cell and layout.
std::vector<std::uint8_t> GlyphBytesOf(const TableGlyph& glyph, const FontBox& cell, const ByteLayout& layout) {
    // A glyph that already fills the cell's box is packed as it is; any other is first brought
    // into the cell by CellBitmap, so that each glyph packs for the same width and height.
    const GlyphBitmap bitmap = glyph.box() == cell ? glyph.bitmap : CellBitmap(cell, glyph);
    return PackGlyph(PlaneOf(bitmap), layout);
}

std::string ArrayType(int elementBytes) {
    return elementBytes == 1 ? "uint8_t" : elementBytes == 2 ? "uint16_t" : "uint32_t";
}

}  // namespace

std::uint64_t LineOf(std::string_view text, std::size_t offset) {
    std::uint64_t line = 0, column = 0;
    LineAndColumn(text, offset, line, column);
    return line;
}

// Makes the comment that stands after a glyph's row: 0x41 gives // 0x41 'A'. Control codes such as
// 0x0A get their number only, as a raw line break would end the comment early. The quote after the
// character also keeps a backslash from being last on the line, where it would join the next line
// to the comment.
std::string CodeComment(std::uint32_t code) {
    char text[32];
    if (code >= 0x20 && code < 0x7F) {
        std::snprintf(text, sizeof text, "// 0x%02X '%c'", code, static_cast<char>(code));
        return text;
    }
    // Surrogates, 0xD800 to 0xDFFF, are left out because they have no valid UTF-8 form; they fall
    // through to the plain number below.
    if (code >= 0xA0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
        std::string out = "// " + CodePointName(code) + " '";
        AppendUtf8(out, code);
        return out + "'";
    }
    std::snprintf(text, sizeof text, code <= 0xFF ? "// 0x%02X" : "// 0x%04X", code);
    return text;
}

// Commas go between the numbers only, never after the last, so callers add whatever must follow.
// Five values at two per line give three lines, each starting with the indent. perLine must be
// above zero unless values is empty.
std::string NumberLines(const std::vector<std::int64_t>& values, std::string_view like, int perLine,
                        std::string_view indent) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % static_cast<std::size_t>(perLine) == 0) {
            if (i > 0) out += ",\n";
            out += indent;
        } else {
            out += ", ";
        }
        out += FormatLike(like, values[i]);
    }
    return out;
}

// The name with "_widths" is tried first, and it is the one WriteCTable writes. Only the kind of
// the declaration is checked here; ReadPlain and PlainEdits compare its length with the number of
// glyphs.
const CDeclaration* WidthsOf(const CSource& source, const CDeclaration& cells) {
    for (const std::string& name : {cells.name + "_widths", cells.name + "Widths"}) {
        const CDeclaration* widths = source.find(name);
        if (widths != nullptr && widths->isArray() && widths->numeric) return widths;
    }
    return nullptr;
}

Result<GlyphTable> ReadPlain(std::string_view text, const PlainParts& parts, const CTableShape& given) {
    const Result<PlainLayout> read = LayoutOf(text, *parts.cells, given);
    if (!read.ok()) return read.error();
    const PlainLayout& layout = *read;
    GlyphTable table = FixedCellTable(layout.width, layout.height, layout.first, layout.count);
    table.name = parts.cells->name;
    GlyphPlane plane(layout.width, layout.height);
    for (std::size_t i = 0; i < layout.count; ++i) {
        // Glyphs start a stride apart but only glyphBytes of each are unpacked, so padding at the
        // end of a group never reaches the bitmap.
        UnpackGlyph(std::span(layout.bytes).subspan(i * layout.stride, layout.glyphBytes), layout.layout, plane);
        table.glyphs[i].bitmap = BitmapOf(plane);
    }
    // Widths count only when there is exactly one for each glyph; otherwise the advances stay as
    // FixedCellTable set them. Values are clamped, so -3 reads as 0.
    if (parts.widths != nullptr && parts.widths->numbers.size() == layout.count)
        for (std::size_t i = 0; i < layout.count; ++i)
            table.glyphs[i].advance = static_cast<int>(std::clamp<std::int64_t>(parts.widths->numbers[i].value, 0, kMaxMetric));
    PlaceBaseline(table, layout.height);
    return table;
}

Result<std::vector<CEdit>> PlainEdits(std::string_view text, const PlainParts& parts, const CTableShape& given,
                                      const GlyphTable& edited) {
    // The original text is laid out again, so the edits carry offsets into that text. It must be
    // the very text the table was read from.
    const Result<PlainLayout> read = LayoutOf(text, *parts.cells, given);
    if (!read.ok()) return read.error();
    const PlainLayout& layout = *read;
    const CDeclaration& cells = *parts.cells;
    // The cell stands descent below the baseline, so a glyph moved or resized away from this box
    // is fitted back into it before packing.
    const FontBox cell{layout.width, layout.height, 0, -edited.descent};
    const auto elementBytes = static_cast<std::size_t>(layout.elementBytes);

    // Starting from the old bytes keeps the padding within each stride. The buffer only grows: 95
    // glyphs at a stride of 6 are 570 bytes, and 97 make it 582, while a table with fewer glyphs
    // leaves the bytes after them as they were.
    std::vector<std::uint8_t> bytes = layout.bytes;
    bytes.resize(std::max(bytes.size(), edited.glyphs.size() * layout.stride));
    for (std::size_t i = 0; i < edited.glyphs.size(); ++i) {
        const std::vector<std::uint8_t> glyph = GlyphBytesOf(edited.glyphs[i], cell, layout.layout);
        std::copy(glyph.begin(), glyph.end(), bytes.begin() + static_cast<long>(i * layout.stride));
    }
    // Joins the bytes of one element back into a number. An 8-bit -1 was stored as 0xFF and gives
    // 255 - 256 = -1 here; without that step it would come back as 255 and be edited although
    // nothing changed. At 64 bits the cast alone restores the sign, and a shift by 64 would be
    // undefined.
    const auto valueAt = [&](std::size_t element, bool negativeBefore) {
        std::uint64_t value = 0;
        for (std::size_t b = 0; b < elementBytes; ++b) value = value << 8 | bytes[element * elementBytes + b];
        // A signed array keeps negative numbers negative.
        const unsigned bits = static_cast<unsigned>(elementBytes * 8);
        if (negativeBefore && bits < 64 && (value >> (bits - 1)) != 0)
            return static_cast<std::int64_t>(value) - (std::int64_t{1} << bits);
        return static_cast<std::int64_t>(value);
    };

    std::vector<CEdit> edits;
    const std::size_t oldElements = cells.numbers.size();
    // Only numbers whose value differs get an edit, each written in the style of the text it
    // replaces, so untouched parts of the source keep their spacing and comments.
    for (std::size_t e = 0; e < oldElements; ++e) {
        const CNumber& old = cells.numbers[e];
        const std::int64_t value = valueAt(e, old.value < 0);
        if (value != old.value) edits.push_back({old.begin, old.end, FormatLike(text.substr(old.begin, old.end - old.begin), value)});
    }
    // New numbers have no old text to follow, so they take the style of the array's first number.
    const std::string_view like = text.substr(cells.numbers.front().begin, cells.numbers.front().end - cells.numbers.front().begin);
    const std::size_t newElements = bytes.size() / elementBytes;
    if (newElements > oldElements) {
        std::vector<CEntry> added;
        const std::size_t perGlyph = layout.stride / elementBytes;
        // The old numbers fill whole strides, so e starts on a glyph's first element. With 5
        // elements per glyph and 475 old ones, the first new glyph has index 475 / 5 = 95, and a
        // table from 0x20 labels it 0x7F.
        for (std::size_t e = oldElements; e < newElements; e += perGlyph) {
            std::vector<std::int64_t> values;
            for (std::size_t k = e; k < e + perGlyph; ++k) values.push_back(valueAt(k, false));
            std::string entry = NumberLines(values, like, static_cast<int>(values.size()), "");
            if (!cells.groups.empty()) entry = "{" + entry + "}";
            added.push_back({entry, CodeComment(layout.first + static_cast<std::uint32_t>(e / perGlyph))});
        }
        const std::size_t after = cells.groups.empty() ? cells.numbers.back().end : cells.groups.back().end;
        for (CEdit& edit : AppendEntries(text, after, added, "    ")) edits.push_back(std::move(edit));
        // An array declared with empty brackets has no number to update. Otherwise the first
        // dimension counts glyphs in a nested array and elements in a flat one: going from 95 to
        // 96 glyphs of 5 bytes turns [95][5] into [96][5], but [475] into [480].
        if (const auto& number = cells.dimensions.front().number) {
            const std::size_t size = cells.dimensions.size() > 1 ? edited.glyphs.size() : newElements;
            edits.push_back({number->begin, number->end,
                             FormatLike(text.substr(number->begin, number->end - number->begin), static_cast<std::int64_t>(size))});
        }
    }

    // The same length test as in ReadPlain: a widths array that was not used for reading is not
    // edited either.
    if (parts.widths != nullptr && parts.widths->numbers.size() == layout.count) {
        const CDeclaration& widths = *parts.widths;
        for (std::size_t i = 0; i < edited.glyphs.size(); ++i) {
            const std::int64_t advance = edited.glyphs[i].advance;
            if (i < widths.numbers.size()) {
                const CNumber& old = widths.numbers[i];
                if (old.value != advance)
                    edits.push_back({old.begin, old.end, FormatLike(text.substr(old.begin, old.end - old.begin), advance)});
            }
        }
        if (edited.glyphs.size() > widths.numbers.size()) {
            std::vector<std::int64_t> values;
            for (std::size_t i = widths.numbers.size(); i < edited.glyphs.size(); ++i)
                values.push_back(edited.glyphs[i].advance);
            const CNumber& last = widths.numbers.back();
            // An edit that begins and ends at the same offset inserts text. Putting the comma
            // before the new numbers works whether or not the list already ends in a comma.
            edits.push_back({last.end, last.end,
                             ", " + NumberLines(values, text.substr(last.begin, last.end - last.begin),
                                                static_cast<int>(values.size()), "")});
            if (const auto& number = widths.dimensions.front().number)
                edits.push_back({number->begin, number->end,
                                 FormatLike(text.substr(number->begin, number->end - number->begin),
                                            static_cast<std::int64_t>(edited.glyphs.size()))});
        }
    }
    return edits;
}

}  // namespace font_internal

Result<std::string> WriteCTable(const GlyphTable& table, const CTableOptions& options) {
    using namespace font_internal;
    // The map sorts the glyphs by code and gives the range its ends. Glyphs without a code are
    // left out, and where two share a code emplace keeps the first.
    std::map<std::uint32_t, const TableGlyph*> byCode;
    for (const TableGlyph& glyph : table.glyphs)
        if (glyph.code) byCode.emplace(*glyph.code, &glyph);
    if (byCode.empty()) return CannotHold(kTable, FormatLimit::NoCodes, {}, 0, 0);
    const FontBox cell = CellBox(table);
    if (cell.width > kMaxGlyphSide || cell.height > kMaxGlyphSide)
        return CannotHold(kTable, FormatLimit::CellSize, {}, static_cast<std::uint64_t>(cell.width),
                          static_cast<std::uint64_t>(cell.height));
    // A cell without width or height is widened to one pixel, since a zero side would give an
    // array with no bytes per glyph.
    const int width = std::max(cell.width, 1), height = std::max(cell.height, 1);
    const FontBox box{width, height, cell.xOffset, cell.yOffset};
    const std::uint32_t first = byCode.empty() ? 0 : byCode.begin()->first;
    const std::uint32_t last = byCode.empty() ? 0 : byCode.rbegin()->first;
    // The array has a row for every code from first to last, present or not: glyphs at 0x41 and
    // 0x43 make three rows, the middle one blank.
    const std::size_t count = last - first + 1;
    const std::size_t glyphBytes = GlyphBytes(options.layout.layout, width, height);

    // One advance that differs from the cell width is enough to call for a widths array, because a
    // reader without one has only the cell to go by.
    bool proportional = false;
    int widest = 0;
    for (const auto& [code, glyph] : byCode) {
        proportional = proportional || glyph->advance != width;
        widest = std::max(widest, glyph->advance);
    }

    char firstText[16];
    std::snprintf(firstText, sizeof firstText, "0x%02X", first);
    const std::string memory = options.progmem ? " PROGMEM" : "";
    // The options here are what ShapeOfComment looks for, so a table can be read again without its
    // shape being given. --layout must stay ahead of the two options after it, which it would
    // otherwise reset.
    std::string out = "// " + options.name + ": " + std::to_string(count) + " glyphs of " + std::to_string(width) +
                      " x " + std::to_string(height) + " pixels from " + firstText + ", " +
                      std::to_string(glyphBytes) + " bytes each; read with: --size " + std::to_string(width) + "x" +
                      std::to_string(height) + " --first " + firstText + " --layout " +
                      std::string(LayoutName(options.layout.layout)) + " --bit-order " +
                      std::string(BitOrderName(options.layout.order)) + " --partial-byte " +
                      std::string(PartialByteName(options.layout.partial)) + "\n";
    out += "const uint8_t " + options.name + "[" + std::to_string(count) + "][" + std::to_string(glyphBytes) + "]" +
           memory + " = {\n";
    const TableGlyph blank;
    std::vector<std::int64_t> values(glyphBytes);
    for (std::uint32_t code = first; code <= last; ++code) {
        const auto found = byCode.find(code);
        const std::vector<std::uint8_t> bytes =
            GlyphBytesOf(found == byCode.end() ? blank : *found->second, box, options.layout);
        std::copy(bytes.begin(), bytes.end(), values.begin());
        out += "    {" + NumberLines(values, "0x00", static_cast<int>(glyphBytes), "") + "}";
        // The last row takes a space in place of its comma, which keeps the comments in one
        // column.
        out += code == last ? "   " : ",  ";
        out += CodeComment(code);
        out += '\n';
    }
    out += "};\n";
    // The name ends in "_widths" so that WidthsOf finds the array. It has one entry per row, with
    // 0 for codes that have no glyph, because a length other than the glyph count would make
    // ReadPlain ignore it. An advance of 256 or more calls for uint16_t.
    if (proportional) {
        std::vector<std::int64_t> advances;
        for (std::uint32_t code = first; code <= last; ++code) {
            const auto found = byCode.find(code);
            advances.push_back(found == byCode.end() ? 0 : found->second->advance);
        }
        out += "\n// The advance of each glyph of " + options.name + ", in pixels.\n";
        out += "const " + ArrayType(widest > 255 ? 2 : 1) + " " + options.name + "_widths[" + std::to_string(count) +
               "]" + memory + " = {\n" + NumberLines(advances, "0", 16, "    ") + "\n};\n";
    }
    return out;
}

}  // namespace dotforge
