#include "core/png/png_render.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "core/glyph/glyph_plane.h"
#include "core/image/draw_image.h"
#include "core/png/internal/png_decoder.h"
#include "core/png/internal/png_file_size.h"
#include "core/png/png_reader.h"

namespace dotforge {
namespace {

// Draws a picture that is not interlaced as its rows come: a source row that some raster rows
// map to is converted at the mapped columns and blended into those raster rows, then dropped.
// An interlaced picture is kept whole and drawn at the end.
class ScaledPictureSink final : public PngRowSink {
  public:
    ScaledPictureSink(RgbRaster& raster, const PicturePlacement& place)
        : raster_(raster), place_(place) {}

    Status begin(const PngImageFacts& facts, bool interlaced,
                 const PixelConverter& pixels) override {
        pixels_ = &pixels;
        whole_ = interlaced;
        rect_ = place_ ? place_(facts.width, facts.height)
                       : DrawRect{0, 0, raster_.width(), raster_.height()};
        if (whole_) return picture_.begin(facts, interlaced, pixels);

        // The part of the rectangle on the raster; the rest of the raster stays white.
        firstX_ = std::clamp(rect_.left, 0, raster_.width());
        const int endX = std::clamp(rect_.right, firstX_, raster_.width());
        nextY_ = std::clamp(rect_.top, 0, raster_.height());
        endY_ = std::clamp(rect_.bottom, nextY_, raster_.height());
        if (firstX_ == endX) endY_ = nextY_;
        down_ = NearestAxis(static_cast<std::int64_t>(rect_.bottom) - rect_.top, facts.height);
        const NearestAxis across(static_cast<std::int64_t>(rect_.right) - rect_.left, facts.width);
        // The mapped columns in order, each once (the mapping never decreases), and for every
        // raster column drawn the byte offset of its pixel among them.
        columns_.reserve(static_cast<std::size_t>(endX - firstX_));
        offsets_.resize(static_cast<std::size_t>(endX - firstX_));
        for (int x = firstX_; x < endX; ++x) {
            const auto column = static_cast<std::uint32_t>(across(x - rect_.left));
            if (columns_.empty() || columns_.back() != column) columns_.push_back(column);
            offsets_[static_cast<std::size_t>(x - firstX_)] = 4 * (columns_.size() - 1);
        }
        samples_.resize(4 * columns_.size());
        // Keyed pixels carry opacity 0 and all others 255, which the alpha blend draws exactly
        // as the colour key would once the whole picture is known.
        kind_ = pixels.kind() == Transparency::ColourKey ? Transparency::Alpha : pixels.kind();
        return {};
    }

    bool wantsRow(const PassGeometry&, std::uint32_t r) const override {
        if (whole_) return true;
        return nextY_ < endY_ && down_(nextY_ - rect_.top) == static_cast<int>(r);
    }

    void row(const std::uint8_t* raw, const PassGeometry& pass, std::uint32_t r) override {
        if (whole_) return picture_.row(raw, pass, r);
        pixels_->convertColumns(raw, columns_, samples_.data());
        while (nextY_ < endY_ && down_(nextY_ - rect_.top) == static_cast<int>(r)) {
            BlendRow(samples_.data(), offsets_, raster_.row(nextY_) + 3 * firstX_, kind_, Rgb{});
            ++nextY_;
        }
    }

    void end() override {
        if (!whole_) return;
        picture_.end();
        DrawImage(picture_.image(), raster_.surface(), rect_);
    }

  private:
    RgbRaster& raster_;
    const PicturePlacement& place_;
    DrawRect rect_;
    int firstX_ = 0;  // the first raster column drawn
    int endY_ = 0;    // one past the last raster row drawn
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

Result<RgbRaster> Render(PngByteSource& source, int width, int height, std::uint64_t maxPixels,
                         const PicturePlacement& place) {
    RgbRaster raster;
    try {
        raster = RgbRaster(std::clamp(width, 1, GlyphPlane::kMaxSide),
                           std::clamp(height, 1, GlyphPlane::kMaxSide));
    } catch (const std::bad_alloc&) {
        Error error;
        error.code = ErrorCode::OutOfMemory;
        return error;
    }
    ScaledPictureSink sink(raster, place);
    Status status = DecodePng(source, maxPixels, sink);
    if (!status.ok()) return std::move(status.error());
    return raster;
}

}  // namespace

Result<RgbRaster> RenderPng(std::span<const std::uint8_t> bytes, int width, int height,
                            std::uint64_t maxPixels) {
    PngByteSource source(bytes);
    return Render(source, width, height, maxPixels, {});
}

Result<RgbRaster> RenderPng(std::span<const std::uint8_t> bytes, int width, int height) {
    return RenderPng(bytes, width, height, kPngMaxPixels);
}

Result<RgbRaster> RenderPng(std::span<const std::uint8_t> bytes, int width, int height,
                            const PicturePlacement& place) {
    PngByteSource source(bytes);
    return Render(source, width, height, kPngMaxPixels, place);
}

Result<RgbRaster> RenderPng(std::FILE* file, int width, int height, const PicturePlacement& place) {
    PngByteSource source(file, RemainingFileSize(file));
    return Render(source, width, height, kPngMaxPixels, place);
}

}  // namespace dotforge
