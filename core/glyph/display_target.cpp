/*
 * Holds a fixed table that ties each display target to a name, a byte layout and a sentence for
 * the user. DisplayTargets hands out the whole table for listing, while TargetInfo picks one entry
 * by using the enum value as an index. Nothing is built or changed at run time, so the span and
 * references stay valid for the whole program.
 */
#include "core/glyph/display_target.h"

#include <array>

namespace dotforge {
namespace {

// Entries must stand in the order of DisplayTarget, because TargetInfo does not search for a
// match. Rows and DrawBitmap differ only in partial bytes: at width 10 a row's last two pixels go
// to bits 1 and 0, or to bits 7 and 6.
constexpr std::array<DisplayTargetInfo, 6> kTargets = {{
    {DisplayTarget::Rows,
     "Rows, MSB first",
     {Layout::Rows, BitOrder::Msb, PartialByte::Low},
     "Each row from the left in whole bytes, the leftmost pixel in the top bit, a row's last "
     "pixels in the low bits of its last byte. What Glyph -> Hex has always written; many LCD "
     "fonts, and Adafruit GFX drawBitmap when the width is a multiple of 8."},
    {DisplayTarget::DrawBitmap,
     "drawBitmap",
     {Layout::Rows, BitOrder::Msb, PartialByte::High},
     "Each row from the left in whole bytes, the leftmost pixel in the top bit, padded at the "
     "right: Adafruit GFX drawBitmap, u8g2 drawBitmap, LVGL 1-bit images."},
    {DisplayTarget::Xbm, "XBM", kXbmLayout,
     "Each row from the left in whole bytes, the leftmost pixel in bit 0: X bitmaps, u8g2 "
     "drawXBM, Adafruit GFX drawXBitmap."},
    {DisplayTarget::Pages,
     "Pages, LSB at top",
     {Layout::Pages, BitOrder::Lsb, PartialByte::Low},
     "Pages of 8 rows from the top, a byte per column, the top row in bit 0: the memory of "
     "SSD1306, SH1106, ST7565 and PCD8544 displays, Adafruit SSD1306 and u8g2 page buffers."},
    {DisplayTarget::Columns,
     "Columns, LSB at top",
     {Layout::Columns, BitOrder::Lsb, PartialByte::Low},
     "Each column from the top in whole bytes, the top row in bit 0: 5 x 7 character fonts such "
     "as Adafruit GFX's classic font and KS0108 and Nokia 5110 libraries' fonts."},
    {DisplayTarget::Packed, "Packed", kPackedStream,
     "All pixels row after row in one stream of bits, the first in the top bit, padded only at "
     "the end: the bitmaps of Adafruit GFX fonts (GFXglyph)."},
}};

}  // namespace

std::span<const DisplayTargetInfo> DisplayTargets() {
    return kTargets;
}

const DisplayTargetInfo& TargetInfo(DisplayTarget target) {
    return kTargets[static_cast<std::size_t>(target)];
}

}  // namespace dotforge
