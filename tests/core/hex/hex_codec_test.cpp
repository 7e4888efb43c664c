/*
 * Checks the two directions between strings of binary digits and hex digits. BitsToHex accepts
 * loose input and writes at least two digits, while HexToBits is strict: it gives four bits for
 * each digit, or no value. The last two tests chain them, which brings back the bits padded to a
 * whole byte.
 */
#include "support/hex_codec.h"

#include <gtest/gtest.h>

#include <bitset>

namespace dotforge {
namespace {

TEST(BitsToHex, Table) {
    // Characters other than 0 and 1 are skipped, not read as zeros: 1x0 is 10, so 02. Padding
    // stops at two digits, so nine bits give the three digits 100.
    const struct {
        std::string bits, hex;
    } cases[] = {
        {"", "00"},
        {"0", "00"},
        {"00000000", "00"},
        {"1", "01"},
        {"1011", "0B"},
        {"10100101", "A5"},
        {"11111111", "FF"},
        {"100000000", "100"},
        {"111111111111", "FFF"},
        {"1000000000000", "1000"},
        {"111111111111111", "7FFF"},
        {"1x0", "02"},
        {" 1 0 1 ", "05"},
        {std::string(64, '1'), "FFFFFFFFFFFFFFFF"},
        // Bits past the 64th from the right have no place in the value and are dropped.
        {"1" + std::string(64, '0'), "00"},
        {"11" + std::string(63, '1'), "FFFFFFFFFFFFFFFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(BitsToHex(c.bits), c.hex) << '"' << c.bits << '"';
}

// Leading zeros keep their four bits each, so 25 digits give 100 bits; only the value has to fit
// in 64 bits.
TEST(HexToBits, ValidArguments) {
    const struct {
        std::string digits, bits;
    } cases[] = {
        {"", ""},
        {"3", "0011"},
        {"0B", "00001011"},
        {"0b", "00001011"},
        {"A5", "10100101"},
        {"a5", "10100101"},
        {"FFF", "111111111111"},
        {std::string(16, 'F'), std::string(64, '1')},
        {std::string(16, 'f'), std::string(64, '1')},
        {std::string(24, '0') + "1", std::string(99, '0') + "1"},
        {std::string(40, '0') + "8000000000000000",
         std::string(160, '0') + "1" + std::string(63, '0')},
    };
    for (const auto& c : cases) {
        const auto bits = HexToBits(c.digits);
        // Stops here when there is no value, since the next line dereferences the optional.
        ASSERT_TRUE(bits.has_value()) << '"' << c.digits << '"';
        EXPECT_EQ(*bits, c.bits) << '"' << c.digits << '"';
    }
}

// The length of 3 given for the string with a NUL keeps its tail; without it the string would end
// at the valid digit 3.
TEST(HexToBits, InvalidArgumentsAreConversionErrors) {
    const std::string cases[] = {
        "0x3C",
        "0X3C",
        " 3C",
        "3C ",
        "3 C",
        "\t3C",
        "+1",
        "-1",
        "1G",
        "$3C",
        "3,C",
        "\"3C\"",
        "1" + std::string(16, '0'),      // 2^64
        "00001" + std::string(16, '0'),  // 2^64 behind leading zeros
        std::string(17, 'F'),
        std::string("3\0C", 3),
        "\xEF\xBC\x91",  // full-width digit one
    };
    for (const auto& c : cases) EXPECT_FALSE(HexToBits(c).has_value()) << '"' << c << '"';
}

TEST(HexCodec, EveryByteSurvivesTheRoundTrip) {
    for (unsigned value = 0; value < 256; ++value) {
        const std::string bits = std::bitset<8>(value).to_string();
        const std::string hex = BitsToHex(bits);
        ASSERT_EQ(hex.size(), 2u);
        EXPECT_EQ(HexToBits(hex), bits);
    }
}

TEST(HexCodec, ShortBitStringsComeBackPaddedToEight) {
    for (int k = 1; k < 8; ++k) {
        for (unsigned value = 0; value < (1u << k); ++value) {
            // Keeps the low k bits: for k = 3 and value 5, 00000101 is cut to 101, becomes 05 and
            // returns as 00000101.
            const std::string bits = std::bitset<8>(value).to_string().substr(8 - k);
            EXPECT_EQ(HexToBits(BitsToHex(bits)), std::string(8 - k, '0') + bits);
        }
    }
}

}  // namespace
}  // namespace dotforge
