/*
 * Scales a picture to greys once and reuses them while picture, size and fit stay the same.
 */
#include "ui/document/one_bit_cache.h"

#include <utility>

namespace dotforge::ui {

Result<OneBitPicture> OneBitCache::pixels(const RasterImage& picture, int width, int height,
                                          const OneBitSettings& settings) {
    if (!UsesGreys(settings.method)) return PictureToOneBit(picture, width, height, settings);
    // The picture is known by its address alone, so new contents in the same object need forget().
    const Key key{&picture, width, height, settings.fit};
    if (!scaled_ || !(key_ == key)) {
        scaled_.reset();
        Result<ScaledGreys> scaled = ScaleToGreys(picture, width, height, settings.fit);
        if (!scaled.ok()) return std::move(scaled.error());
        scaled_ = std::move(*scaled);
        key_ = key;
    }
    return GreysToOneBit(*scaled_, settings);
}

}  // namespace dotforge::ui
