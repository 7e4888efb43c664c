// Files the PNG reader refuses, each with the message that names its fault; reading from a path;
// and the limits that keep a hostile file from taking time or memory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/error/error_text.h"
#include "core/png/png_reader.h"
#include "support/png_fixture.h"

namespace dotforge {
namespace {

using testing::Be32;
using testing::Chunk;
using testing::ChunkCrc;
using testing::Deflate;
using testing::IndexOf;
using testing::JoinChunks;
using testing::kPngSignature;
using testing::PngPicture;
using testing::SmallRgb;
using testing::SplitChunks;
using testing::WritePng;

using Bytes = std::vector<std::uint8_t>;
using Chunks = std::vector<Chunk>;

// Splits the 5 x 3 RGB fixture into chunks that a case can edit before JoinChunks puts the file
// together again. Chunk 0 is IHDR, which several helpers index directly. Most edits change the
// data and leave crc alone, and their cases expect the fault in the data rather than a CRC
// mismatch, so they rely on JoinChunks to write a CRC that fits the edited data.
Chunks RgbChunks() {
    return SplitChunks(WritePng(SmallRgb()));
}

// A 1-bit palette picture of three pixels with two colours, so its file carries a PLTE chunk of 2
// x 3 = 6 bytes that the palette and tRNS cases can lengthen, remove or follow with another chunk.
Chunks PaletteChunks() {
    PngPicture picture;
    picture.colourType = PNG_COLOR_TYPE_PALETTE;
    picture.bitDepth = 1;
    picture.width = 3;
    picture.rows = {{0, 1, 0}};
    picture.palette = {{0, 0, 0}, {255, 255, 255}};
    return SplitChunks(WritePng(picture));
}

// The 5 x 3 RGB picture with one IHDR byte (0..12) changed.
Bytes WithHeaderByte(std::size_t at, std::uint8_t value) {
    Chunks chunks = RgbChunks();
    // The offsets follow the IHDR layout: width in bytes 0 to 3, height in 4 to 7, then one byte
    // each for bit depth (8), colour type (9), compression (10), filter (11) and interlace method
    // (12). The index is not checked, so it must stay within 0..12.
    chunks[0].data[at] = value;
    return JoinChunks(chunks);
}

// Overwrites both sizes as 4-byte big-endian numbers, so 65536 becomes 00 01 00 00. The IDAT chunk
// still holds the 5 x 3 picture, so the expected message has to come from the header.
Bytes WithSize(std::uint32_t width, std::uint32_t height) {
    Chunks chunks = RgbChunks();
    const Bytes w = Be32(width);
    const Bytes h = Be32(height);
    std::copy(w.begin(), w.end(), chunks[0].data.begin());
    std::copy(h.begin(), h.end(), chunks[0].data.begin() + 4);
    return JoinChunks(chunks);
}

// Puts a chunk directly in front of the one whose type is given, which has to be in the list. The
// list is a copy, so the caller's chunks stay as they were.
Bytes Inserted(Chunks chunks, const std::string& before, Chunk chunk) {
    chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(IndexOf(chunks, before)),
                  std::move(chunk));
    return JoinChunks(chunks);
}

Bytes WithBadCrc(Chunks chunks, const std::string& type) {
    Chunk& c = chunks[IndexOf(chunks, type)];
    // Works out the matching CRC over type and data, then flips its lowest bit. The data itself
    // stays valid, which leaves the CRC as the one fault the reader can report.
    c.crc = ChunkCrc(c.type, c.data) ^ 1;
    return JoinChunks(chunks);
}

// Swaps the compressed data and keeps the header, so the reader still expects 5 x 3 RGB pixels of
// 8 bits: 3 rows of 1 + 15 bytes, 48 bytes once inflated.
Bytes WithIdat(Bytes data) {
    Chunks chunks = RgbChunks();
    chunks[IndexOf(chunks, "IDAT")].data = std::move(data);
    return JoinChunks(chunks);
}

// The raw rows of the 5 x 3 RGB picture, each with filter type 0, for building IDAT by hand.
Bytes RawRows(int rows, std::uint8_t filter = 0) {
    Bytes raw;
    for (int y = 0; y < rows; ++y) {
        raw.push_back(filter);
        // Five pixels of three bytes make the 15 samples, all equal to the row number. With the
        // filter byte a row takes 16 bytes, so two rows give 32 of the 48 bytes needed. Filter
        // types run from 0 to 4, which makes 5 the first unknown one.
        raw.insert(raw.end(), 15, static_cast<std::uint8_t>(y));
    }
    return raw;
}

Bytes Cut(Bytes file, std::size_t size) {
    // Meant for shortening: a size above the file's own would append zero bytes instead.
    file.resize(size);
    return file;
}

// One refused file and the exact text expected for it. The file is a function rather than stored
// bytes, so the cases of 8,000,001 bytes are built one at a time, when the loop reaches them.
struct RejectCase {
    const char* name;
    std::function<Bytes()> make;
    std::string error;
};

const std::string kBadSignature = "Not a PNG file: the first eight bytes are not the PNG signature";
// Expected where the file itself stops before a complete IEND, whether the cut falls between
// chunks or inside one.
const std::string kEndsEarly = "The PNG data ends early: the file stops before its IEND chunk";
// Expected where the chunks go on to IEND but the compressed stream they carry runs out before row
// 3 is complete.
const std::string kNotEnoughData = "Damaged PNG file: the image data ends before the last row";
const std::string kBadPalette =
    "Invalid PLTE chunk: its length must be a multiple of 3, with at most 256 entries";

TEST(PngReaderErrors, EachFaultIsRefusedWithItsOwnMessage) {
    const std::vector<RejectCase> cases = {
        {"text file", [] { return Bytes{'h', 'e', 'l', 'l', 'o', ',', ' ', 'p', 'n', 'g', '\n'}; },
         kBadSignature},
        {"empty input", [] { return Bytes{}; }, kBadSignature},
        {"signature cut short",
         [] { return Bytes(kPngSignature.begin(), kPngSignature.begin() + 5); }, kBadSignature},
        {"line endings converted",
         [] {
             Bytes file = WritePng(SmallRgb());
             // Byte 4 of the signature is a carriage return followed by a line feed, so the extra
             // one gives 0D 0D 0A, as a line feed turned into CR LF would. The first four bytes
             // stay intact, and the message differs from that for a file with no PNG signature.
             file.insert(file.begin() + 4, '\r');
             return file;
         },
         "Not a PNG file: its signature was damaged by a text-mode transfer"},
        {"signature alone", [] { return kPngSignature; }, kEndsEarly},
        {"first chunk not IHDR",
         [] {
             // The text chunk is well formed, a keyword, a zero byte and a text, so its place
             // before IHDR is the only fault.
             return Inserted(RgbChunks(), "IHDR", {"tEXt", {'a', 0, 'b'}, {}});
         },
         "Invalid PNG file: the first chunk is tEXt, not IHDR"},
        {"IHDR shorter than 13 bytes",
         [] {
             Chunks chunks = RgbChunks();
             chunks[0].data.pop_back();
             return JoinChunks(chunks);
         },
         "Invalid IHDR chunk: it holds 12 bytes, not 13"},
        {"width 0", [] { return WithSize(0, 3); }, "Invalid IHDR chunk: the width is 0"},
        {"height 0", [] { return WithSize(5, 0); }, "Invalid IHDR chunk: the height is 0"},
        {"width 65536", [] { return WithSize(65536, 3); },
         "Invalid IHDR chunk: the width is above 65535"},
        {"both sides too large", [] { return WithSize(70000, 65536); },
         "Invalid IHDR chunk: the width is above 65535; the height is above 65535"},
        {"width above 2^31 - 1", [] { return WithSize(0x80000000u, 3); },
         "Invalid PNG file: a chunk length or image size is above 2147483647"},
        {"bit depth 0", [] { return WithHeaderByte(8, 0); },
         "Invalid IHDR chunk: the bit depth is not 1, 2, 4, 8 or 16"},
        {"bit depth 4 for truecolour", [] { return WithHeaderByte(8, 4); },
         "Invalid IHDR chunk: the bit depth is not allowed for the colour type"},
        {"colour type 5", [] { return WithHeaderByte(9, 5); },
         "Invalid IHDR chunk: the colour type is not 0, 2, 3, 4 or 6"},
        {"compression method 1", [] { return WithHeaderByte(10, 1); },
         "Invalid IHDR chunk: the compression method is not 0"},
        {"filter method 1", [] { return WithHeaderByte(11, 1); },
         "Invalid IHDR chunk: the filter method is not 0"},
        {"interlace method 2", [] { return WithHeaderByte(12, 2); },
         "Invalid IHDR chunk: the interlace method is not 0 or 1"},
        {"PLTE length not a multiple of 3",
         [] {
             Chunks chunks = PaletteChunks();
             // Two entries take 6 bytes, and one more makes 7, which is not a multiple of 3.
             chunks[IndexOf(chunks, "PLTE")].data.push_back(7);
             return JoinChunks(chunks);
         },
         kBadPalette},
        {"PLTE of 257 entries",
         [] {
             Chunks chunks = PaletteChunks();
             // 771 bytes divide evenly by 3, so here the number of entries is at fault, one above
             // 256.
             chunks[IndexOf(chunks, "PLTE")].data.assign(257 * 3, 9);
             return JoinChunks(chunks);
         },
         kBadPalette},
        {"bad PLTE in a truecolour image",
         [] {
             // A truecolour image does not need a palette to be decoded, yet the length of its
             // PLTE chunk is still checked.
             return Inserted(RgbChunks(), "IDAT", {"PLTE", {1, 2, 3, 4}, {}});
         },
         kBadPalette},
        {"bad PLTE in a grey image",
         [] {
             PngPicture picture;
             picture.colourType = PNG_COLOR_TYPE_GRAY;
             picture.rows = {{7}};
             return Inserted(SplitChunks(WritePng(picture)), "IDAT", {"PLTE", {1, 2, 3, 4}, {}});
         },
         kBadPalette},
        {"palette image without PLTE",
         [] {
             Chunks chunks = PaletteChunks();
             chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(IndexOf(chunks, "PLTE")));
             return JoinChunks(chunks);
         },
         "Invalid PNG file: a palette image has no PLTE chunk before its image data"},
        {"tRNS of 257 bytes",
         [] {
             // The limit tested is the fixed 256, not the two entries of this palette; a tRNS that
             // is merely longer than its palette is accepted.
             return Inserted(PaletteChunks(), "IDAT", {"tRNS", Bytes(257, 255), {}});
         },
         "Invalid tRNS chunk: it holds 257 bytes, more than 256"},
        {"CRC of IHDR", [] { return WithBadCrc(RgbChunks(), "IHDR"); },
         "Damaged PNG file: the CRC of the IHDR chunk does not match its data"},
        {"CRC of PLTE", [] { return WithBadCrc(PaletteChunks(), "PLTE"); },
         "Damaged PNG file: the CRC of the PLTE chunk does not match its data"},
        {"CRC of IDAT", [] { return WithBadCrc(RgbChunks(), "IDAT"); },
         "Damaged PNG file: the CRC of the IDAT chunk does not match its data"},
        {"CRC of IEND", [] { return WithBadCrc(RgbChunks(), "IEND"); },
         "Damaged PNG file: the CRC of the IEND chunk does not match its data"},
        {"CRC of a known ancillary chunk",
         [] {
             Chunks chunks = RgbChunks();
             chunks.insert(chunks.begin() + 1, {"gAMA", Be32(45455), {}});
             return WithBadCrc(chunks, "gAMA");
         },
         "Damaged PNG file: the CRC of the gAMA chunk does not match its data"},
        {"CRC of an unknown ancillary chunk after the image data",
         [] {
             Chunks chunks = RgbChunks();
             // Goes in front of the last chunk, IEND, and so after the image data. The CRC is
             // still checked there, although the chunk is unknown and the picture is already
             // complete.
             chunks.insert(chunks.end() - 1, {"prVt", {1, 2}, {}});
             return WithBadCrc(chunks, "prVt");
         },
         "Damaged PNG file: the CRC of the prVt chunk does not match its data"},
        {"unknown critical chunk",
         [] {
             // The upper-case first letter marks a chunk as critical, so a reader that does not
             // know it may not skip it. The lower-case p of prVt marks one that may be skipped.
             return Inserted(RgbChunks(), "IDAT", {"CRIT", {1}, {}});
         },
         "Unsupported PNG file: unknown critical chunk CRIT"},
        {"unknown critical chunk after the image data",
         [] {
             // Refused even though all rows come before it, so the reader has to go on checking
             // chunk types up to IEND.
             return Inserted(RgbChunks(), "IEND", {"LATE", {}, {}});
         },
         "Unsupported PNG file: unknown critical chunk LATE"},
        {"chunk type not letters",
         [] {
             // The digit 1 is byte 0x31, which the message shows as [31] between the letters.
             return Inserted(RgbChunks(), "IDAT", {"ab1d", {}, {}});
         },
         "Invalid PNG file: the chunk type ab[31]d is not four letters"},
        {"tRNS above the chunk size cap",
         [] {
             // tRNS is an ancillary chunk, and an unknown one of this size is skipped. Skipping
             // this one would lose the transparency silently, so it has to fail with the same
             // message as the 257-byte case.
             return Inserted(PaletteChunks(), "IDAT", {"tRNS", Bytes(8'000'001, 255), {}});
         },
         "Invalid tRNS chunk: it holds 8000001 bytes, more than 256"},
        {"unknown critical chunk above the chunk size cap",
         [] {
             return Inserted(RgbChunks(), "IDAT", {"CRIT", Bytes(8'000'001, 0), {}});
         },
         "Unsupported PNG file: unknown critical chunk CRIT"},
        {"chunk length of 2^31 - 1 with the data missing",
         [] {
             // Nothing is allocated for the declared length: the file ends first.
             Bytes file = JoinChunks({RgbChunks()[0]});
             // 2^31 - 1 is the largest length PNG allows, so the length passes and the missing
             // data is what gets reported.
             for (std::uint8_t b : Be32(0x7FFFFFFF)) file.push_back(b);
             for (char c : std::string("prVt")) file.push_back(static_cast<std::uint8_t>(c));
             return file;
         },
         kEndsEarly},
        {"chunk length above 2^31 - 1",
         [] {
             Bytes file = JoinChunks({RgbChunks()[0]});
             // One more than the largest length allowed. The data is missing here too, but the
             // length is reported first.
             for (std::uint8_t b : Be32(0x80000000u)) file.push_back(b);
             for (char c : std::string("prVt")) file.push_back(static_cast<std::uint8_t>(c));
             return file;
         },
         "Invalid PNG file: a chunk length or image size is above 2147483647"},
        {"no IEND",
         [] {
             Chunks chunks = RgbChunks();
             chunks.pop_back();
             return JoinChunks(chunks);
         },
         kEndsEarly},
        {"file cut inside IDAT",
         [] {
             const Bytes file = WritePng(SmallRgb());
             // IEND takes the last 12 bytes and the CRC of IDAT the 4 before it, so dropping 20
             // also removes the last 4 bytes of the compressed data.
             return Cut(file, file.size() - 20);
         },
         kEndsEarly},
        {"file cut inside the IEND chunk",
         [] {
             const Bytes file = WritePng(SmallRgb());
             // Leaves two of the four CRC bytes of IEND; seeing the chunk's type is not enough for
             // the file to count as complete.
             return Cut(file, file.size() - 2);
         },
         kEndsEarly},
        {"no IDAT",
         [] {
             Chunks chunks = RgbChunks();
             chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(IndexOf(chunks, "IDAT")));
             return JoinChunks(chunks);
         },
         "Invalid PNG file: there is no IDAT chunk, so no image data"},
        {"image data continues past an IDAT, next chunk not IDAT",
         [] {
             Chunks chunks = RgbChunks();
             const std::size_t at = IndexOf(chunks, "IDAT");
             Bytes& data = chunks[at].data;
             // The tail has to be copied out before the resize drops it. PNG requires IDAT chunks
             // to follow each other directly, so the text chunk between the halves ends the image
             // data after 8 bytes.
             Chunk rest{"IDAT", Bytes(data.begin() + 8, data.end()), {}};
             data.resize(8);
             // The insertion can move the chunks in memory, so the reference to the first half's
             // data must not be used after it.
             chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                           {{"tEXt", {'a', 0, 'b'}, {}}, rest});
             return JoinChunks(chunks);
         },
         kNotEnoughData},
        {"compressed data cut short", [] { return WithIdat(Cut(Deflate(RawRows(3)), 12)); },
         kNotEnoughData},
        {"compressed stream holds too few rows", [] { return WithIdat(Deflate(RawRows(2))); },
         kNotEnoughData},
        {"zlib header damaged",
         [] {
             Bytes data = Deflate(RawRows(3));
             // zlib reads its two header bytes as one number that must be a multiple of 31. For
             // instance 0x789C is 31 x 996, while 0x009C is 156 and leaves 1.
             data[0] = 0x00;
             return WithIdat(data);
         },
         "Damaged PNG file: the image data does not inflate: incorrect header check"},
        {"Adler-32 damaged",
         [] {
             Bytes data = Deflate(RawRows(3));
             // The stream ends with the Adler-32 of the inflated bytes, so all 48 bytes of the
             // rows come out right and only the check at the end fails.
             data.back() ^= 0xFF;
             return WithIdat(data);
         },
         "Damaged PNG file: the image data does not inflate: incorrect data check"},
        {"unknown filter type", [] { return WithIdat(Deflate(RawRows(3, 5))); },
         "Damaged PNG file: a row of the image data has an unknown filter type"},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<RasterImage> result = ReadPng(c.make());
        // An accepted file has no error to describe, so the test stops here, and the cases after
        // it do not run.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(Describe(result.error()), c.error);
    }
}

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + name;
}

TEST(PngReaderFile, ReadsTheSameAsFromMemory) {
    const Bytes bytes = WritePng(SmallRgb());
    const std::string path = TempPath("png_reader_small.png");
    testing::WriteFileBytes(path, bytes);
    const Result<RasterImage> fromFile = ReadPngFile(path);
    const Result<RasterImage> fromMemory = ReadPng(bytes);
    ASSERT_TRUE(fromFile.ok()) << Describe(fromFile.error());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(fromFile.value().pixel(x, y), fromMemory.value().pixel(x, y));

    // The same path now holds a file cut inside IDAT, which must give the message that the same
    // cut gives from memory.
    testing::WriteFileBytes(path, Cut(bytes, bytes.size() - 20));
    EXPECT_EQ(Describe(ReadPngFile(path).error()), kEndsEarly);
    std::filesystem::remove(path);
}

using OpenFault = std::tuple<ErrorCode, std::string, std::string>;

// What a caller needs to word the message itself: the code, the full path and the reason.
OpenFault FaultOf(const Result<RasterImage>& result) {
    return {result.error().code, result.error().path, result.error().reason};
}

OpenFault CannotOpen(const std::string& fullPath, int error) {
    return {ErrorCode::CannotOpen, fullPath, std::strerror(error)};
}

TEST(PngReaderFile, UnopenableFileGivesTheFullPathAndTheSystemReason) {
    const std::string relative = "no-such-folder/picture.png";
    const Result<RasterImage> missing = ReadPngFile(relative);
    // The path was passed as relative, but the error must carry it joined to the current folder.
    EXPECT_EQ(FaultOf(missing),
              CannotOpen((std::filesystem::current_path() / relative).string(), ENOENT));
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(Describe(missing.error()), "Cannot open " +
                                             (std::filesystem::current_path() / relative).string() +
                                             ": No such file or directory");

    const std::string folder = std::filesystem::path(::testing::TempDir()).string();
    // Linux lets a folder be opened for reading and fails the read itself with EISDIR. That must
    // still come back as CannotOpen with the folder's path.
    EXPECT_EQ(FaultOf(ReadPngFile(folder)), CannotOpen(folder, EISDIR));

    // Permissions do not stop root, so this part only runs for other users.
    if (geteuid() != 0) {
        const std::string locked = TempPath("png_reader_locked.png");
        testing::WriteFileBytes(locked, WritePng(SmallRgb()));
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        EXPECT_EQ(FaultOf(ReadPngFile(locked)), CannotOpen(locked, EACCES));
        // Works without any permission on the file, because deleting depends on the folder that
        // holds it.
        std::filesystem::remove(locked);
    }
}

// Peak resident memory of this process in kB, from /proc/self/status.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon makes the whole field name match, not just its beginning. A line looks like
    // "VmRSS:   1234 kB", and stol skips the spaces and stops before the unit.
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    // Returned where the file cannot be read or lacks the field. The tests that use the value
    // assert that it is above 0.
    return -1;
}

// Resets the peak (VmHWM) to the current size, where the kernel allows it.
bool ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Without the flush the write would wait in the buffer until the stream closes, and a refusal
    // by the kernel would not show in good().
    clear.flush();
    return clear.good();
}

// A 65535 x 65535 RGBA picture would be 17 GB; the reader refuses it from its header, before
// allocating, however much image data follows.
TEST(PngReaderLimits, HugeDeclaredImageFailsWithoutTakingMemory) {
    Chunks chunks = RgbChunks();
    // Each side is 65535, the largest the header check accepts, so the refusal has to come from
    // the pixel count: 4,294,836,225 against a limit of 268,435,456.
    chunks[0].data = {0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0};
    chunks[IndexOf(chunks, "IDAT")].data = Deflate(Bytes(1 << 20, 0));
    const Bytes hostile = JoinChunks(chunks);

    const bool peakReset = ResetPeakMemory();
    // After a reset the peak starts again from the current size, so VmRSS is the baseline. Without
    // one the old peak stays, and only growth beyond it can be seen.
    const long before = StatusKb(peakReset ? "VmRSS" : "VmHWM");
    const auto start = std::chrono::steady_clock::now();
    const Result<RasterImage> result = ReadPng(hostile);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const long peak = StatusKb("VmHWM");

    EXPECT_EQ(Describe(result.error()),
              "The image is too large: 65535 x 65535 pixels is more than the 268435456 pixels "
              "this reader decodes");
    EXPECT_FALSE(result.ok());
    ASSERT_GT(before, 0);
    // The values are in kB, so the bound is 100 MiB, far below the 17 GB raster. The elapsed time
    // is printed but not tested.
    EXPECT_LT(peak - before, 100 * 1024) << "peak grew by " << (peak - before) << " kB";
    std::printf("65535 x 65535 refused in %.3f ms, peak memory grew by %ld kB\n",
                std::chrono::duration<double, std::milli>(elapsed).count(), peak - before);
}

// 16384 x 16384 is within the pixel limit, but a file of a few hundred bytes cannot inflate to
// 1 GiB of samples: it is refused before the raster is allocated, not when the data runs out.
TEST(PngReaderLimits, HeaderLargerThanItsDataCanHoldFailsWithoutTakingMemory) {
    Chunks chunks = RgbChunks();
    // 0x4000 is 16384, so the count is exactly 2^28 pixels and passes the pixel limit. Deflate can
    // expand data by a factor of about 1032 at most, so a few hundred bytes yield some hundred
    // kilobytes.
    chunks[0].data = {0, 0, 0x40, 0, 0, 0, 0x40, 0, 8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0};
    const Bytes hostile = JoinChunks(chunks);

    const bool peakReset = ResetPeakMemory();
    const long before = StatusKb(peakReset ? "VmRSS" : "VmHWM");
    const Result<RasterImage> result = ReadPng(hostile);
    const long peak = StatusKb("VmHWM");

    EXPECT_EQ(Describe(result.error()),
              "Damaged PNG file: " + std::to_string(hostile.size()) +
                  " bytes cannot hold the image data of 16384 x 16384 pixels");
    ASSERT_GT(before, 0);
    EXPECT_LT(peak - before, 100 * 1024) << "peak grew by " << (peak - before) << " kB";

    // The same header over a file on disk, whose length the reader learns from the system.
    const std::string path = TempPath("png_reader_claims_too_much.png");
    testing::WriteFileBytes(path, hostile);
    // Equal texts mean that the byte count in the message is the same for the file on disk as for
    // the vector.
    EXPECT_EQ(Describe(ReadPngFile(path).error()), Describe(result.error()));
    std::filesystem::remove(path);
}

TEST(PngReaderLimits, CallerCanLowerThePixelLimit) {
    const Bytes bytes = WritePng(SmallRgb());
    // 5 x 3 is 15 pixels, so the limit is inclusive: 15 is accepted and 14 is not.
    EXPECT_TRUE(ReadPng(bytes, 15).ok());
    EXPECT_EQ(
        Describe(ReadPng(bytes, 14).error()),
        "The image is too large: 5 x 3 pixels is more than the 14 pixels this reader decodes");
}

}  // namespace
}  // namespace dotforge
