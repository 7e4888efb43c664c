/*
 * Converts one hex item to a string of '0' and '1' and back, keeping no state between calls. The
 * way to bits validates first, so its digit loop never meets a -1. A round trip keeps the value
 * but not the length: "1" gives "0001", which gives "01".
 */
#include "support/hex_codec.h"

#include <algorithm>
#include <cstdint>

namespace dotforge {

std::string BitsToHex(std::string_view bits) {
    std::uint64_t value = 0;
    int position = 0;
    for (auto it = bits.rbegin(); it != bits.rend(); ++it) {
        if (*it != '0' && *it != '1') continue;
        // Shifting a 64-bit value by 64 or more is undefined, so higher positions are counted but
        // set nothing.
        if (*it == '1' && position < 64) value |= std::uint64_t{1} << position;
        ++position;
    }

    static constexpr char kDigits[] = "0123456789ABCDEF";
    char reversed[16];
    int count = 0;
    // The body runs once even for 0, which the padding below then makes "00".
    do {
        reversed[count++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    if (count < 2) reversed[count++] = '0';

    std::string hex(reversed, static_cast<std::size_t>(count));
    std::reverse(hex.begin(), hex.end());
    return hex;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsValidHexNumber(std::string_view digits) {
    if (digits.empty()) return false;
    for (char c : digits)
        if (HexDigitValue(c) < 0) return false;
    // Below 2^64 means at most 16 significant digits: everything before the last 16 must be 0.
    if (digits.size() > 16) {
        // "0" before sixteen 'F' passes; "1" before sixteen '0' is 2^64 and fails.
        for (char c : digits.substr(0, digits.size() - 16))
            if (c != '0') return false;
    }
    return true;
}

std::optional<std::string> HexToBits(std::string_view digits) {
    if (digits.empty()) return std::string();
    if (!IsValidHexNumber(digits)) return std::nullopt;

    std::string bits;
    bits.reserve(digits.size() * 4);
    for (char c : digits) {
        const int value = HexDigitValue(c);
        for (int bit = 3; bit >= 0; --bit) bits.push_back((value >> bit) & 1 ? '1' : '0');
    }
    return bits;
}

}  // namespace dotforge
