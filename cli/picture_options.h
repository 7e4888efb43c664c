#pragma once

// How image2hex and render turn a picture into pixels: --fit, --threshold, --dither, --gamma,
// --brightness, --contrast and --invert.

#include <CLI/CLI.hpp>
#include <string>

#include "core/picture/one_bit_settings.h"
#include "core/picture/picture_to_glyph.h"

namespace dotforge::cli {

struct PictureOptions {
    std::string fit = "stretch";
    std::string threshold;
    std::string dither;
    double gamma = 1.0;
    double brightness = 0.0;
    double contrast = 0.0;
    bool invert = false;
    CLI::Option* thresholdOption = nullptr;
    CLI::Option* ditherOption = nullptr;
    CLI::Option* toneOptions[3] = {};

    void add(CLI::App& sub);
    // The settings they make. Throws CLI::ValidationError for options that do not go together.
    OneBitSettings resolve() const;
};

// Pixels all of one state from a picture that is not blank: a line on standard error that says
// so and what to try. The output and the exit status stay what they are.
void WarnOfFlatResult(const std::string& input, const OneBitPicture& picture);

}  // namespace dotforge::cli
