#pragma once

// Helpers for tests that work on the whole window: find its controls by their role names.

#include <QString>
#include <QWidget>
#include <stdexcept>

namespace dotforge::testing {

// The window's child of that object name and type; throws when there is none, so a test fails
// with the name instead of crashing on a null pointer.
template <class T = QWidget>
T& Child(const QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (!child) throw std::runtime_error(std::string("no child named ") + name);
    return *child;
}

}  // namespace dotforge::testing
