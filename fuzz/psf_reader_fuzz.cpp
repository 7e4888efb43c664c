// Feeds arbitrary bytes to the PSF reader: a font it reads is written back byte for byte, and
// taken through BDF it comes back the same.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/font/bdf.h"
#include "core/font/psf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const dotforge::Result<dotforge::GlyphTable> table = dotforge::ReadPsf(bytes);
    if (!table.ok()) return 0;
    const std::vector<std::uint8_t> written = dotforge::WritePsf(*table);
    if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) std::abort();
    if (table->glyphs.empty()) return 0;  // BDF has no cell to keep for a font of no glyphs
    const dotforge::Result<dotforge::GlyphTable> bdf = dotforge::ReadBdf(dotforge::WriteBdf(*table));
    if (!bdf.ok()) std::abort();
    const std::vector<std::uint8_t> again = dotforge::WritePsf(*bdf);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
    return 0;
}
