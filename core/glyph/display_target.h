#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/glyph/byte_layout.h"

namespace dotforge {

// The byte layouts that displays and their libraries read, named for what users have.
enum class DisplayTarget : std::uint8_t {
    Rows,        // rows, leftmost pixel in the top bit, a row's last cells in the low bits
    DrawBitmap,  // rows, leftmost pixel in the top bit, padded at the right (the high bits)
    Xbm,         // rows, leftmost pixel in bit 0: X bitmaps
    Pages,       // pages of 8 rows, the top row in bit 0: OLED and LCD controllers' memory
    Columns,     // a byte per column, the top row in bit 0: 5 x 7 character fonts
    Packed,      // every pixel in one stream of bits, rows after each other
};

struct DisplayTargetInfo {
    DisplayTarget target;
    std::string_view name;  // "Rows, MSB first"
    ByteLayout layout;
    std::string_view readBy;  // which displays and libraries read it, a sentence
};

// Every target, Rows (what the window has always written) first.
std::span<const DisplayTargetInfo> DisplayTargets();
const DisplayTargetInfo& TargetInfo(DisplayTarget target);

}  // namespace dotforge
