/*
 * Gathers square PNG resources of nine sizes into one icon, each registered under its own pixel
 * size.
 */
#include "app/program_icon.h"

namespace dotforge::app {

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 72, 96, 128, 256})
        icon.addFile(
            QStringLiteral(":/icons/hicolor/%1x%1/apps/" DOTFORGE_DESKTOP_ID ".png").arg(size),
            QSize(size, size));
    return icon;
}

}  // namespace dotforge::app
