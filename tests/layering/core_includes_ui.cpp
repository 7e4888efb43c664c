// Compiled with the core's include paths only: it must not find the window's headers.
#include "ui/window/main_window.h"
