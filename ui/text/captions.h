#pragma once

#include <QString>

namespace dotforge::ui {

// The window's captions that follow the system's language.
struct Captions {
    QString columnsLabel;
    QString rowsLabel;
    QString hexLabel;
    QString prefixLabel;
    QString glyphToHex;
    QString hexToGlyph;
    QString clear;
    QString pasteImage;
    QString copy;
    QString paste;
    QString reverse;
    QString imageToHex;
    QString openImage;
};

Captions EnglishCaptions();
Captions JapaneseCaptions();

// True when the locale's name (as QLocale gives it: "ja_JP", "en_US") holds the two lower-case
// letters "ja" next to each other anywhere; the test is case-sensitive, so "JA_JP" is not.
bool WantsJapaneseCaptions(const QString& localeName);

// The captions for a locale name, by the test above.
Captions CaptionsFor(const QString& localeName);

// Tooltips of the three conversion buttons: Japanese on every system.
inline const QString kGlyphToHexTip = QStringLiteral("絵から16進を作成");
inline const QString kHexToGlyphTip = QStringLiteral("16進から絵を作成");
inline const QString kImageToHexTip = QStringLiteral("白黒画像から16進作成");

// The status bar's text, shown right-aligned; the trailing blanks keep it off the size grip.
inline const QString kVersionText = QStringLiteral("K.M Ver 1.0        ");

}  // namespace dotforge::ui
