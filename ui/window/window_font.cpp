#include "ui/window/window_font.h"

#include <QFile>
#include <QFontDatabase>

namespace dotforge::ui {
namespace {

constexpr const char* kTahomaFile = "/usr/share/wine/fonts/tahoma.ttf";
constexpr int kPixelSize = 11;

// Registers the Tahoma file once per process; true when Qt now knows a Tahoma family.
bool HasTahoma() {
    static const bool registered = [] {
        const QString path = QString::fromLatin1(kTahomaFile);
        if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
        return QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive);
    }();
    return registered;
}

}  // namespace

QFont WindowFont() {
    QFont font;
    if (HasTahoma()) {
        font.setFamilies({QStringLiteral("Tahoma")});
    } else {
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(kPixelSize);
    return font;
}

}  // namespace dotforge::ui
