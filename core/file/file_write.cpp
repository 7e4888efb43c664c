/*
 * Replaces a file in one step by filling a temporary file beside it and renaming that over the
 * path once its bytes are written and synced.
 */
#include "core/file/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dotforge {
namespace {

std::string FolderOf(const std::string& path) {
    // "font.h" gives ".", "/font.h" gives "/" and "a/font.h" gives "a".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Permission bits for the new file: those of the file it replaces, or what creating a file
// would give under the current umask.
mode_t ModeFor(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    // The umask can be read only by setting it, so it is put back at once; 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

Status ReplaceFile(const std::string& path, std::string_view bytes) {
    // In the same folder, because rename cannot cross file systems.
    std::string temporary = FolderOf(path) + "/.dotforge.XXXXXX";
    int fault = 0;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        fault = errno;
    } else {
        // The chain stops at the first failure, so errno is still that call's. fsync comes before
        // the rename, so the new name does not reach the disk ahead of the content.
        if (::fchmod(fd, ModeFor(path)) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0)
            fault = errno;
        // Closed in either case, but an earlier fault is the one reported.
        if (::close(fd) != 0 && fault == 0) fault = errno;
        if (fault == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) fault = errno;
        if (fault == 0) return {};
        ::unlink(temporary.c_str());
    }
    Error failure;
    failure.code = ErrorCode::CannotWrite;
    failure.reason = std::strerror(fault);
    return failure;
}

}  // namespace dotforge
