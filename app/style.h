#pragma once

#include <QPalette>
#include <QString>
#include <memory>
#include <optional>

class QApplication;
class QMessageBox;

namespace dotforge::app {

// A look the program carries as a resource under :/styles/: a palette over a Qt base style, and
// a style sheet for what a palette cannot say.
struct Style {
    QString name;
    QString baseStyle;
    QPalette palette;
    QString styleSheet;
};

// The style the program starts with.
inline const QString kStartupStyle = QStringLiteral("Windows10 SlateGray");

// The carried style of that name, compared ignoring case, if there is one.
std::optional<Style> FindStyle(const QString& name);

// The dialog that names a style the program does not carry: a warning with one Close button.
std::unique_ptr<QMessageBox> MissingStyleBox(const QString& name);

// Gives the application the named style. When the program carries none of that name, shows
// MissingStyleBox and leaves the system's look; returns whether the style was applied.
bool ApplyStyle(QApplication& application, const QString& name);

}  // namespace dotforge::app
