// Must not compile: a widget knows no feature of the window.
#include "ui/controllers/table_controller.h"
