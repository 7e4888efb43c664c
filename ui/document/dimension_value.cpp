/*
 * Reads a dimension from text in one pass: blanks, sign, base prefix, then digits to the very end.
 * The digits are gathered without their sign in 64 bits, and the sign and the 32-bit range are
 * settled last.
 */
#include "ui/document/dimension_value.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace dotforge::ui {
namespace {

int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9') value = u - u'0';
    if (u >= u'a' && u <= u'f') value = u - u'a' + 10;
    if (u >= u'A' && u <= u'F') value = u - u'A' + 10;
    // A letter in decimal text ends here: "a" gives 10, which is not below base 10, so -1.
    return value < base ? value : -1;
}

// Magnitude of a run of digits that fills the rest of the text, or nothing when the run is empty,
// holds another character, or passes what a signed 32-bit number can hold.
std::optional<std::int64_t> Magnitude(QStringView digits, int base) {
    if (digits.isEmpty()) return std::nullopt;
    // One above the largest int, because -2147483648 has the magnitude 2147483648; ParseDimension
    // refuses that magnitude without a minus.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const QChar c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checked after each digit, so the next multiplication starts from at most 2^31 and cannot
        // overflow, however long the text.
        if (magnitude > kLimit) return std::nullopt;
    }
    return magnitude;
}

}  // namespace

int DimensionValue(QStringView text) {
    return ParseDimension(text).value_or(kDimensionFallback);
}

std::optional<int> ParseDimension(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

    QStringView rest = text.mid(i);
    int base = 10;
    // The sign comes before the prefix: "-$10" reads -16, while "$-10" fails at the "-".
    if (rest.startsWith(u"0x") || rest.startsWith(u"0X")) {
        base = 16;
        rest = rest.mid(2);
    } else if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X')) {
        base = 16;
        rest = rest.mid(1);
    }

    const std::optional<std::int64_t> magnitude = Magnitude(rest, base);
    if (!magnitude) return std::nullopt;
    const std::int64_t value = negative ? -*magnitude : *magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace dotforge::ui
