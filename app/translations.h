#pragma once

#include <QCoreApplication>
#include <QString>

namespace dotforge::app {

// Installs the window's Japanese translations and Qt's own (its dialogs and texts) when the locale
// name asks for Japanese captions, so that a Japanese session is Japanese throughout. Returns
// whether the window's translations are in place.
bool InstallTranslations(QCoreApplication& application, const QString& localeName);

}  // namespace dotforge::app
