/*
 * Recognises one C integer or character literal a character at a time, with all progress held in
 * members, so the text may be cut anywhere. add() steps a state machine that passes digits,
 * suffixes and quoted characters to their helpers; quoted ones run a second, smaller machine for
 * escapes. Invalid is final. value() judges whether the state reached is a complete literal, so it
 * belongs after the last piece, and each literal needs a fresh object.
 */
#include "core/hex/internal/c_literal.h"

#include <limits>
#include <string>

namespace dotforge {
namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Tests before multiplying, since the product would wrap silently. In base 10 with value_ at
// 1844674407370955161, a 5 just reaches 2^64 - 1, while a 6 lowers the limit to
// 1844674407370955160 and sets overflow_. The flag is never reset, so value() cannot return a
// wrapped number.
void CLiteral::digit(unsigned value, unsigned base) {
    if (value_ > (std::numeric_limits<std::uint64_t>::max() - value) / base) overflow_ = true;
    value_ = value_ * base + value;
}

// Collects without checking, because "u" may yet become "ull"; value() compares the whole suffix.
// Three characters are the longest valid form, so a fourth settles the literal as invalid.
void CLiteral::suffix(char c) {
    state_ = State::Suffix;
    if (suffixLength_ == 3) {
        state_ = State::Invalid;
        return;
    }
    suffix_[suffixLength_++] = c;
}

void CLiteral::character(char c) {
    switch (escape_) {
        case Escape::None:
            if (c == '\\') {
                escape_ = Escape::Start;
                return;
            }
            if (c == '\'') {
                // Exactly one character must stand between the quotes: '' arrives here with a
                // count of 0 and 'AB' with 2, and both are invalid.
                state_ = characters_ == 1 ? State::CharacterEnd : State::Invalid;
                return;
            }
            if (c == '\n') {
                state_ = State::Invalid;
                return;
            }
            // Without the cast, a byte from 0x80 up would widen to a huge 64-bit value where char
            // is signed.
            value_ = static_cast<unsigned char>(c);
            ++characters_;
            return;
        case Escape::Start: {
            static constexpr std::string_view kSimple = "'\"?\\abfnrtv";
            // The two tables run in parallel: 'n' is at index 7 of kSimple, and kValues[7] is the
            // line feed.
            static constexpr char kValues[] = {'\'', '"',  '?',  '\\', '\a', '\b',
                                               '\f', '\n', '\r', '\t', '\v'};
            if (const std::size_t at = kSimple.find(c); at != std::string_view::npos) {
                value_ = static_cast<unsigned char>(kValues[at]);
                ++characters_;
                escape_ = Escape::None;
            } else if (c >= '0' && c <= '7') {
                escape_ = Escape::Octal;
                escapeValue_ = static_cast<std::uint32_t>(c - '0');
                escapeDigits_ = 1;
            } else if (c == 'x') {
                escape_ = Escape::Hex;
                escapeValue_ = 0;
                escapeDigits_ = 0;
            } else {
                state_ = State::Invalid;
            }
            return;
        }
        case Escape::Octal:
            // At most three digits belong to the escape: \101 gives 1, 8, then 65. A fourth digit
            // ends the escape and counts as a second character.
            if (c >= '0' && c <= '7' && escapeDigits_ < 3) {
                escapeValue_ = escapeValue_ * 8 + static_cast<std::uint32_t>(c - '0');
                ++escapeDigits_;
                return;
            }
            break;
        case Escape::Hex:
            if (DigitValue(c) >= 0) {
                escapeValue_ = escapeValue_ * 16 + static_cast<std::uint32_t>(DigitValue(c));
                if (++escapeDigits_ > 2) state_ = State::Invalid;
                return;
            }
            if (escapeDigits_ == 0) {
                state_ = State::Invalid;
                return;
            }
            break;
    }
    // An octal or hex escape ended at c, which is read on its own.
    if (escapeValue_ > 0xFF) {
        // Only an octal escape can be this large, as hex stops at two digits: \777 is 511.
        state_ = State::Invalid;
        return;
    }
    value_ = escapeValue_;
    ++characters_;
    escape_ = Escape::None;
    // With escape_ back at None this call cannot recurse again. For '\101' it is the closing quote
    // that is read here.
    character(c);
}

void CLiteral::add(std::string_view piece) {
    for (const char c : piece) {
        // The hex value of c, so 'a' gives 10 even in a decimal literal; the smaller bases
        // therefore test c itself before using d.
        const int d = DigitValue(c);
        switch (state_) {
            case State::Start:
                if (c == '0')
                    state_ = State::Zero;
                else if (c >= '1' && c <= '9')
                    state_ = State::Decimal, digit(static_cast<unsigned>(d), 10);
                else if (c == 'B')
                    state_ = State::ArduinoStart;
                else if (c == '\'')
                    state_ = State::Character;
                else
                    state_ = State::Invalid;
                break;
            case State::Zero:
                if (c == 'x' || c == 'X')
                    state_ = State::HexStart;
                else if (c == 'b' || c == 'B')
                    state_ = State::BinaryStart;
                else if (c >= '0' && c <= '7')
                    state_ = State::Octal, digit(static_cast<unsigned>(d), 8);
                else
                    suffix(c);
                break;
            case State::Decimal:
                if (c >= '0' && c <= '9')
                    digit(static_cast<unsigned>(d), 10);
                else
                    suffix(c);
                break;
            case State::Octal:
                if (c >= '0' && c <= '7')
                    digit(static_cast<unsigned>(d), 8);
                else
                    suffix(c);
                break;
            case State::HexStart:
            case State::Hex:
                if (d >= 0) {
                    state_ = State::Hex;
                    digit(static_cast<unsigned>(d), 16);
                } else if (state_ == State::Hex) {
                    suffix(c);
                } else {
                    state_ = State::Invalid;
                }
                break;
            case State::BinaryStart:
            case State::Binary:
                if (c == '0' || c == '1') {
                    state_ = State::Binary;
                    digit(static_cast<unsigned>(d), 2);
                } else if (state_ == State::Binary) {
                    suffix(c);
                } else {
                    state_ = State::Invalid;
                }
                break;
            case State::ArduinoStart:
            case State::Arduino:
                // B0 to B11111111, as Arduino.h names them; no suffix.
                if ((c == '0' || c == '1') && !overflow_) {
                    state_ = State::Arduino;
                    digit(static_cast<unsigned>(d), 2);
                    // Outside quotes characters_ is free to count digits: B10001 ends at 5 with
                    // the value 17, and a ninth digit is invalid.
                    if (++characters_ > 8) state_ = State::Invalid;
                } else {
                    state_ = State::Invalid;
                }
                break;
            case State::Suffix:
                suffix(c);
                break;
            case State::Character:
                character(c);
                break;
            case State::CharacterEnd:
            case State::Invalid:
                state_ = State::Invalid;
                break;
        }
        if (state_ == State::Invalid) return;
    }
}

std::optional<std::uint64_t> CLiteral::value() const {
    if (overflow_) return std::nullopt;
    if (state_ == State::Suffix) {
        // u or U, and l, L, ll or LL, in either order.
        const std::string_view suffix(suffix_, static_cast<std::size_t>(suffixLength_));
        // Mixed case is left out, as C takes ll or LL but not lL. A stray character that suffix()
        // kept, as in 12z, matches nothing here either.
        static constexpr std::string_view kLongs[] = {"l", "L", "ll", "LL"};
        bool valid = suffix == "u" || suffix == "U";
        for (const std::string_view longs : kLongs)
            for (const std::string_view u : {"", "u", "U"})
                valid = valid || suffix == std::string(u) + std::string(longs) ||
                        suffix == std::string(longs) + std::string(u);
        if (!valid) return std::nullopt;
    }
    switch (state_) {
        case State::Zero:
        case State::Decimal:
        case State::Octal:
        case State::Hex:
        case State::Binary:
        case State::Arduino:
        case State::Suffix:
        case State::CharacterEnd:
            return value_;
        // Literals cut short end here: no characters at all, 0x, 0b or B without a digit, or a
        // quote left open.
        default:
            return std::nullopt;
    }
}

}  // namespace dotforge
