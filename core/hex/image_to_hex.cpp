#include "core/hex/image_to_hex.h"

#include <algorithm>

#include "core/glyph/glyph_plane.h"
#include "core/hex/glyph_to_hex.h"
#include "core/image/draw_image.h"
#include "core/image/rgb_raster.h"
#include "core/image/threshold.h"

namespace dotforge {

std::string ImageToHex(const RasterImage& image, int width, int height) {
    width = std::clamp(width, 1, GlyphPlane::kMaxSide);
    height = std::clamp(height, 1, GlyphPlane::kMaxSide);

    // The conversion raster starts white, so transparent pixels count as white.
    RgbRaster raster(width, height);
    DrawImage(image, raster.surface(), DrawRect{0, 0, width, height});
    return GlyphToHex(RasterToPlane(raster), "0x");
}

}  // namespace dotforge
