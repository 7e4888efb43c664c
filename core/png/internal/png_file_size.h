#pragma once

#include <cstdint>
#include <cstdio>

namespace dotforge {

// The bytes left in a regular file from where it stands, which bound what its image data can
// inflate to; 0 when not known (a pipe, say).
std::uint64_t RemainingFileSize(std::FILE* file);

}  // namespace dotforge
