#pragma once

#include <QString>

#include "core/error/error.h"

namespace dotforge::ui {

// What the window says of an error: the core's English words, except for a file that cannot be
// opened and a palette entry that a picture lacks, which the window words in Japanese on every
// system.
QString WindowMessage(const Error& error);

// The status bar's sentence for an item that stopped Hex -> Glyph.
QString HexItemMessage(const Error& error);

}  // namespace dotforge::ui
