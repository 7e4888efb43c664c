#include <iostream>
#include <string>

#include "core/glyph_plane.h"
#include "core/glyph_to_hex.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--version") {
        std::cout << "dotforge-cli " << DOTFORGE_VERSION << "\n";
        return 0;
    }
    dotforge::GlyphPlane plane(16, 16);
    plane.reverse();
    std::cout << dotforge::GlyphToHex(plane, "0x") << "\n";
    return 0;
}
