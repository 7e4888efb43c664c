/*
 * Subtracts an open file's stream position from its fstat size.
 */
#include "core/png/internal/png_file_size.h"

#include <sys/stat.h>

namespace dotforge {

std::uint64_t RemainingFileSize(std::FILE* file) {
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    const long at = std::ftell(file);
    // A position past the end would wrap the unsigned result.
    if (at < 0 || at > status.st_size) return 0;
    return static_cast<std::uint64_t>(status.st_size - at);
}

}  // namespace dotforge
