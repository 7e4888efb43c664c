#pragma once

#include <cstdint>

#include "core/error/error.h"
#include "core/image/raster_image.h"

namespace dotforge {

// Takes a picture row by row as R, G, B, opacity pixels, so that a reader can stream a picture
// of any size through it without holding it whole. Rows come from the top, each at most once.
class PictureRows {
  public:
    virtual ~PictureRows() = default;

    // The picture is width x height (both at least 1). May allocate; fails with the error that
    // stops the read.
    virtual Status begin(int width, int height) = 0;
    // The columns row() is given, [firstColumn, endColumn); asked after begin.
    virtual int firstColumn() const = 0;
    virtual int endColumn() const = 0;
    // Whether row y is needed; asked after begin.
    virtual bool wantsRow(int y) const = 0;
    // Row y's pixels at the wanted columns, four bytes each; opacity 0 is transparent, 255
    // opaque, and a colour key's pixels come with 0. Must not allocate or throw: a decoder may
    // call it between frames that cannot be unwound.
    virtual void row(int y, const std::uint8_t* rgba) = 0;
};

// Feeds image, not empty, to rows: begin, then every wanted row with opacities as the image's
// kind says (255 for every pixel of an opaque image, 0 for the key colour of a keyed one).
Status FeedRows(const RasterImage& image, PictureRows& rows);
// The same for rows whose begin has already run with the image's size.
void FeedBegunRows(const RasterImage& image, PictureRows& rows);

}  // namespace dotforge
