#pragma once

class QWidget;

namespace dotforge::ui {

// Makes Enter (either key) press a push button of the widget that has the focus, as Space does:
// outside dialogs Qt's buttons take Space only.
void LetEnterPressButtons(QWidget& root);

}  // namespace dotforge::ui
