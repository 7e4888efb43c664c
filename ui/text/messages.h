#pragma once

#include <QString>

#include "core/error/error.h"
#include "core/picture/picture_to_glyph.h"
#include "ui/text/translated.h"

namespace dotforge::ui {

// What the window says of an error: the core's words, translated, except for a file that cannot
// be opened and a palette entry that a picture lacks, which the window words in Japanese on every
// system, as the platform it follows did.
QString WindowMessage(const Error& error);

// A message about a file: the file's name, then what went wrong with it.
QString FileMessage(const QString& path, const QString& message);

// What the window says when a file cannot be read or written: the message names the file.
QString FileFault(const QString& path, const Error& error);

// The status bar's sentence for an item that stopped Hex -> Glyph.
QString HexItemMessage(const Error& error);

// The status bar's sentence for pixels all of one state from a picture that is not blank, with
// what to try; empty for any other result.
QString FlatResultMessage(FlatResult result);

}  // namespace dotforge::ui
