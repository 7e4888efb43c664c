/*
 * Words errors and results for the window, either as Japanese literals or as English sentences
 * passed through Translated. FileFault builds on WindowMessage and adds the path where needed,
 * while HexItemMessage joins three separately filled parts. No state is kept, so the functions can
 * be called in any order.
 */
#include "ui/text/messages.h"

#include "core/error/error_text.h"

namespace dotforge::ui {
namespace {

// Adapts Translated, which returns a QString, to the std::string function that Fill is given.
std::string TranslatedText(std::string_view english) {
    return Translated(english).toStdString();
}

QString Filled(const Wording& wording) {
    return QString::fromStdString(Fill(wording, TranslatedText));
}

}  // namespace

QString WindowMessage(const Error& error) {
    switch (error.code) {
        case ErrorCode::CannotOpen:
            // One arg call with both strings replaces %1 and %2 in a single pass, so a path that
            // itself contains "%2" is not filled in again.
            return QStringLiteral("ファイル %1 は開けません。 %2 ")
                .arg(QString::fromStdString(error.path), QString::fromStdString(error.reason));
        case ErrorCode::MissingPaletteEntry:
            return QStringLiteral("対応するパレット エントリがありません。");
        default:
            return Filled(Words(error));
    }
}

QString FileMessage(const QString& path, const QString& message) {
    return Translated("%1: %2").arg(path, message);
}

// The four codes listed return their sentence as it is; any other gets the path in front, so that,
// untranslated, path "a.txt" and message "x" give "a.txt: x".
QString FileFault(const QString& path, const Error& error) {
    switch (error.code) {
        case ErrorCode::CannotOpen:           // names the file's full path
        case ErrorCode::MissingPaletteEntry:  // as the platform words it, on every system
        case ErrorCode::NotAPicture:
        case ErrorCode::NotText:
            return WindowMessage(error);
        default:
            return FileMessage(path, WindowMessage(error));
    }
}

QString HexItemMessage(const Error& error) {
    const ItemWords words = DescribeItem(error);
    return Translated("Hex -> Glyph: %1, at %2, %3; the glyph is unchanged")
        .arg(Filled(words.item), Filled(words.where), Filled(words.fault));
}

QString FlatResultMessage(FlatResult result) {
    switch (result) {
        case FlatResult::NothingLit:
            return Translated(
                "No pixel is lit, though the picture is not blank: try Threshold with Auto, or a "
                "dither");
        case FlatResult::EverythingLit:
            return Translated(
                "Every pixel is lit, though the picture is not blank: try Threshold with Auto, or "
                "Invert");
        case FlatResult::None:
            break;
    }
    // Reached for None, and for a value outside the enumeration; the empty string tells the caller
    // there is nothing to show.
    return {};
}

}  // namespace dotforge::ui
