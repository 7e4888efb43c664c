/*
 * Scales a picture to a fixed-size grey plane by averaging linear luminance over the picture area
 * behind each glyph pixel, while keeping only one picture row. begin() must run first: it fits the
 * picture, finds the columns and rows needed, and prepares column weights and zeroed sums. row()
 * lays pixels over white, totals them per glyph column and adds those totals to the glyph rows
 * they overlap. result() divides the sums by the footprint area, so it is complete only after the
 * last wanted row.
 */
#include "core/picture/area_resampler.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/glyph/glyph_plane.h"
#include "core/picture/picture_fit.h"

namespace dotforge {
namespace {

// The picture interval [begin, end) that glyph pixel i of a rectangle edge at origin covers.
struct Footprint {
    double begin;
    double end;
};

// Picture 10 wide on a rectangle 4 wide at origin 0: the scale is 2.5 and pixel 1 covers [2.5, 5).
Footprint FootprintOf(int i, int origin, double scale) {
    return {(static_cast<double>(i) - origin) * scale,
            (static_cast<double>(i) + 1 - origin) * scale};
}

}  // namespace

AreaResampler::AreaResampler(int width, int height, Fit fit)
    : width_(std::clamp(width, 1, GlyphPlane::kMaxSide)),
      height_(std::clamp(height, 1, GlyphPlane::kMaxSide)),
      fit_(fit) {
    // Four tables of 256 entries lie end to end: red, green, blue, then opacity as 0 to 1. Green
    // 200 is at index 456. row() finds them by the same steps of 256.
    for (int level = 0; level < 256; ++level) {
        const auto v = static_cast<std::uint8_t>(level);
        weighted_[static_cast<std::size_t>(level)] = LinearLuminance(v, 0, 0);
        weighted_[static_cast<std::size_t>(256 + level)] = LinearLuminance(0, v, 0);
        weighted_[static_cast<std::size_t>(512 + level)] = LinearLuminance(0, 0, v);
        weighted_[static_cast<std::size_t>(768 + level)] = static_cast<float>(level) / 255.0f;
    }
}

Status AreaResampler::begin(int pictureWidth, int pictureHeight) {
    rect_ = FitRect(fit_, pictureWidth, pictureHeight, width_, height_);
    // The part of the fitted rectangle on the plane. Clamping right and bottom against left and
    // top makes a rectangle wholly outside empty, not negative.
    covered_.left = std::clamp(rect_.left, 0, width_);
    covered_.right = std::clamp(rect_.right, covered_.left, width_);
    covered_.top = std::clamp(rect_.top, 0, height_);
    covered_.bottom = std::clamp(rect_.bottom, covered_.top, height_);
    // The subtraction is done in double, so a very wide rectangle cannot overflow int.
    across_ = static_cast<double>(pictureWidth) / (static_cast<double>(rect_.right) - rect_.left);
    down_ = static_cast<double>(pictureHeight) / (static_cast<double>(rect_.bottom) - rect_.top);

    const int columns = covered_.right - covered_.left;
    const int rows = covered_.bottom - covered_.top;
    // With no glyph pixel covered there is nothing to sum, and result() writes no pixel.
    if (columns == 0 || rows == 0) {
        firstColumn_ = endColumn_ = firstRow_ = endRow_ = 0;
        return {};
    }
    const auto clampColumn = [&](double v) {
        return std::clamp(v, 0.0, static_cast<double>(pictureWidth));
    };
    const auto clampRow = [&](double v) {
        return std::clamp(v, 0.0, static_cast<double>(pictureHeight));
    };
    const double left = clampColumn(FootprintOf(covered_.left, rect_.left, across_).begin);
    const double right = clampColumn(FootprintOf(covered_.right - 1, rect_.left, across_).end);
    firstColumn_ = static_cast<int>(std::floor(left));
    // At least one column is kept, even if both ends round to the same integer.
    endColumn_ = std::max(firstColumn_ + 1, static_cast<int>(std::ceil(right)));
    endColumn_ = std::min(endColumn_, pictureWidth);
    firstRow_ =
        static_cast<int>(std::floor(clampRow(FootprintOf(covered_.top, rect_.top, down_).begin)));
    endRow_ = static_cast<int>(
        std::ceil(clampRow(FootprintOf(covered_.bottom - 1, rect_.top, down_).end)));
    endRow_ = std::min(std::max(endRow_, firstRow_ + 1), pictureHeight);

    // All buffers are sized here so that row() need not allocate. The assign calls also clear the
    // sums of an earlier picture.
    try {
        spans_.resize(static_cast<std::size_t>(columns));
        for (int x = covered_.left; x < covered_.right; ++x) {
            const Footprint f = FootprintOf(x, rect_.left, across_);
            // Spans count from firstColumn_, because row() receives its pixels starting there.
            const double begin = clampColumn(f.begin) - firstColumn_;
            const double end = clampColumn(f.end) - firstColumn_;
            Span& span = spans_[static_cast<std::size_t>(x - covered_.left)];
            span.first = static_cast<int>(std::floor(begin));
            // The end is exclusive, hence the - 1. For [2.5, 5) first is 2 and last is 4;
            // firstWeight is 0.5, lastWeight is 1 and column 3 counts in full, 2.5 in total.
            span.last = std::max(span.first, static_cast<int>(std::ceil(end)) - 1);
            span.last = std::min(span.last, endColumn_ - firstColumn_ - 1);
            // A begin that rounds up to the picture's right edge would otherwise index one column
            // past the row.
            span.first = std::min(span.first, span.last);
            if (span.first == span.last) {
                span.firstWeight = end - begin;
                span.lastWeight = 0;
            } else {
                span.firstWeight = span.first + 1 - begin;
                span.lastWeight = end - span.last;
            }
        }
        luminance_.assign(static_cast<std::size_t>(endColumn_ - firstColumn_), 1.0f);
        rowSums_.assign(static_cast<std::size_t>(columns), 0.0);
        sums_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0.0);
    } catch (const std::bad_alloc&) {
        Error error;
        error.code = ErrorCode::OutOfMemory;
        return error;
    }
    return {};
}

// Adds one picture row to the sums. The order of rows does not matter, but a row given twice would
// count twice.
void AreaResampler::row(int y, const std::uint8_t* rgba) {
    if (!wantsRow(y)) return;
    const float* red = weighted_.data();
    const float* green = red + 256;
    const float* blue = green + 256;
    const float* opacity = blue + 256;
    for (std::size_t i = 0; i < luminance_.size(); ++i, rgba += 4) {
        const float lit = red[rgba[0]] + green[rgba[1]] + blue[rgba[2]];
        // Over white in linear light: what a transparent pixel lets through is white. (No
        // branch: opacity varies pixel by pixel in photographs.)
        luminance_[i] = 1.0f + (lit - 1.0f) * opacity[rgba[3]];
    }

    // Each glyph column's share of the row, then added to the glyph rows whose footprints
    // overlap picture row y, by how much.
    const int columns = covered_.right - covered_.left;
    const float* luminance = luminance_.data();
    for (int x = 0; x < columns; ++x) {
        const Span& span = spans_[static_cast<std::size_t>(x)];
        double sum = span.firstWeight * luminance[span.first];
        if (span.last > span.first) {
            // Four running sums, so that the additions do not wait on each other.
            float inner[4] = {0, 0, 0, 0};
            int i = span.first + 1;
            // Stops short of span.last, which has its own weight. For first = 2, last = 9 this
            // loop takes columns 3 to 6 and the next one 7 and 8.
            for (; i + 4 <= span.last; i += 4)
                for (int k = 0; k < 4; ++k) inner[k] += luminance[i + k];
            for (; i < span.last; ++i) inner[0] += luminance[i];
            sum += static_cast<double>(inner[0] + inner[1]) +
                   static_cast<double>(inner[2] + inner[3]) +
                   span.lastWeight * luminance[span.last];
        }
        rowSums_[static_cast<std::size_t>(x)] = sum;
    }
    int glyphRow = rect_.top + static_cast<int>(std::floor(y / down_));
    // Starts one row before the estimate, in case the division rounded up past a row that still
    // overlaps; the weight test below drops it if it does not.
    glyphRow = std::clamp(glyphRow - 1, covered_.top, covered_.bottom - 1);
    for (; glyphRow < covered_.bottom; ++glyphRow) {
        const Footprint f = FootprintOf(glyphRow, rect_.top, down_);
        // Footprints begin further down with each glyph row, so no later one can overlap either.
        if (f.begin >= y + 1) break;
        // The overlap height of the two intervals: with down_ = 2.5, picture row 2 gives 0.5 to
        // glyph row 0, [0, 2.5), and 0.5 to glyph row 1, [2.5, 5).
        const double weight = std::min(f.end, y + 1.0) - std::max(f.begin, static_cast<double>(y));
        if (weight <= 0) continue;
        double* sums = sums_.data() + static_cast<std::size_t>(glyphRow - covered_.top) *
                                          static_cast<std::size_t>(columns);
        for (int x = 0; x < columns; ++x) sums[x] += weight * rowSums_[static_cast<std::size_t>(x)];
    }
}

GreyPlane AreaResampler::result() const {
    GreyPlane plane(width_, height_);
    const int columns = covered_.right - covered_.left;
    // Pixels outside covered_ keep the value GreyPlane was constructed with.
    if (columns == 0) return plane;
    // Every footprint lies inside the picture, so each is across_ x down_ pixels of it.
    const double area = across_ * down_;
    for (int y = covered_.top; y < covered_.bottom; ++y)
        for (int x = covered_.left; x < covered_.right; ++x) {
            const double sum = sums_[static_cast<std::size_t>(y - covered_.top) *
                                         static_cast<std::size_t>(columns) +
                                     static_cast<std::size_t>(x - covered_.left)];
            // An all-white footprint sums to about its area, so rounding could put the quotient
            // just above 1 without the clamp.
            plane.at(x, y) = static_cast<float>(std::clamp(sum / area, 0.0, 1.0));
        }
    return plane;
}

}  // namespace dotforge
