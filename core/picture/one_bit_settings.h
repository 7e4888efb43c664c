#pragma once

#include <optional>
#include <string_view>

namespace dotforge {

// How a picture is placed on the glyph.
enum class Fit {
    Stretch,  // over the whole glyph, each axis by its own factor
    Contain,  // as large as fits with its aspect kept, centred, white margins
    Cover,    // as small as covers the glyph with its aspect kept, centred, the rest cut off
    None,     // one picture pixel to a glyph pixel, centred, cut off or with margins
};

// How the picture's greys become lit and dark pixels.
enum class ToneMethod {
    BlackPixels,     // nearest-pixel sampling; lit where red + green + blue < 10 (the default)
    Threshold,       // lit where linear luminance is below a level
    FloydSteinberg,  // error diffusion, serpentine
    Atkinson,
    JarvisJudiceNinke,
    Stucki,
    SierraLite,
    Bayer4,  // ordered, the 4 x 4 Bayer matrix
    Bayer8,
    BlueNoise,  // ordered, a void-and-cluster matrix of 64 x 64
};

inline constexpr ToneMethod kToneMethods[] = {
    ToneMethod::BlackPixels,
    ToneMethod::Threshold,
    ToneMethod::FloydSteinberg,
    ToneMethod::Atkinson,
    ToneMethod::JarvisJudiceNinke,
    ToneMethod::Stucki,
    ToneMethod::SierraLite,
    ToneMethod::Bayer4,
    ToneMethod::Bayer8,
    ToneMethod::BlueNoise,
};
inline constexpr Fit kFits[] = {Fit::Stretch, Fit::Contain, Fit::Cover, Fit::None};

// Everything that decides how a picture becomes a glyph. The defaults give what the program
// always gave: the picture stretched, pixels lit where nearly black.
struct OneBitSettings {
    Fit fit = Fit::Stretch;
    ToneMethod method = ToneMethod::BlackPixels;
    // The level of Threshold, 0 to 1 of linear luminance; none picks it by Otsu's method.
    std::optional<double> level = 0.5;
    // Tone adjustments in linear light, for every method but BlackPixels: v^(1 / gamma), then
    // + brightness, then (v - 0.5) x (1 + contrast) + 0.5, clamped to 0..1.
    double gamma = 1.0;       // 0.1 to 10
    double brightness = 0.0;  // -1 to 1
    double contrast = 0.0;    // -1 to 1
    bool invert = false;      // lit and dark swapped at the end
    friend bool operator==(const OneBitSettings&, const OneBitSettings&) = default;
};

inline constexpr double kMinGamma = 0.1;
inline constexpr double kMaxGamma = 10.0;

// The method works on greys in linear light (everything but BlackPixels).
bool UsesGreys(ToneMethod method);
// The method spreads each pixel's error over its neighbours.
bool DiffusesError(ToneMethod method);
// The method compares with a matrix of levels.
bool IsOrdered(ToneMethod method);
// Names as the tool takes them: "black", "threshold", "floyd-steinberg", "atkinson",
// "jarvis-judice-ninke", "stucki", "sierra-lite", "bayer4", "bayer8", "blue-noise".
std::string_view ToneMethodName(ToneMethod method);
std::optional<ToneMethod> ToneMethodOfName(std::string_view name);
// "stretch", "contain", "cover", "none".
std::string_view FitName(Fit fit);
std::optional<Fit> FitOfName(std::string_view name);

}  // namespace dotforge
