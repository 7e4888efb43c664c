#pragma once

#include <string>

namespace dotforge::e2e {

// Asks an X window to close, as a window manager's close button does: a WM_DELETE_WINDOW message
// in WM_PROTOCOLS. False when the display cannot be opened. Kept apart from the rest of the
// harness because Xlib's headers define macros (None, Status) that clash with ordinary names.
bool RequestClose(const std::string& display, unsigned long window);

}  // namespace dotforge::e2e
