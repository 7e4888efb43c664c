// A picture within the pixel limit whose raster cannot be allocated: the read fails with an error
// that names the picture's size, with no crash and no exception escaping. This program replaces
// operator new so that any request above 256 MiB fails, as it would on a machine short of memory.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <new>

#include "core/error/error_text.h"
#include "core/png/png_reader.h"
#include "core/png/png_render.h"
#include "support/png_fixture.h"

namespace {

constexpr std::size_t kLargestAllocation = std::size_t{256} << 20;

void* Allocate(std::size_t size) {
    if (size > kLargestAllocation) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace dotforge {
namespace {

using testing::Chunk;
using testing::JoinChunks;
using testing::PngPicture;
using testing::SplitChunks;
using testing::WritePng;
using Bytes = std::vector<std::uint8_t>;

// A 16384 x 16384 grey picture of 1 bit per pixel: 2^28 pixels, the reader's limit, and 1 GiB as
// a raster. An ancillary chunk makes the file long enough to hold its 32 MiB of samples.
Bytes HugeHeader(bool interlaced) {
    PngPicture picture;
    picture.colourType = PNG_COLOR_TYPE_GRAY;
    picture.bitDepth = 1;
    picture.rows = {{1}};
    std::vector<Chunk> chunks = SplitChunks(WritePng(picture));
    chunks[0].data = {0,
                      0,
                      0x40,
                      0,
                      0,
                      0,
                      0x40,
                      0,
                      1,
                      PNG_COLOR_TYPE_GRAY,
                      0,
                      0,
                      static_cast<std::uint8_t>(interlaced ? 1 : 0)};
    chunks.insert(chunks.begin() + 1, Chunk{"prVt", Bytes(40'000, 7), {}});
    return JoinChunks(chunks);
}

TEST(PngMemory, ARasterThatCannotBeAllocatedIsAnErrorNamingTheSize) {
    const std::string expected =
        "Not enough memory for the 16384 x 16384 picture: its pixels take 1024 MiB";
    for (const bool interlaced : {false, true}) {
        const Result<RasterImage> read = ReadPng(HugeHeader(interlaced));
        EXPECT_EQ(read.error().code, ErrorCode::OutOfMemory);
        EXPECT_EQ(read.error().width, 16384u);
        EXPECT_EQ(read.error().height, 16384u);
        EXPECT_EQ(Describe(read.error()), expected);
        EXPECT_FALSE(read.ok());
    }
    // Drawn from its rows, the picture needs no such raster and reads on, to the missing data.
    EXPECT_EQ(RenderPng(HugeHeader(false), 16, 16).error().code, ErrorCode::ImageDataTooShort);
    // Interlaced, it is kept whole first, and fails as ReadPng does.
    EXPECT_EQ(Describe(RenderPng(HugeHeader(true), 16, 16).error()), expected);
}

}  // namespace
}  // namespace dotforge
