#pragma once

#include <string>
#include <string_view>

#include "core/error/error.h"

namespace dotforge {

// Writes bytes to a new temporary file in path's folder and renames it to path, so that path
// holds either its old content or all of the new. The file keeps the permissions of the one it
// replaces, or gets those of a newly created file. After a fault the temporary file is gone and
// path is as it was. Failures (CannotWrite) carry the system's words and no path.
Status ReplaceFile(const std::string& path, std::string_view bytes);

// Writes all of bytes to the file descriptor, resuming after interruptions and short writes;
// false with errno set after a fault.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace dotforge
