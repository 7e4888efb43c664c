#include "core/hex/glyph_to_hex.h"

#include "core/glyph/byte_layout.h"
#include "core/hex/byte_text.h"

namespace dotforge {

std::string GlyphToHex(const GlyphPlane& plane, std::string_view prefix) {
    ByteTextOptions options;
    options.prefix = std::string(prefix);
    std::string text = FormatBytes(PackGlyph(plane, DefaultLayout(Layout::Rows)), options);
    text.pop_back();  // the line break that ends the list
    return text;
}

}  // namespace dotforge
