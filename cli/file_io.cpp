#include "cli/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dotforge::cli {
namespace {

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Writes all of bytes to fd, resuming after interruptions and short writes.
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

std::string FolderOf(const std::string& path) {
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
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Control bytes as \xNN, and with quotes set '"' and '\' behind a backslash too.
std::string EscapeControls(std::string_view text, bool quotes) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (quotes && (c == '"' || c == '\\')) {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20 || byte == 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

InputFile::InputFile(const std::string& path) {
    if (path == kStandardStream) {
        file_ = stdin;
    } else {
        errno = 0;
        file_ = std::fopen(path.c_str(), "rbe");
        if (file_ == nullptr) {
            error_ = ErrnoText(errno != 0 ? errno : ENOENT);
            return;
        }
        owned_ = true;
    }
    // A folder opens for reading here; say so now rather than at the first read.
    struct stat status {};
    if (::fstat(fileno(file_), &status) == 0 && S_ISDIR(status.st_mode)) {
        error_ = ErrnoText(EISDIR);
        if (owned_) std::fclose(file_);
        file_ = nullptr;
        return;
    }
    if (owned_) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
}

InputFile::~InputFile() {
    if (owned_ && file_ != nullptr) std::fclose(file_);
}

std::size_t InputFile::read(char* out, std::size_t size) {
    if (file_ == nullptr || !error_.empty()) return 0;
    errno = 0;
    const std::size_t got = std::fread(out, 1, size, file_);
    if (got == 0 && std::ferror(file_) != 0) error_ = ErrnoText(errno != 0 ? errno : EIO);
    return got;
}

InputText ReadInput(const std::string& path, std::size_t limit) {
    InputText input;
    InputFile file(path);
    std::string buffer(std::size_t{1} << 16, '\0');
    while (file.error().empty()) {
        const std::size_t got = file.read(buffer.data(), buffer.size());
        if (got == 0) break;
        if (input.bytes.size() + got > limit) {
            input.error =
                "larger than " + std::to_string(limit >> 20) + " MiB, more than this tool reads";
            break;
        }
        input.bytes.append(buffer, 0, got);
    }
    if (input.error.empty()) input.error = file.error();
    if (!input.ok()) input.bytes.clear();
    return input;
}

std::string ReplaceFile(const std::string& path, std::string_view bytes) {
    std::string temporary = FolderOf(path) + "/.dotforge-cli.XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return ErrnoText(errno);

    std::string fault;
    if (::fchmod(fd, ModeFor(path)) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0)
        fault = ErrnoText(errno);
    if (::close(fd) != 0 && fault.empty()) fault = ErrnoText(errno);
    if (fault.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) fault = ErrnoText(errno);
    if (!fault.empty()) ::unlink(temporary.c_str());
    return fault;
}

std::string WriteStandardOutput(std::string_view bytes) {
    std::fflush(stdout);  // nothing is buffered there, but never let C stdio overtake this write
    if (!WriteAll(STDOUT_FILENO, bytes)) return ErrnoText(errno);
    return {};
}

std::string DisplayName(const std::string& path) {
    if (path == kStandardStream) return "(standard input)";
    return EscapeControls(path, false);
}

std::string Escaped(std::string_view text) {
    return EscapeControls(text, true);
}

}  // namespace dotforge::cli
