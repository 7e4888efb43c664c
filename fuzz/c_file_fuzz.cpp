// Feeds arbitrary text as C source: a table read from it (as it says, or in cells of 8 x 8) with
// its first glyph turned over is written back into the source, and read from there it is the
// table as edited.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/font/c_file.h"
#include "core/font/font_edit.h"
#include "core/font/formats/c_formats.h"

namespace {

// The same glyphs, and for a GFX font at the same places (a plain table's baseline is found
// anew from its glyphs each time it is read).
bool SameGlyphs(const dotforge::GlyphTable& a, const dotforge::GlyphTable& b, bool places) {
    if (a.glyphs.size() != b.glyphs.size()) return false;
    for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
        const dotforge::TableGlyph& x = a.glyphs[i];
        const dotforge::TableGlyph& y = b.glyphs[i];
        if (x.code != y.code || x.advance != y.advance || x.bitmap.width() != y.bitmap.width() ||
            x.bitmap.height() != y.bitmap.height() || (places && x.box() != y.box()))
            return false;
        for (int row = 0; row < x.bitmap.height(); ++row)
            for (int column = 0; column < x.bitmap.width(); ++column)
                if (x.bitmap.at(column, row) != y.bitmap.at(column, row)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)dotforge::ListCFileTables(text);
    dotforge::CTableChoice choice;
    if (size % 2 == 1) {
        choice.shape.width = 8;
        choice.shape.height = 8;
    }
    dotforge::FontFormat format{};
    dotforge::Result<dotforge::GlyphTable> table = dotforge::ReadCFile(text, choice, &format);
    if (!table.ok() || table->glyphs.empty() || !table->glyphs.front().code) return 0;
    dotforge::TableGlyph& first = table->glyphs.front();
    dotforge::GlyphBitmap turned(first.bitmap.width(), first.bitmap.height());
    for (int row = 0; row < turned.height(); ++row)
        for (int column = 0; column < turned.width(); ++column)
            turned.set(column, row, !first.bitmap.at(column, row));
    if (!dotforge::SetGlyph(*table, format, *first.code, turned).ok()) return 0;
    const dotforge::Result<std::string> updated = dotforge::UpdateCFile(text, choice, *table);
    if (!updated.ok()) return 0;  // a GFX font can outgrow what its fields hold
    const dotforge::Result<dotforge::GlyphTable> again = dotforge::ReadCFile(*updated, choice);
    if (!again.ok() || !SameGlyphs(*again, *table, format == dotforge::FontFormat::Gfx))
        std::abort();
    return 0;
}
