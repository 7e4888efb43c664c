// Feeds arbitrary text to the Unifont hex reader: a font it reads is written, and from then on
// writing and reading changes nothing.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/font/formats/unifont_hex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const dotforge::Result<dotforge::GlyphTable> table = dotforge::ReadUnifontHex(text);
    if (!table.ok()) return 0;
    const dotforge::Result<std::string> written = dotforge::WriteUnifontHex(*table);
    if (!written.ok()) std::abort();
    const dotforge::Result<dotforge::GlyphTable> again = dotforge::ReadUnifontHex(*written);
    if (!again.ok()) std::abort();
    const dotforge::Result<std::string> rewritten = dotforge::WriteUnifontHex(*again);
    if (!rewritten.ok() || *rewritten != *written) std::abort();
    return 0;
}
