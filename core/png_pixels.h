#pragma once

// Turns the raw samples of a PNG image, row by row, into the pixels of a raster image: 16-bit
// samples keep their high byte, grey levels of 1, 2 and 4 bits are scaled to 0..255, a gAMA
// value corrects colours for a display gamma of 2.2, and the colour type with the tRNS chunk
// decides the transparency kind.

#include <array>
#include <cstdint>
#include <span>

#include "core/raster_image.h"

namespace dotforge {

// The message for a pixel whose palette index has no palette entry, in a picture whose palette
// entries carry opacities.
inline constexpr char kMissingPaletteEntry[] = "対応するパレット エントリがありません。";

// Where the rows of one pass lie in the image: pixel i of pass row r is the image pixel
// (firstColumn + i * columnStep, firstRow + r * rowStep).
struct PassGeometry {
    std::uint32_t firstColumn = 0;
    std::uint32_t firstRow = 0;
    std::uint32_t columnStep = 1;
    std::uint32_t rowStep = 1;
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
};

// The one pass of an image that is not interlaced.
PassGeometry WholeImage(std::uint32_t width, std::uint32_t height);
// Pass 0 to 6 of Adam7 interlacing; columns or rows are 0 where the pass holds no pixel.
PassGeometry Adam7Pass(int pass, std::uint32_t width, std::uint32_t height);

// 255 x (v / 255) ^ (1 / (gamma / 100000 x 2.2)) rounded, for every v; the identity for gamma 0.
std::array<std::uint8_t, 256> GammaTable(std::uint32_t gamma);

// What the header and the ancillary chunks say about an image's samples.
struct PngImageFacts {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colourType = 0;            // 0 grey, 2 truecolour, 3 palette, 4 grey+alpha, 6 RGBA
    std::uint32_t gamma = 0;       // the gAMA value, 0 when there is none
    std::span<const Rgb> palette;  // PLTE entries, as stored
    bool hasTrns = false;
    std::span<const std::uint8_t> trns;  // the tRNS chunk's data
};

class PixelConverter {
  public:
    // Works out the lookup tables and the transparency kind and makes the image, all black.
    void prepare(const PngImageFacts& facts);
    // Puts row r of a pass (raw samples, filtering undone) into the image. False, with the image
    // incomplete, if a palette index has no entry in a picture of the kind palette alpha.
    bool convertRow(const std::uint8_t* raw, const PassGeometry& pass, std::uint32_t r);

    // Settles the transparency kind once every row is in.
    void finish();

    RasterImage& image() { return image_; }

  private:
    std::uint32_t Reduced(std::uint32_t sample) const;  // a whole sample as an 8-bit value

    int bitDepth_ = 8;
    int colourType_ = 0;
    int paletteSize_ = 0;
    bool missingEntryFails_ = false;
    Transparency kind_ = Transparency::Opaque;
    bool keyed_ = false;                      // a grey or truecolour key is in force
    std::array<std::uint32_t, 3> rawKey_{};   // its samples at the file's bit depth
    Rgb key_;                                 // the key colour as stored
    std::array<std::uint8_t, 256> colour_{};  // colour value -> gamma-corrected value
    std::array<std::uint8_t, 256> grey_{};    // raw grey level -> displayed level
    std::array<std::array<std::uint8_t, 4>, 256> palette_{};  // index -> R, G, B, opacity
    RasterImage image_;
};

}  // namespace dotforge
