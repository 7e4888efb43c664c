#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

namespace dotforge::ui {

// Values typed for the table's operations, read as a user would mean them.

// A code point: "U+00E9", "0xE9", "233", or the character itself ("é"; a digit alone is the
// number). None for anything else or above U+10FFFF.
std::optional<std::uint32_t> ReadCodeText(const QString& text);

// A cell's size: "6 x 8", "6x8", "6*8", "6,8"; each side 1 to most. None for anything else.
std::optional<QSize> ReadSizeText(const QString& text, int most);

// A whole number within least..most, blanks around it allowed.
std::optional<int> ReadNumberText(const QString& text, int least, int most);

// The code as "U+0041".
QString CodeText(std::uint32_t code);

}  // namespace dotforge::ui
