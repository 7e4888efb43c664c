#pragma once

#include "core/error/error.h"
#include "core/glyph/glyph_plane.h"
#include "core/image/raster_image.h"
#include "core/picture/one_bit_settings.h"
#include "core/picture/picture_to_glyph.h"

namespace dotforge::ui {

// Makes the image source into the glyph's pixels for the preview, B/W Image -> Hex and Image ->
// Glyph, keeping the scaled greys of the last picture so that moving a setting other than the fit
// does not scale a large picture again.
class OneBitCache {
  public:
    // The pixels of picture at width x height by settings, as PictureToOneBit makes them.
    Result<OneBitPicture> pixels(const RasterImage& picture, int width, int height,
                                 const OneBitSettings& settings);
    // The picture changed: the next call scales it afresh.
    void forget() { scaled_.reset(); }

  private:
    struct Key {
        const RasterImage* picture = nullptr;
        int width = 0;
        int height = 0;
        Fit fit = Fit::Stretch;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key key_;
    std::optional<ScaledGreys> scaled_;
};

}  // namespace dotforge::ui
