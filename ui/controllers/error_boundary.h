#pragma once

#include <QString>
#include <functional>
#include <stdexcept>
#include <string>

class QWidget;

namespace dotforge::ui {

// Thrown by a handler that cannot go on; its message reaches the user in the error box.
class UserError : public std::runtime_error {
  public:
    explicit UserError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The error box's text for a message: a "." is appended when the message is not empty and its
// last character's code lies above that of "." (so "。" gets one too, a blank does not).
QString ErrorBoxText(const QString& message);

// The error box's title: the program file's name without its folder, cut at its first ".", every
// character after the first in lower case ("/usr/bin/DotForge.bin" gives "Dotforge").
QString ErrorBoxTitle(const QString& programPath);

// The one place where the window's handlers fail. Every handler runs through run(): an exception
// that escapes it ends the handler there and is shown in the error box (error icon, one OK
// button, in front of the active window); then the event loop goes on. For an exception that
// wraps others, the innermost one's message is shown.
class ErrorBoundary {
  public:
    // Shows the finished title and text; the default is a modal QMessageBox.
    using Presenter = std::function<void(const QString& title, const QString& text)>;

    static void run(const std::function<void()>& handler);

    // Replaces how errors are shown (tests record them); an empty presenter restores the box.
    static void setPresenter(Presenter presenter);

    // The message of the innermost exception of the one being handled.
    static QString currentMessage();
};

}  // namespace dotforge::ui
