// Must not compile: a document knows no view.
#include "ui/views/grid_view.h"
