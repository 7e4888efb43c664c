/*
 * Loads Qt's Japanese texts and the program's own into two translators that the application owns
 * as their parent. Only the second decides the result: without Qt's file the window is still
 * translated.
 */
#include "app/translations.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "ui/text/captions.h"

namespace dotforge::app {

bool InstallTranslations(QCoreApplication& application, const QString& localeName) {
    if (!ui::WantsJapaneseCaptions(localeName)) return false;
    // Qt's own texts come from the system's translations (Debian's qt6-translations-l10n).
    auto* qt = new QTranslator(&application);
    if (qt->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // Installed last, so Qt searches it before the qtbase texts.
    auto* own = new QTranslator(&application);
    if (!own->load(QStringLiteral(":/translations/dotforge_ja.qm"))) return false;
    return QCoreApplication::installTranslator(own);
}

}  // namespace dotforge::app
