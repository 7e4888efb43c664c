#pragma once

#include <QString>

class QWidget;

namespace dotforge::ui {

class Prompts;

// What a feature of the window may ask of it, and nothing more: a line in the status bar, the
// user's answers, and the widget its dialogs stand over.
class WindowAccess {
  public:
    virtual ~WindowAccess() = default;

    // Says something in the status bar for a while; an empty message takes the last one away.
    virtual void showStatus(const QString& message) = 0;
    virtual Prompts& prompts() = 0;
    virtual QWidget* dialogParent() = 0;
};

}  // namespace dotforge::ui
