#pragma once

#include <array>
#include <vector>

#include "core/image/draw_image.h"
#include "core/image/picture_rows.h"
#include "core/picture/grey_plane.h"
#include "core/picture/one_bit_settings.h"

namespace dotforge {

// Scales a picture to a glyph of width x height in linear light with an area filter: each glyph
// pixel is the mean of the picture's luminance over its footprint, every picture pixel counting
// by how much of it lies inside, transparent pixels over white. Where the fit leaves margins the
// glyph stays white. Takes rows as they come, keeping one row of the picture and the glyph's
// sums; sizes are taken into 1..GlyphPlane::kMaxSide.
class AreaResampler final : public PictureRows {
  public:
    AreaResampler(int width, int height, Fit fit);

    Status begin(int pictureWidth, int pictureHeight) override;
    int firstColumn() const override { return firstColumn_; }
    int endColumn() const override { return endColumn_; }
    bool wantsRow(int y) const override { return y >= firstRow_ && y < endRow_; }
    void row(int y, const std::uint8_t* rgba) override;

    // The glyph pixels the picture covers, after begin.
    DrawRect covered() const { return covered_; }
    // The greys, once every row has come.
    GreyPlane result() const;

  private:
    // One glyph column's footprint: picture columns [first, last] relative to firstColumn_, the
    // ends weighted by how much of them lies inside.
    struct Span {
        int first = 0;
        int last = 0;
        double firstWeight = 1;
        double lastWeight = 1;
    };

    int width_;
    int height_;
    Fit fit_;
    DrawRect rect_;
    DrawRect covered_;
    double across_ = 1;  // picture pixels per glyph pixel, each way
    double down_ = 1;
    int firstColumn_ = 0;
    int endColumn_ = 0;
    int firstRow_ = 0;
    int endRow_ = 0;
    // Each channel's level as its share of luminance, then each opacity as a fraction.
    std::array<float, 1024> weighted_{};
    std::vector<Span> spans_;
    std::vector<float> luminance_;  // of the current picture row, wanted columns only
    std::vector<double> rowSums_;   // the current picture row's share of each glyph column
    std::vector<double> sums_;      // covered glyph pixels, row by row
};

}  // namespace dotforge
