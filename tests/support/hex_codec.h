#pragma once

// The codec of one hex item and its bit string, written plainly as a reference that the tests
// and fuzz targets hold the import and the writer to.

#include <optional>
#include <string>
#include <string_view>

namespace dotforge {

// Upper-case hex digits of the value of a bit string ('1'/'0', most significant first), at least
// two digits, more once the value reaches 256. Other characters are skipped without taking a bit
// position; bits beyond the 64th from the right are dropped.
std::string BitsToHex(std::string_view bits);

// Value of one hex digit ('0'-'9', 'a'-'f', 'A'-'F'), or -1 for any other character.
int HexDigitValue(char c);

// True when digits is a valid hex item: hex digits only, at least one, value below 2^64 (any
// number of leading zeros allowed). The empty text is not valid here; HexToBits accepts it apart.
bool IsValidHexNumber(std::string_view digits);

// Four bit characters per hex digit of digits, most significant first; the empty text for an
// empty argument; no value when digits is not a valid hex number.
std::optional<std::string> HexToBits(std::string_view digits);

}  // namespace dotforge
