/*
 * Registers the options that decide how a picture becomes one-bit pixels, then turns the parsed
 * values into a OneBitSettings. Validators refuse unknown names and bad levels while the command
 * line is read; resolve later looks up the same texts again, picks the method and rejects tone
 * options that method cannot use. It asks the option pointers stored by add which options were
 * given, so add and the parse must come first.
 */
#include "cli/picture_options.h"

#include <charconv>
#include <iostream>
#include <optional>

#include "cli/file_io.h"
#include "core/error/error_text.h"

namespace dotforge::cli {
namespace {

// A threshold: "auto", or a percentage from 0 to 100 with an optional "%" after it.
std::optional<std::optional<double>> ParseLevel(std::string_view text) {
    // The outer optional says whether the text is a level at all, the inner one holds the number.
    // "auto" is thus a filled outer with an empty inner, not a failure.
    if (text == "auto") return std::optional<double>();
    if (!text.empty() && text.back() == '%') text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test refuses "50%%", which
    // still has one % left. Written as !(value >= 0), the lower bound also refuses nan.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 0) ||
        value > 100)
        return std::nullopt;
    return std::optional<double>(value / 100);
}

std::string Names(bool dithers) {
    std::string names;
    for (const ToneMethod method : kToneMethods) {
        // With dithers true, only methods that diffuse the error or are ordered pass; with false,
        // only the rest.
        if (dithers != (DiffusesError(method) || IsOrdered(method))) continue;
        if (!names.empty()) names += ", ";
        names += ToneMethodName(method);
    }
    return names;
}

std::string FitNames() {
    std::string names;
    for (const Fit fit : kFits) {
        if (!names.empty()) names += ", ";
        names += FitName(fit);
    }
    return names;
}

}  // namespace

void PictureOptions::add(CLI::App& sub) {
    // CLI11 writes through references to these fields, so the object must stay in place until
    // parsing is over. A validator accepts by returning an empty string.
    sub.add_option("--fit", fit,
                   "how the picture covers the glyph: " + FitNames() +
                       " (1:1, centred); contain and cover keep its aspect")
        ->type_name("FIT")
        ->capture_default_str()
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                if (FitOfName(text)) return {};
                return "expected one of " + FitNames() + ", not \"" + Escaped(text) + "\"";
            },
            "", "fit"));
    thresholdOption =
        sub.add_option("--threshold", threshold,
                       "light pixels where linear luminance is below LEVEL, 0 to 100 %, or auto "
                       "(Otsu's method); the default lights only nearly black pixels")
            ->type_name("LEVEL|auto")
            ->check(CLI::Validator(
                [](const std::string& text) -> std::string {
                    if (ParseLevel(text)) return {};
                    return "expected a level from 0 to 100 (%) or auto, not \"" + Escaped(text) +
                           "\"";
                },
                "", "level"));
    ditherOption =
        sub.add_option("--dither", dither, "dither the greys in linear light: " + Names(true))
            ->type_name("NAME")
            ->check(CLI::Validator(
                [](const std::string& text) -> std::string {
                    const std::optional<ToneMethod> method = ToneMethodOfName(text);
                    // A known name is not enough: a method that neither diffuses nor is ordered is
                    // refused here too.
                    if (method && (DiffusesError(*method) || IsOrdered(*method))) return {};
                    return "expected one of " + Names(true) + ", not \"" + Escaped(text) + "\"";
                },
                "", "dither"));
    // Giving both is a parse error, so the order of the branches in resolve never has to settle a
    // conflict.
    thresholdOption->excludes(ditherOption);
    toneOptions[0] =
        sub.add_option("--gamma", gamma,
                       "greys raised to 1/G before they become pixels; above 1 lightens")
            ->type_name("G")
            ->check(CLI::Range(kMinGamma, kMaxGamma));
    toneOptions[1] =
        sub.add_option("--brightness", brightness, "added to every grey, -100 to 100 %")
            ->type_name("B")
            ->check(CLI::Range(-100.0, 100.0));
    toneOptions[2] =
        sub.add_option("--contrast", contrast, "greys spread from the middle, -100 to 100 %")
            ->type_name("C")
            ->check(CLI::Range(-100.0, 100.0));
    sub.add_flag("--invert", invert, "light pixels where the picture is light instead");
}

OneBitSettings PictureOptions::resolve() const {
    OneBitSettings settings;
    settings.fit = FitOfName(fit).value_or(Fit::Stretch);
    if (thresholdOption->count() > 0) {
        settings.method = ToneMethod::Threshold;
        // The fallback applies only to text that is no level, which the validator has already
        // refused; "auto" passes on its empty inner optional.
        settings.level = ParseLevel(threshold).value_or(0.5);
    } else if (ditherOption->count() > 0) {
        settings.method = ToneMethodOfName(dither).value_or(ToneMethod::FloydSteinberg);
    }
    // Runs after the method is chosen, since UsesGreys depends on it. count() sees an option given
    // with its default value too, such as --gamma 1.
    for (const CLI::Option* tone : toneOptions)
        if (tone->count() > 0 && !UsesGreys(settings.method))
            throw CLI::ValidationError(tone->get_name() +
                                       " works on greys: give --threshold or --dither with it");
    settings.gamma = gamma;
    // Percent to fraction: -25 becomes -0.25.
    settings.brightness = brightness / 100;
    settings.contrast = contrast / 100;
    settings.invert = invert;
    return settings;
}

void WarnOfFlatResult(const std::string& input, const OneBitPicture& picture) {
    const char* said = nullptr;
    switch (FlatResultOf(picture)) {
        case FlatResult::NothingLit:
            said =
                "no pixel is lit, though the picture is not blank; try --threshold auto or "
                "--dither floyd-steinberg";
            break;
        case FlatResult::EverythingLit:
            said =
                "every pixel is lit, though the picture is not blank; try --threshold auto "
                "or --invert";
            break;
        case FlatResult::None:
            return;
    }
    // Reached only from cases that set said, so a new FlatResult value needs its own case above.
    std::cerr << "dotforge-cli: " << DisplayName(input) << ": warning: " << said << "\n";
}

}  // namespace dotforge::cli
