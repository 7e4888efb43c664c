/*
 * Converts a decoded picture or a PNG into a one-bit glyph together with the picture it was made
 * from. Methods that use greys go through AreaResampler, then tone adjustment and ToOneBit; the
 * black-pixel method draws at glyph size and tests the colours. Both paths bring the sides into
 * range first and apply invert last, to the glyph alone. FlatResultOf then compares the two halves
 * of a result to find detail that the conversion lost.
 */
#include "core/picture/picture_to_glyph.h"

#include <algorithm>
#include <utility>

#include "core/image/draw_image.h"
#include "core/image/threshold.h"
#include "core/picture/area_resampler.h"
#include "core/picture/one_bit.h"
#include "core/picture/picture_fit.h"
#include "core/png/png_render.h"
#include "core/png/png_rows.h"

namespace dotforge {
namespace {

int Side(int side) {
    return std::clamp(side, 1, GlyphPlane::kMaxSide);
}

// The glyph has to be made before raster is moved into seen, which keeps the colours as they were
// before inversion.
OneBitPicture FromRaster(RgbRaster raster, const OneBitSettings& settings) {
    OneBitPicture picture;
    picture.glyph = RasterToPlane(raster);
    if (settings.invert) picture.glyph.reverse();
    picture.seen = std::move(raster);
    return picture;
}

PicturePlacement PlacementOf(Fit fit, int width, int height) {
    if (fit == Fit::Stretch) return {};
    // The picture's size is known only once the PNG is being read, so the fit is deferred to a
    // callback. It captures by value because it outlives this call.
    return [=](int pictureWidth, int pictureHeight) {
        return FitRect(fit, pictureWidth, pictureHeight, width, height);
    };
}

// Serves both PngToOneBit overloads, so PNG bytes in memory and an open file follow the same
// steps.
template <class Png>
Result<OneBitPicture> FromPng(Png png, int width, int height, const OneBitSettings& settings) {
    width = Side(width);
    height = Side(height);
    if (!UsesGreys(settings.method)) {
        Result<RgbRaster> raster =
            RenderPng(png, width, height, PlacementOf(settings.fit, width, height));
        if (!raster.ok()) return std::move(raster.error());
        return FromRaster(std::move(*raster), settings);
    }
    AreaResampler resampler(width, height, settings.fit);
    // Rows stream straight into the resampler without the whole picture being decoded first. Its
    // result is complete only after the last row, hence the error check before it is used.
    if (Status read = ReadPngRows(png, resampler); !read.ok()) return std::move(read.error());
    return GreysToOneBit({resampler.result(), resampler.covered()}, settings);
}

}  // namespace

Result<ScaledGreys> ScaleToGreys(const RasterImage& picture, int width, int height, Fit fit) {
    width = Side(width);
    height = Side(height);
    // An empty picture counts as white over the whole glyph, so at neutral tones no cell is lit
    // before inversion.
    if (picture.empty()) return ScaledGreys{GreyPlane(width, height), {0, 0, width, height}};
    AreaResampler resampler(width, height, fit);
    if (Status fed = FeedRows(picture, resampler); !fed.ok()) return std::move(fed.error());
    return ScaledGreys{resampler.result(), resampler.covered()};
}

// Takes scaled by value because the tones are adjusted in place.
OneBitPicture GreysToOneBit(ScaledGreys scaled, const OneBitSettings& settings) {
    GreyPlane& greys = scaled.greys;
    AdjustTones(greys, settings);
    // The automatic level is measured on the adjusted greys and only where the picture lies; white
    // margins would otherwise count as a tone of their own and shift the split.
    const double level =
        settings.level ? std::clamp(*settings.level, 0.0, 1.0) : OtsuLevel(greys, scaled.covered);
    OneBitPicture picture;
    picture.glyph = ToOneBit(greys, settings.method, level);
    if (settings.invert) picture.glyph.reverse();
    // Shows the greys after adjustment but before they become one bit, and without inversion.
    picture.seen = GreyRaster(greys);
    return picture;
}

Result<OneBitPicture> PictureToOneBit(const RasterImage& picture, int width, int height,
                                      const OneBitSettings& settings) {
    if (UsesGreys(settings.method)) {
        Result<ScaledGreys> scaled = ScaleToGreys(picture, width, height, settings.fit);
        if (!scaled.ok()) return std::move(scaled.error());
        return GreysToOneBit(std::move(*scaled), settings);
    }
    RgbRaster raster(Side(width), Side(height));
    if (!picture.empty())
        DrawImage(picture, raster.surface(),
                  FitRect(settings.fit, picture.width(), picture.height(), raster.width(),
                          raster.height()));
    return FromRaster(std::move(raster), settings);
}

Result<OneBitPicture> PngToOneBit(std::span<const std::uint8_t> png, int width, int height,
                                  const OneBitSettings& settings) {
    return FromPng(png, width, height, settings);
}

Result<OneBitPicture> PngToOneBit(std::FILE* png, int width, int height,
                                  const OneBitSettings& settings) {
    return FromPng(png, width, height, settings);
}

// Reports a glyph of one state only if the picture behind it has more than one colour. Pale greys
// that all stay above the level give NothingLit, while a plain white picture gives None, even
// inverted.
FlatResult FlatResultOf(const OneBitPicture& picture) {
    const GlyphPlane& glyph = picture.glyph;
    const bool first = glyph.isLit(0, 0);
    bool flat = true;
    glyph.forEachCell(
        [&](int column, int row) { flat = flat && glyph.isLit(column, row) == first; });
    if (!flat) return FlatResult::None;
    const RgbRaster& seen = picture.seen;
    if (seen.empty()) return FlatResult::None;
    const Rgb colour = seen.pixel(0, 0);
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (!(seen.pixel(x, y) == colour))
                return first ? FlatResult::EverythingLit : FlatResult::NothingLit;
    return FlatResult::None;  // a blank picture: one state is what it is
}

}  // namespace dotforge
