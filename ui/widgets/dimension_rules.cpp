/*
 * Decides, without touching a widget, which characters a dimension field takes and what text a
 * step or a loss of focus writes into it.
 */
#include "ui/widgets/dimension_rules.h"

#include <algorithm>
#include <cstdint>

#include "ui/document/dimension_value.h"

namespace dotforge::ui::DimensionRules {

bool AcceptsTyped(QChar c, QChar decimalSeparator) {
    if (c == u'\r') return false;
    return c.unicode() < 0x20 || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' ||
           c == decimalSeparator;
}

QString Stepped(QStringView text, int steps) {
    // Widened to 64 bits before multiplying, so a large step count times 8 cannot overflow int
    // ahead of the clamp.
    const std::int64_t value = std::int64_t{DimensionValue(text)} + std::int64_t{steps} * kStep;
    return QString::number(std::clamp<std::int64_t>(value, kMinimum, kMaximum));
}

std::optional<QString> ClampedOnLeaving(QStringView text) {
    const std::optional<int> value = ParseDimension(text);
    if (!value || (*value >= kMinimum && *value <= kMaximum)) return std::nullopt;
    return QString::number(std::clamp(*value, kMinimum, kMaximum));
}

}  // namespace dotforge::ui::DimensionRules
