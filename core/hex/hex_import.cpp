/*
 * Turns hex text into glyph bytes by handing each call to a HexReader that the import owns. The
 * constructors fix how many bits are kept, feed() takes the text block by block, and a finish()
 * ends it and gives the outcome.
 */
#include "core/hex/hex_import.h"

#include <algorithm>

#include "core/glyph/byte_layout.h"
#include "core/hex/internal/hex_reader.h"

namespace dotforge {

HexImport::HexImport(std::string_view prefix, int width, int height)
    : reader_(std::make_unique<HexReader>(
          prefix, HexSyntax{},
          8 * static_cast<std::uint64_t>(
                  GlyphBytes(Layout::Rows, std::clamp(width, 1, GlyphPlane::kMaxSide),
                             std::clamp(height, 1, GlyphPlane::kMaxSide))))) {}

HexImport::HexImport(std::string_view prefix, HexSyntax syntax, std::size_t keptBytes)
    : reader_(std::make_unique<HexReader>(
          prefix, syntax, static_cast<std::uint64_t>(std::min(keptBytes, kMaxBytes)) * 8)) {}

// Defaulted here rather than in the header, which only forward-declares HexReader: unique_ptr
// needs the complete type to delete it.
HexImport::~HexImport() = default;
HexImport::HexImport(HexImport&&) noexcept = default;
HexImport& HexImport::operator=(HexImport&&) noexcept = default;

bool HexImport::feed(std::string_view block) {
    return reader_->feed(block);
}

Status HexImport::finish() {
    return reader_->finish();
}

Status HexImport::finish(GlyphPlane& plane) {
    Status status = finish();
    if (status.ok()) UnpackGlyph(reader_->bytes(), DefaultLayout(Layout::Rows), plane);
    return status;
}

const std::vector<std::uint8_t>& HexImport::bytes() const {
    return reader_->bytes();
}

std::uint64_t HexImport::bitCount() const {
    return reader_->bitCount();
}

const HexSourceFacts& HexImport::facts() const {
    return reader_->facts();
}

Status HexToGlyph(std::string_view text, std::string_view prefix, GlyphPlane& plane) {
    HexImport import(prefix, plane.width(), plane.height());
    import.feed(text);
    // The result of feed() can be ignored: the reader keeps its first error and finish() returns
    // it.
    return import.finish(plane);
}

}  // namespace dotforge
