#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "core/error/error.h"
#include "core/glyph/glyph_plane.h"
#include "core/image/draw_image.h"
#include "core/image/raster_image.h"
#include "core/image/rgb_raster.h"
#include "core/picture/grey_plane.h"
#include "core/picture/one_bit_settings.h"

namespace dotforge {

// A picture made into a glyph: what the method saw at the glyph's size (the colours drawn by
// nearest pixel for BlackPixels, the greys after the tone adjustments for the others) and the
// cells, lit where the picture is dark (or light, inverted).
struct OneBitPicture {
    RgbRaster seen;
    GlyphPlane glyph{1, 1};
};

// A picture to a glyph of width x height by settings; sizes are taken into
// 1..GlyphPlane::kMaxSide. With the default settings the glyph is what RasterToPlane makes of
// the picture drawn over the whole glyph, pixel for pixel.
// A picture's greys at the glyph's size by the area filter, and the cells it covers: the part of
// PictureToOneBit that the method does not change, for a caller that tries several methods on one
// picture. An empty picture gives white greys; fails only when memory runs out.
struct ScaledGreys {
    GreyPlane greys;
    DrawRect covered;
};
Result<ScaledGreys> ScaleToGreys(const RasterImage& picture, int width, int height, Fit fit);
// A glyph all of one state made from a picture of more than one colour: the method saw nothing
// of the picture (Black only on an anti-aliased logo that holds no near-black), which the tool
// and the window tell, with what to try.
enum class FlatResult : std::uint8_t { None, NothingLit, EverythingLit };
FlatResult FlatResultOf(const OneBitPicture& picture);

// The greys made one bit by a method that works on greys (UsesGreys), with the tone adjustments,
// the level (Otsu's over the covered cells when none) and inversion of settings.
OneBitPicture GreysToOneBit(ScaledGreys scaled, const OneBitSettings& settings);

// An empty picture gives a white glyph; fails only when memory runs out.
Result<OneBitPicture> PictureToOneBit(const RasterImage& picture, int width, int height,
                                      const OneBitSettings& settings);

// The same for a PNG file, streamed as RenderPng streams it, with ReadPng's errors.
Result<OneBitPicture> PngToOneBit(std::span<const std::uint8_t> png, int width, int height,
                                  const OneBitSettings& settings);
// The same reading an open file from where it stands; the file stays open.
Result<OneBitPicture> PngToOneBit(std::FILE* png, int width, int height,
                                  const OneBitSettings& settings);

}  // namespace dotforge
