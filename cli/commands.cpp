#include "cli/commands.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>

#include "cli/file_io.h"
#include "core/draw_image.h"
#include "core/glyph_plane.h"
#include "core/glyph_to_hex.h"
#include "core/hex_codec.h"
#include "core/hex_to_glyph.h"
#include "core/image_to_hex.h"
#include "core/png_reader.h"
#include "core/png_writer.h"
#include "core/ppm_writer.h"
#include "core/rgb_raster.h"
#include "core/text_art.h"

namespace dotforge::cli {
namespace {

// Longest item quoted in a message; longer ones are cut.
constexpr std::size_t kMaxQuotedItem = 40;

Outcome Failure(const std::string& file, const std::string& fault) {
    return {false, {}, DisplayName(file) + ": " + fault};
}

Outcome Success(std::string output) {
    return {true, std::move(output), {}};
}

std::optional<int> ParseSide(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (value < 1 || value > GlyphPlane::kMaxSide) return std::nullopt;
    return value;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

// False for the continuation bytes of a UTF-8 sequence.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// "line L, column C" of a byte offset; columns count characters, taking the text as UTF-8.
std::string PositionOf(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lastBreak = before.rfind('\n');
    const std::string_view lineStart =
        lastBreak == std::string_view::npos ? before : before.substr(lastBreak + 1);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const auto column = std::count_if(lineStart.begin(), lineStart.end(), StartsCharacter) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The item in double quotes, cut at a character boundary when it is long.
std::string QuotedItem(std::string_view item) {
    std::size_t shown = item.size();
    if (shown > kMaxQuotedItem) {
        shown = kMaxQuotedItem;
        while (shown > 0 && !StartsCharacter(item[shown])) --shown;
    }
    std::string quoted(1, '"');
    quoted += Escaped(item.substr(0, shown));
    if (shown < item.size()) quoted += "...";
    quoted += '"';
    return quoted;
}

std::string DescribeBadItem(std::string_view text, const HexItemError& error) {
    const bool onlyDigits =
        !error.item.empty() && std::all_of(error.item.begin(), error.item.end(),
                                           [](char c) { return HexDigitValue(c) >= 0; });
    return PositionOf(text, error.offset) + ": item " + std::to_string(error.index + 1) + ", " +
           QuotedItem(error.item) +
           (onlyDigits ? ", is too large: items hold values below 2^64" : ", is not a hex number");
}

// The image of a PNG file, or the fault that kept it from being read.
struct LoadedImage {
    RasterImage image;
    std::optional<Outcome> failure;
};

LoadedImage LoadPng(const std::string& path) {
    LoadedImage loaded;
    const InputText input = ReadInput(path);
    if (!input.ok()) {
        loaded.failure = Failure(path, input.error);
        return loaded;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(input.bytes.data());
    PngReadResult png = ReadPng(std::span<const std::uint8_t>(data, input.bytes.size()));
    if (!png.ok())
        loaded.failure = Failure(path, png.error);
    else
        loaded.image = std::move(png.image);
    return loaded;
}

}  // namespace

std::optional<Size> ParseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto columns = ParseSide(text.substr(0, x));
    const auto rows = ParseSide(text.substr(x + 1));
    if (!columns || !rows) return std::nullopt;
    return Size{*columns, *rows};
}

bool IsPngName(std::string_view out) {
    return EndsWithIgnoringCase(out, ".png");
}
bool IsPpmName(std::string_view out) {
    return EndsWithIgnoringCase(out, ".ppm");
}

Outcome Glyph2Hex(const std::string& file, const std::string& prefix) {
    const InputText input = ReadInput(file);
    if (!input.ok()) return Failure(file, input.error);
    const TextArtResult art = ParseTextArt(input.bytes);
    if (!art.ok()) return Failure(file, art.error->message());
    return Success(GlyphToHex(*art.plane, prefix) + "\n");
}

Outcome Hex2Glyph(const std::string& file, const std::string& prefix, Size size) {
    const InputText input = ReadInput(file);
    if (!input.ok()) return Failure(file, input.error);
    GlyphPlane plane(size.columns, size.rows);
    if (const auto error = HexToGlyph(input.bytes, prefix, plane))
        return Failure(file, DescribeBadItem(input.bytes, *error));
    return Success(TextArtOf(plane));
}

Outcome Image2Hex(const std::string& image, Size size) {
    LoadedImage loaded = LoadPng(image);
    if (loaded.failure) return *loaded.failure;
    return Success(ImageToHex(loaded.image, size.columns, size.rows) + "\n");
}

Outcome Render(const std::string& image, const std::string& out, Size size) {
    LoadedImage loaded = LoadPng(image);
    if (loaded.failure) return *loaded.failure;

    RgbRaster raster(size.columns, size.rows, {255, 255, 255});
    DrawImage(loaded.image, raster.surface(), DrawRect{0, 0, size.columns, size.rows});

    std::string bytes;
    if (IsPngName(out)) {
        const PngWriteResult png = EncodePng(raster);
        if (!png.ok()) return Failure(out, png.error);
        bytes.assign(png.bytes.begin(), png.bytes.end());
    } else {
        const std::vector<std::uint8_t> ppm = EncodePpm(raster);
        bytes.assign(ppm.begin(), ppm.end());
    }
    if (out == kStandardStream) return Success(std::move(bytes));
    if (const std::string fault = ReplaceFile(out, bytes); !fault.empty())
        return Failure(out, fault);
    return Success({});
}

}  // namespace dotforge::cli
