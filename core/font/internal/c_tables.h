#pragma once

// The two kinds of table in C source, each read from its declarations and changed in place.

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

Result<GlyphTable> ReadGfx(std::string_view text, const GfxParts& parts);
Result<std::vector<CEdit>> GfxEdits(std::string_view text, const GfxParts& parts, const GlyphTable& edited);

// A plain array, with its width table when it has one.
struct PlainParts {
    const CDeclaration* cells = nullptr;
    const CDeclaration* widths = nullptr;
};

// The width table of an array: NAME_widths or NAMEWidths, numbers only.
const CDeclaration* WidthsOf(const CSource& source, const CDeclaration& cells);

Result<GlyphTable> ReadPlain(std::string_view text, const PlainParts& parts, const CTableShape& given);
Result<std::vector<CEdit>> PlainEdits(std::string_view text, const PlainParts& parts, const CTableShape& given,
                                      const GlyphTable& edited);

// "// 0x41 'A'": a code and its character, as the writers note each glyph.
std::string CodeComment(std::uint32_t code);

// Text that stands for an array's numbers in a C initialiser, perLine to a line after the
// indent, each as like writes its value.
std::string NumberLines(const std::vector<std::int64_t>& values, std::string_view like, int perLine,
                        std::string_view indent);

// Where a fault of a declaration lies: its line in the text.
std::uint64_t LineOf(std::string_view text, std::size_t offset);

}  // namespace dotforge::font_internal
