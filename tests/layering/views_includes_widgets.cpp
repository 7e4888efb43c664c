// Must not compile: a view knows no widget.
#include "ui/widgets/table_panel.h"
