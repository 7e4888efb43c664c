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
    // bits as the PNG standard asks), then corrected like any colour value. The grey of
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
    missingEntryFails_ = false;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        palette_[i] = {0, 0, 0, 255};
        if (i < facts.palette.size()) {
            const Rgb& c = facts.palette[i];
            palette_[i] = {colour_[c.red], colour_[c.green], colour_[c.blue], 255};
        }
    }

    // A grey or truecolour key is compared with the samples at their full depth, before any
    // reduction or correction, so exactly the pixels the tRNS chunk names are transparent. A key
    // outside the bit depth's range names no pixel, and the picture is opaque.
    kind_ = Transparency::Opaque;
    keyed_ = false;
    const std::span<const std::uint8_t> trns = facts.trns;
    const std::uint32_t maxSample = bitDepth_ == 16 ? 65535u : std::uint32_t(levels - 1);
    const auto inRange = [&](std::size_t count) {
        for (std::size_t c = 0; c < count; ++c) {
            rawKey_[c] = BigEndian16(trns.data() + 2 * c);
            if (rawKey_[c] > maxSample) return false;
        }
        return true;
    };
    switch (colourType_) {
        case 0:
            if (facts.hasTrns && trns.size() == 2 && inRange(1)) {
                const std::uint8_t level = grey_[Reduced(rawKey_[0])];
                key_ = {level, level, level};
                keyed_ = true;
                kind_ = Transparency::ColourKey;
            }
            break;
        case 2:
            if (facts.hasTrns && trns.size() == 6 && inRange(3)) {
                key_ = {colour_[Reduced(rawKey_[0])], colour_[Reduced(rawKey_[1])],
                        colour_[Reduced(rawKey_[2])]};
                keyed_ = true;
                kind_ = Transparency::ColourKey;
            }
            break;
        case 3: {
            if (!facts.hasTrns) break;
            // Only entries that name a palette colour count; later ones describe nothing.
            const auto named = trns.first(std::min(trns.size(), facts.palette.size()));
            const auto notOpaque = [](std::uint8_t a) { return a != 255; };
            const auto first = std::find_if(named.begin(), named.end(), notOpaque);
            // One fully transparent entry is a colour key. One semi-transparent entry keeps its
            // opacity (palette alpha): as a colour key it would make black pixels transparent
            // and draw the semi-transparent ones opaque.
            if (std::count_if(named.begin(), named.end(), notOpaque) == 1 && *first == 0) {
                auto& entry = palette_[static_cast<std::size_t>(first - named.begin())];
                key_ = {entry[0], entry[1], entry[2]};
                entry[3] = 0;
                kind_ = Transparency::ColourKey;
                break;
            }
            kind_ = Transparency::PaletteAlpha;
            for (std::size_t i = 0; i < trns.size() && i < palette_.size(); ++i)
                palette_[i][3] = trns[i];
            missingEntryFails_ = true;
            break;
        }
        case 4:
        case 6:
            kind_ = Transparency::Alpha;
            break;
        default:
            break;
    }
    image_ = RasterImage(facts.width, facts.height, kind_);
    if (kind_ == Transparency::ColourKey) image_.setKeyColour(key_);
}

std::uint32_t PixelConverter::Reduced(std::uint32_t sample) const {
    return bitDepth_ == 16 ? sample >> 8 : sample;
}

bool PixelConverter::convertRow(const std::uint8_t* raw, const PassGeometry& pass,
                                std::uint32_t r) {
    const int y = static_cast<int>(pass.firstRow + r * pass.rowStep);
    std::uint8_t* out = image_.row(y) + 4 * std::size_t{pass.firstColumn};
    const std::size_t step = 4 * std::size_t{pass.columnStep};
    const std::size_t sampleBytes = bitDepth_ == 16 ? 2 : 1;
    const std::size_t pixelBytes = sampleBytes * static_cast<std::size_t>(Channels(colourType_));
    const std::uint32_t n = pass.columns;
    // A whole sample of a 8- or 16-bit row, for comparing with the tRNS key.
    const auto whole = [sampleBytes](const std::uint8_t* p) {
        return sampleBytes == 2 ? BigEndian16(p) : std::uint32_t{p[0]};
    };

    switch (colourType_) {
        case 0:
            for (std::uint32_t i = 0; i < n; ++i, out += step) {
                const std::uint32_t level = bitDepth_ == 16 ? BigEndian16(raw + 2 * std::size_t{i})
                                                            : Sample(raw, i, bitDepth_);
                out[0] = out[1] = out[2] = grey_[Reduced(level)];
                out[3] = keyed_ && level == rawKey_[0] ? 0 : 255;
            }
            break;
        case 2:
            for (std::uint32_t i = 0; i < n; ++i, out += step, raw += pixelBytes) {
                out[0] = colour_[raw[0]];
                out[1] = colour_[raw[sampleBytes]];
                out[2] = colour_[raw[2 * sampleBytes]];
                out[3] = keyed_ && whole(raw) == rawKey_[0] &&
                                 whole(raw + sampleBytes) == rawKey_[1] &&
                                 whole(raw + 2 * sampleBytes) == rawKey_[2]
                             ? 0
                             : 255;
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

void PixelConverter::finish() {
    if (kind_ != Transparency::ColourKey) return;
    // convertRow marked the keyed pixels with opacity 0. Gamma and the 16-bit reduction can give
    // other pixels the key colour too; a colour key would make those transparent as well, so
    // such a picture keeps its marks as alpha of 0 or 255, which draws as the key should.
    const int width = image_.width();
    for (int y = 0; y < image_.height(); ++y) {
        const std::uint8_t* p = image_.row(y);
        for (int x = 0; x < width; ++x, p += 4) {
            if (p[3] == 255 && Rgb{p[0], p[1], p[2]} == key_) {
                image_.setTransparency(Transparency::Alpha);
                return;
            }
        }
    }
    for (int y = 0; y < image_.height(); ++y) {
        std::uint8_t* p = image_.row(y);
        for (int x = 0; x < width; ++x, p += 4) p[3] = 255;
    }
}

}  // namespace dotforge
