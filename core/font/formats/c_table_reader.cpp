// Plain C arrays of fixed cells read as tables: the shape the comment above them or the caller
// gives, groups of a glyph each, negative numbers of signed types, and a width table.

#include <algorithm>
#include <cctype>
#include <climits>

#include "core/font/formats/c_tables.h"
#include "core/font/internal/baseline.h"
#include "core/font/internal/font_errors.h"
#include "core/font/internal/text_lines.h"

namespace dotforge::font_internal {
namespace {

// The shape that the comment above a table gives, in the options it names: "--size 5x7
// --first 0x20 --layout columns --bit-order lsb --partial-byte low".
CTableShape ShapeOfComment(std::string_view comment) {
    CTableShape shape;
    std::vector<std::string_view> words;
    // Splits the comment at white space, semicolons and commas, so options can stand inside
    // ordinary prose. The words are views into the comment, not copies.
    for (std::size_t at = 0; at < comment.size();) {
        while (at < comment.size() && (std::isspace(static_cast<unsigned char>(comment[at])) != 0 ||
                                       comment[at] == ';' || comment[at] == ','))
            ++at;
        std::size_t end = at;
        while (end < comment.size() &&
               std::isspace(static_cast<unsigned char>(comment[end])) == 0 && comment[end] != ';' &&
               comment[end] != ',')
            ++end;
        if (end > at) words.push_back(comment.substr(at, end - at));
        at = end;
    }
    // Starts from the default for rows, so that a bit order or partial byte named alone has a
    // layout to modify.
    ByteLayout layout = DefaultLayout(Layout::Rows);
    bool namesLayout = false;
    // Looks at each word with the one after it, so an option at the very end, without a value, is
    // ignored. Words that are no option are passed over.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const std::string_view option = words[i], value = words[i + 1];
        if (option == "--size") {
            // "5x7" splits into 5 and 7; without an x the height text is empty.
            const std::size_t x = value.find('x');
            std::string_view w = value.substr(0, x),
                             h = x == std::string_view::npos ? "" : value.substr(x + 1);
            const auto width = TakeInteger<int>(w), height = TakeInteger<int>(h);
            // Width and height are taken together or not at all, and only from 1 to kMaxGlyphSide.
            if (width && height && *width > 0 && *height > 0 && *width <= kMaxGlyphSide &&
                *height <= kMaxGlyphSide) {
                shape.width = width;
                shape.height = height;
            }
        } else if (option == "--first") {
            std::string_view digits = value;
            // Hexadecimal digits are gathered by hand, four bits each: 0x20 gives 2, then 2 << 4 |
            // 0 = 32. The limit of six digits keeps the code within 24 bits, so the shifts cannot
            // overflow.
            if (digits.substr(0, 2) == "0x" || digits.substr(0, 2) == "0X") {
                std::uint32_t code = 0;
                digits.remove_prefix(2);
                if (!digits.empty() && digits.size() <= 6 &&
                    std::all_of(digits.begin(), digits.end(),
                                [](char c) { return HexValue(c) >= 0; })) {
                    for (const char c : digits)
                        code = code << 4 | static_cast<std::uint32_t>(HexValue(c));
                    shape.first = code;
                }
            } else if (const auto code = TakeInteger<std::uint32_t>(digits)) {
                shape.first = code;
            }
        } else if (option == "--layout") {
            if (const auto named = ParseLayout(value)) {
                // Naming a layout resets the bit order and partial byte to that layout's defaults.
                // Either option therefore counts only when it comes after --layout, the order in
                // which WriteCTable writes them.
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
    // Left unset when the comment names nothing of the layout, so that PlainLayoutOf can tell
    // silence from a choice.
    if (namesLayout) shape.layout = layout;
    return shape;
}

}  // namespace

// Works out how the array divides into glyphs and flattens its numbers to bytes, for both
// ReadPlain and PlainEdits. What the caller gives goes before what the comment says, and that
// before the defaults. The cell size has no default, so it fails when neither names it.
Result<PlainLayout> PlainLayoutOf(std::string_view text, const CDeclaration& cells,
                                  const CTableShape& given) {
    if (!cells.numeric) {
        Error error;
        error.code = ErrorCode::NotALiteral;
        error.offset = cells.badOffset;
        LineAndColumn(text, cells.badOffset, error.line, error.column);
        // Quotes the offending text up to a space, comma or closing brace, at most 40 characters
        // and, unless the text ends there, at least one.
        std::size_t end = cells.badOffset;
        while (end < text.size() && end < cells.badOffset + 40 &&
               std::isspace(static_cast<unsigned char>(text[end])) == 0 && text[end] != ',' &&
               text[end] != '}')
            ++end;
        error.subject = std::string(
            text.substr(cells.badOffset, std::max<std::size_t>(end - cells.badOffset, 1)));
        return error;
    }
    const CTableShape noted = ShapeOfComment(cells.comment);
    PlainLayout out;
    // Each side falls back on its own, so a width from the caller can go with a height from the
    // comment.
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
        // The sign is tested before the cast, since a negative number would turn into a huge
        // unsigned one and be refused.
        if (number.value < least ||
            (number.value > 0 && static_cast<std::uint64_t>(number.value) > most))
            return Damaged(FontFormat::CTable, FontFault::BadNumbers, LineOf(text, number.begin),
                           cells.name);
        const auto value = static_cast<std::uint64_t>(number.value);
        // The most significant byte goes first, whatever the machine: 0x1234 in two bytes gives
        // 0x12, 0x34. PlainEdits joins the bytes in the same order, so the two must change
        // together.
        for (int b = out.elementBytes - 1; b >= 0; --b)
            out.bytes.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
    }

    // Groups of one size at least a glyph's hold a glyph each, at their start.
    out.stride = out.glyphBytes;
    // With 7 bytes to a glyph and groups of 8 one-byte numbers the stride is 8, and the last byte
    // of each group is padding.
    if (!cells.groups.empty()) {
        const std::size_t groupNumbers = cells.groups.front().numbers;
        const bool uniform =
            std::all_of(cells.groups.begin(), cells.groups.end(),
                        [&](const CGroup& group) { return group.numbers == groupNumbers; });
        const std::size_t groupBytes = groupNumbers * static_cast<std::size_t>(out.elementBytes);
        // The last condition rules out numbers that stand outside the groups; the stride then
        // stays at the glyph's own size.
        if (uniform && groupBytes >= out.glyphBytes &&
            groupNumbers * cells.groups.size() == cells.numbers.size())
            out.stride = groupBytes;
    }
    // The bytes must divide evenly into glyphs: 100 bytes at a stride of 7 leave 2 over and are
    // refused. Past this check there is at least one number, which PlainEdits relies on.
    if (out.bytes.empty() || out.bytes.size() % out.stride != 0) {
        Error error;
        error.code = ErrorCode::TableSizeMismatch;
        error.subject = cells.name;
        error.value = out.bytes.size();
        error.expected = out.glyphBytes;
        return error;
    }
    out.count = out.bytes.size() / out.stride;
    if (out.count > kMaxGlyphs) return TooLarge(FontFormat::CTable, out.count);
    return out;
}

std::uint64_t LineOf(std::string_view text, std::size_t offset) {
    std::uint64_t line = 0, column = 0;
    LineAndColumn(text, offset, line, column);
    return line;
}

// Tries NAME_widths before NAMEWidths and returns null when neither is an array of numbers. The
// length is not compared here; ReadPlain and PlainEdits do that once they know the glyph count.
const CDeclaration* WidthsOf(const CSource& source, const CDeclaration& cells) {
    for (const std::string& name : {cells.name + "_widths", cells.name + "Widths"}) {
        const CDeclaration* widths = source.find(name);
        if (widths != nullptr && widths->isArray() && widths->numeric) return widths;
    }
    return nullptr;
}

Result<GlyphTable> ReadPlain(std::string_view text, const PlainParts& parts,
                             const CTableShape& given) {
    const Result<PlainLayout> read = PlainLayoutOf(text, *parts.cells, given);
    if (!read.ok()) return read.error();
    const PlainLayout& layout = *read;
    GlyphTable table = FixedCellTable(layout.width, layout.height, layout.first, layout.count);
    table.name = parts.cells->name;
    GlyphPlane plane(layout.width, layout.height);
    for (std::size_t i = 0; i < layout.count; ++i) {
        // Steps by the stride but reads only the glyph's own bytes, leaving out any padding. The
        // one plane is reused for every glyph.
        UnpackGlyph(std::span(layout.bytes).subspan(i * layout.stride, layout.glyphBytes),
                    layout.layout, plane);
        table.glyphs[i].bitmap = BitmapOf(plane);
    }
    // A width array of another length is ignored and the advances stay as FixedCellTable set them.
    // Widths are clamped to 0 through kMaxMetric, so a negative one reads as 0.
    if (parts.widths != nullptr && parts.widths->numbers.size() == layout.count)
        for (std::size_t i = 0; i < layout.count; ++i)
            table.glyphs[i].advance = static_cast<int>(
                std::clamp<std::int64_t>(parts.widths->numbers[i].value, 0, kMaxMetric));
    PlaceBaseline(table, layout.height);
    return table;
}

}  // namespace dotforge::font_internal
