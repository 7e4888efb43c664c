#include "ui/controllers/actions.h"

#include "ui/controllers/error_boundary.h"
#include "ui/text/translated.h"

namespace dotforge::ui {

QAction* MakeAction(QObject* owner, const ActionSpec& spec, std::function<void()> handler) {
    auto* action = new QAction(Translated(spec.text), owner);
    action->setObjectName(QString::fromLatin1(spec.name));
    if (!spec.keys.isEmpty()) {
        action->setShortcut(spec.keys);
        action->setShortcutContext(spec.context);
    }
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
