/*
 * Reads a PNG from memory or from a path into a whole raster image. Both ways wrap their input in
 * a PngByteSource and meet in Read, which has DecodePng fill a sink and returns either the sink's
 * image or the error with an empty image. Faults in opening a path are reported as CannotOpen
 * before any decoding.
 */
#include "core/png_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "core/png_decoder.h"

namespace dotforge {
namespace {

PngReadResult Read(PngByteSource& source, std::uint64_t maxPixels) {
    WholePictureSink sink;
    PngError error = DecodePng(source, maxPixels, sink);
    if (error) return {RasterImage(), std::move(error)};
    return {std::move(sink.image()), {}};
}

}  // namespace

PngReadResult ReadPng(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels) {
    PngByteSource source(bytes);
    return Read(source, maxPixels);
}

PngReadResult ReadPng(std::span<const std::uint8_t> bytes) {
    return ReadPng(bytes, kPngMaxPixels);
}

PngReadResult ReadPngFile(const std::string& path) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    // Cleared so that a failed fopen that sets no errno is reported as ENOENT, not as a stale
    // value.
    errno = 0;
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    int openError = file ? 0 : (errno != 0 ? errno : ENOENT);
    struct stat status {};
    if (file && fstat(fileno(file.get()), &status) != 0) openError = errno;
    // fopen opens a directory for reading on this system; it is no file that can be read.
    if (file && openError == 0 && S_ISDIR(status.st_mode)) openError = EISDIR;
    if (openError != 0) {
        PngReadResult result;
        result.error.code = PngErrorCode::CannotOpen;
        // With an error_code, absolute reports failure by an empty path instead of throwing; the
        // path is then given as passed in.
        std::error_code ignored;
        std::filesystem::path full = std::filesystem::absolute(path, ignored);
        result.error.path = full.empty() ? path : full.string();
        result.error.systemReason = std::strerror(openError);
        return result;
    }
    // Must come before the first read from the stream.
    std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 16);
    // Only a regular file's st_size is its length; a pipe, for one, passes 0.
    PngByteSource source(file.get(),
                         S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0);
    return Read(source, kPngMaxPixels);
}

}  // namespace dotforge
