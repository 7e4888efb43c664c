// Feeds arbitrary bytes to the PCF reader: a font it reads is written as BDF that reads back to
// as many glyphs.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/font/formats/bdf.h"
#include "core/font/formats/pcf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const dotforge::Result<dotforge::GlyphTable> table = dotforge::ReadPcf(std::span(data, size));
    if (!table.ok()) return 0;
    const dotforge::Result<dotforge::GlyphTable> bdf =
        dotforge::ReadBdf(dotforge::WriteBdf(*table));
    if (!bdf.ok() || bdf->glyphs.size() != table->glyphs.size()) std::abort();
    return 0;
}
