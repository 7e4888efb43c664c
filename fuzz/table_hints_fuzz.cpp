// Feeds arbitrary text to the reader of a table's hints: every size it finds is within 1..1024
// and every count above 0, and what follows the text's first 64 KiB changes nothing.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/glyph/glyph_plane.h"
#include "core/guess/table_hints.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool InRange(const std::optional<int>& side) {
    return !side || (*side >= 1 && *side <= dotforge::GlyphPlane::kMaxSide);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const dotforge::TableHints hints = dotforge::ReadTableHints(text);
    Check(InRange(hints.width) && InRange(hints.height));
    Check(!hints.glyphs || *hints.glyphs > 0);
    Check(!hints.glyphBytes || *hints.glyphBytes > 0);
    if (text.size() > dotforge::kHintTextBytes) {
        const dotforge::TableHints head =
            dotforge::ReadTableHints(text.substr(0, dotforge::kHintTextBytes));
        Check(head.width == hints.width && head.height == hints.height &&
              head.layout == hints.layout && head.glyphs == hints.glyphs &&
              head.glyphBytes == hints.glyphBytes);
    }
    return 0;
}
