#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "core/error/error.h"
#include "core/image/picture_rows.h"

namespace dotforge {

// Reads a PNG file into rows with the same checks and errors as ReadPng. A file that is not
// interlaced streams: only the wanted rows are converted, at the wanted columns, so memory stays
// at a row however large the picture; an interlaced one is read whole first.
Status ReadPngRows(std::span<const std::uint8_t> bytes, PictureRows& rows);
// The same reading an open file from where it stands, standard input say; the file stays open.
Status ReadPngRows(std::FILE* file, PictureRows& rows);

}  // namespace dotforge
