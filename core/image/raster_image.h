#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dotforge {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// How an image's pixels cover what lies under them when it is drawn.
enum class Transparency : std::uint8_t {
    Opaque,        // every pixel covers the destination
    ColourKey,     // pixels of the key colour are transparent, all others opaque
    Alpha,         // per-pixel opacity, blended with the alpha blend
    PaletteAlpha,  // per-pixel opacity, blended with the palette blend
};

// A picture of 8-bit red, green and blue pixels with one transparency kind: empty, or
// width x height pixels. Pixels are stored as R, G, B, opacity bytes, row by row from the top;
// the opacity byte is 255 for the kinds that have none.
class RasterImage {
  public:
    RasterImage() = default;
    // All pixels black and fully opaque.
    RasterImage(int width, int height, Transparency kind = Transparency::Opaque);

    bool empty() const { return width_ == 0 || height_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }

    Transparency transparency() const { return transparency_; }
    void setTransparency(Transparency kind) { transparency_ = kind; }
    // Meaningful for the colour-key kind only.
    Rgb keyColour() const { return keyColour_; }
    void setKeyColour(Rgb colour) { keyColour_ = colour; }

    Rgb pixel(int x, int y) const;
    std::uint8_t opacity(int x, int y) const;
    void setPixel(int x, int y, Rgb colour, std::uint8_t opacity = 255);

    // The R, G, B, opacity bytes of row y, 4 x width of them.
    const std::uint8_t* row(int y) const { return rgba_.data() + offset(0, y); }
    std::uint8_t* row(int y) { return rgba_.data() + offset(0, y); }

  private:
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               4;
    }

    int width_ = 0;
    int height_ = 0;
    Transparency transparency_ = Transparency::Opaque;
    Rgb keyColour_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace dotforge
