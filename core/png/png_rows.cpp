/*
 * Hands the pixels of a PNG to a PictureRows, as they are decoded where the file allows it.
 * DecodePng drives RowsSink, which takes the column range from the rows, lets them choose which
 * rows are converted and passes each one on. An interlaced picture is collected whole in picture_
 * instead and fed to the same rows at the end.
 */
#include "core/png/png_rows.h"

#include <vector>

#include "core/png/internal/png_decoder.h"
#include "core/png/internal/png_file_size.h"
#include "core/png/png_reader.h"

namespace dotforge {
namespace {

class RowsSink final : public PngRowSink {
  public:
    explicit RowsSink(PictureRows& rows) : rows_(rows) {}

    Status begin(const PngImageFacts& facts, bool interlaced,
                 const PixelConverter& pixels) override {
        pixels_ = &pixels;
        whole_ = interlaced;
        // Comes before the interlaced branch, so the rows have begun in both cases, and before the
        // column range is asked for.
        if (Status begun = rows_.begin(facts.width, facts.height); !begun.ok()) return begun;
        if (whole_) return picture_.begin(facts, interlaced, pixels);
        try {
            first_ = static_cast<std::uint32_t>(rows_.firstColumn());
            count_ = static_cast<std::uint32_t>(rows_.endColumn() - rows_.firstColumn());
            // Columns 10 up to but not including 14 give count_ 4 and a buffer of 16 bytes.
            pixelsOfRow_.resize(4 * std::size_t{count_});
        } catch (const std::bad_alloc&) {
            Error error;
            error.code = ErrorCode::OutOfMemory;
            return error;
        }
        return {};
    }

    bool wantsRow(const PassGeometry&, std::uint32_t r) const override {
        // Interlacing can spread one image row over several passes, so none may be skipped.
        return whole_ || rows_.wantsRow(static_cast<int>(r));
    }

    void row(const std::uint8_t* raw, const PassGeometry& pass, std::uint32_t r) override {
        if (whole_) return picture_.row(raw, pass, r);
        // The next row overwrites this buffer, so the pointer passed on shows this row only until
        // then.
        pixels_->convertSpan(raw, first_, count_, pixelsOfRow_.data());
        rows_.row(static_cast<int>(r), pixelsOfRow_.data());
    }

    void end() override {
        if (!whole_) return;
        picture_.end();
        FeedBegunRows(picture_.image(), rows_);
    }

  private:
    PictureRows& rows_;
    const PixelConverter* pixels_ = nullptr;
    bool whole_ = false;
    WholePictureSink picture_;
    std::uint32_t first_ = 0;
    std::uint32_t count_ = 0;
    std::vector<std::uint8_t> pixelsOfRow_;
};

}  // namespace

Status ReadPngRows(std::span<const std::uint8_t> bytes, PictureRows& rows) {
    PngByteSource source(bytes);
    RowsSink sink(rows);
    return DecodePng(source, kPngMaxPixels, sink);
}

Status ReadPngRows(std::FILE* file, PictureRows& rows) {
    PngByteSource source(file, RemainingFileSize(file));
    RowsSink sink(rows);
    return DecodePng(source, kPngMaxPixels, sink);
}

}  // namespace dotforge
