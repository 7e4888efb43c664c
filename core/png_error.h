#pragma once

#include <cstdint>
#include <string>

namespace dotforge {

// Why a PNG file could not be read. The comment on each code names the fields of PngError that
// carry its details; EnglishText words every code.
enum class PngErrorCode : std::uint8_t {
    None,
    CannotOpen,        // path (the file's full path) and systemReason (strerror of the fault), for
                       // callers that word the message themselves
    CannotRead,        // systemReason: a read failed after the file was opened
    NotPng,            // the first eight bytes are not the PNG signature
    SignatureDamaged,  // the signature's line-ending bytes were changed in transfer
    EndsEarly,         // the data stops before the IEND chunk
    FirstChunkNotHeader,   // chunk: the first chunk is not IHDR
    HeaderLength,          // value: the IHDR chunk's length, not 13
    InvalidHeader,         // headerFaults: which IHDR fields are wrong (PngHeaderFault bits)
    TooManyPixels,         // width, height; value: the reader's pixel limit
    DataTooShort,          // width, height; value: the file's length, too short for the pixels
    OutOfMemory,           // width, height of the picture whose raster could not be allocated,
                           // or 0 x 0 when the reader itself ran out of memory
    BadCrc,                // chunk: its CRC does not match its data
    EmptyPalette,          // PLTE holds no entries
    BadPaletteLength,      // PLTE's length is not 3 x 1..256
    MissingPalette,        // a palette picture without PLTE before its image data
    TransparencyTooLong,   // value: the tRNS chunk's length, above 256
    NoImageData,           // no IDAT chunk
    UnknownCriticalChunk,  // chunk
    BadChunkType,          // chunk: a chunk type that is not four letters
    NumberTooLarge,        // a chunk length or image size above 2^31 - 1
    ImageDataTooShort,     // the image data ends before the last row
    BadFilter,             // a row has an unknown filter type
    BadCompressedData,     // detail: zlib's words for the fault
    // A pixel of a picture whose palette entries carry opacities (palette alpha) names a palette
    // entry that the palette does not have.
    MissingPaletteEntry,
    Other,  // detail: libpng's words for a fault not named above
};

// The fields of the IHDR chunk that are wrong, as bits of PngError::headerFaults, in the order
// in which they are checked.
enum PngHeaderFault : std::uint16_t {
    kWidthZero = 1 << 0,
    kWidthOutOfRange = 1 << 1,
    kWidthTooLargeHere = 1 << 2,  // too large for this machine's address space
    kWidthAboveLimit = 1 << 3,
    kHeightZero = 1 << 4,
    kHeightOutOfRange = 1 << 5,
    kHeightAboveLimit = 1 << 6,
    kBadBitDepth = 1 << 7,
    kBadColourType = 1 << 8,
    kBadDepthForType = 1 << 9,
    kBadInterlace = 1 << 10,
    kBadCompression = 1 << 11,
    kBadFilterMethod = 1 << 12,
};

struct PngError {
    PngErrorCode code = PngErrorCode::None;
    std::string path;
    std::string systemReason;
    std::string chunk;  // a chunk type: its letters, with [XX] codes for other bytes
    std::string detail;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t value = 0;
    std::uint16_t headerFaults = 0;

    explicit operator bool() const { return code != PngErrorCode::None; }
};

// The error as one line of English, such as "Damaged PNG file: the CRC of the IDAT chunk does
// not match its data"; the empty text for None.
std::string EnglishText(const PngError& error);

}  // namespace dotforge
