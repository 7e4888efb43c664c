/*
 * Turns the bytes of a PSF file into a GlyphTable, front to back: header, bitmaps, Unicode table,
 * then whatever is left. ReadHeader settles the layout and checks that the bitmaps fit, so ReadPsf
 * can slice them without further checks. One offset runs through the bitmaps and is then moved on
 * by ReadUnicodeTable, so the trailing bytes start where it stops. What the glyphs cannot express
 * is kept in PsfDetails for WritePsf.
 */
#include "core/font/font_formats.h"
#include "core/font/formats/psf.h"
#include "core/font/internal/baseline.h"
#include "core/font/internal/font_errors.h"

namespace dotforge {
namespace {

using font_internal::Damaged;

constexpr FontFormat kPsf = FontFormat::Psf;

// The caller must have checked that four bytes exist at this offset. Each byte is widened before
// its shift, so 72 B5 4A 86 gives 0x864AB572 without touching a sign bit.
std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Reads the UTF-8 character at bytes[at], moving at past it; nothing for bytes that are not one.
std::optional<char32_t> Utf8At(std::span<const std::uint8_t> bytes, std::size_t& at) {
    // The caller must make sure that at is inside bytes. On failure at stays where it was.
    const std::uint8_t lead = bytes[at];
    int length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    if (at + static_cast<std::size_t>(length) > bytes.size()) return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const std::uint8_t next = bytes[at + static_cast<std::size_t>(i)];
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
        code = code << 6 | (next & 0x3Fu);
    }
    // Only the shortest form: another would not be written back as it was.
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // C1 81 would decode to 0x41, below the 0x80 that two bytes must reach, so it is refused. Four
    // bytes can also carry values above 0x10FFFF, the last Unicode character.
    if (code < kLeast[length] || code > 0x10FFFF) return std::nullopt;
    at += static_cast<std::size_t>(length);
    return static_cast<char32_t>(code);
}

struct PsfLayout {
    // ReadHeader changes this only for PSF 1; the PSF 2 branch relies on the default.
    int version = 2;
    std::size_t headerSize = 0;
    std::size_t count = 0;
    int width = 0;
    int height = 0;
    std::size_t glyphBytes = 0;
};

// Tells the versions apart by their first bytes, and fills details with all but the trailer. A
// layout is returned only when glyphBytes is above zero and the header and every bitmap lie inside
// bytes.
Result<PsfLayout> ReadHeader(std::span<const std::uint8_t> bytes, PsfDetails& details) {
    PsfLayout layout;
    if (bytes.size() >= 2 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        if (bytes.size() < 4) return Damaged(kPsf, FontFault::EndsEarly);
        layout.version = 1;
        details.flags = bytes[2];
        layout.headerSize = 4;
        // Bit 0 of the PSF 1 mode byte chooses the glyph count; in PSF 2 the same bit announces
        // the Unicode table.
        layout.count = (bytes[2] & 0x01) != 0 ? 512 : 256;
        layout.width = 8;
        layout.height = bytes[3];
        layout.glyphBytes = bytes[3];
        details.hasUnicodeTable = (bytes[2] & 0x06) != 0;
        if (layout.height == 0) return Damaged(kPsf, FontFault::BadHeader);
    } else if (bytes.size() >= 4 && Le32(bytes, 0) == 0x864AB572) {
        if (bytes.size() < 32) return Damaged(kPsf, FontFault::EndsEarly);
        if (Le32(bytes, 4) != 0) return Damaged(kPsf, FontFault::BadHeader);
        layout.headerSize = Le32(bytes, 8);
        details.flags = Le32(bytes, 12);
        details.hasUnicodeTable = (details.flags & 1) != 0;
        const std::uint32_t count = Le32(bytes, 16);
        const std::uint32_t glyphBytes = Le32(bytes, 20);
        const std::uint32_t height = Le32(bytes, 24), width = Le32(bytes, 28);
        // The sides are limited before they are multiplied below, so the 32-bit product cannot
        // wrap round and match a false glyph size.
        if (width == 0 || height == 0 || width > kMaxGlyphSide || height > kMaxGlyphSide)
            return Damaged(kPsf, FontFault::BadSize, 0, {}, width, height);
        // Rows are padded to whole bytes: a 12 x 24 glyph has (12 + 7) / 8 = 2 bytes a row, 48 in
        // all.
        if (glyphBytes != height * ((width + 7) / 8) || layout.headerSize < 32)
            return Damaged(kPsf, FontFault::BadHeader);
        if (count > kMaxGlyphs) return font_internal::TooLarge(kPsf, count);
        layout.count = count;
        layout.width = static_cast<int>(width);
        layout.height = static_cast<int>(height);
        layout.glyphBytes = glyphBytes;
        // Must come before the copy below, which takes the header bytes past the 32 known ones up
        // to headerSize.
        if (layout.headerSize > bytes.size()) return Damaged(kPsf, FontFault::EndsEarly);
        details.headerExtra.assign(bytes.begin() + 32,
                                   bytes.begin() + static_cast<long>(layout.headerSize));
    } else {
        return Damaged(kPsf, FontFault::BadHeader);
    }
    details.version = layout.version;
    // Dividing avoids a product that could overflow. With 256 glyphs of 16 bytes, 4095 bytes after
    // the header give 255, one too few.
    if ((bytes.size() - layout.headerSize) / layout.glyphBytes < layout.count)
        return Damaged(kPsf, FontFault::EndsEarly);
    return layout;
}

// The Unicode table from at: each glyph's entries, ended by 0xFFFF (PSF 1, 16-bit units, 0xFFFE
// before a sequence) or 0xFF (PSF 2, UTF-8, 0xFE before a sequence). Moves at past it.
Status ReadUnicodeTable(std::span<const std::uint8_t> bytes, std::size_t& at, int version,
                        std::vector<TableGlyph>& glyphs) {
    const Error damaged = Damaged(kPsf, FontFault::BadUnicodeTable);
    for (TableGlyph& glyph : glyphs) {
        // Starts afresh for each glyph, as only the terminator ends a sequence.
        bool inSequence = false;
        for (;;) {
            std::uint32_t unit = 0;
            if (version == 1) {
                if (at + 2 > bytes.size()) return damaged;
                unit = static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8);
                at += 2;
                if (unit == 0xFFFF) break;
                // Opens an empty entry for the characters that follow. A second marker opens
                // another sequence.
                if (unit == 0xFFFE) {
                    glyph.unicode.emplace_back();
                    inSequence = true;
                    continue;
                }
            } else {
                if (at >= bytes.size()) return damaged;
                if (bytes[at] == 0xFF) {
                    ++at;
                    break;
                }
                // Neither 0xFE nor 0xFF can begin a UTF-8 character, so both are tested before
                // decoding, which would refuse them.
                if (bytes[at] == 0xFE) {
                    ++at;
                    glyph.unicode.emplace_back();
                    inSequence = true;
                    continue;
                }
                const auto code = Utf8At(bytes, at);
                if (!code) return damaged;
                unit = *code;
            }
            // After a marker, characters join the last entry; before one, each is an entry of its
            // own. So 0x41, 0xFFFE, 0x65, 0x301 gives one single character and one sequence of
            // two.
            if (inSequence)
                glyph.unicode.back() += static_cast<char32_t>(unit);
            else
                glyph.unicode.emplace_back(1, static_cast<char32_t>(unit));
        }
        // An empty sequence would not come back as it was.
        for (const std::u32string& entry : glyph.unicode)
            if (entry.empty()) return damaged;
    }
    return {};
}

}  // namespace

Result<GlyphTable> ReadPsf(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxFontBytes) return font_internal::TooLarge(kPsf, bytes.size(), true);
    PsfDetails details;
    const Result<PsfLayout> header = ReadHeader(bytes, details);
    if (!header.ok()) return header.error();
    const PsfLayout& layout = *header;

    GlyphTable table;
    // The bounds are the full cell, which WritePsf falls back on when the font has no glyphs.
    table.bounds = {layout.width, layout.height, 0, 0};
    table.glyphs.resize(layout.count);
    std::size_t at = layout.headerSize;
    for (std::size_t i = 0; i < layout.count; ++i, at += layout.glyphBytes) {
        TableGlyph& glyph = table.glyphs[i];
        glyph.bitmap = GlyphBitmap(layout.width, layout.height);
        // The bytes are taken as they stand, including padding bits at the row ends, so that they
        // can be written back unchanged.
        std::copy(bytes.begin() + static_cast<long>(at),
                  bytes.begin() + static_cast<long>(at + layout.glyphBytes),
                  glyph.bitmap.bytes().begin());
        glyph.advance = layout.width;
    }
    if (details.hasUnicodeTable) {
        if (Status unicode = ReadUnicodeTable(bytes, at, layout.version, table.glyphs);
            !unicode.ok())
            return unicode.error();
        // Sequences are passed over, so a glyph that has nothing else is given no code here.
        for (TableGlyph& glyph : table.glyphs)
            for (const std::u32string& entry : glyph.unicode)
                if (entry.size() == 1) {
                    glyph.code = entry.front();
                    break;
                }
    } else {
        for (std::size_t i = 0; i < table.glyphs.size(); ++i)
            table.glyphs[i].code = static_cast<std::uint32_t>(i);
    }
    // Starts after the Unicode table, or after the bitmaps when there is none; it may be empty.
    details.trailer.assign(bytes.begin() + static_cast<long>(at), bytes.end());
    table.psf = std::move(details);
    // Comes last because the search for the letter H needs both the codes and the bitmaps.
    font_internal::PlaceBaseline(table, layout.height);
    return table;
}

}  // namespace dotforge
