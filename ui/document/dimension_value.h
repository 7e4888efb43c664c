#pragma once

#include <QStringView>
#include <optional>

namespace dotforge::ui {

// What a dimension field's text stands for when the window reads it: the whole text as a signed
// 32-bit integer, after any leading blanks and one optional "+" or "-", written in decimal or in
// hexadecimal after "$", "x", "X", "0x" or "0X". Any other text (empty, a lone sign, a decimal
// separator, a letter, trailing blanks, a value outside the 32-bit range) reads 8, the fields'
// minimum. The value is never clamped: "300", "0" and "-8" read as they are.
int DimensionValue(QStringView text);

// The same reading without the fallback: nothing when the text is not a number.
std::optional<int> ParseDimension(QStringView text);

// The value a text gives when it is not a number.
inline constexpr int kDimensionFallback = 8;

}  // namespace dotforge::ui
