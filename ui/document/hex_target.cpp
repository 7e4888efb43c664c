#include "ui/document/hex_target.h"

namespace dotforge::ui {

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
