// dotforge: the glyph editor's window.

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program_icon.h"
#include "app/style.h"
#include "app/translations.h"
#include "ui/window/main_window.h"
#include "ui/window/window_font.h"

namespace {

// Qt aborts when it cannot reach a display; say what is missing instead. A platform named with
// -platform (offscreen, vnc ...) needs none.
bool HasDisplay(int argc, char** argv) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform")
            return true;
    return false;
}

std::vector<std::string> WordsAfterName(const QStringList& arguments) {
    std::vector<std::string> words;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        words.push_back(arguments.at(i).toLocal8Bit().toStdString());
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    using dotforge::app::CommandLine;
    // --help and --version answer without a display, before Qt reads its own options.
    const CommandLine early = dotforge::app::ReadCommandLine(
        std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (early.action == CommandLine::Action::Help) {
        std::fputs(dotforge::app::UsageText().c_str(), stdout);
        return 0;
    }
    if (early.action == CommandLine::Action::Version) {
        std::fputs("dotforge " DOTFORGE_VERSION "\n", stdout);
        return 0;
    }
    if (!HasDisplay(argc, argv)) {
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

    // Qt has taken its own options out of the arguments by now.
    const CommandLine line =
        dotforge::app::ReadCommandLine(WordsAfterName(QApplication::arguments()));
    if (line.action == CommandLine::Action::Fault) {
        std::fprintf(stderr, "dotforge: %s\nTry 'dotforge --help' for more information.\n",
                     line.fault.c_str());
        return 2;
    }

    dotforge::ui::MainWindow window;
    // dotforge FILE opens a font or glyph table, the window grown to show it before it is placed.
    if (!line.file.empty()) window.openFont(QString::fromLocal8Bit(line.file));
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           window.screen()->availableGeometry()));
    window.show();
    return QApplication::exec();
}
