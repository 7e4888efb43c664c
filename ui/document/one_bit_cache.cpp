#include "ui/document/one_bit_cache.h"

#include <utility>

namespace dotforge::ui {

Result<GlyphPlane> OneBitCache::glyph(const RasterImage& picture, int width, int height,
                                      const OneBitSettings& settings) {
    if (!UsesGreys(settings.method)) {
        Result<OneBitPicture> drawn = PictureToOneBit(picture, width, height, settings);
        if (!drawn.ok()) return std::move(drawn.error());
        return std::move(drawn->glyph);
    }
    const Key key{&picture, width, height, settings.fit};
    if (!scaled_ || !(key_ == key)) {
        scaled_.reset();
        Result<ScaledGreys> scaled = ScaleToGreys(picture, width, height, settings.fit);
        if (!scaled.ok()) return std::move(scaled.error());
        scaled_ = std::move(*scaled);
        key_ = key;
    }
    return GreysToOneBit(*scaled_, settings).glyph;
}

}  // namespace dotforge::ui
