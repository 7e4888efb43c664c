/*
 * Installs one event filter on the push buttons found under a widget, turning a plain Enter press
 * on an enabled one into an animated click.
 */
#include "ui/widgets/enter_presses.h"

#include <QKeyEvent>
#include <QPushButton>

namespace dotforge::ui {
namespace {

class EnterPresses : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, so that one is masked out; with Shift, Ctrl
        // or Alt held the key passes through.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button == nullptr || !button->isEnabled()) return false;
        button->animateClick();
        return true;
    }
};

}  // namespace

void LetEnterPressButtons(QWidget& root) {
    // A child of root, which deletes it; buttons added after this call are not filtered.
    auto* filter = new EnterPresses(&root);
    for (QPushButton* button : root.findChildren<QPushButton*>())
        button->installEventFilter(filter);
}

}  // namespace dotforge::ui
