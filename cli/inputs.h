#pragma once

// Reading the inputs that several subcommands share: hex text through the import, block by
// block, and PNG pictures drawn at the glyph's size, both as streams.

#include <string>

#include "cli/options.h"
#include "core/error/error.h"
#include "core/hex/hex_import.h"
#include "core/picture/picture_to_glyph.h"

namespace dotforge::cli {

// Feeds the hex text of file (or standard input for "-") to the import, block by block; keeps
// the text's first headBytes in head when one is given.
Status ReadHexFile(const std::string& file, HexImport& import, std::string* head = nullptr,
                   std::size_t headBytes = 0);

// The picture of the PNG file (or standard input for "-") made into a glyph of the size.
Result<OneBitPicture> ReadPictureFile(const std::string& file, TypedSize size,
                                      const OneBitSettings& settings);

}  // namespace dotforge::cli
