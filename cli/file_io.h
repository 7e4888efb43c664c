#pragma once

// The tool's contact with files and standard streams. Hex text and PNG images are read as
// streams, never held whole; text art, which cannot be valid beyond about a mebibyte, is read
// whole up to a limit. Results are written only once they are complete. Failures carry the
// system's words and no path: the tool names the file in front of them.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/error/error.h"
#include "core/file/file_write.h"

namespace dotforge::cli {

// The name that stands for standard input or output on the command line.
inline constexpr std::string_view kStandardStream = "-";

// The largest text art read, so that a runaway file or pipe cannot exhaust memory. Far above any
// real input: text art of a 1024 x 1024 glyph takes about a mebibyte.
inline constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

// A file opened for reading, or standard input for "-"; closed when it goes (standard input is
// left open). A folder is refused at once, as "Is a directory".
class InputFile {
  public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Null when the file could not be opened; status() says why.
    std::FILE* file() const { return file_; }
    // Reads up to size bytes into out; 0 at the end of the input or after a fault.
    std::size_t read(char* out, std::size_t size);
    // Why the file could not be opened or read, or ok while nothing went wrong.
    const Status& status() const { return status_; }

  private:
    std::FILE* file_ = nullptr;
    bool owned_ = false;
    Status status_;
};

// Reads the file at path, or standard input for "-", refusing more than limit bytes.
Result<std::string> ReadInput(const std::string& path, std::size_t limit = kMaxInputBytes);

// Writes all of bytes to standard output.
Status WriteStandardOutput(std::string_view bytes);

// How a file is named in messages: "(standard input)" for "-", control bytes escaped as \xNN.
std::string DisplayName(const std::string& path);

}  // namespace dotforge::cli
