/*
 * Makes the actions and separators of the window's menus, named, translated and owned by the
 * object given.
 */
#include "ui/controllers/actions.h"

#include "ui/controllers/error_boundary.h"
#include "ui/text/translated.h"

namespace dotforge::ui {

QAction* MakeAction(QObject* owner, const ActionInfo& info, std::function<void()> handler) {
    auto* action = new QAction(Translated(info.text), owner);
    action->setObjectName(QString::fromLatin1(info.name));
    if (!info.keys.isEmpty()) {
        action->setShortcut(info.keys);
        action->setShortcutContext(info.context);
    }
    // The owner is also the context of the connection, so the handler, which may hold pointers to
    // it, is not called once it is gone.
    QObject::connect(action, &QAction::triggered, owner,
                     [handler = std::move(handler)] { ErrorBoundary::run(handler); });
    return action;
}

QAction* MakeSeparator(QObject* owner) {
    auto* separator = new QAction(owner);
    separator->setSeparator(true);
    return separator;
}

}  // namespace dotforge::ui
