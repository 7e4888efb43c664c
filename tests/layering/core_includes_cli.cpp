// Compiled with the core's include paths only: it must not find the tool's headers.
#include "cli/subcommand.h"
