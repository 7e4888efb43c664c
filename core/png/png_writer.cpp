#include "core/png/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <new>

namespace dotforge {
namespace {

// What the libpng callbacks share: the growing file and the text of the error that stopped it.
struct Sink {
    std::vector<std::uint8_t>* bytes = nullptr;
    char error[160] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
    std::snprintf(sink->error, sizeof sink->error, "%s", message ? message : "PNG encoder failed");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, std::size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    bool outOfMemory = false;
    try {
        sink->bytes->insert(sink->bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    // Raised outside the handler: png_error does not return but jumps back into WriteImage.
    if (outOfMemory) png_error(png, "out of memory");
}

void OnFlush(png_structp) {}

// The libpng calls proper. An error jumps back to the setjmp here, so this function holds no
// object with a destructor.
bool WriteImage(png_structp png, png_infop info, const RgbRaster& raster) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(raster.width()),
                 static_cast<png_uint_32>(raster.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < raster.height(); ++y) png_write_row(png, raster.row(y));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

Result<std::vector<std::uint8_t>> EncodePng(const RgbRaster& raster) {
    Error error;
    if (raster.empty()) {
        error.code = ErrorCode::NothingToEncode;
        return error;
    }
    std::vector<std::uint8_t> bytes;
    Sink sink;
    sink.bytes = &bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error.code = ErrorCode::PngEncoderFailed;
        error.reason = "out of memory";
        return error;
    }
    png_set_write_fn(png, &sink, OnWrite, OnFlush);
    const bool written = WriteImage(png, info, raster);
    png_destroy_write_struct(&png, &info);
    if (!written) {
        error.code = ErrorCode::PngEncoderFailed;
        error.reason = sink.error;
        return error;
    }
    return bytes;
}

}  // namespace dotforge
