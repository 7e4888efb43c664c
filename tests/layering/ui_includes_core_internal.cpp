// Compiled with the window's include paths and the core's public ones: a core folder's
// internal part is not among them.
#include "core/png/internal/png_decoder.h"
