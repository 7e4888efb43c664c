// Which format a file is, by what it holds and by its name, as the registry of formats finds it.

#include "core/font/font_formats.h"

#include <gtest/gtest.h>

#include <string>

namespace dotforge {
namespace {

// Checks the two independent ways of telling a font's format: DetectFontFormat looks at the bytes,
// FontFormatOfName only at the file name. This helper passes a string's bytes on as a span with
// their full length, so NULs inside them count. Both tests walk a table of cases in which nullopt
// means that no format is recognized.
std::optional<FontFormat> Detect(const std::string& bytes) {
    return DetectFontFormat(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(FontFormat, IsFoundFromWhatTheFileHolds) {
    const struct {
        const char* what;
        // Binary cases give their length, since a string built from a bare literal would stop at
        // the first NUL. The PCF literal is split after \x01 because the escape would otherwise
        // take the following f and c as hex digits.
        std::string bytes;
        std::optional<FontFormat> format;
    } cases[] = {
        {"PSF 1", std::string("\x36\x04\x00\x08", 4), FontFormat::Psf},
        {"PSF 2", std::string("\x72\xB5\x4A\x86\x00", 5), FontFormat::Psf},
        {"PCF",
         std::string("\x01"
                     "fcp\x09\x00",
                     6),
         FontFormat::Pcf},
        {"BDF", "STARTFONT 2.1\nFONT x\n", FontFormat::Bdf},
        {"BDF after blank lines", "\n \r\nSTARTFONT 2.1\n", FontFormat::Bdf},
        {"BDF after a byte-order mark", "\xEF\xBB\xBFSTARTFONT 2.1\n", FontFormat::Bdf},
        {"Unifont", "0041:0000000018242442427E424242420000\n", FontFormat::UnifontHex},
        {"Unifont of six digits", "10FFFD:" + std::string(32, '0') + "\r\n",
         FontFormat::UnifontHex},
        {"GFX font", "const GFXglyph g[] = {{0, 1, 1, 1, 0, 0}};", FontFormat::Gfx},
        {"C array", "static const unsigned char font[] = {0x00};", FontFormat::CTable},
        {"words", "just some words\n", std::nullopt},
        {"a text with a NUL", std::string("STARTFONT\0", 10), std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Detect(c.bytes), c.format) << c.what;
}

TEST(FontFormat, IsFoundFromAFilesName) {
    // Upper or lower case does not matter, and .gz is taken off before the ending is looked at, so
    // a.gz has nothing left to go by. A bare bdf without its dot is no ending.
    const struct {
        const char* name;
        std::optional<FontFormat> format;
    } cases[] = {
        {"a.bdf", FontFormat::Bdf},
        {"A.BDF.GZ", FontFormat::Bdf},
        {"x/6x13.pcf.gz", FontFormat::Pcf},
        {"lat.psf", FontFormat::Psf},
        {"lat.psfu.gz", FontFormat::Psf},
        {"unifont.hex", FontFormat::UnifontHex},
        {"font.h", FontFormat::Gfx},
        {"table.c", FontFormat::CTable},
        {"notes.txt", std::nullopt},
        {"bdf", std::nullopt},
        {"a.gz", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FontFormatOfName(c.name), c.format) << c.name;
}

}  // namespace
}  // namespace dotforge
