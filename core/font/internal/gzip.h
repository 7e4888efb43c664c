#pragma once

// gzip data in and out of memory, through zlib.

#include <cstdint>
#include <span>
#include <vector>

#include "core/error/error.h"
#include "core/font/font_formats.h"

namespace dotforge::font_internal {

// The inflated bytes of gzip data (every member of it), refusing more than kMaxFontBytes; the
// error names the format the file claims to be.
Result<std::vector<std::uint8_t>> Gunzip(std::span<const std::uint8_t> bytes, FontFormat format);

// The bytes as gzip data, compressed at zlib's highest level as console fonts are.
std::vector<std::uint8_t> Gzip(std::span<const std::uint8_t> bytes);

}  // namespace dotforge::font_internal
