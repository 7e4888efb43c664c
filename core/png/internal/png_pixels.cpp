#include "core/png/internal/png_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Sample i of a row of one-sample pixels of 1, 2, 4 or 8 bits.
std::uint8_t Sample(const std::uint8_t* raw, std::size_t i, int bitDepth) {
    if (bitDepth == 8) return raw[i];
    const std::size_t bit = i * static_cast<std::size_t>(bitDepth);
    const int shift = 8 - bitDepth - static_cast<int>(bit & 7);
    const int mask = (1 << bitDepth) - 1;
    return static_cast<std::uint8_t>((raw[bit >> 3] >> shift) & mask);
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
    plainRgba_ = facts.colourType == 6 && facts.bitDepth == 8 && colour_ == GammaTable(0);

    // Grey levels: a depth below 8 is scaled to 0..255 (multiplying by 255, 85 or 17 repeats the
    // bits as the PNG standard asks), then corrected like any colour value. Grey-with-alpha
    // pictures do not use this table: their grey is drawn as stored, gAMA or not, as Dotforge has
    // always drawn them, so that such a picture keeps giving the hex text it gave before.
    const int levels = 1 << std::min(bitDepth_, 8);
    for (int level = 0; level < levels; ++level)
        grey_[static_cast<std::size_t>(level)] =
            colour_[static_cast<std::size_t>(level * 255 / (levels - 1))];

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
    key_ = {};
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
            missingEntryFails_ = paletteSize_ < (1 << bitDepth_);
            break;
        }
        case 4:
        case 6:
            kind_ = Transparency::Alpha;
            break;
        default:
            break;
    }
}

std::uint32_t PixelConverter::Reduced(std::uint32_t sample) const {
    return bitDepth_ == 16 ? sample >> 8 : sample;
}

bool PixelConverter::hasMissingEntry(const std::uint8_t* raw, std::uint32_t count) const {
    for (std::uint32_t i = 0; i < count; ++i)
        if (Sample(raw, i, bitDepth_) >= paletteSize_) return true;
    return false;
}

// Output pixel i, step bytes after pixel i - 1, is the row's pixel column(i): one loop for whole
// rows and for the sampled columns of a scaled picture.
template <class Columns>
void PixelConverter::convert(const std::uint8_t* raw, std::uint32_t count, Columns column,
                             std::uint8_t* out, std::size_t step) const {
    const std::size_t sampleBytes = bitDepth_ == 16 ? 2 : 1;
    const std::size_t pixelBytes = sampleBytes * static_cast<std::size_t>(Channels(colourType_));
    // A whole sample of a 8- or 16-bit row, for comparing with the tRNS key.
    const auto whole = [sampleBytes](const std::uint8_t* p) {
        return sampleBytes == 2 ? BigEndian16(p) : std::uint32_t{p[0]};
    };

    switch (colourType_) {
        case 0:
            for (std::uint32_t i = 0; i < count; ++i, out += step) {
                const std::uint32_t level = bitDepth_ == 16
                                                ? BigEndian16(raw + 2 * std::size_t{column(i)})
                                                : Sample(raw, column(i), bitDepth_);
                out[0] = out[1] = out[2] = grey_[Reduced(level)];
                out[3] = keyed_ && level == rawKey_[0] ? 0 : 255;
            }
            break;
        case 2:
            for (std::uint32_t i = 0; i < count; ++i, out += step) {
                const std::uint8_t* p = raw + column(i) * pixelBytes;
                out[0] = colour_[p[0]];
                out[1] = colour_[p[sampleBytes]];
                out[2] = colour_[p[2 * sampleBytes]];
                out[3] = keyed_ && whole(p) == rawKey_[0] && whole(p + sampleBytes) == rawKey_[1] &&
                                 whole(p + 2 * sampleBytes) == rawKey_[2]
                             ? 0
                             : 255;
            }
            break;
        case 3:
            for (std::uint32_t i = 0; i < count; ++i, out += step)
                std::copy_n(palette_[Sample(raw, column(i), bitDepth_)].data(), 4, out);
            break;
        case 4:
            for (std::uint32_t i = 0; i < count; ++i, out += step) {
                const std::uint8_t* p = raw + column(i) * pixelBytes;
                out[0] = out[1] = out[2] = p[0];
                out[3] = p[sampleBytes];
            }
            break;
        case 6:
            for (std::uint32_t i = 0; i < count; ++i, out += step) {
                const std::uint8_t* p = raw + column(i) * pixelBytes;
                out[0] = colour_[p[0]];
                out[1] = colour_[p[sampleBytes]];
                out[2] = colour_[p[2 * sampleBytes]];
                out[3] = p[3 * sampleBytes];
            }
            break;
        default:
            break;
    }
}

void PixelConverter::convertRow(const std::uint8_t* raw, const PassGeometry& pass, std::uint32_t r,
                                RasterImage& image) const {
    const int y = static_cast<int>(pass.firstRow + r * pass.rowStep);
    std::uint8_t* out = image.row(y) + 4 * std::size_t{pass.firstColumn};
    convert(
        raw, pass.columns, [](std::uint32_t i) { return std::size_t{i}; }, out,
        4 * std::size_t{pass.columnStep});
}

void PixelConverter::convertColumns(const std::uint8_t* raw, std::span<const std::uint32_t> columns,
                                    std::uint8_t* out) const {
    convert(
        raw, static_cast<std::uint32_t>(columns.size()),
        [columns](std::uint32_t i) { return std::size_t{columns[i]}; }, out, 4);
}

void PixelConverter::convertSpan(const std::uint8_t* raw, std::uint32_t first, std::uint32_t count,
                                 std::uint8_t* out) const {
    // 8-bit RGBA with no gamma to correct is already what is wanted.
    if (plainRgba_) {
        std::memcpy(out, raw + 4 * std::size_t{first}, 4 * std::size_t{count});
        return;
    }
    convert(
        raw, count, [first](std::uint32_t i) { return std::size_t{first} + i; }, out, 4);
}

void PixelConverter::settleColourKey(RasterImage& image) const {
    if (kind_ != Transparency::ColourKey) return;
    // convertRow marked the keyed pixels with opacity 0; see the header for why a picture whose
    // other pixels share the key colour stays with those marks.
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* p = image.row(y);
        for (int x = 0; x < width; ++x, p += 4) {
            if (p[3] == 255 && Rgb{p[0], p[1], p[2]} == key_) {
                image.setTransparency(Transparency::Alpha);
                return;
            }
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* p = image.row(y);
        for (int x = 0; x < width; ++x, p += 4) p[3] = 255;
    }
}

}  // namespace dotforge
