/*
 * Turns the core's errors into sentences for the window, wording two error codes itself and
 * leaving the rest to Describe.
 */
#include "ui/window/window_messages.h"

#include "core/error/error_text.h"

namespace dotforge::ui {

QString WindowMessage(const Error& error) {
    switch (error.code) {
        case ErrorCode::CannotOpen:
            // Both texts go in with one arg call, so a %2 inside a path is not taken for a
            // placeholder.
            return QStringLiteral("ファイル %1 は開けません。 %2 ")
                .arg(QString::fromStdString(error.path), QString::fromStdString(error.reason));
        case ErrorCode::MissingPaletteEntry:
            return QStringLiteral("対応するパレット エントリがありません。");
        default:
            return QString::fromStdString(Describe(error));
    }
}

QString HexItemMessage(const Error& error) {
    const ItemWords words = DescribeItem(error);
    return QStringLiteral("Hex -> Glyph: %1, at %2, %3; the glyph is unchanged")
        .arg(QString::fromStdString(words.item), QString::fromStdString(words.where),
             QString::fromStdString(words.fault));
}

}  // namespace dotforge::ui
