// Must not compile: a feature reaches the window only through WindowAccess.
#include "ui/window/main_window.h"
