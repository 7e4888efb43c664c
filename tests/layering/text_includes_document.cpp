// Must not compile: the window's words know no document.
#include "ui/document/edit_session.h"
