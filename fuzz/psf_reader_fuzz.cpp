// Feeds arbitrary bytes to the PSF reader: a font it reads is written, and from then on writing
// and reading changes nothing, directly or by way of BDF. (The first writing may differ from the
// input only where the input says one thing two ways, as a Unicode sequence of one character.)

#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/font/formats/bdf.h"
#include "core/font/formats/psf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const dotforge::Result<dotforge::GlyphTable> table = dotforge::ReadPsf(std::span(data, size));
    if (!table.ok()) return 0;
    const auto written = dotforge::WritePsf(*table);
    if (!written.ok()) std::abort();  // a cell read from PSF always fits
    const dotforge::Result<dotforge::GlyphTable> again = dotforge::ReadPsf(*written);
    if (!again.ok()) std::abort();
    const auto rewritten = dotforge::WritePsf(*again);
    if (!rewritten.ok() || *rewritten != *written) std::abort();
    if (again->glyphs.empty()) return 0;  // BDF has no cell to keep for a font of no glyphs
    const dotforge::Result<dotforge::GlyphTable> bdf =
        dotforge::ReadBdf(dotforge::WriteBdf(*again));
    if (!bdf.ok()) std::abort();
    const auto throughBdf = dotforge::WritePsf(*bdf);
    if (!throughBdf.ok() || *throughBdf != *written) std::abort();
    return 0;
}
