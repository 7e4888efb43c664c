/*
 * Joins the text header and the packed cells in one buffer; the row-wise,
 * most-significant-bit-first layout asked of PackGlyph is already that of P4, so its bytes follow
 * unchanged.
 */
#include "core/image/pbm_writer.h"

#include <string>

#include "core/glyph/byte_layout.h"

namespace dotforge {

std::vector<std::uint8_t> EncodePbm(const GlyphPlane& plane) {
    const std::string header =
        "P4\n" + std::to_string(plane.width()) + " " + std::to_string(plane.height()) + "\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    const std::vector<std::uint8_t> rows =
        PackGlyph(plane, {Layout::Rows, BitOrder::Msb, PartialByte::High});
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return bytes;
}

}  // namespace dotforge
