// dotforge: the glyph editor's window.

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <cstdio>
#include <cstdlib>

#include "app/program_icon.h"
#include "app/style.h"
#include "app/translations.h"
#include "ui/window/main_window.h"
#include "ui/window/window_font.h"

namespace {

// Qt aborts when it cannot reach a display; say what is missing instead.
bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs(
            "dotforge: no display to open the window on; start it in a desktop session, "
            "or on a virtual one with xvfb-run dotforge\n",
            stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dotforge"));
    QApplication::setApplicationVersion(QStringLiteral(DOTFORGE_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Dotforge"));
    QGuiApplication::setDesktopFileName(QStringLiteral(DOTFORGE_DESKTOP_ID));
    QApplication::setWindowIcon(dotforge::app::ProgramIcon());
    QApplication::setFont(dotforge::ui::WindowFont());

    dotforge::app::ApplyStyle(application, dotforge::app::kStartupStyle);
    dotforge::app::InstallTranslations(application, QLocale::system().name());

    dotforge::ui::MainWindow window;
    // dotforge FILE opens a font or glyph table, the window grown to show it before it is placed.
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1)
        window.openFont(arguments.at(1));
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           window.screen()->availableGeometry()));
    window.show();
    return QApplication::exec();
}
