// Reads PNG files with libpng. libpng checks the chunk layout and every CRC, inflates and unfilters
// the image data and hands over raw samples; what the samples become (16-bit reduction, grey
// scaling, gamma and transparency) is decided in png_pixels.cpp.
//
// libpng reports faults through a callback that longjmps back into PngDecoder::decode(), across
// libpng's own C frames. So every callback is noexcept and neither allocates nor throws: faults
// and their details go into fixed-size members, turned into an Error once libpng has returned.
// Every function that runs between that setjmp and a libpng call keeps its buffers in the
// decoder's members or in the sink, never in local objects with destructors, so a longjmp skips
// nothing that owns memory.

#include "core/png/internal/png_decoder.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// A short text kept without allocating, for the details of a fault found inside a callback.
template <std::size_t N>
class FixedText {
  public:
    void assign(std::string_view text) noexcept {
        size_ = 0;
        append(text);
    }
    void append(std::string_view text) noexcept {
        const std::size_t n = std::min(text.size(), N - size_);
        if (n == 0) return;  // an empty view's data may be null, which memcpy must not be given
        std::memcpy(text_.data() + size_, text.data(), n);
        size_ += n;
    }
    std::string str() const { return std::string(text_.data(), size_); }

  private:
    std::array<char, N> text_{};
    std::size_t size_ = 0;
};

// A chunk type for a message: its four characters, or their codes when they are not letters.
void NameChunk(const std::uint8_t* type, FixedText<24>& name) noexcept {
    name.assign({});
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t c = type[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            const char letter = static_cast<char>(c);
            name.append(std::string_view(&letter, 1));
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "[%02X]", c);
            name.append(code);
        }
    }
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The faults that libpng's header check reports, one warning each, before it gives up with
// "Invalid IHDR data".
std::uint16_t HeaderFault(std::string_view warning) noexcept {
    static constexpr std::pair<std::string_view, std::uint16_t> kFaults[] = {
        {"Image width is zero in IHDR", kWidthZero},
        {"Image height is zero in IHDR", kHeightZero},
        {"Invalid image width in IHDR", kWidthOutOfRange},
        {"Invalid image height in IHDR", kHeightOutOfRange},
        {"Image width is too large for this architecture", kWidthTooLargeHere},
        {"Image width exceeds user limit in IHDR", kWidthAboveLimit},
        {"Image height exceeds user limit in IHDR", kHeightAboveLimit},
        {"Invalid bit depth in IHDR", kBadBitDepth},
        {"Invalid color type in IHDR", kBadColourType},
        {"Invalid color type/bit depth combination in IHDR", kBadDepthForType},
        {"Unknown interlace method in IHDR", kBadInterlace},
        {"Unknown compression method in IHDR", kBadCompression},
        {"Unknown filter method in IHDR", kBadFilterMethod},
        {"Invalid filter method in IHDR", kBadFilterMethod},
        {"MNG features are not allowed in a PNG datastream", kBadFilterMethod},
    };
    for (const auto& [text, fault] : kFaults)
        if (warning == text) return fault;
    return 0;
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
    PngDecoder(PngByteSource& source, std::uint64_t maxPixels, PngRowSink& sink)
        : source_(source), maxPixels_(maxPixels), sink_(sink) {}
    ~PngDecoder() {
        if (png_ != nullptr) png_destroy_read_struct(&png_, &info_, nullptr);
    }
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    Status run() {
        try {
            if (checkStart() && createLibpng() && decode() && !code_) return {};
        } catch (const std::bad_alloc&) {
            // Only the sink allocates once libpng runs, and never inside a callback.
            fail(ErrorCode::OutOfMemory);
        }
        if (!sinkStatus_.ok()) return sinkStatus_;
        Error error;
        error.code = code_.value_or(ErrorCode::InvalidPng);
        error.subject = chunk_.str();
        error.reason = detail_.str();
        error.width = width_;
        error.height = height_;
        error.value = value_;
        error.flags = headerFaults_;
        if (readError_ != 0) error.reason = std::strerror(readError_);
        return error;
    }

  private:
    // Keeps the first fault only; later ones are consequences of it.
    bool fail(ErrorCode code) noexcept {
        if (code_) return false;
        code_ = code;
        return true;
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
            const bool textMode =
                got >= kSignature.size() && std::memcmp(start.data(), kSignature.data(), 4) == 0;
            fail(textMode ? ErrorCode::SignatureDamaged : ErrorCode::NotPng);
            return false;
        }
        if (got < start.size()) {
            fail(ErrorCode::EndsEarly);
            return false;
        }
        const std::uint8_t* type = start.data() + 12;
        if (std::memcmp(type, "IHDR", 4) != 0) {
            fail(ErrorCode::FirstChunkNotHeader);
            NameChunk(type, chunk_);
            return false;
        }
        const std::uint32_t length = BigEndian32(start.data() + 8);
        if (length != 13) {
            fail(ErrorCode::HeaderLength);
            value_ = length;
            return false;
        }
        source_.unread(start.data() + 8, 8);
        return true;
    }

    bool failRead() noexcept {
        if (fail(ErrorCode::CannotRead)) readError_ = source_.fileError();
        return false;
    }

    bool createLibpng() {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
        if (png_ == nullptr || info_ == nullptr) {
            fail(ErrorCode::OutOfMemory);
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
        width_ = width;
        height_ = height;
        if (std::uint64_t{width} * height > maxPixels_) {
            fail(ErrorCode::TooManyPixels);
            value_ = maxPixels_;
            return false;
        }
        // A header that claims more pixels than the file's bytes can inflate to would make a
        // whole raster be allocated before the data runs out: refuse it up front.
        const std::uint64_t leastImageBytes = std::uint64_t{width} * height *
                                              png_get_channels(png_, info_) *
                                              static_cast<std::uint64_t>(bitDepth) / 8;
        if (source_.totalSize() != 0 && leastImageBytes > source_.totalSize() * kMaxInflateRatio) {
            fail(ErrorCode::DataTooShort);
            value_ = source_.totalSize();
            return false;
        }
        png_colorp palette = nullptr;
        int paletteSize = 0;
        if (colourType == PNG_COLOR_TYPE_PALETTE &&
            png_get_PLTE(png_, info_, &palette, &paletteSize) != 0) {
            paletteSize_ = static_cast<std::size_t>(std::clamp(paletteSize, 0, 256));
            for (std::size_t i = 0; i < paletteSize_; ++i)
                palette_[i] = {palette[i].red, palette[i].green, palette[i].blue};
        }
        const PngImageFacts facts{.width = static_cast<int>(width),
                                  .height = static_cast<int>(height),
                                  .bitDepth = bitDepth,
                                  .colourType = colourType,
                                  .gamma = gamma_,
                                  .palette = std::span<const Rgb>(palette_.data(), paletteSize_),
                                  .hasTrns = hasTrns_,
                                  .trns = std::span<const std::uint8_t>(trns_.data(), trnsSize_)};
        pixels_.prepare(facts);
        sinkStatus_ = sink_.begin(facts, interlace == PNG_INTERLACE_ADAM7, pixels_);
        if (!sinkStatus_.ok()) return false;
        try {
            row_.resize(png_get_rowbytes(png_, info_));
        } catch (const std::bad_alloc&) {
            fail(ErrorCode::OutOfMemory);
            return false;
        }
        readingImageData_ = true;
        const int passes = interlace == PNG_INTERLACE_ADAM7 ? 7 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const PassGeometry g =
                passes == 1 ? WholeImage(width, height) : Adam7Pass(pass, width, height);
            // libpng skips a pass that holds no pixel, as tiny images have.
            if (g.columns == 0 || g.rows == 0) continue;
            for (std::uint32_t r = 0; r < g.rows; ++r) {
                const bool check = pixels_.checksPaletteIndices();
                const bool wanted = sink_.wantsRow(g, r);
                // A row nobody looks at is still inflated and unfiltered, not copied out.
                png_read_row(png_, check || wanted ? row_.data() : nullptr, nullptr);
                if (check && pixels_.hasMissingEntry(row_.data(), g.columns)) {
                    fail(ErrorCode::MissingPaletteEntry);
                    return false;
                }
                if (wanted) sink_.row(row_.data(), g, r);
            }
        }
        sink_.end();
        readingImageData_ = false;
        imageDataDone_ = true;
        return true;
    }

    // Files a fault that libpng reports by its own words.
    void describe(std::string_view text) noexcept {
        // Chunk errors come as "XXXX: what"; the name is four characters, or codes in brackets.
        std::string_view chunk;
        std::string_view what = text;
        if (const std::size_t colon = text.find(": "); colon != std::string_view::npos) {
            chunk = text.substr(0, colon);
            what = text.substr(colon + 2);
        }
        const auto withChunk = [&](ErrorCode code) {
            if (fail(code)) chunk_.assign(chunk);
        };
        if (what == "CRC error") return withChunk(ErrorCode::BadCrc);
        if (text == "Invalid IHDR data") {
            fail(ErrorCode::InvalidHeader);
            return;
        }
        if (text == "Invalid palette") {
            fail(ErrorCode::EmptyPalette);
            return;
        }
        if (chunk == "IEND" && what == "out of place") {
            fail(ErrorCode::NoImageData);
            return;
        }
        if (what == "Missing PLTE before IDAT") {
            fail(ErrorCode::MissingPalette);
            return;
        }
        if (what == "unhandled critical chunk") return withChunk(ErrorCode::UnknownCriticalChunk);
        if (what == "invalid chunk type") return withChunk(ErrorCode::BadChunkType);
        if (text == "PNG unsigned integer out of range") {
            fail(ErrorCode::NumberTooLarge);
            return;
        }
        if (text == "Not enough image data") {
            fail(ErrorCode::ImageDataTooShort);
            return;
        }
        if (text == "bad adaptive filter value") {
            fail(ErrorCode::BadFilter);
            return;
        }
        if (text == "Out of memory" || StartsWith(what, "Insufficient memory")) {
            fail(ErrorCode::OutOfMemory);
            return;
        }
        if (chunk == "IDAT" && readingImageData_) {
            if (fail(ErrorCode::BadCompressedData)) detail_.assign(what);
            return;
        }
        if (fail(ErrorCode::InvalidPng)) detail_.assign(text);
    }

    static PngDecoder& Of(png_structp png) noexcept {
        return *static_cast<PngDecoder*>(png_get_error_ptr(png));
    }

    static void OnError(png_structp png, png_const_charp message) noexcept {
        Of(png).describe(message != nullptr ? message : "");
        png_longjmp(png, 1);
    }

    static void OnWarning(png_structp png, png_const_charp message) noexcept {
        PngDecoder& self = Of(png);
        const std::string_view text(message != nullptr ? message : "");
        if (const std::uint16_t fault = HeaderFault(text); fault != 0) {
            // A bad depth or colour type also fails the depth-for-type check; once is enough.
            if (fault == kBadDepthForType && self.headerFaults_ != 0) return;
            self.headerFaults_ = static_cast<std::uint16_t>(self.headerFaults_ | fault);
            return;
        }
        // Once the rows are read, libpng checks the rest of the compressed stream (its Adler-32
        // among it) and only warns when that fails.
        if ((self.readingImageData_ || self.imageDataDone_) && StartsWith(text, "IDAT: ") &&
            !IsHarmlessImageDataWarning(text.substr(6))) {
            if (self.fail(ErrorCode::BadCompressedData)) self.detail_.assign(text.substr(6));
            png_longjmp(png, 1);
        }
    }

    // Follows the chunk layout of the bytes handed to libpng to check two lengths in every
    // colour type: libpng skips the PLTE of a grey image before looking at its length, and skips
    // a tRNS longer than kMaxChunkBytes unread.
    void watchChunks(const std::uint8_t* bytes, std::size_t n) noexcept {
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
                fail(ErrorCode::BadPaletteLength);
                png_longjmp(png_, 1);
            }
            if (std::memcmp(type, "tRNS", 4) == 0 && length > kMaxTrnsBytes) {
                if (fail(ErrorCode::TransparencyTooLong)) value_ = length;
                png_longjmp(png_, 1);
            }
            nextHeader_ += 12 + std::uint64_t{length};
        }
        streamOffset_ = end;
    }

    static void OnRead(png_structp png, png_bytep out, std::size_t n) noexcept {
        PngDecoder& self = *static_cast<PngDecoder*>(png_get_io_ptr(png));
        if (self.source_.read(out, n) == n) {
            self.watchChunks(out, n);
            return;
        }
        if (self.source_.fileError() != 0)
            self.failRead();
        else
            self.fail(ErrorCode::EndsEarly);
        png_longjmp(png, 1);
    }

    static int OnChunk(png_structp png, png_unknown_chunkp chunk) noexcept {
        PngDecoder& self = *static_cast<PngDecoder*>(png_get_user_chunk_ptr(png));
        const auto* type = reinterpret_cast<const std::uint8_t*>(chunk->name);
        // Bit 5 of the first letter clear (upper case) marks a chunk a reader must understand.
        if ((type[0] & 0x20) == 0) {
            if (self.fail(ErrorCode::UnknownCriticalChunk)) NameChunk(type, self.chunk_);
            return -1;
        }
        // Chunks after the image data are only checked; PNG places gAMA and tRNS before it.
        if (self.imageDataDone_) return 1;
        if (std::memcmp(type, "gAMA", 4) == 0 && !self.sawGamma_) {
            self.sawGamma_ = true;
            // A gAMA of any other length is malformed and left out, as if it were missing.
            if (chunk->size == 4) self.gamma_ = BigEndian32(chunk->data);
        } else if (std::memcmp(type, "tRNS", 4) == 0 && !self.hasTrns_) {
            // watchChunks has refused any tRNS longer than the array.
            self.hasTrns_ = true;
            self.trnsSize_ = std::min(chunk->size, self.trns_.size());
            // An empty chunk's data may be null, which memcpy must not be given.
            if (self.trnsSize_ > 0) std::memcpy(self.trns_.data(), chunk->data, self.trnsSize_);
        }
        return 1;
    }

    PngByteSource& source_;
    const std::uint64_t maxPixels_;
    PngRowSink& sink_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;

    // The first fault and its details.
    std::optional<ErrorCode> code_;
    FixedText<24> chunk_;
    FixedText<160> detail_;
    std::uint64_t width_ = 0;
    std::uint64_t height_ = 0;
    std::uint64_t value_ = 0;
    std::uint16_t headerFaults_ = 0;
    int readError_ = 0;
    Status sinkStatus_;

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
    std::array<std::uint8_t, kMaxTrnsBytes> trns_{};
    std::size_t trnsSize_ = 0;
    std::array<Rgb, 256> palette_{};
    std::size_t paletteSize_ = 0;
    std::vector<std::uint8_t> row_;
    PixelConverter pixels_;
};

}  // namespace

std::size_t PngByteSource::read(std::uint8_t* out, std::size_t n) noexcept {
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

void PngByteSource::unread(const std::uint8_t* bytes, std::size_t n) noexcept {
    std::memcpy(pending_.data(), bytes, n);
    pendingBegin_ = 0;
    pendingEnd_ = n;
}

Status WholePictureSink::begin(const PngImageFacts& facts, bool, const PixelConverter& pixels) {
    pixels_ = &pixels;
    try {
        image_ = RasterImage(facts.width, facts.height, pixels.kind());
    } catch (const std::bad_alloc&) {
        Error error;
        error.code = ErrorCode::OutOfMemory;
        error.width = static_cast<std::uint64_t>(facts.width);
        error.height = static_cast<std::uint64_t>(facts.height);
        return error;
    }
    if (pixels.kind() == Transparency::ColourKey) image_.setKeyColour(pixels.keyColour());
    return {};
}

void WholePictureSink::row(const std::uint8_t* raw, const PassGeometry& pass, std::uint32_t r) {
    pixels_->convertRow(raw, pass, r, image_);
}

void WholePictureSink::end() {
    pixels_->settleColourKey(image_);
}

Status DecodePng(PngByteSource& source, std::uint64_t maxPixels, PngRowSink& sink) {
    return PngDecoder(source, maxPixels, sink).run();
}

}  // namespace dotforge
