#pragma once

#include <QAction>
#include <QKeySequence>
#include <functional>

namespace dotforge::ui {

// An action of one of the window's features: its object name (how tests and the menus find it),
// its text in the window's language, its keys, and where they work (the window, or a widget the
// action is added to); triggered, it runs handler inside the error boundary.
struct ActionInfo {
    const char* name;
    const char* text;
    QKeySequence keys = {};
    Qt::ShortcutContext context = Qt::WindowShortcut;
};
QAction* MakeAction(QObject* owner, const ActionInfo& info, std::function<void()> handler);

// A separator, for the menus built of actions.
QAction* MakeSeparator(QObject* owner);

}  // namespace dotforge::ui
