/*
 * Picks the sentence by the error's code alone; path and systemReason enter only the one for a
 * file that cannot be opened, and a code without its own case gets EnglishText.
 */
#include "ui/png_message.h"

namespace dotforge::ui {

QString PngErrorMessage(const PngError& error) {
    switch (error.code) {
        case PngErrorCode::CannotOpen:
            return QStringLiteral("ファイル %1 は開けません。 %2 ")
                .arg(QString::fromStdString(error.path), QString::fromStdString(error.systemReason));
        case PngErrorCode::MissingPaletteEntry:
            return QStringLiteral("対応するパレット エントリがありません。");
        default:
            return QString::fromStdString(EnglishText(error));
    }
}

}  // namespace dotforge::ui
