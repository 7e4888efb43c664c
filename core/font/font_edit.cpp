/*
 * Cuts a glyph table down to chosen codes and puts single glyphs into a table within the limits of
 * its file format. SetGlyph asks RulesOf what the format allows, checks the bitmap's size, finds
 * the glyph or has AddGlyph make a place for it, and then fills in bitmap and metrics. The checks
 * that can fail come before the glyphs are touched, so a failed call leaves them as they were.
 */
#include "core/font/font_edit.h"

#include <algorithm>

#include "core/font/internal/font_errors.h"

namespace dotforge {
namespace {

// One code inside a range is enough to keep a glyph, and both ends of a range count. A glyph for
// which CodesOf gives nothing is dropped.
bool Kept(const TableGlyph& glyph, const std::vector<CodeRange>& keep) {
    for (const std::uint32_t code : CodesOf(glyph))
        for (const CodeRange& range : keep)
            if (code >= range.first && code <= range.last) return true;
    return false;
}

// The error carries two sizes: width and height are the bitmap's, while value and expected are the
// width and height that the cell asks for.
Error CellMismatch(const GlyphBitmap& bitmap, int width, int height) {
    Error error;
    error.code = ErrorCode::CellSizeMismatch;
    error.width = static_cast<std::uint64_t>(bitmap.width());
    error.height = static_cast<std::uint64_t>(bitmap.height());
    error.value = static_cast<std::uint64_t>(width);
    error.expected = static_cast<std::uint64_t>(height);
    return error;
}

Error NoRoom(std::uint32_t code) {
    Error error;
    error.code = ErrorCode::NoSuchGlyph;
    error.value = code;
    error.flags = 1;
    return error;
}

// Adds a glyph for the code where the rules put it; fails where they have no place for it.
Status AddGlyph(GlyphTable& table, const TableRules& rules, TableGlyph added) {
    // The caller must have set the code. Each failure returns before the table changes.
    const std::uint32_t code = *added.code;
    if (code > rules.lastCode) return NoRoom(code);
    switch (rules.codes) {
        case CodeRule::Places:
            // The next place only: another would leave a gap.
            if (code != table.glyphs.size()) return NoRoom(code);
            table.glyphs.push_back(std::move(added));
            return {};
        case CodeRule::AtEnd:
            table.glyphs.push_back(std::move(added));
            return {};
        // The glyph goes before the first one with a greater code, or at the end if there is none:
        // 0x42 lands between 0x41 and 0x43. Glyphs without a code are skipped in the search.
        case CodeRule::Sorted: {
            const auto after =
                std::find_if(table.glyphs.begin(), table.glyphs.end(),
                             [&](const TableGlyph& g) { return g.code && *g.code > code; });
            table.glyphs.insert(after, std::move(added));
            return {};
        }
        case CodeRule::RunOn: {
            // The codes run on from the first without a gap: blank glyphs up to the code, within
            // what a font file may hold.
            if (table.glyphs.empty() || !table.glyphs.front().code ||
                code < *table.glyphs.front().code)
                return NoRoom(code);
            const std::uint32_t first = *table.glyphs.front().code;
            // The check above ensures code is not below first, so the unsigned difference cannot
            // wrap. The limit stops one far-off code from filling the table with blanks.
            if (code - first >= kMaxGlyphs) return NoRoom(code);
            const FontBox cell = CellBox(table);
            const std::size_t cellBytes =
                RowBytesOf(cell.width) * static_cast<std::size_t>(std::max(cell.height, 0));
            if (rules.cells == CellRule::OneCell &&
                (std::size_t{code - first} + 1) * cellBytes > kMaxFontBytes)
                return NoRoom(code);
            // A table from 0x20 with 95 glyphs ends at 0x7E. Adding 0x81 appends 0x7F, 0x80 and
            // 0x81, for 98 in all; the last is the glyph asked for, which SetGlyph then fills.
            while (table.glyphs.size() <= code - first) {
                TableGlyph blank = added;
                blank.code = first + static_cast<std::uint32_t>(table.glyphs.size());
                if (rules.cells == CellRule::OneCell) {
                    blank.bitmap = GlyphBitmap(cell.width, cell.height);
                    blank.advance = cell.width;
                }
                table.glyphs.push_back(std::move(blank));
            }
            return {};
        }
    }
    return NoRoom(code);
}

}  // namespace

GlyphTable SubsetTable(const GlyphTable& table, const std::vector<CodeRange>& keep) {
    // Copying the whole table first carries over everything besides the glyphs. The bounds come
    // last because they are measured on the glyphs kept.
    GlyphTable subset = table;
    subset.glyphs.clear();
    for (const TableGlyph& glyph : table.glyphs)
        if (Kept(glyph, keep)) subset.glyphs.push_back(glyph);
    subset.bounds = BoundingBox(subset);
    return subset;
}

Status SetGlyph(GlyphTable& table, FontFormat format, std::uint32_t code, GlyphBitmap bitmap,
                const GlyphMetrics& metrics) {
    const FontFormatInfo& info = FormatInfo(format);
    if (!info.writable()) return font_internal::ReadOnly(format);
    const TableRules rules = RulesOf(format, table);
    const FontBox cell = CellBox(table);
    const bool oneCell = rules.cells == CellRule::OneCell;
    if (oneCell && (bitmap.width() != cell.width || bitmap.height() != cell.height))
        return CellMismatch(bitmap, cell.width, cell.height);
    // The error names the nearest width that fits: a bitmap 12 wide is told 16, one 7 wide is told
    // 8.
    if (rules.cells == CellRule::Unifont &&
        ((bitmap.width() != 8 && bitmap.width() != 16) || bitmap.height() != 16))
        return CellMismatch(bitmap, bitmap.width() <= 8 ? 8 : 16, 16);

    TableGlyph* glyph = FindGlyph(table, code);
    if (glyph == nullptr) {
        TableGlyph added;
        added.code = code;
        added.xOffset = oneCell ? cell.xOffset : 0;
        // Glyphs cut to their ink stand at the origin when empty; others on the line's bottom.
        added.yOffset = oneCell ? cell.yOffset : rules.cutToInk ? 0 : -table.descent;
        if (const Status placed = AddGlyph(table, rules, std::move(added)); !placed.ok())
            return placed;
        // The glyph is looked up again because it was moved into the vector, which may also have
        // shifted or reallocated its elements.
        glyph = FindGlyph(table, code);
        glyph->advance = bitmap.width();
    }
    // Here the advance follows the bitmap even for a glyph that was already there. It has to be
    // read before the bitmap is moved away, and a given advance still overrides it below.
    if (rules.cells == CellRule::Unifont) glyph->advance = bitmap.width();
    glyph->bitmap = std::move(bitmap);
    if (metrics.advance) glyph->advance = *metrics.advance;
    if (metrics.xOffset) glyph->xOffset = *metrics.xOffset;
    if (metrics.yOffset) glyph->yOffset = *metrics.yOffset;
    if (rules.cutToInk) *glyph = Trimmed(*glyph);
    // The font's box grows with its glyphs.
    const FontBox box = glyph->box();
    if (!glyph->bitmap.empty() && table.bounds.width > 0) {
        // The new bounds are the union of both boxes: bounds from 0 to 5 and a glyph from -1 to 5
        // give left -1 and width 6. They do not shrink when a smaller glyph replaces a larger one.
        const int left = std::min(table.bounds.xOffset, box.xOffset);
        const int bottom = std::min(table.bounds.yOffset, box.yOffset);
        const int right =
            std::max(table.bounds.xOffset + table.bounds.width, box.xOffset + box.width);
        const int top =
            std::max(table.bounds.yOffset + table.bounds.height, box.yOffset + box.height);
        table.bounds = {right - left, top - bottom, left, bottom};
    } else if (!glyph->bitmap.empty()) {
        table.bounds = box;
    }
    return {};
}

}  // namespace dotforge
