/*
 * Sorts the tone methods into families and maps methods and fits to their text names and back. The
 * family tests steer the conversion: UsesGreys picks the resampling path and DiffusesError the
 * kernel path. The reverse lookups search the lists in the header through the forward functions,
 * so each name is spelled in one place.
 */
#include "core/picture/one_bit_settings.h"

namespace dotforge {

bool UsesGreys(ToneMethod method) {
    return method != ToneMethod::BlackPixels;
}

// Must agree with KernelOf: a method listed here without a kernel there would be cut at one half
// with no error spread.
bool DiffusesError(ToneMethod method) {
    switch (method) {
        case ToneMethod::FloydSteinberg:
        case ToneMethod::Atkinson:
        case ToneMethod::JarvisJudiceNinke:
        case ToneMethod::Stucki:
        case ToneMethod::SierraLite:
            return true;
        default:
            return false;
    }
}

bool IsOrdered(ToneMethod method) {
    return method == ToneMethod::Bayer4 || method == ToneMethod::Bayer8 ||
           method == ToneMethod::BlueNoise;
}

std::string_view ToneMethodName(ToneMethod method) {
    switch (method) {
        case ToneMethod::BlackPixels:
            return "black";
        case ToneMethod::Threshold:
            return "threshold";
        case ToneMethod::FloydSteinberg:
            return "floyd-steinberg";
        case ToneMethod::Atkinson:
            return "atkinson";
        case ToneMethod::JarvisJudiceNinke:
            return "jarvis-judice-ninke";
        case ToneMethod::Stucki:
            return "stucki";
        case ToneMethod::SierraLite:
            return "sierra-lite";
        case ToneMethod::Bayer4:
            return "bayer4";
        case ToneMethod::Bayer8:
            return "bayer8";
        case ToneMethod::BlueNoise:
            return "blue-noise";
    }
    // Reached only by a value outside the enumerators, which then reads as the default method.
    return "black";
}

// The match is exact, case included. A new method must also join kToneMethods, or its name will
// not be found here.
std::optional<ToneMethod> ToneMethodOfName(std::string_view name) {
    for (const ToneMethod method : kToneMethods)
        if (ToneMethodName(method) == name) return method;
    return std::nullopt;
}

std::string_view FitName(Fit fit) {
    switch (fit) {
        case Fit::Stretch:
            return "stretch";
        case Fit::Contain:
            return "contain";
        case Fit::Cover:
            return "cover";
        case Fit::None:
            return "none";
    }
    return "stretch";
}

std::optional<Fit> FitOfName(std::string_view name) {
    for (const Fit fit : kFits)
        if (FitName(fit) == name) return fit;
    return std::nullopt;
}

}  // namespace dotforge
