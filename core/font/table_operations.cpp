/*
 * Works out the results of edits to a glyph table: drawing, pasting, adding and recoding glyphs,
 * resizing cells and moving the baseline. EditCellOf settles the cell, and the functions that take
 * it branch on whether it is fixed: a fixed glyph fills the cell, a proportional one has its own
 * box. Most functions leave their input alone and return a new value or an error, but MoveBaseline
 * changes the table in place. GlyphWithCode and ResizedCells run their own checks first, while the
 * checks for removal and advance stand alone.
 */
#include "core/font/table_operations.h"

#include <algorithm>
#include <cstdio>

#include "core/glyph/plane_edits.h"

namespace dotforge {
namespace {

Error Refusal(TableRefusal refusal) {
    Error error;
    error.code = ErrorCode::TableRefuses;
    error.flags = static_cast<std::uint16_t>(refusal);
    return error;
}

}  // namespace

EditCell EditCellOf(const GlyphTable& table, bool keepFixed) {
    const std::vector<TableGlyph>& glyphs = table.glyphs;
    EditCell cell;
    // A first glyph without pixels gives no cell size to go by, so such a table counts as fixed
    // only through keepFixed.
    cell.fixed = IsFixedCell(table) && !glyphs.empty() && !glyphs.front().bitmap.empty();
    if (keepFixed && !glyphs.empty()) cell.fixed = true;
    cell.box = cell.fixed ? glyphs.front().box() : CellBox(table);
    // A cell of no pixels (a table of blank glyphs only) is edited as one pixel.
    cell.box.width = std::max(cell.box.width, 1);
    cell.box.height = std::max(cell.box.height, 1);
    return cell;
}

GlyphPlane PlaneInCell(const TableGlyph& glyph, const EditCell& cell) {
    if (cell.fixed) return PlaneOf(glyph.bitmap);
    return PlaneOf(CellBitmap(cell.box, glyph));
}

Result<TableGlyph> GlyphOfPlane(const TableGlyph& glyph, const EditCell& cell,
                                const GlyphPlane& plane) {
    // A refused plane's size goes into width and height, and the cell's width and height into
    // value and expected.
    if (plane.width() != cell.box.width || plane.height() != cell.box.height) {
        Error error;
        error.code = ErrorCode::CellSizeMismatch;
        error.width = static_cast<std::uint64_t>(plane.width());
        error.height = static_cast<std::uint64_t>(plane.height());
        error.value = static_cast<std::uint64_t>(cell.box.width);
        error.expected = static_cast<std::uint64_t>(cell.box.height);
        return error;
    }
    TableGlyph drawn = glyph;
    drawn.bitmap = BitmapOf(plane);
    if (cell.fixed) return drawn;
    // The plane's pixels lie in the cell's box, so the glyph must take the cell's offsets before
    // it is trimmed. With its old offsets the ink would land elsewhere.
    drawn.xOffset = cell.box.xOffset;
    drawn.yOffset = cell.box.yOffset;
    drawn = Trimmed(drawn);
    // Ink where it was is the glyph as it was, in whatever box it came.
    const TableGlyph was = Trimmed(glyph);
    // The boxes are compared as well as the pixels, so the same shape moved within the cell still
    // counts as a change.
    if (drawn.bitmap == was.bitmap && drawn.box() == was.box()) return glyph;
    return drawn;
}

// The code, name and Unicode entries stay those of like. In a fixed cell its offsets and advance
// stay too, and only the pixels change.
TableGlyph PastedGlyph(const TableGlyph& like, const TableGlyph& source, const EditCell& cell) {
    TableGlyph glyph = like;
    if (cell.fixed) {
        // Drawn into the cell, standing on the same baseline.
        glyph.bitmap = CellBitmap(cell.box, source);
        return glyph;
    }
    glyph.bitmap = source.bitmap;
    glyph.xOffset = source.xOffset;
    glyph.yOffset = source.yOffset;
    glyph.advance = source.advance;
    return glyph;
}

Result<NewGlyphPlace> PlaceOfNewGlyph(const GlyphTable& table, const TableRules& rules,
                                      int current) {
    if (table.glyphs.size() >= kMaxGlyphs) return Refusal(TableRefusal::Full);
    const int count = static_cast<int>(table.glyphs.size());
    // Where codes are places a glyph is added at the end; else after the current one.
    const int at = rules.codesArePlaces() || current < 0 || current >= count ? count : current + 1;
    std::vector<std::uint32_t> codes;
    codes.reserve(table.glyphs.size());
    for (const TableGlyph& glyph : table.glyphs)
        if (glyph.code) codes.push_back(*glyph.code);
    std::sort(codes.begin(), codes.end());
    std::uint32_t code = 0;
    // Negative only when the table is empty, where the new glyph gets code 0. A neighbour without
    // a code gives way to one past the highest code.
    const int before = at - 1;
    if (before >= 0 && table.glyphs[static_cast<std::size_t>(before)].code)
        code = *table.glyphs[static_cast<std::size_t>(before)].code + 1;
    else if (!codes.empty())
        code = codes.back() + 1;
    // Steps through the sorted codes for as long as they match. With codes 65, 66 and 70 and the
    // first glyph current, the search starts at 66, finds it taken and settles on 67, at index 1.
    for (auto taken = std::lower_bound(codes.begin(), codes.end(), code);
         taken != codes.end() && *taken == code; ++taken)
        ++code;
    return NewGlyphPlace{static_cast<std::size_t>(at), code};
}

TableGlyph BlankGlyph(const GlyphTable& table, const EditCell& cell, std::uint32_t code, int like) {
    TableGlyph glyph;
    glyph.code = code;
    if (cell.fixed) {
        glyph.bitmap = GlyphBitmap(cell.box.width, cell.box.height);
        glyph.xOffset = cell.box.xOffset;
        glyph.yOffset = cell.box.yOffset;
        glyph.advance = cell.box.width;
    }
    if (like >= 0 && like < static_cast<int>(table.glyphs.size())) {
        const TableGlyph& model = table.glyphs[static_cast<std::size_t>(like)];
        // Replaces the cell width set above, so a valid like decides the advance in fixed cells
        // too.
        glyph.advance = model.advance;
        // A font whose glyphs have names gives the new one its own.
        if (!model.name.empty()) {
            char name[16];
            std::snprintf(name, sizeof name, "uni%04X", static_cast<unsigned>(code));
            glyph.name = name;
        }
    }
    return glyph;
}

Status CheckRemoval(const GlyphTable& table, bool keepsLength, std::size_t count) {
    if (keepsLength) return Refusal(TableRefusal::KeepsItsLength);
    // At least one glyph must stay: of three glyphs two may go, but not three.
    if (count >= table.glyphs.size()) return Refusal(TableRefusal::KeepsOneGlyph);
    return {};
}

Status CheckCodeChange(FontFormat format, const GlyphTable& table) {
    if (!RulesOf(format, table).codesArePlaces()) return {};
    Error error = Refusal(TableRefusal::CodesArePlaces);
    error.kind = std::string(FontFormatTitle(format));
    return error;
}

Result<TableGlyph> GlyphWithCode(const GlyphTable& table, FontFormat format, std::size_t index,
                                 std::uint32_t code) {
    if (Status allowed = CheckCodeChange(format, table); !allowed.ok()) return allowed.error();
    // An index outside the table throws here.
    const TableGlyph& glyph = table.glyphs.at(index);
    for (std::size_t other = 0; other < table.glyphs.size(); ++other)
        if (other != index && table.glyphs[other].code == code) {
            Error error = Refusal(TableRefusal::CodeTaken);
            error.value = code;
            return error;
        }
    TableGlyph coded = glyph;
    coded.code = code;
    // A glyph that lists its characters lists the new code where it listed the old one, first.
    if (!coded.unicode.empty()) {
        const std::u32string now(1, static_cast<char32_t>(code));
        const auto was = std::find_if(
            coded.unicode.begin(), coded.unicode.end(), [&](const std::u32string& entry) {
                // Whole entries are compared, so a sequence that merely contains the old code
                // stays.
                return glyph.code && entry == std::u32string(1, static_cast<char32_t>(*glyph.code));
            });
        if (was != coded.unicode.end()) coded.unicode.erase(was);
        // Removes the new code wherever it was listed, so that it is not there twice after the
        // insert. Going from U+0041 to U+00C5, the list "U+0041 U+00C5" becomes just "U+00C5".
        std::erase(coded.unicode, now);
        coded.unicode.insert(coded.unicode.begin(), now);
    }
    return coded;
}

Status CheckAdvance(const EditCell& cell) {
    if (cell.fixed) return Refusal(TableRefusal::FixedAdvance);
    return {};
}

Status CheckCellResize(const EditCell& cell, bool inFile) {
    // A proportional font gets this refusal even when its table is in a file.
    if (!cell.fixed) return Refusal(TableRefusal::NoOneCell);
    if (inFile) return Refusal(TableRefusal::KeepsItsCell);
    return {};
}

Result<GlyphTable> ResizedCells(const GlyphTable& table, const EditCell& cell, bool inFile,
                                int width, int height) {
    if (Status allowed = CheckCellResize(cell, inFile); !allowed.ok()) return allowed.error();
    GlyphTable resized = table;
    // The cells' tops stay where they are: rows come and go at the bottom.
    const int drop = height - cell.box.height;
    for (TableGlyph& glyph : resized.glyphs) {
        glyph.bitmap =
            BitmapOf(ResizeCanvas(PlaneInCell(glyph, cell), width, height, Anchor::TopLeft));
        glyph.xOffset = cell.box.xOffset;
        glyph.yOffset = cell.box.yOffset - drop;
        // Fixed cells advance by their width.
        glyph.advance = width;
    }
    resized.descent += drop;
    // Must follow the loop, as the bounds are taken from the resized glyphs.
    resized.bounds = BoundingBox(resized);
    return resized;
}

// What the ascent gains the descent loses, so the line height stays the same: 12 and 4 moved by 1
// become 13 and 3.
void MoveBaseline(GlyphTable& table, int rows) {
    for (TableGlyph& glyph : table.glyphs) glyph.yOffset += rows;
    table.ascent += rows;
    table.descent -= rows;
    table.bounds.yOffset += rows;
}

Result<GlyphTable> NewFixedTable(int width, int height, std::uint32_t first, std::uint32_t last) {
    // A table of at most 64 MiB of pixels, which no real font comes near.
    const std::uint64_t count = std::uint64_t{last} - first + 1;
    const std::uint64_t bytes =
        count * ((static_cast<std::uint64_t>(width) + 7) / 8) * static_cast<std::uint64_t>(height);
    if (last < first || bytes > (std::uint64_t{64} << 20)) {
        Error error = Refusal(TableRefusal::TooLarge);
        error.value = last < first ? 0 : count;
        error.width = static_cast<std::uint64_t>(width);
        error.height = static_cast<std::uint64_t>(height);
        return error;
    }
    return FixedCellTable(width, height, first, static_cast<std::size_t>(count));
}

}  // namespace dotforge
