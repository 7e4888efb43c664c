/*
 * Turns an exception that escapes a window handler into a title and a text shown to the user, so
 * that it gets no further than the handler. run() catches everything, asks currentMessage() for
 * the innermost message, shapes title and text, and passes both to the presenter that
 * setPresenter() stored, or to a modal box when none is set.
 */
#include "ui/controllers/error_boundary.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>

#include "ui/text/translated.h"

namespace dotforge::ui {
namespace {

ErrorBoundary::Presenter& CustomPresenter() {
    static ErrorBoundary::Presenter presenter;
    return presenter;
}

void ShowErrorBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

// Rethrows the exception to learn its type and recurses while one is nested inside. When nothing
// is nested, rethrow_if_nested() simply returns and what() is read as UTF-8; an innermost
// exception not derived from std::exception gives "Unknown error".
QString MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        try {
            std::rethrow_if_nested(e);
        } catch (...) {
            return MessageOf(std::current_exception());
        }
        return QString::fromUtf8(e.what());
    } catch (...) {
        return Translated("Unknown error");
    }
}

}  // namespace

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

QString ErrorBoxTitle(const QString& programPath) {
    QString name = QFileInfo(programPath).fileName();
    // Without a dot, indexOf() is -1, and the full size keeps the name whole.
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name;
}

// Call it only while an exception is being handled: elsewhere current_exception() is null, which
// rethrow_exception() must not be given.
QString ErrorBoundary::currentMessage() {
    return MessageOf(std::current_exception());
}

void ErrorBoundary::run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        const QString title = ErrorBoxTitle(QCoreApplication::applicationFilePath());
        const QString text = ErrorBoxText(currentMessage());
        if (CustomPresenter())
            CustomPresenter()(title, text);
        else
            ShowErrorBox(title, text);
    }
}

void ErrorBoundary::setPresenter(Presenter presenter) {
    CustomPresenter() = std::move(presenter);
}

}  // namespace dotforge::ui
