/*
 * Opens a named file or standard input, reads it in blocks and writes to standard output, keeping
 * system faults as Error values. ReadInput drives an InputFile until a read returns nothing, then
 * asks its status whether that was the end or a failure.
 */
#include "cli/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/error/error_text.h"
#include "core/file/file_write.h"

namespace dotforge::cli {
namespace {

Error SystemError(ErrorCode code, int error) {
    Error failure;
    failure.code = code;
    failure.reason = std::strerror(error);
    return failure;
}

}  // namespace

InputFile::InputFile(const std::string& path) {
    if (path == kStandardStream) {
        file_ = stdin;
    } else {
        // C does not require fopen to set errno, so it is cleared first, and ENOENT stands in when
        // it is still 0.
        errno = 0;
        file_ = std::fopen(path.c_str(), "rbe");
        if (file_ == nullptr) {
            status_ = SystemError(ErrorCode::CannotOpen, errno != 0 ? errno : ENOENT);
            return;
        }
        owned_ = true;
    }
    // A folder opens for reading here; say so now rather than at the first read.
    struct stat status {};
    if (::fstat(fileno(file_), &status) == 0 && S_ISDIR(status.st_mode)) {
        status_ = SystemError(ErrorCode::CannotOpen, EISDIR);
        if (owned_) std::fclose(file_);
        // With the pointer null, the destructor does not close the stream a second time and read
        // returns 0.
        file_ = nullptr;
        return;
    }
    if (owned_) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
}

InputFile::~InputFile() {
    if (owned_ && file_ != nullptr) std::fclose(file_);
}

std::size_t InputFile::read(char* out, std::size_t size) {
    if (file_ == nullptr || !status_.ok()) return 0;
    errno = 0;
    const std::size_t got = std::fread(out, 1, size, file_);
    // A failure after some bytes arrived is left to a later call that gets none, so those bytes
    // still reach the caller.
    if (got == 0 && std::ferror(file_) != 0)
        status_ = SystemError(ErrorCode::CannotRead, errno != 0 ? errno : EIO);
    return got;
}

Result<std::string> ReadInput(const std::string& path, std::size_t limit) {
    std::string bytes;
    InputFile file(path);
    std::string buffer(std::size_t{1} << 16, '\0');
    while (file.status().ok()) {
        const std::size_t got = file.read(buffer.data(), buffer.size());
        if (got == 0) break;
        // Checked before appending, so bytes never grows past limit; input of exactly limit bytes
        // passes.
        if (bytes.size() + got > limit) {
            Error error;
            error.code = ErrorCode::InputTooLarge;
            error.value = limit;
            return error;
        }
        bytes.append(buffer, 0, got);
    }
    // What was read before a failure is dropped, so a caller never takes part of a file for the
    // whole.
    if (!file.status().ok()) return file.status().error();
    return bytes;
}

Status WriteStandardOutput(std::string_view bytes) {
    std::fflush(stdout);  // nothing is buffered there, but never let C stdio overtake this write
    if (!WriteAll(STDOUT_FILENO, bytes)) return SystemError(ErrorCode::CannotWrite, errno);
    return {};
}

std::string DisplayName(const std::string& path) {
    if (path == kStandardStream) return "(standard input)";
    return Escaped(path, false);
}

}  // namespace dotforge::cli
