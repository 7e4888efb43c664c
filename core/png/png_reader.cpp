/*
 * Decodes a PNG, from memory or from a named file, into one whole raster image. Each entry point
 * ends in Read, which runs the decoder into a sink and moves out either the error or the finished
 * picture. Reading by path adds the opening, the refusal of directories and the full path in open
 * and read errors.
 */
#include "core/png/png_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "core/png/internal/png_decoder.h"

namespace dotforge {
namespace {

Result<RasterImage> Read(PngByteSource& source, std::uint64_t maxPixels) {
    WholePictureSink sink;
    Status status = DecodePng(source, maxPixels, sink);
    if (!status.ok()) return std::move(status.error());
    return std::move(sink.image());
}

}  // namespace

Result<RasterImage> ReadPng(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels) {
    PngByteSource source(bytes);
    return Read(source, maxPixels);
}

Result<RasterImage> ReadPng(std::span<const std::uint8_t> bytes) {
    return ReadPng(bytes, kPngMaxPixels);
}

Result<RasterImage> ReadPngFile(const std::string& path) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    // Cleared so that an older value is not taken for fopen's; a failure that leaves it 0 is
    // reported as ENOENT.
    errno = 0;
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    int openError = file ? 0 : (errno != 0 ? errno : ENOENT);
    struct stat status {};
    if (file && fstat(fileno(file.get()), &status) != 0) openError = errno;
    // fopen opens a directory for reading on this system; it is no file that can be read.
    if (file && openError == 0 && S_ISDIR(status.st_mode)) openError = EISDIR;
    // With an error_code a failed lookup leaves full empty, and the errors below then name path as
    // given.
    std::error_code ignored;
    const std::filesystem::path full = std::filesystem::absolute(path, ignored);
    if (openError != 0) {
        Error error;
        error.code = ErrorCode::CannotOpen;
        error.path = full.empty() ? path : full.string();
        error.reason = std::strerror(openError);
        return error;
    }
    // The 64 KiB buffer has to be set before the first read of the stream.
    std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 16);
    // st_size is a length only for a regular file; a pipe, for one, passes 0.
    PngByteSource source(file.get(),
                         S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0);
    Result<RasterImage> read = Read(source, kPngMaxPixels);
    // A read that fails half-way names the file as an open that fails does.
    if (!read.ok() && read.error().code == ErrorCode::CannotRead)
        read.error().path = full.empty() ? path : full.string();
    return read;
}

}  // namespace dotforge
