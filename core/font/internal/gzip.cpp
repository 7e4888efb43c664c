/*
 * Inflates and deflates whole buffers in memory through zlib. Gunzip decodes in chunks of 64 KiB
 * and gives up once the output would pass the size limit, while Gzip writes one member in a single
 * call. Each call sets up and ends its own stream, so nothing is shared between them.
 */
#include "core/font/internal/gzip.h"

#include <zlib.h>

#include "core/font/internal/font_errors.h"

namespace dotforge::font_internal {

Result<std::vector<std::uint8_t>> Gunzip(std::span<const std::uint8_t> bytes, FontFormat format) {
    z_stream stream{};
    // 32 + 15: a gzip or zlib header, found by inflate itself.
    if (inflateInit2(&stream, 32 + 15) != Z_OK)
        return Damaged(format, FontFault::BadCompressedData);
    std::vector<std::uint8_t> out;
    out.reserve(std::min<std::size_t>(bytes.size() * 4, kMaxFontBytes));
    std::uint8_t chunk[1 << 16];
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    int status = Z_OK;
    for (;;) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof chunk - stream.avail_out;
        // Tested before the chunk is added, so out never holds more than the limit, however far a
        // small input expands.
        if (out.size() + produced > kMaxFontBytes) {
            inflateEnd(&stream);
            return TooLarge(format, out.size() + produced, true);
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_STREAM_END) {
            // Another member may follow, as gzip allows.
            if (stream.avail_in == 0) break;
            // The reset leaves next_in and avail_in alone, so the next member is read from where
            // the last one ended and its bytes join the same out.
            if (inflateReset(&stream) != Z_OK) break;
            continue;
        }
        if (status != Z_OK) break;
        if (stream.avail_in == 0 && produced == 0) {
            status = Z_BUF_ERROR;
            break;
        }
    }
    // Filled in before inflateEnd, while the stream's message can still be read, and dropped when
    // the status is Z_STREAM_END.
    Error error = Damaged(format, FontFault::BadCompressedData);
    error.reason =
        stream.msg != nullptr ? stream.msg : (status == Z_BUF_ERROR ? "the data ends early" : "");
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return error;
    return out;
}

std::vector<std::uint8_t> Gzip(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + 15, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst case for this stream's settings, so one Z_FINISH call has room
    // for the whole output.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace dotforge::font_internal
