// Compiled with the tool's include paths and the core's public ones: a core folder's internal
// part is not among them.
#include "core/hex/internal/hex_reader.h"
