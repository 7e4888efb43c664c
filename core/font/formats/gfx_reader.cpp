// Adafruit GFX fonts read from C source: the GFXfont struct, its bitmaps and its glyph entries.

#include <algorithm>

#include "core/font/formats/c_tables.h"
#include "core/font/internal/font_errors.h"

namespace dotforge::font_internal {

// The line given is where the array's declaration starts, whichever of its numbers is at fault, so
// the array's name goes with it.
Error GfxArrayFault(std::string_view text, const CDeclaration& declaration) {
    return Damaged(FontFormat::Gfx, FontFault::BadNumbers, LineOf(text, declaration.begin),
                   declaration.name);
}

std::optional<std::vector<GfxEntry>> GfxEntriesOf(const CDeclaration& glyphs) {
    // An array of 12 numbers is two entries and one of 13 is refused. An empty numeric array
    // passes as no entries, which leaves it to the caller to compare the count with the codes.
    if (!glyphs.numeric || glyphs.numbers.size() % kGfxFieldsPerGlyph != 0) return std::nullopt;
    std::vector<GfxEntry> entries(glyphs.numbers.size() / kGfxFieldsPerGlyph);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries lie flat in the numbers, so entry 2 starts at number 12; the six values go over
        // in the order the struct declares its members.
        const CNumber* n = &glyphs.numbers[i * kGfxFieldsPerGlyph];
        entries[i] = {n[0].value, n[1].value, n[2].value, n[3].value, n[4].value, n[5].value};
    }
    return entries;
}

std::optional<GfxParts> GfxPartsOf(const CSource& source, const CDeclaration& font) {
    // Five elements are needed before any is indexed: the bitmaps, the glyphs, the first code, the
    // last code and the line height.
    if (font.isArray() || font.elements.size() < 5 ||
        std::find(font.typeWords.begin(), font.typeWords.end(), "GFXfont") == font.typeWords.end())
        return std::nullopt;
    // The struct's first two elements name the arrays, which are looked up among the source's
    // declarations; a name that is not found, or is no array, means this is not taken for a GFX
    // font.
    GfxParts parts{&font, source.find(font.elements[0].name), source.find(font.elements[1].name)};
    if (parts.bitmaps == nullptr || parts.glyphs == nullptr || !parts.bitmaps->isArray() ||
        !parts.glyphs->isArray())
        return std::nullopt;
    return parts;
}

Result<GlyphTable> ReadGfx(std::string_view text, const GfxParts& parts) {
    const CDeclaration& font = *parts.font;
    const std::uint64_t line = LineOf(text, font.begin);
    // Elements 2 to 4 are dereferenced below, so one that is not a plain number has to end the
    // reading here.
    if (!font.elements[2].number || !font.elements[3].number || !font.elements[4].number)
        return Damaged(FontFormat::Gfx, FontFault::BadStruct, line, font.name);
    const std::int64_t first = font.elements[2].number->value,
                       last = font.elements[3].number->value;
    // A last code one below the first is let through and gives a font of no glyphs; anything lower
    // would make the count negative before it is cast to an unsigned size.
    if (first < 0 || last > 0xFFFF || last < first - 1 || !IsMetric(font.elements[4].number->value))
        return Damaged(FontFormat::Gfx, FontFault::BadStruct, line, font.name);
    const auto entries = GfxEntriesOf(*parts.glyphs);
    if (!entries) return GfxArrayFault(text, *parts.glyphs);
    const CDeclaration& bitmaps = *parts.bitmaps;
    if (!bitmaps.numeric) return GfxArrayFault(text, bitmaps);
    // The decoding loop shifts these values as if they were bytes, so the range is settled here
    // once for the whole array.
    for (const CNumber& byte : bitmaps.numbers)
        if (byte.value < 0 || byte.value > 255) return GfxArrayFault(text, bitmaps);

    // Both ends belong to the range: 0x20 to 0x7E gives 95 glyphs.
    const auto count = static_cast<std::size_t>(last - first + 1);
    // Entries beyond the code range are left unread, but too few would have the loops below index
    // past the end.
    if (entries->size() < count)
        return Damaged(FontFormat::Gfx, FontFault::GlyphCount, LineOf(text, parts.glyphs->begin),
                       {}, entries->size(), count);

    // Glyphs may share their bytes; all of them together may not take much more than the
    // bitmaps hold.
    std::size_t allocated = 0;
    // This pass adds up what the bitmaps would take before one is made. Sizes out of range are
    // passed over, since the loop below refuses them with the line of their own entry.
    for (std::size_t i = 0; i < count; ++i) {
        const GfxEntry& entry = (*entries)[i];
        if (entry.width >= 0 && entry.height >= 0 && entry.width <= kMaxGlyphSide &&
            entry.height <= kMaxGlyphSide)
            allocated +=
                RowBytesOf(static_cast<int>(entry.width)) * static_cast<std::size_t>(entry.height);
    }
    // With 1000 bytes of bitmaps the glyphs may take 16000 + 1048576 bytes together. The fixed
    // part keeps small fonts with much sharing readable.
    if (allocated > 16 * bitmaps.numbers.size() + (std::size_t{1} << 20))
        return GfxArrayFault(text, *parts.glyphs);

    GlyphTable table;
    table.name = font.name;
    table.lineHeight = static_cast<int>(font.elements[4].number->value);
    table.glyphs.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const GfxEntry& entry = (*entries)[i];
        const std::uint64_t entryLine =
            LineOf(text, parts.glyphs->numbers[i * kGfxFieldsPerGlyph].begin);
        if (entry.width < 0 || entry.height < 0 || entry.width > kMaxGlyphSide ||
            entry.height > kMaxGlyphSide)
            return Damaged(FontFormat::Gfx, FontFault::BadSize, entryLine, {},
                           static_cast<std::uint64_t>(entry.width),
                           static_cast<std::uint64_t>(entry.height));
        // The sum is tested rather than yOffset alone, because its negative becomes the glyph's
        // offset from the baseline.
        if (!IsMetric(entry.advance) || !IsMetric(entry.xOffset) ||
            !IsMetric(entry.yOffset + entry.height))
            return Damaged(FontFormat::Gfx, FontFault::BadNumbers, entryLine, parts.glyphs->name);
        // The sign is tested before the cast, which would turn a negative offset into a huge one.
        // An entry without pixels needs no bytes, so its offset may equal the size of the bitmaps.
        if (entry.offset < 0 ||
            static_cast<std::size_t>(entry.offset) + entry.bytes() > bitmaps.numbers.size())
            return Damaged(FontFormat::Gfx, FontFault::GlyphOutside, entryLine, {}, i);
        TableGlyph& glyph = table.glyphs[i];
        glyph.code = static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(i);
        glyph.bitmap = GlyphBitmap(static_cast<int>(entry.width), static_cast<int>(entry.height));
        // The bit count is not reset between rows, as GFX rows are not padded: in a glyph 5 wide,
        // row 1 starts at bit 5 of the first byte.
        std::size_t bit = 0;
        for (int row = 0; row < glyph.bitmap.height(); ++row)
            for (int column = 0; column < glyph.bitmap.width(); ++column, ++bit) {
                const std::int64_t byte =
                    bitmaps.numbers[static_cast<std::size_t>(entry.offset) + bit / 8].value;
                // Bit 10 is in byte 1, shifted down by 5: the most significant bit comes first.
                if ((byte >> (7 - bit % 8) & 1) != 0) glyph.bitmap.set(column, row, true);
            }
        glyph.advance = static_cast<int>(entry.advance);
        glyph.xOffset = static_cast<int>(entry.xOffset);
        // GFX measures down from the baseline to the glyph's top, the table up to its bottom. A
        // yOffset of -1 with height 4 gives -3, three rows below the baseline. EntryOf in the
        // writer turns this round.
        glyph.yOffset = static_cast<int>(-(entry.yOffset + entry.height));
        // Glyphs with an empty bitmap have no ink, so their offsets must not stretch the line.
        if (!glyph.bitmap.empty()) {
            table.ascent = std::max(table.ascent, glyph.yOffset + glyph.bitmap.height());
            table.descent = std::max(table.descent, -glyph.yOffset);
        }
    }
    // The line's top is where the line height puts it over the lowest descender, unless ink
    // reaches higher.
    table.ascent = std::max(table.ascent, table.lineHeight - table.descent);
    table.bounds = BoundingBox(table);
    return table;
}

}  // namespace dotforge::font_internal
