/*
 * Finds a style among the JSON resources by the name written inside each file, and puts it on the
 * application. FindStyle reads the files one after another through ReadStyle, which builds the
 * palette and loads the style sheet from a second resource that the JSON names by path. ApplyStyle
 * then sets base style, palette and sheet in that order, or shows a warning and changes nothing.
 */
#include "app/style.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QMetaEnum>
#include <QStyleFactory>

namespace dotforge::app {
namespace {

const QString kStyleFolder = QStringLiteral(":/styles");

// A file that cannot be opened gives the same empty array as an empty file; ReadStyle relies on
// this to turn both into "no style".
QByteArray ReadResource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A palette from {"Window": "#4a5561", ...}: role names as QPalette::ColorRole spells them,
// for all colour groups; "Disabled:Text" sets one group's colour.
QPalette PaletteFrom(const QJsonObject& colours) {
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    QPalette palette;
    // A JSON object's keys come sorted ("Disabled:Text" before "Text"): the colours of every
    // group are set first, so that a group's own colour is not overwritten by them.
    for (const bool ofOneGroup : {false, true}) {
        for (auto it = colours.begin(); it != colours.end(); ++it) {
            QString key = it.key();
            const bool disabled = key.startsWith(QStringLiteral("Disabled:"));
            if (disabled != ofOneGroup) continue;
            // Cuts the nine characters of "Disabled:", so "Disabled:Text" is looked up as the role
            // "Text".
            if (disabled) key = key.mid(9);
            bool known = false;
            const int role = roles.keyToValue(key.toLatin1().constData(), &known);
            // A key that is no role name is skipped, and the rest of the palette still counts.
            if (!known) continue;
            const QColor colour = QColor::fromString(it.value().toString());
            if (disabled)
                palette.setColor(QPalette::Disabled, static_cast<QPalette::ColorRole>(role),
                                 colour);
            else
                palette.setColor(static_cast<QPalette::ColorRole>(role), colour);
        }
    }
    return palette;
}

std::optional<Style> ReadStyle(const QString& path) {
    const QJsonObject object = QJsonDocument::fromJson(ReadResource(path)).object();
    // Missing files, broken JSON and a top level that is not an object all end here, since each
    // yields an empty object.
    if (object.isEmpty()) return std::nullopt;
    Style style;
    style.name = object.value(QStringLiteral("name")).toString();
    style.baseStyle = object.value(QStringLiteral("base")).toString(QStringLiteral("Fusion"));
    style.palette = PaletteFrom(object.value(QStringLiteral("palette")).toObject());
    const QString sheet = object.value(QStringLiteral("styleSheet")).toString();
    if (!sheet.isEmpty()) style.styleSheet = QString::fromUtf8(ReadResource(sheet));
    return style;
}

}  // namespace

std::optional<Style> FindStyle(const QString& name) {
    const QStringList files = QDir(kStyleFolder).entryList({QStringLiteral("*.json")});
    for (const QString& file : files) {
        std::optional<Style> style = ReadStyle(kStyleFolder + u'/' + file);
        // The file name plays no part in the match; the first file whose "name" fits wins.
        if (style && style->name.compare(name, Qt::CaseInsensitive) == 0) return style;
    }
    return std::nullopt;
}

std::unique_ptr<QMessageBox> MissingStyleBox(const QString& name) {
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Warning, QStringLiteral("Dotforge"),
        QStringLiteral("The style \"%1\" was not found; Dotforge goes on in the system's look.")
            .arg(name),
        QMessageBox::Close);
    box->setObjectName(QStringLiteral("missingStyleBox"));
    return box;
}

bool ApplyStyle(QApplication& application, const QString& name) {
    const std::optional<Style> style = FindStyle(name);
    if (!style) {
        MissingStyleBox(name)->exec();
        return false;
    }
    // The factory returns null for a base style it does not know; the current one then stays,
    // while palette and sheet are still applied and the result is still true. The application
    // takes ownership of the new style.
    if (QStyle* base = QStyleFactory::create(style->baseStyle)) application.setStyle(base);
    application.setPalette(style->palette);
    application.setStyleSheet(style->styleSheet);
    return true;
}

}  // namespace dotforge::app
