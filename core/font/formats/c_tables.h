#pragma once

// What the readers and writers of the two kinds of table in C source share: the declarations
// each is made of, a GFX font's glyph entries, how a plain array lies, and how numbers are noted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "core/font/c_file.h"
#include "core/font/glyph_table.h"
#include "core/font/internal/c_source.h"

namespace dotforge::font_internal {

// A GFX font: its struct and the two arrays it names.
struct GfxParts {
    const CDeclaration* font = nullptr;
    const CDeclaration* bitmaps = nullptr;
    const CDeclaration* glyphs = nullptr;
};

// The parts of a declaration that is a GFXfont struct, if it is one and its arrays are there.
std::optional<GfxParts> GfxPartsOf(const CSource& source, const CDeclaration& font);

// The fields of a GFX glyph entry: bitmapOffset, width, height, xAdvance, xOffset, yOffset.
inline constexpr int kGfxFieldsPerGlyph = 6;
// The greatest bitmapOffset, a 16-bit field.
inline constexpr std::int64_t kGfxMostBitmapOffset = 0xFFFF;
struct GfxEntry {
    std::int64_t offset = 0, width = 0, height = 0, advance = 0, xOffset = 0, yOffset = 0;

    std::int64_t field(int i) const {
        const std::int64_t fields[] = {offset, width, height, advance, xOffset, yOffset};
        return fields[i];
    }
    std::size_t bytes() const { return static_cast<std::size_t>((width * height + 7) / 8); }
};

// The entries of a glyph array, six numbers each; none when it holds something else.
std::optional<std::vector<GfxEntry>> GfxEntriesOf(const CDeclaration& glyphs);

// The fault of a GFX font's array that holds other than its numbers.
Error GfxArrayFault(std::string_view text, const CDeclaration& declaration);

Result<GlyphTable> ReadGfx(std::string_view text, const GfxParts& parts);
Result<std::vector<CEdit>> GfxEdits(std::string_view text, const GfxParts& parts,
                                    const GlyphTable& edited);

// A plain array, with its width table when it has one.
struct PlainParts {
    const CDeclaration* cells = nullptr;
    const CDeclaration* widths = nullptr;
};

// The width table of an array: NAME_widths or NAMEWidths, numbers only.
const CDeclaration* WidthsOf(const CSource& source, const CDeclaration& cells);

// What a plain array holds, read with the shape given over the one its comment gives.
struct PlainLayout {
    int width = 0, height = 0;
    ByteLayout layout;
    std::uint32_t first = 0;
    int elementBytes = 1;
    std::size_t glyphBytes = 0;
    std::size_t stride = 0;  // bytes from one glyph to the next: a group's, or a glyph's
    std::size_t count = 0;
    std::vector<std::uint8_t> bytes;  // the array's numbers as bytes, most significant first
};

Result<PlainLayout> PlainLayoutOf(std::string_view text, const CDeclaration& cells,
                                  const CTableShape& given);

Result<GlyphTable> ReadPlain(std::string_view text, const PlainParts& parts,
                             const CTableShape& given);
Result<std::vector<CEdit>> PlainEdits(std::string_view text, const PlainParts& parts,
                                      const CTableShape& given, const GlyphTable& edited);

// "// 0x41 'A'": a code and its character, as the writers note each glyph.
std::string CodeComment(std::uint32_t code);

// Text that stands for an array's numbers in a C initialiser, perLine to a line after the
// indent, each as like writes its value.
std::string NumberLines(const std::vector<std::int64_t>& values, std::string_view like, int perLine,
                        std::string_view indent);

// Where a fault of a declaration lies: its line in the text.
std::uint64_t LineOf(std::string_view text, std::size_t offset);

}  // namespace dotforge::font_internal
