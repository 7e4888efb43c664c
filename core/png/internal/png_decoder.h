#pragma once

// The libpng driver that ReadPng and RenderPng share: it checks the file's layout, hands every
// row of raw samples to a sink and reports the first fault as an Error.

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>

#include "core/error/error.h"
#include "core/image/raster_image.h"
#include "core/png/internal/png_pixels.h"

namespace dotforge {

// The bytes of a PNG file, from memory or from an open file, read strictly in order.
class PngByteSource {
  public:
    explicit PngByteSource(std::span<const std::uint8_t> bytes)
        : memory_(bytes), totalSize_(bytes.size()) {}
    // Reads file from where it stands; totalSize is the file's length, or 0 when it is not
    // known (a pipe, say).
    PngByteSource(std::FILE* file, std::uint64_t totalSize) : file_(file), totalSize_(totalSize) {}

    // The number of bytes the source holds in all, 0 when unknown.
    std::uint64_t totalSize() const { return totalSize_; }

    // Reads up to n bytes into out and returns how many there were.
    std::size_t read(std::uint8_t* out, std::size_t n) noexcept;

    // Gives back bytes just read (at most 16) so that the next read returns them first.
    void unread(const std::uint8_t* bytes, std::size_t n) noexcept;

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

// Takes the rows of one picture from the decoder. Rows come between png_read_row calls, under
// libpng's longjmp error handling: row() must not allocate or throw; begin() may allocate, as no
// libpng frame is on the stack when it runs.
class PngRowSink {
  public:
    virtual ~PngRowSink() = default;

    // The header and the chunks before the image data are read and pixels is prepared for them.
    // Fails with the error that stops the read (out of memory, say).
    virtual Status begin(const PngImageFacts& facts, bool interlaced,
                         const PixelConverter& pixels) = 0;
    // Whether row r of a pass is needed. A row that is not still passes through libpng, to be
    // inflated and checked, but is not copied out.
    virtual bool wantsRow(const PassGeometry& pass, std::uint32_t r) const = 0;
    // Row r of a pass: raw samples, filtering undone.
    virtual void row(const std::uint8_t* raw, const PassGeometry& pass, std::uint32_t r) = 0;
    // Every row has come.
    virtual void end() = 0;
};

// Keeps every row: the whole picture as a raster image.
class WholePictureSink final : public PngRowSink {
  public:
    // Fails with OutOfMemory, naming the picture's size, when the raster cannot be allocated.
    Status begin(const PngImageFacts& facts, bool interlaced,
                 const PixelConverter& pixels) override;
    bool wantsRow(const PassGeometry&, std::uint32_t) const override { return true; }
    void row(const std::uint8_t* raw, const PassGeometry& pass, std::uint32_t r) override;
    void end() override;

    RasterImage& image() { return image_; }

  private:
    const PixelConverter* pixels_ = nullptr;
    RasterImage image_;
};

// Reads the PNG file in source into sink, refusing a picture of more than maxPixels pixels.
// Fails with the first fault.
Status DecodePng(PngByteSource& source, std::uint64_t maxPixels, PngRowSink& sink);

}  // namespace dotforge
