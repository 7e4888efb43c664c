#pragma once

// Turns the raw samples of a PNG image, row by row, into R, G, B, opacity pixels: 16-bit samples
// keep their high byte, grey levels of 1, 2 and 4 bits are scaled to 0..255, a gAMA value
// corrects colours for a display gamma of 2.2, and the colour type with the tRNS chunk decides
// the transparency kind.

#include <array>
#include <cstdint>
#include <span>

#include "core/image/raster_image.h"

namespace dotforge {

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
    // Works out the lookup tables and the transparency kind.
    void prepare(const PngImageFacts& facts);

    // The kind the picture is read as. A colour key marks its keyed pixels with opacity 0 and
    // all others with 255, so the pixels draw as the key says even when settleColourKey has not
    // looked at the whole picture yet.
    Transparency kind() const { return kind_; }
    Rgb keyColour() const { return key_; }

    // True when a pixel can name a palette entry that is missing in a picture of the kind
    // palette alpha, which cannot be drawn: every row must then go through hasMissingEntry.
    bool checksPaletteIndices() const { return missingEntryFails_; }
    // True when one of the first count pixels of a raw row names a missing palette entry.
    bool hasMissingEntry(const std::uint8_t* raw, std::uint32_t count) const;

    // Puts row r of a pass (raw samples, filtering undone) into image, which is as large as the
    // picture.
    void convertRow(const std::uint8_t* raw, const PassGeometry& pass, std::uint32_t r,
                    RasterImage& image) const;
    // Converts the pixels of a raw row at the given columns, in that order, into out: four bytes
    // per column.
    void convertColumns(const std::uint8_t* raw, std::span<const std::uint32_t> columns,
                        std::uint8_t* out) const;
    // Converts count pixels from column first on, four bytes each.
    void convertSpan(const std::uint8_t* raw, std::uint32_t first, std::uint32_t count,
                     std::uint8_t* out) const;

    // Gives image, complete, its transparency kind. Gamma and the 16-bit reduction can give
    // pixels outside the key the key colour; a colour key would make those transparent as well,
    // so such a picture keeps its marks as alpha of 0 or 255, which draws as the key should.
    void settleColourKey(RasterImage& image) const;

  private:
    template <class Columns>
    void convert(const std::uint8_t* raw, std::uint32_t count, Columns column, std::uint8_t* out,
                 std::size_t step) const;
    std::uint32_t Reduced(std::uint32_t sample) const;  // a whole sample as an 8-bit value

    int bitDepth_ = 8;
    int colourType_ = 0;
    int paletteSize_ = 0;
    bool missingEntryFails_ = false;
    Transparency kind_ = Transparency::Opaque;
    bool keyed_ = false;                      // a grey or truecolour key is in force
    bool plainRgba_ = false;                  // 8-bit RGBA whose samples need no change
    std::array<std::uint32_t, 3> rawKey_{};   // its samples at the file's bit depth
    Rgb key_;                                 // the key colour as stored
    std::array<std::uint8_t, 256> colour_{};  // colour value -> gamma-corrected value
    std::array<std::uint8_t, 256> grey_{};    // raw grey level -> displayed level
    std::array<std::array<std::uint8_t, 4>, 256> palette_{};  // index -> R, G, B, opacity
};

}  // namespace dotforge
