/*
 * Derives a target for another layout and turns a target into the options of the byte writer.
 */
#include "ui/document/hex_target.h"

namespace dotforge::ui {

HexTarget HexTarget::withLayout(const ByteLayout& other) const {
    HexTarget target = *this;
    target.layout = other;
    // Cleared first, so that a layout matching no display's does not keep the old preset.
    target.preset.reset();
    for (const DisplayTargetInfo& info : DisplayTargets())
        if (info.layout == other) target.preset = info.target;
    return target;
}

ByteTextOptions HexTarget::textOptions(const std::string& prefix) const {
    ByteTextOptions options;
    options.format = format;
    options.layout = layout;
    options.prefix = prefix;
    options.name = name;
    options.progmem = progmem;
    options.perLine = perLine;
    return options;
}

}  // namespace dotforge::ui
