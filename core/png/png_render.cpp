#include "core/png/png_render.h"

#include <sys/stat.h>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "core/glyph/glyph_plane.h"
#include "core/image/draw_image.h"
#include "core/png/internal/png_decoder.h"
#include "core/png/png_reader.h"

namespace dotforge {
namespace {

// Draws a picture that is not interlaced as its rows come: a source row that some raster rows
// map to is converted at the mapped columns and blended into those raster rows, then dropped.
// An interlaced picture is kept whole and drawn at the end.
class ScaledPictureSink final : public PngRowSink {
  public:
    explicit ScaledPictureSink(RgbRaster& raster) : raster_(raster) {}

    Status begin(const PngImageFacts& facts, bool interlaced,
                 const PixelConverter& pixels) override {
        pixels_ = &pixels;
        whole_ = interlaced;
        if (whole_) return picture_.begin(facts, interlaced, pixels);

        down_ = NearestAxis(raster_.height(), facts.height);
        const NearestAxis across(raster_.width(), facts.width);
        // The mapped columns in order, each once (the mapping never decreases), and for every
        // raster column the byte offset of its pixel among them.
        columns_.reserve(static_cast<std::size_t>(raster_.width()));
        offsets_.resize(static_cast<std::size_t>(raster_.width()));
        for (int x = 0; x < raster_.width(); ++x) {
            const auto column = static_cast<std::uint32_t>(across(x));
            if (columns_.empty() || columns_.back() != column) columns_.push_back(column);
            offsets_[static_cast<std::size_t>(x)] = 4 * (columns_.size() - 1);
        }
        samples_.resize(4 * columns_.size());
        // Keyed pixels carry opacity 0 and all others 255, which the alpha blend draws exactly
        // as the colour key would once the whole picture is known.
        kind_ = pixels.kind() == Transparency::ColourKey ? Transparency::Alpha : pixels.kind();
        return {};
    }

    bool wantsRow(const PassGeometry&, std::uint32_t r) const override {
        if (whole_) return true;
        return nextY_ < raster_.height() && down_(nextY_) == static_cast<int>(r);
    }

    void row(const std::uint8_t* raw, const PassGeometry& pass, std::uint32_t r) override {
        if (whole_) return picture_.row(raw, pass, r);
        pixels_->convertColumns(raw, columns_, samples_.data());
        while (nextY_ < raster_.height() && down_(nextY_) == static_cast<int>(r)) {
            BlendRow(samples_.data(), offsets_, raster_.row(nextY_), kind_, Rgb{});
            ++nextY_;
        }
    }

    void end() override {
        if (!whole_) return;
        picture_.end();
        DrawImage(picture_.image(), raster_.surface(), {0, 0, raster_.width(), raster_.height()});
    }

  private:
    RgbRaster& raster_;
    const PixelConverter* pixels_ = nullptr;
    bool whole_ = false;
    WholePictureSink picture_;
    NearestAxis down_{1, 1};
    int nextY_ = 0;  // the first raster row not drawn yet
    std::vector<std::uint32_t> columns_;
    std::vector<std::size_t> offsets_;
    std::vector<std::uint8_t> samples_;
    Transparency kind_ = Transparency::Opaque;
};

Result<RgbRaster> Render(PngByteSource& source, int width, int height, std::uint64_t maxPixels) {
    RgbRaster raster;
    try {
        raster = RgbRaster(std::clamp(width, 1, GlyphPlane::kMaxSide),
                           std::clamp(height, 1, GlyphPlane::kMaxSide));
    } catch (const std::bad_alloc&) {
        Error error;
        error.code = ErrorCode::OutOfMemory;
        return error;
    }
    ScaledPictureSink sink(raster);
    Status status = DecodePng(source, maxPixels, sink);
    if (!status.ok()) return std::move(status.error());
    return raster;
}

}  // namespace

Result<RgbRaster> RenderPng(std::span<const std::uint8_t> bytes, int width, int height,
                            std::uint64_t maxPixels) {
    PngByteSource source(bytes);
    return Render(source, width, height, maxPixels);
}

Result<RgbRaster> RenderPng(std::span<const std::uint8_t> bytes, int width, int height) {
    return RenderPng(bytes, width, height, kPngMaxPixels);
}

Result<RgbRaster> RenderPng(std::FILE* file, int width, int height) {
    // The bytes left in a regular file bound what its image data can inflate to.
    std::uint64_t size = 0;
    struct stat status {};
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode)) {
        const long at = std::ftell(file);
        if (at >= 0 && at <= status.st_size) size = static_cast<std::uint64_t>(status.st_size - at);
    }
    PngByteSource source(file, size);
    return Render(source, width, height, kPngMaxPixels);
}

}  // namespace dotforge
