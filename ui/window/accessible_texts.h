#pragma once

class QWidget;

namespace dotforge::ui {

// Gives every control of the window that assistive technology reads a name and a description in
// the window's language: what it is and what it does. A button's name is its caption.
void DescribeControls(QWidget& window);

}  // namespace dotforge::ui
