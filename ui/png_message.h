#pragma once

#include <QString>

#include "core/png_error.h"

namespace dotforge::ui {

// The error box's words for a PNG file that could not be read. A file that cannot be opened and
// a palette index without a palette entry are worded in Japanese, as the window's platform
// messages always are; every other fault in the core's English.
QString PngErrorMessage(const PngError& error);

}  // namespace dotforge::ui
