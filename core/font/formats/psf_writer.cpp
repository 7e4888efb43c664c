/*
 * Builds a PSF file from a GlyphTable in the order the reader takes it apart: header, bitmaps,
 * Unicode table, trailer. WritePsf first settles the cell, whether there is a table, and the
 * version, since the header and the encoding of every entry depend on them. EntriesOf supplies the
 * entries for the version check, the table decision and the output alike, so the three agree.
 */
#include <algorithm>

#include "core/font/font_formats.h"
#include "core/font/formats/psf.h"
#include "core/font/internal/font_errors.h"
#include "core/font/internal/unicode_entries.h"

namespace dotforge {
namespace {

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The entries a glyph is written with: its own, single characters before sequences as the format
// has them, or else its code.
std::vector<std::u32string> EntriesOf(const TableGlyph& glyph) {
    // A glyph without entries or a code yields an empty list, and its place in the table is then
    // just a terminator.
    if (glyph.unicode.empty()) {
        if (glyph.code) return {std::u32string(1, static_cast<char32_t>(*glyph.code))};
        return {};
    }
    std::vector<std::u32string> entries = glyph.unicode;
    // The reader adds every character after a sequence marker to that sequence, so a single
    // character written later would be swallowed by it. The stable form keeps the order within
    // both groups.
    std::stable_partition(entries.begin(), entries.end(),
                          [](const std::u32string& entry) { return entry.size() == 1; });
    return entries;
}

// The height must fit the header's single byte, and 0xFFFE and 0xFFFF are the sequence marker and
// terminator in PSF 1, so neither they nor anything above can be stored as a character.
bool FitsVersion1(const GlyphTable& table, const FontBox& cell) {
    if (cell.width != 8 || cell.height > 255 ||
        (table.glyphs.size() != 256 && table.glyphs.size() != 512))
        return false;
    for (const TableGlyph& glyph : table.glyphs)
        for (const std::u32string& entry : EntriesOf(glyph))
            for (const char32_t code : entry)
                if (code >= 0xFFFE) return false;
    return true;
}

}  // namespace

Result<std::vector<std::uint8_t>> WritePsf(const GlyphTable& table) {
    // A font without glyphs keeps the cell it was read with.
    const FontBox cell = table.glyphs.empty() ? table.bounds : CellBox(table);
    if (cell.width > kMaxGlyphSide || cell.height > kMaxGlyphSide || cell.width < 0 ||
        cell.height < 0)
        return font_internal::CannotHold(FontFormat::Psf, FormatLimit::CellSize, {},
                                         static_cast<std::uint64_t>(std::int64_t{cell.width}),
                                         static_cast<std::uint64_t>(std::int64_t{cell.height}));
    const std::size_t glyphBytes = RowBytesOf(cell.width) * static_cast<std::size_t>(cell.height);
    bool hasTable = false;
    for (const TableGlyph& glyph : table.glyphs) hasTable = hasTable || !EntriesOf(glyph).empty();
    // The font's own header decides. Otherwise one read without a table would gain one, because
    // the reader gives its glyphs their numbers as codes.
    if (table.psf) hasTable = table.psf->hasUnicodeTable;
    const bool version1 = table.psf && table.psf->version == 1 && FitsVersion1(table, cell);

    std::vector<std::uint8_t> out;
    // Only an estimate, with 8 bytes a glyph for the Unicode table; the vector grows if that is
    // too little.
    out.reserve(32 + table.glyphs.size() * (glyphBytes + 8));
    if (version1) {
        out = {0x36, 0x04, static_cast<std::uint8_t>(table.psf->flags),
               static_cast<std::uint8_t>(cell.height)};
    } else {
        // A PSF 1 font that no longer fits its version gets fresh flags, as its old bits mean
        // other things in PSF 2.
        const bool keepHeader = table.psf && table.psf->version == 2;
        PutLe32(out, 0x864AB572);
        PutLe32(out, 0);
        // The size counts the extra bytes kept from the old header, because readers find the first
        // bitmap by it.
        PutLe32(out,
                static_cast<std::uint32_t>(32 + (keepHeader ? table.psf->headerExtra.size() : 0)));
        PutLe32(out, keepHeader ? table.psf->flags : (hasTable ? 1u : 0u));
        PutLe32(out, static_cast<std::uint32_t>(table.glyphs.size()));
        PutLe32(out, static_cast<std::uint32_t>(glyphBytes));
        PutLe32(out, static_cast<std::uint32_t>(cell.height));
        PutLe32(out, static_cast<std::uint32_t>(cell.width));
        if (keepHeader)
            out.insert(out.end(), table.psf->headerExtra.begin(), table.psf->headerExtra.end());
    }

    for (const TableGlyph& glyph : table.glyphs) {
        // A glyph that already fills the cell keeps its bitmap as it is; others are redrawn into
        // the cell, so each takes glyphBytes.
        const GlyphBitmap bitmap = glyph.box() == cell ? glyph.bitmap : CellBitmap(cell, glyph);
        out.insert(out.end(), bitmap.bytes().begin(), bitmap.bytes().end());
    }

    if (hasTable) {
        std::string utf8;
        for (const TableGlyph& glyph : table.glyphs) {
            for (const std::u32string& entry : EntriesOf(glyph)) {
                if (version1) {
                    // This is 0xFFFE with the low byte first.
                    if (entry.size() > 1) out.insert(out.end(), {0xFE, 0xFF});
                    for (const char32_t code : entry)
                        out.insert(out.end(), {static_cast<std::uint8_t>(code & 0xFF),
                                               static_cast<std::uint8_t>(code >> 8 & 0xFF)});
                } else {
                    if (entry.size() > 1) out.push_back(0xFE);
                    utf8.clear();
                    for (const char32_t code : entry) font_internal::AppendUtf8(utf8, code);
                    out.insert(out.end(), utf8.begin(), utf8.end());
                }
            }
            // Written even for a glyph without entries, as the reader matches entries to glyphs by
            // counting terminators.
            if (version1)
                out.insert(out.end(), {0xFF, 0xFF});
            else
                out.push_back(0xFF);
        }
    }
    if (table.psf) out.insert(out.end(), table.psf->trailer.begin(), table.psf->trailer.end());
    return out;
}

}  // namespace dotforge
