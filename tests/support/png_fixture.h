#pragma once

// PNG fixtures made inside the tests: valid files written with libpng from plain sample values,
// and a chunk-level view of a file to damage it in one precise way.

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/image/raster_image.h"

namespace dotforge::testing {

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> Be32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// One chunk; crc is computed when the file is joined unless a (wrong) value is given.
struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
    std::optional<std::uint32_t> crc;
};

inline const std::vector<std::uint8_t> kPngSignature{137, 80, 78, 71, 13, 10, 26, 10};

inline std::uint32_t ChunkCrc(const std::string& type, const std::vector<std::uint8_t>& data) {
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    // zlib takes a null buffer (what an empty vector may give) as a request for the initial value.
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    return static_cast<std::uint32_t>(crc);
}

// The chunks of a well-formed file, in order.
inline std::vector<Chunk> SplitChunks(const std::vector<std::uint8_t>& file) {
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    while (at + 12 <= file.size()) {
        const std::uint32_t length = (std::uint32_t{file[at]} << 24) |
                                     (std::uint32_t{file[at + 1]} << 16) |
                                     (std::uint32_t{file[at + 2]} << 8) | file[at + 3];
        Chunk c;
        c.type.assign(reinterpret_cast<const char*>(&file[at + 4]), 4);
        c.data.assign(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                      file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        chunks.push_back(std::move(c));
        at += 12 + length;
    }
    return chunks;
}

inline std::vector<std::uint8_t> JoinChunks(
    const std::vector<Chunk>& chunks, const std::vector<std::uint8_t>& signature = kPngSignature) {
    std::vector<std::uint8_t> file = signature;
    for (const Chunk& c : chunks) {
        const auto length = Be32(static_cast<std::uint32_t>(c.data.size()));
        file.insert(file.end(), length.begin(), length.end());
        file.insert(file.end(), c.type.begin(), c.type.end());
        file.insert(file.end(), c.data.begin(), c.data.end());
        const auto crc = Be32(c.crc.value_or(ChunkCrc(c.type, c.data)));
        file.insert(file.end(), crc.begin(), crc.end());
    }
    return file;
}

inline std::size_t IndexOf(const std::vector<Chunk>& chunks, const std::string& type) {
    for (std::size_t i = 0; i < chunks.size(); ++i)
        if (chunks[i].type == type) return i;
    throw std::runtime_error("no " + type + " chunk");
}

inline std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    if (compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK)
        throw std::runtime_error("compress failed");
    out.resize(size);
    return out;
}

// A picture given by its sample values, one number per sample, rows top to bottom.
struct PngPicture {
    int width = 1;
    int height = 1;
    int bitDepth = 8;
    int colourType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    std::vector<std::vector<unsigned>> rows;        // width x channels samples each
    std::vector<Rgb> palette;                       // PLTE, for colour type 3
    std::optional<std::vector<std::uint8_t>> trns;  // tRNS data, written as given
    std::optional<std::uint32_t> gamma;             // gAMA value, written as given
};

inline int ChannelsOf(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;
    }
}

inline std::vector<std::uint8_t> PackRow(const std::vector<unsigned>& samples, int bitDepth) {
    std::vector<std::uint8_t> packed;
    if (bitDepth == 16) {
        for (unsigned s : samples) {
            packed.push_back(static_cast<std::uint8_t>(s >> 8));
            packed.push_back(static_cast<std::uint8_t>(s));
        }
    } else if (bitDepth == 8) {
        for (unsigned s : samples) packed.push_back(static_cast<std::uint8_t>(s));
    } else {
        packed.assign((samples.size() * static_cast<std::size_t>(bitDepth) + 7) / 8, 0);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const std::size_t bit = i * static_cast<std::size_t>(bitDepth);
            const int shift = 8 - bitDepth - static_cast<int>(bit % 8);
            packed[bit / 8] = static_cast<std::uint8_t>(packed[bit / 8] | (samples[i] << shift));
        }
    }
    return packed;
}

// Writes the picture with libpng (IHDR, PLTE, IDAT, IEND), then adds gAMA after IHDR and tRNS
// before the first IDAT exactly as given, so that malformed values can be written too.
inline std::vector<std::uint8_t> WritePng(const PngPicture& picture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr,
                                              [](png_structp, png_const_charp) {});
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> out;
    std::vector<std::vector<std::uint8_t>> packed;
    for (const auto& row : picture.rows) packed.push_back(PackRow(row, picture.bitDepth));
    std::vector<png_color> palette;
    for (const Rgb& c : picture.palette) palette.push_back({c.red, c.green, c.blue});
    std::vector<png_bytep> rowPointers;
    for (auto& row : packed) rowPointers.push_back(row.data());

    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the fixture");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, std::size_t n) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    // Palette indices beyond the palette are written too: the reader must cope with them.
    png_set_benign_errors(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), picture.bitDepth, picture.colourType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    if (picture.interlaced) png_set_interlace_handling(png);
    png_write_image(png, rowPointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);

    if (!picture.gamma && !picture.trns) return out;
    std::vector<Chunk> chunks = SplitChunks(out);
    if (picture.trns)
        chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(IndexOf(chunks, "IDAT")),
                      {"tRNS", *picture.trns, {}});
    if (picture.gamma) chunks.insert(chunks.begin() + 1, {"gAMA", Be32(*picture.gamma), {}});
    return JoinChunks(chunks);
}

// A small valid 8-bit RGB picture to damage: 5 x 3 pixels, every pixel different.
inline PngPicture SmallRgb() {
    PngPicture picture;
    picture.width = 5;
    picture.height = 3;
    for (unsigned y = 0; y < 3; ++y) {
        picture.rows.emplace_back();
        for (unsigned x = 0; x < 5; ++x)
            picture.rows.back().insert(picture.rows.back().end(), {x * 50, y * 100, 7});
    }
    return picture;
}

}  // namespace dotforge::testing
