/*
 * Chooses between two complete sets of captions by looking for "ja" in the locale's name.
 * CaptionsFor builds a fresh set on each call and keeps no state, so a caller may ask again at any
 * time.
 */
#include "ui/text/captions.h"

namespace dotforge::ui {

Captions EnglishCaptions() {
    // Designated initialisers must follow the order in which Captions declares its fields. A field
    // left out still compiles and gives an empty caption, so a new field needs an entry in both
    // languages.
    return {
        .columnsLabel = QStringLiteral("Cols"),
        .rowsLabel = QStringLiteral("Rows"),
        .hexLabel = QStringLiteral("Hex  I/O"),
        .prefixLabel = QStringLiteral("Hex prefix"),
        .glyphToHex = QStringLiteral("Glyph -> Hex"),
        .hexToGlyph = QStringLiteral("Hex -> Glyph"),
        .clear = QStringLiteral("Clear"),
        .pasteImage = QStringLiteral("Paste Image"),
        .copy = QStringLiteral("Copy"),
        .paste = QStringLiteral("Paste"),
        .reverse = QStringLiteral("Reverse"),
        .imageToHex = QStringLiteral("B/W Image -> Hex"),
        .openImage = QStringLiteral("Open Image"),
    };
}

Captions JapaneseCaptions() {
    return {
        // 列 (columns) over the columns field, 行 (rows) over the rows field.
        .columnsLabel = QStringLiteral("列"),     .rowsLabel = QStringLiteral("行"),
        .hexLabel = QStringLiteral("Hex入出"),    .prefixLabel = QStringLiteral("Hex記号"),
        .glyphToHex = QStringLiteral("絵-> Hex"), .hexToGlyph = QStringLiteral("Hex-> 絵"),
        .clear = QStringLiteral("消去"),          .pasteImage = QStringLiteral("画像貼付"),
        .copy = QStringLiteral("複写"),           .paste = QStringLiteral("貼付"),
        .reverse = QStringLiteral("反転"),        .imageToHex = QStringLiteral("B/W画像-> Hex"),
        .openImage = QStringLiteral("画像選択"),
    };
}

bool WantsJapaneseCaptions(const QString& localeName) {
    return localeName.contains(QStringLiteral("ja"), Qt::CaseSensitive);
}

// English is the fallback for every name that fails the test, including an empty one and "C", the
// name QLocale gives its C locale.
Captions CaptionsFor(const QString& localeName) {
    return WantsJapaneseCaptions(localeName) ? JapaneseCaptions() : EnglishCaptions();
}

}  // namespace dotforge::ui
