/*
 * Turns typed text into a code point, a size or a bounded number, and a code back into text. The
 * readers never clamp: text that does not parse or is out of range gives an empty result, which
 * the caller has to handle.
 */
#include "ui/document/table_values.h"

#include <QRegularExpression>

namespace dotforge::ui {
namespace {

constexpr std::uint32_t kLastCode = 0x10FFFF;

}  // namespace

std::optional<std::uint32_t> ReadCodeText(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    qulonglong value = 0;
    if (text.startsWith(QStringLiteral("U+"), Qt::CaseInsensitive))
        value = text.mid(2).toULongLong(&ok, 16);
    else if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toULongLong(&ok, 16);
    else if (text.front().isDigit())
        value = text.toULongLong(&ok, 10);
    // Failed numbers land here too: "12a" starts with a digit, does not parse, and is then refused
    // for being three characters.
    if (!ok) {
        // One character, perhaps of two UTF-16 units.
        const QList<uint> characters = text.toUcs4();
        if (characters.size() != 1) return std::nullopt;
        value = characters.front();
        ok = true;
    }
    // Tested before narrowing to 32 bits, where 0x100000041 would turn into 0x41.
    if (value > kLastCode) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<QSize> ReadSizeText(const QString& text, int most) {
    // At most six digits a side keeps toInt from overflowing.
    static const QRegularExpression size(
        QStringLiteral(R"(^\s*(\d{1,6})\s*[xX×*,]\s*(\d{1,6})\s*$)"));
    const QRegularExpressionMatch match = size.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > most || height > most) return std::nullopt;
    return QSize(width, height);
}

std::optional<int> ReadNumberText(const QString& text, int least, int most) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < least || value > most) return std::nullopt;
    return value;
}

QString CodeText(std::uint32_t code) {
    // Four digits is a minimum: 0x41 gives "U+0041", 0x1F600 gives "U+1F600".
    return QStringLiteral("U+") + QString::number(code, 16).toUpper().rightJustified(4, QChar(u'0'));
}

}  // namespace dotforge::ui
