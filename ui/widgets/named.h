#pragma once

#include <QString>

namespace dotforge::ui {

// The widget, given the object name that tests and the accessible texts find it by.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace dotforge::ui
