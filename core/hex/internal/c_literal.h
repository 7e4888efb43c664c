#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dotforge {

// Reads one C integer literal, which may come in pieces: decimal (10), hex of any length (0x0,
// 0X3C), octal (017), binary (0b101, 0B101), Arduino's binary constants (B10001) and character
// literals ('A', '\n', '\x41', '\101'), each number with the suffixes u, U, l, L, ll, LL in any
// order C allows. Leading zeros count for nothing, so a literal of any length reads when its
// value fits in 64 bits.
class CLiteral {
  public:
    // Takes the next characters of the literal.
    void add(std::string_view piece);
    // The literal's value, or nothing when the characters are not a C integer literal or its value
    // needs more than 64 bits (tooLarge() tells which).
    std::optional<std::uint64_t> value() const;
    bool tooLarge() const { return state_ != State::Invalid && overflow_; }
    // True once no further characters can make a literal.
    bool invalid() const { return state_ == State::Invalid; }

  private:
    enum class State : std::uint8_t {
        Start,     // nothing yet
        Zero,      // "0": octal, or the start of 0x / 0b
        Decimal,   // digits from 1 to 9 first
        Octal,     // "0" and octal digits
        HexStart,  // "0x", no digit yet
        Hex,
        BinaryStart,  // "0b", no digit yet
        Binary,
        ArduinoStart,  // "B", no digit yet
        Arduino,
        Suffix,        // after the digits: u, l, ll in some order
        Character,     // inside '...'
        CharacterEnd,  // after the closing quote
        Invalid,
    };

    void digit(unsigned value, unsigned base);
    void character(char c);
    void suffix(char c);

    State state_ = State::Start;
    std::uint64_t value_ = 0;
    bool overflow_ = false;
    // The suffix so far, checked when the literal ends.
    char suffix_[4] = {};
    int suffixLength_ = 0;
    // Inside a character literal: the escape being read and its digits.
    enum class Escape : std::uint8_t { None, Start, Octal, Hex };
    Escape escape_ = Escape::None;
    int escapeDigits_ = 0;
    std::uint32_t escapeValue_ = 0;
    int characters_ = 0;  // characters in the quotes
};

}  // namespace dotforge
