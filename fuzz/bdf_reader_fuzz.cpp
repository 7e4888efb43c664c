// Feeds arbitrary text to the BDF reader: a font it reads is written and read again, and from then
// on writing and reading changes nothing; text set in it is a picture or a clear refusal.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/font/font_sample.h"
#include "core/font/formats/bdf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const dotforge::Result<dotforge::GlyphTable> table = dotforge::ReadBdf(text);
    if (!table.ok()) return 0;
    const std::string written = dotforge::WriteBdf(*table);
    const dotforge::Result<dotforge::GlyphTable> again = dotforge::ReadBdf(written);
    if (!again.ok() || dotforge::WriteBdf(*again) != written) std::abort();
    const auto sample = dotforge::RenderText(*table, "Ag\n\xC3\xA9?");
    if (!sample.ok() && sample.error().code != dotforge::ErrorCode::SampleTooLarge) std::abort();
    return 0;
}
