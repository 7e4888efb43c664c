// Reads PNG files with libpng. libpng checks the chunk layout and every CRC, inflates and unfilters
// the image data and hands over raw samples; what the samples become here (16-bit reduction, grey
// scaling, gamma and transparency) is decided in this file and in png_pixels.cpp.
//
// libpng reports faults through a callback that longjmps back into PngDecoder::decode(). Every
// function that runs between that setjmp and a libpng call keeps its buffers in the decoder's
// members, never in local objects with destructors, so a longjmp skips nothing that owns memory.

#include "core/png_reader.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/png_pixels.h"

namespace dotforge {
namespace {

constexpr png_uint_32 kMaxSide = 65535;
// Longest chunk other than IDAT that is read into memory; libpng skips a longer one (checking its
// CRC as it goes) without allocating for it. IDAT is streamed and needs no such buffer.
constexpr png_alloc_size_t kMaxChunkBytes = 8'000'000;
constexpr std::size_t kMaxTrnsBytes = 256;
constexpr std::array<std::uint8_t, 8> kSignature{137, 80, 78, 71, 13, 10, 26, 10};
// Deflate turns one compressed byte into at most 1032 bytes (a 258-byte match coded in two bits).
constexpr std::uint64_t kMaxInflateRatio = 1032;

// The bytes of a PNG file, from memory or from an open file, read strictly in order.
class ByteSource {
  public:
    explicit ByteSource(std::span<const std::uint8_t> bytes)
        : memory_(bytes), totalSize_(bytes.size()) {}
    // totalSize is the file's length, or 0 when it is not known (a pipe, say).
    ByteSource(std::FILE* file, std::uint64_t totalSize) : file_(file), totalSize_(totalSize) {}

    // The number of bytes the source holds in all, 0 when unknown.
    std::uint64_t totalSize() const { return totalSize_; }

    // Reads up to n bytes into out and returns how many there were.
    std::size_t read(std::uint8_t* out, std::size_t n) {
        std::size_t done = 0;
        while (done < n && pendingBegin_ < pendingEnd_) out[done++] = pending_[pendingBegin_++];
        if (done == n) return done;
        if (file_ != nullptr) {
            errno = 0;
            done += std::fread(out + done, 1, n - done, file_);
            if (done < n && std::ferror(file_) != 0) fileError_ = errno != 0 ? errno : EIO;
            return done;
        }
        const std::size_t count = std::min(n - done, memory_.size() - position_);
        if (count > 0) std::memcpy(out + done, memory_.data() + position_, count);
        position_ += count;
        return done + count;
    }

    // Gives back bytes just read (at most 16) so that the next read returns them first.
    void unread(const std::uint8_t* bytes, std::size_t n) {
        std::memcpy(pending_.data(), bytes, n);
        pendingBegin_ = 0;
        pendingEnd_ = n;
    }

    // The errno of a failed file read, 0 when the data simply ended.
    int fileError() const { return fileError_; }

  private:
    std::span<const std::uint8_t> memory_;
    std::size_t position_ = 0;
    std::FILE* file_ = nullptr;
    std::uint64_t totalSize_ = 0;
    int fileError_ = 0;
    std::array<std::uint8_t, 16> pending_{};
    std::size_t pendingBegin_ = 0;
    std::size_t pendingEnd_ = 0;
};

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// A chunk type for a message: its four characters, or their codes when they are not letters.
std::string ChunkName(const std::uint8_t* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t c = type[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            name += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "[%02X]", c);
            name += code;
        }
    }
    return name;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The faults that libpng's header check reports, one warning each, before it gives up with
// "Invalid IHDR data".
std::string_view HeaderFault(std::string_view warning) {
    static constexpr std::pair<std::string_view, std::string_view> kFaults[] = {
        {"Image width is zero in IHDR", "the width is 0"},
        {"Image height is zero in IHDR", "the height is 0"},
        {"Invalid image width in IHDR", "the width is out of range"},
        {"Invalid image height in IHDR", "the height is out of range"},
        {"Image width is too large for this architecture", "the width is too large"},
        {"Image width exceeds user limit in IHDR", "the width is above 65535"},
        {"Image height exceeds user limit in IHDR", "the height is above 65535"},
        {"Invalid bit depth in IHDR", "the bit depth is not 1, 2, 4, 8 or 16"},
        {"Invalid color type in IHDR", "the colour type is not 0, 2, 3, 4 or 6"},
        {"Invalid color type/bit depth combination in IHDR",
         "the bit depth is not allowed for the colour type"},
        {"Unknown interlace method in IHDR", "the interlace method is not 0 or 1"},
        {"Unknown compression method in IHDR", "the compression method is not 0"},
        {"Unknown filter method in IHDR", "the filter method is not 0"},
        {"Invalid filter method in IHDR", "the filter method is not 0"},
        {"MNG features are not allowed in a PNG datastream", "the filter method is not 0"},
    };
    for (const auto& [text, fault] : kFaults)
        if (warning == text) return fault;
    return {};
}

// IDAT warnings about data the picture does not need: more compressed data after the last row,
// or an IDAT chunk after other chunks once the image data is complete. They pass; every other
// IDAT warning is a fault of the compressed stream.
bool IsHarmlessImageDataWarning(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of('.'), text.size()));
    return text == "Extra compressed data" || text == "Too much image data" ||
           text == "Too many IDATs found";
}

class PngDecoder {
  public:
    PngDecoder(ByteSource& source, std::uint64_t maxPixels)
        : source_(source), maxPixels_(maxPixels) {}
    ~PngDecoder() {
        if (png_ != nullptr) png_destroy_read_struct(&png_, &info_, nullptr);
    }
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    PngReadResult run() {
        if (checkStart() && createLibpng() && decode() && error_.empty())
            return {std::move(pixels_.image()), {}};
        if (error_.empty()) error_ = "Invalid PNG file";
        return {RasterImage(), std::move(error_)};
    }

  private:
    void fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

    // Reads the signature and the first chunk's length and type, which libpng would accept in
    // more forms than a PNG file allows (any chunk that it ignores may come before IHDR).
    bool checkStart() {
        std::array<std::uint8_t, 16> start{};
        const std::size_t got = source_.read(start.data(), start.size());
        if (source_.fileError() != 0) return failRead();
        if (got < kSignature.size() ||
            std::memcmp(start.data(), kSignature.data(), kSignature.size()) != 0) {
            // The first four bytes intact and the rest changed: line endings were converted.
            if (got >= kSignature.size() && std::memcmp(start.data(), kSignature.data(), 4) == 0)
                fail("Not a PNG file: its signature was damaged by a text-mode transfer");
            else
                fail("Not a PNG file: the first eight bytes are not the PNG signature");
            return false;
        }
        if (got < start.size()) {
            fail("The PNG data ends early: the file stops before its IEND chunk");
            return false;
        }
        const std::uint8_t* type = start.data() + 12;
        if (std::memcmp(type, "IHDR", 4) != 0) {
            fail("Invalid PNG file: the first chunk is " + ChunkName(type) + ", not IHDR");
            return false;
        }
        const std::uint32_t length = BigEndian32(start.data() + 8);
        if (length != 13) {
            fail("Invalid IHDR chunk: it holds " + std::to_string(length) + " bytes, not 13");
            return false;
        }
        source_.unread(start.data() + 8, 8);
        return true;
    }

    bool failRead() {
        fail(std::string("Cannot read the PNG file: ") + std::strerror(source_.fileError()));
        return false;
    }

    bool createLibpng() {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
        if (png_ == nullptr || info_ == nullptr) {
            fail("Not enough memory to read the PNG file");
            return false;
        }
        png_set_read_fn(png_, this, OnRead);
        png_set_sig_bytes(png_, static_cast<int>(kSignature.size()));
        png_set_user_limits(png_, kMaxSide, kMaxSide);
        png_set_chunk_malloc_max(png_, kMaxChunkBytes);
        // A CRC mismatch fails the read in every chunk; libpng only warns for ancillary ones.
        png_set_crc_action(png_, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
        png_set_benign_errors(png_, 1);
        // Every ancillary chunk comes to OnChunk (after its CRC check) instead of libpng's own
        // handlers: gAMA and tRNS are interpreted here, the rest are dropped.
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        static const png_byte kOwnChunks[] = "gAMA\0tRNS";
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kOwnChunks, 2);
        png_set_read_user_chunk_fn(png_, this, OnChunk);
        return true;
    }

    // The one place that libpng longjmps back to.
    bool decode() {
        if (setjmp(png_jmpbuf(png_)) != 0) return false;
        png_read_info(png_, info_);
        if (!readImageData()) return false;
        png_read_end(png_, info_);
        return true;
    }

    bool readImageData() {
        png_uint_32 width = 0;
        png_uint_32 height = 0;
        int bitDepth = 0;
        int colourType = 0;
        int interlace = 0;
        png_get_IHDR(png_, info_, &width, &height, &bitDepth, &colourType, &interlace, nullptr,
                     nullptr);
        if (std::uint64_t{width} * height > maxPixels_) {
            fail("The image is too large: " + std::to_string(width) + " x " +
                 std::to_string(height) + " pixels is more than the " + std::to_string(maxPixels_) +
                 " pixels this reader decodes");
            return false;
        }
        // A header that claims more pixels than the file's bytes can inflate to would make the
        // whole raster be allocated before the data runs out: refuse it up front.
        const std::uint64_t leastImageBytes = std::uint64_t{width} * height *
                                              png_get_channels(png_, info_) *
                                              static_cast<std::uint64_t>(bitDepth) / 8;
        if (source_.totalSize() != 0 && leastImageBytes > source_.totalSize() * kMaxInflateRatio) {
            fail("Damaged PNG file: " + std::to_string(source_.totalSize()) +
                 " bytes cannot hold the image data of " + std::to_string(width) + " x " +
                 std::to_string(height) + " pixels");
            return false;
        }
        png_colorp palette = nullptr;
        int paletteSize = 0;
        if (colourType == PNG_COLOR_TYPE_PALETTE &&
            png_get_PLTE(png_, info_, &palette, &paletteSize) != 0) {
            for (int i = 0; i < paletteSize; ++i)
                palette_.push_back({palette[i].red, palette[i].green, palette[i].blue});
        }
        pixels_.prepare({.width = static_cast<int>(width),
                         .height = static_cast<int>(height),
                         .bitDepth = bitDepth,
                         .colourType = colourType,
                         .gamma = gamma_,
                         .palette = palette_,
                         .hasTrns = hasTrns_,
                         .trns = trns_});
        row_.resize(png_get_rowbytes(png_, info_));
        readingImageData_ = true;
        const int passes = interlace == PNG_INTERLACE_ADAM7 ? 7 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const PassGeometry g =
                passes == 1 ? WholeImage(width, height) : Adam7Pass(pass, width, height);
            // libpng skips a pass that holds no pixel, as tiny images have.
            if (g.columns == 0 || g.rows == 0) continue;
            for (std::uint32_t r = 0; r < g.rows; ++r) {
                png_read_row(png_, row_.data(), nullptr);
                if (!pixels_.convertRow(row_.data(), g, r)) {
                    fail(kMissingPaletteEntry);
                    return false;
                }
            }
        }
        pixels_.finish();
        readingImageData_ = false;
        imageDataDone_ = true;
        return true;
    }

    std::string describe(std::string_view text) const {
        // Chunk errors come as "XXXX: what"; the name is four characters, or codes in brackets.
        std::string_view chunk;
        std::string_view what = text;
        if (const std::size_t colon = text.find(": "); colon != std::string_view::npos) {
            chunk = text.substr(0, colon);
            what = text.substr(colon + 2);
        }
        const std::string name(chunk);
        if (what == "CRC error")
            return "Damaged PNG file: the CRC of the " + name + " chunk does not match its data";
        if (text == "Invalid IHDR data") {
            if (headerFaults_.empty()) return "Invalid IHDR chunk";
            return "Invalid IHDR chunk: " + headerFaults_;
        }
        if (text == "Invalid palette") return "Invalid PLTE chunk: it has no entries";
        if (chunk == "IEND" && what == "out of place")
            return "Invalid PNG file: there is no IDAT chunk, so no image data";
        if (what == "Missing PLTE before IDAT")
            return "Invalid PNG file: a palette image has no PLTE chunk before its image data";
        if (what == "unhandled critical chunk")
            return "Unsupported PNG file: unknown critical chunk " + name;
        if (what == "invalid chunk type")
            return "Invalid PNG file: the chunk type " + name + " is not four letters";
        if (text == "PNG unsigned integer out of range")
            return "Invalid PNG file: a chunk length or image size is above 2147483647";
        if (text == "Not enough image data")
            return "Damaged PNG file: the image data ends before the last row";
        if (text == "bad adaptive filter value")
            return "Damaged PNG file: a row of the image data has an unknown filter type";
        if (chunk == "IDAT" && readingImageData_)
            return "Damaged PNG file: the image data does not inflate: " + std::string(what);
        return "Invalid PNG file: " + std::string(text);
    }

    static PngDecoder& Of(png_structp png) {
        return *static_cast<PngDecoder*>(png_get_error_ptr(png));
    }

    static void OnError(png_structp png, png_const_charp message) {
        PngDecoder& self = Of(png);
        if (self.error_.empty()) self.error_ = self.describe(message);
        png_longjmp(png, 1);
    }

    static void OnWarning(png_structp png, png_const_charp message) {
        PngDecoder& self = Of(png);
        const std::string_view text(message);
        if (const std::string_view fault = HeaderFault(text); !fault.empty()) {
            // A bad depth or colour type also fails the depth-for-type check; once is enough.
            if (fault == HeaderFault("Invalid color type/bit depth combination in IHDR") &&
                !self.headerFaults_.empty())
                return;
            if (!self.headerFaults_.empty()) self.headerFaults_ += "; ";
            self.headerFaults_ += fault;
            return;
        }
        // Once the rows are read, libpng checks the rest of the compressed stream (its Adler-32
        // among it) and only warns when that fails.
        if ((self.readingImageData_ || self.imageDataDone_) && StartsWith(text, "IDAT: ") &&
            !IsHarmlessImageDataWarning(text.substr(6))) {
            self.fail("Damaged PNG file: the image data does not inflate: " +
                      std::string(text.substr(6)));
            png_longjmp(png, 1);
        }
    }

    // Follows the chunk layout of the bytes handed to libpng to check two lengths in every
    // colour type: libpng skips the PLTE of a grey image before looking at its length, and skips
    // a tRNS longer than kMaxChunkBytes unread.
    void watchChunks(const std::uint8_t* bytes, std::size_t n) {
        const std::uint64_t end = streamOffset_ + n;
        while (nextHeader_ < end) {
            const std::uint64_t from = std::max(nextHeader_, streamOffset_);
            const std::uint64_t to = std::min(nextHeader_ + 8, end);
            for (std::uint64_t at = from; at < to; ++at)
                chunkHeader_[at - nextHeader_] = bytes[at - streamOffset_];
            if (to < nextHeader_ + 8) break;  // the rest of the header comes with the next read
            const std::uint32_t length = BigEndian32(chunkHeader_.data());
            const std::uint8_t* type = chunkHeader_.data() + 4;
            if (std::memcmp(type, "PLTE", 4) == 0 && (length % 3 != 0 || length > 3 * 256)) {
                fail(
                    "Invalid PLTE chunk: its length must be a multiple of 3, with at most 256 "
                    "entries");
                png_longjmp(png_, 1);
            }
            if (std::memcmp(type, "tRNS", 4) == 0 && length > kMaxTrnsBytes) {
                fail("Invalid tRNS chunk: it holds " + std::to_string(length) +
                     " bytes, more than 256");
                png_longjmp(png_, 1);
            }
            nextHeader_ += 12 + std::uint64_t{length};
        }
        streamOffset_ = end;
    }

    static void OnRead(png_structp png, png_bytep out, std::size_t n) {
        PngDecoder& self = *static_cast<PngDecoder*>(png_get_io_ptr(png));
        if (self.source_.read(out, n) == n) {
            self.watchChunks(out, n);
            return;
        }
        if (self.source_.fileError() != 0)
            self.failRead();
        else
            self.fail("The PNG data ends early: the file stops before its IEND chunk");
        png_longjmp(png, 1);
    }

    static int OnChunk(png_structp png, png_unknown_chunkp chunk) {
        PngDecoder& self = *static_cast<PngDecoder*>(png_get_user_chunk_ptr(png));
        const auto* type = reinterpret_cast<const std::uint8_t*>(chunk->name);
        // Bit 5 of the first letter clear (upper case) marks a chunk a reader must understand.
        if ((type[0] & 0x20) == 0) {
            self.fail("Unsupported PNG file: unknown critical chunk " + ChunkName(type));
            return -1;
        }
        // Chunks after the image data are only checked; PNG places gAMA and tRNS before it.
        if (self.imageDataDone_) return 1;
        if (std::memcmp(type, "gAMA", 4) == 0 && !self.sawGamma_) {
            self.sawGamma_ = true;
            // A gAMA of any other length is malformed and left out, as if it were missing.
            if (chunk->size == 4) self.gamma_ = BigEndian32(chunk->data);
        } else if (std::memcmp(type, "tRNS", 4) == 0 && !self.hasTrns_) {
            self.hasTrns_ = true;
            self.trns_.assign(chunk->data, chunk->data + chunk->size);
        }
        return 1;
    }

    ByteSource& source_;
    const std::uint64_t maxPixels_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::string error_;
    std::string headerFaults_;
    // Where watchChunks is in the stream: bytes passed so far (after the signature, which libpng
    // does not read) and the offset of the next chunk header.
    std::uint64_t streamOffset_ = kSignature.size();
    std::uint64_t nextHeader_ = kSignature.size();
    std::array<std::uint8_t, 8> chunkHeader_{};
    bool readingImageData_ = false;
    bool imageDataDone_ = false;
    bool sawGamma_ = false;
    std::uint32_t gamma_ = 0;
    bool hasTrns_ = false;
    std::vector<std::uint8_t> trns_;
    std::vector<Rgb> palette_;
    std::vector<std::uint8_t> row_;
    PixelConverter pixels_;
};

}  // namespace

PngReadResult ReadPng(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels) {
    ByteSource source(bytes);
    return PngDecoder(source, maxPixels).run();
}

PngReadResult ReadPng(std::span<const std::uint8_t> bytes) {
    return ReadPng(bytes, kPngMaxPixels);
}

PngReadResult ReadPngFile(const std::string& path) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    errno = 0;
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    int openError = file ? 0 : (errno != 0 ? errno : ENOENT);
    // fopen opens a directory for reading on this system; it is no file that can be read.
    if (struct stat status{};
        file && fstat(fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode))
        openError = EISDIR;
    if (openError != 0) {
        std::error_code ignored;
        std::filesystem::path full = std::filesystem::absolute(path, ignored);
        if (full.empty()) full = path;
        return {RasterImage(),
                "ファイル " + full.string() + " は開けません。 " + std::strerror(openError) + " "};
    }
    struct stat status {};
    const bool regular = fstat(fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode);
    ByteSource source(file.get(), regular ? static_cast<std::uint64_t>(status.st_size) : 0);
    return PngDecoder(source, kPngMaxPixels).run();
}

}  // namespace dotforge
