#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace dotforge::ui {

// How a dimension field's text may be edited, apart from the widget: which typed characters it
// takes, what a step up or down writes, and what leaving the field writes.
namespace DimensionRules {

inline constexpr int kMinimum = 8;
inline constexpr int kMaximum = 128;
inline constexpr int kStep = 8;

// Digits, "+", "-", the locale's decimal separator and control characters other than Enter
// (carriage return) are typed; anything else is refused with a beep.
bool AcceptsTyped(QChar c, QChar decimalSeparator);

// The text after steps steps up (positive) or down (negative) of 8 from the value as read,
// clamped to 8..128 and written in decimal: "13" up gives "21", "128" up stays "128".
QString Stepped(QStringView text, int steps);

// The text that leaving the field writes: the nearest bound for a number outside 8..128, nothing
// for a number inside (or for a text that is no number, which stays as it is).
std::optional<QString> ClampedOnLeaving(QStringView text);

}  // namespace DimensionRules

}  // namespace dotforge::ui
