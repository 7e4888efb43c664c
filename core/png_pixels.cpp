#include "core/png_pixels.h"

#include <algorithm>
#include <cmath>

namespace dotforge {
namespace {

struct Adam7 {
    std::uint32_t column, row, columnStep, rowStep;
};
constexpr Adam7 kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

std::uint32_t Count(std::uint32_t size, std::uint32_t first, std::uint32_t step) {
    return size > first ? (size - first + step - 1) / step : 0;
}

int Channels(int colourType) {
    switch (colourType) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 1;
    }
}

std::uint32_t BigEndian16(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 8) | p[1];
}

// Sample i of a row of one-sample pixels: unpacked from 1, 2 or 4 bits, the high byte of 16.
std::uint8_t Sample(const std::uint8_t* raw, std::uint32_t i, int bitDepth) {
    switch (bitDepth) {
        case 8:
            return raw[i];
        case 16:
            return raw[2 * std::size_t{i}];
        default: {
            const std::size_t bit = std::size_t{i} * static_cast<std::size_t>(bitDepth);
            const int shift = 8 - bitDepth - static_cast<int>(bit & 7);
            const int mask = (1 << bitDepth) - 1;
            return static_cast<std::uint8_t>((raw[bit >> 3] >> shift) & mask);
        }
    }
}

}  // namespace

PassGeometry WholeImage(std::uint32_t width, std::uint32_t height) {
    return {.columns = width, .rows = height};
}

PassGeometry Adam7Pass(int pass, std::uint32_t width, std::uint32_t height) {
    const Adam7& a = kAdam7[pass];
    return {a.column,
            a.row,
            a.columnStep,
            a.rowStep,
            Count(width, a.column, a.columnStep),
            Count(height, a.row, a.rowStep)};
}

std::array<std::uint8_t, 256> GammaTable(std::uint32_t gamma) {
    std::array<std::uint8_t, 256> table{};
    const double exponent = gamma == 0 ? 1.0 : 1.0 / (static_cast<double>(gamma) / 100000.0 * 2.2);
    for (int v = 0; v < 256; ++v) {
        table[static_cast<std::size_t>(v)] =
            gamma == 0
                ? static_cast<std::uint8_t>(v)
                : static_cast<std::uint8_t>(std::lround(255.0 * std::pow(v / 255.0, exponent)));
    }
    return table;
}

void PixelConverter::prepare(const PngImageFacts& facts) {
    bitDepth_ = facts.bitDepth;
    colourType_ = facts.colourType;
    colour_ = GammaTable(facts.gamma);

    // Grey levels: a depth below 8 is scaled to 0..255 (multiplying by 255, 85 or 17 repeats the
    // bits as the PNG specification asks), then corrected like any colour value. The grey of
    // grey-with-alpha images is used as stored.
    const int levels = 1 << std::min(bitDepth_, 8);
    for (int level = 0; level < levels; ++level) {
        const int scaled = level * 255 / (levels - 1);
        grey_[static_cast<std::size_t>(level)] = colourType_ == 4
                                                     ? static_cast<std::uint8_t>(scaled)
                                                     : colour_[static_cast<std::size_t>(scaled)];
    }

    // Palette entries beyond the PLTE chunk draw as opaque black where the picture has no
    // opacities of its own; with palette alpha they fail the read (missingEntryFails_).
    paletteSize_ = static_cast<int>(std::min<std::size_t>(facts.palette.size(), 256));
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        palette_[i] = {0, 0, 0, 255};
        if (i < facts.palette.size()) {
            const Rgb& c = facts.palette[i];
            palette_[i] = {colour_[c.red], colour_[c.green], colour_[c.blue], 255};
        }
    }

    Transparency kind = Transparency::Opaque;
    Rgb key;
    const std::span<const std::uint8_t> trns = facts.trns;
    const std::uint32_t maxLevel = bitDepth_ == 16 ? 65535u : std::uint32_t(levels - 1);
    // A grey or truecolour key is reduced like the samples (high byte, scaling, gamma) so that
    // exactly the pixels stored in its colour are transparent. A key outside the bit depth's
    // range matches no pixel, and the picture is opaque.
    auto keyLevel = [&](std::uint32_t value, std::uint8_t& out) {
        if (value > maxLevel) return false;
        out = grey_[bitDepth_ == 16 ? value >> 8 : value];
        return true;
    };
    auto keyColour = [&](std::uint32_t value, std::uint8_t& out) {
        if (value > maxLevel) return false;
        out = colour_[bitDepth_ == 16 ? value >> 8 : value];
        return true;
    };
    switch (colourType_) {
        case 0:
            if (facts.hasTrns && trns.size() == 2 && keyLevel(BigEndian16(trns.data()), key.red)) {
                key.green = key.blue = key.red;
                kind = Transparency::ColourKey;
            }
            break;
        case 2:
            if (facts.hasTrns && trns.size() == 6 && keyColour(BigEndian16(trns.data()), key.red) &&
                keyColour(BigEndian16(trns.data() + 2), key.green) &&
                keyColour(BigEndian16(trns.data() + 4), key.blue))
                kind = Transparency::ColourKey;
            break;
        case 3: {
            if (!facts.hasTrns) break;
            // Only entries that name a palette colour count; later ones describe nothing.
            const std::size_t named = std::min<std::size_t>(trns.size(), facts.palette.size());
            const auto notOpaque = [](std::uint8_t a) { return a != 255; };
            const auto count = std::count_if(
                trns.begin(), trns.begin() + static_cast<std::ptrdiff_t>(named), notOpaque);
            const auto first = std::find_if(
                trns.begin(), trns.begin() + static_cast<std::ptrdiff_t>(named), notOpaque);
            // One fully transparent entry is a colour key. One semi-transparent entry keeps its
            // opacity (palette alpha): as a colour key it would make black pixels transparent
            // and draw the semi-transparent ones opaque.
            if (count == 1 && *first == 0) {
                const auto index = static_cast<std::size_t>(first - trns.begin());
                key = {palette_[index][0], palette_[index][1], palette_[index][2]};
                kind = Transparency::ColourKey;
                break;
            }
            kind = Transparency::PaletteAlpha;
            for (std::size_t i = 0; i < trns.size() && i < palette_.size(); ++i)
                palette_[i][3] = trns[i];
            missingEntryFails_ = true;
            break;
        }
        case 4:
        case 6:
            kind = Transparency::Alpha;
            break;
        default:
            break;
    }
    image_ = RasterImage(facts.width, facts.height, kind);
    if (kind == Transparency::ColourKey) image_.setKeyColour(key);
}

bool PixelConverter::convertRow(const std::uint8_t* raw, const PassGeometry& pass,
                                std::uint32_t r) {
    const int y = static_cast<int>(pass.firstRow + r * pass.rowStep);
    std::uint8_t* out = image_.row(y) + 4 * std::size_t{pass.firstColumn};
    const std::size_t step = 4 * std::size_t{pass.columnStep};
    const std::size_t sampleBytes = bitDepth_ == 16 ? 2 : 1;
    const std::size_t pixelBytes = sampleBytes * static_cast<std::size_t>(Channels(colourType_));
    const std::uint32_t n = pass.columns;

    switch (colourType_) {
        case 0:
            for (std::uint32_t i = 0; i < n; ++i, out += step) {
                const std::uint8_t v = grey_[Sample(raw, i, bitDepth_)];
                out[0] = out[1] = out[2] = v;
                out[3] = 255;
            }
            break;
        case 2:
            for (std::uint32_t i = 0; i < n; ++i, out += step, raw += pixelBytes) {
                out[0] = colour_[raw[0]];
                out[1] = colour_[raw[sampleBytes]];
                out[2] = colour_[raw[2 * sampleBytes]];
                out[3] = 255;
            }
            break;
        case 3:
            for (std::uint32_t i = 0; i < n; ++i, out += step) {
                const std::uint8_t index = Sample(raw, i, bitDepth_);
                if (index >= paletteSize_ && missingEntryFails_) return false;
                std::copy_n(palette_[index].data(), 4, out);
            }
            break;
        case 4:
            for (std::uint32_t i = 0; i < n; ++i, out += step, raw += pixelBytes) {
                out[0] = out[1] = out[2] = raw[0];
                out[3] = raw[sampleBytes];
            }
            break;
        case 6:
            for (std::uint32_t i = 0; i < n; ++i, out += step, raw += pixelBytes) {
                out[0] = colour_[raw[0]];
                out[1] = colour_[raw[sampleBytes]];
                out[2] = colour_[raw[2 * sampleBytes]];
                out[3] = raw[3 * sampleBytes];
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace dotforge
