/*
 * Builds bitmap-font tables, measures them, and looks up their glyphs and properties. CellBox and
 * CellBitmap work as a pair: the first finds one box that has room for every glyph of a table, the
 * second redraws a glyph inside such a box. Glyph offsets count y upwards from the baseline while
 * bitmap rows count downwards from the top, so the code that places or trims glyphs converts
 * between the two. No state is kept between calls, and lookups return pointers into the table they
 * are given.
 */
#include "core/font/glyph_table.h"

#include <algorithm>
#include <climits>

namespace dotforge {

GlyphTable FixedCellTable(int width, int height, std::uint32_t first, std::size_t count) {
    GlyphTable table;
    // The whole cell stands above the baseline: descent and the glyphs' offsets keep their default
    // of 0.
    table.ascent = height;
    table.bounds = {width, height, 0, 0};
    table.glyphs.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        TableGlyph& glyph = table.glyphs[i];
        glyph.bitmap = GlyphBitmap(width, height);
        glyph.code = first + static_cast<std::uint32_t>(i);
        glyph.advance = width;
    }
    return table;
}

bool IsFixedCell(const GlyphTable& table) {
    // An empty table counts as fixed, and front() below needs at least one glyph.
    if (table.glyphs.empty()) return true;
    const TableGlyph& first = table.glyphs.front();
    return std::all_of(table.glyphs.begin(), table.glyphs.end(), [&](const TableGlyph& glyph) {
        return glyph.box() == first.box() && glyph.advance == first.bitmap.width();
    });
}

FontBox CellBox(const GlyphTable& table) {
    int left = 0, right = 0, bottom = -table.descent, top = table.ascent;
    for (const TableGlyph& glyph : table.glyphs) {
        // The advance counts even for a glyph without pixels, so that a space still widens the
        // cell.
        right = std::max(right, glyph.advance);
        if (glyph.bitmap.empty()) continue;
        left = std::min(left, glyph.xOffset);
        right = std::max(right, glyph.xOffset + glyph.bitmap.width());
        bottom = std::min(bottom, glyph.yOffset);
        top = std::max(top, glyph.yOffset + glyph.bitmap.height());
    }
    // With ascent 7, descent 1 and one 5 x 8 glyph at (-1, -2) advancing by 5, the limits are left
    // -1, right 5, bottom -2 and top 7: a 6 x 9 box at (-1, -2).
    return {right - left, top - bottom, left, bottom};
}

GlyphBitmap CellBitmap(const FontBox& cell, const TableGlyph& glyph) {
    GlyphBitmap out(cell.width, cell.height);
    const GlyphBitmap& bitmap = glyph.bitmap;
    const int left = glyph.xOffset - cell.xOffset;
    // The distance between the two top edges, as a row of the cell. A cell 9 high and a glyph 8
    // high, both with y offset -2, have their tops at 7 and 6, so the glyph starts in row 1.
    const int top = (cell.yOffset + cell.height) - (glyph.yOffset + bitmap.height());
    // Whole bytes when the glyph starts on a byte of the cell, as every fixed-cell glyph does.
    if (left == 0 && top >= 0 && bitmap.width() <= cell.width &&
        top + bitmap.height() <= cell.height) {
        for (int row = 0; row < bitmap.height(); ++row) {
            const auto source = bitmap.row(row);
            std::copy(source.begin(), source.end(), out.row(top + row).begin());
        }
        return out;
    }
    for (int row = 0; row < bitmap.height(); ++row)
        for (int column = 0; column < bitmap.width(); ++column)
            if (bitmap.at(column, row)) out.set(left + column, top + row, true);
    return out;
}

TableGlyph Trimmed(const TableGlyph& glyph) {
    const GlyphBitmap& bitmap = glyph.bitmap;
    // The limits start inverted, so the first inked pixel sets all four, and right stays -1 when
    // there is no ink.
    int left = bitmap.width(), right = -1, top = bitmap.height(), bottom = -1;
    for (int row = 0; row < bitmap.height(); ++row)
        for (int column = 0; column < bitmap.width(); ++column)
            if (bitmap.at(column, row)) {
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
    TableGlyph trimmed = glyph;
    if (right < 0) {
        trimmed.bitmap = GlyphBitmap();
        trimmed.xOffset = trimmed.yOffset = 0;
        return trimmed;
    }
    trimmed.bitmap = GlyphBitmap(right - left + 1, bottom - top + 1);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            if (bitmap.at(column, row)) trimmed.bitmap.set(column - left, row - top, true);
    trimmed.xOffset = glyph.xOffset + left;
    // The offset belongs to the bottom edge, so only rows cut below the ink move it: with 8 rows
    // and the last ink in row 5, it rises by 2.
    trimmed.yOffset = glyph.yOffset + (bitmap.height() - 1 - bottom);
    return trimmed;
}

FontBox BoundingBox(const GlyphTable& table) {
    // Only bitmaps count here; unlike in CellBox, advances, ascent and descent do not.
    int left = INT_MAX, right = INT_MIN, bottom = INT_MAX, top = INT_MIN;
    for (const TableGlyph& glyph : table.glyphs) {
        if (glyph.bitmap.empty()) continue;
        left = std::min(left, glyph.xOffset);
        right = std::max(right, glyph.xOffset + glyph.bitmap.width());
        bottom = std::min(bottom, glyph.yOffset);
        top = std::max(top, glyph.yOffset + glyph.bitmap.height());
    }
    // The limits are still inverted when no glyph had pixels, and subtracting them would overflow.
    if (left > right) return {};
    return {right - left, top - bottom, left, bottom};
}

int LineHeight(const GlyphTable& table) {
    return table.lineHeight != 0 ? table.lineHeight : table.ascent + table.descent;
}

namespace {

// One template serves both FindGlyph overloads, so the result is const exactly when the table is.
template <class Table>
auto* Find(Table& table, std::uint32_t code) {
    for (auto& glyph : table.glyphs)
        if (glyph.code == code) return &glyph;
    // A separate second pass, so that a glyph's own code wins over a Unicode entry of an earlier
    // glyph.
    for (auto& glyph : table.glyphs)
        for (const std::u32string& entry : glyph.unicode)
            if (entry.size() == 1 && entry.front() == code) return &glyph;
    // The cast gives this return the same pointer type as the others, which the deduced return
    // type requires.
    return static_cast<decltype(&table.glyphs.front())>(nullptr);
}

}  // namespace

const TableGlyph* FindGlyph(const GlyphTable& table, std::uint32_t code) {
    return Find(table, code);
}

TableGlyph* FindGlyph(GlyphTable& table, std::uint32_t code) {
    return Find(table, code);
}

const FontProperty* FindProperty(const GlyphTable& table, std::string_view name) {
    for (const FontProperty& property : table.properties)
        if (property.name == name) return &property;
    return nullptr;
}

std::vector<std::uint32_t> CodesOf(const TableGlyph& glyph) {
    std::vector<std::uint32_t> codes;
    if (glyph.code) codes.push_back(*glyph.code);
    // A glyph without a code compares unequal to every entry, so all its single code points are
    // kept.
    for (const std::u32string& entry : glyph.unicode)
        if (entry.size() == 1 && entry.front() != glyph.code) codes.push_back(entry.front());
    return codes;
}

std::vector<CodeRange> CodeRanges(const GlyphTable& table) {
    std::vector<std::uint32_t> codes;
    for (const TableGlyph& glyph : table.glyphs)
        if (glyph.code) codes.push_back(*glyph.code);
    std::sort(codes.begin(), codes.end());
    std::vector<CodeRange> ranges;
    // A repeated or directly following code extends the last range and a gap starts a new one: 65,
    // 66, 66, 70 become 65-66 and 70-70.
    for (const std::uint32_t code : codes) {
        if (!ranges.empty() && code <= ranges.back().last + 1)
            ranges.back().last = std::max(ranges.back().last, code);
        else
            ranges.push_back({code, code});
    }
    return ranges;
}

}  // namespace dotforge
