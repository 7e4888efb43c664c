/*
 * Words a PngError as one line of English without a final full stop. EnglishText picks the
 * sentence by the error's code and splices in the fields that code uses, while HeaderFaults and
 * Size build the parts made from several bits or numbers. Nothing here checks those fields: one
 * left unset shows up as 0 or as a gap in the sentence.
 */
#include "core/png_error.h"

#include <string_view>
#include <utility>

namespace dotforge {
namespace {

// Lists the faults whose bits are set, led by a colon so that the caller can append the result
// straight to its sentence. Bits 129, which is kWidthZero (1) with kBadBitDepth (128), give ": the
// width is 0; the bit depth is not 1, 2, 4, 8 or 16". With no bit set the text is empty and the
// sentence ends without a colon.
std::string HeaderFaults(std::uint16_t faults) {
    // The order of the rows is the order of the faults in the message. A bit without a row is
    // passed over silently, so a new PngHeaderFault needs one here.
    static constexpr std::pair<std::uint16_t, std::string_view> kFaults[] = {
        {kWidthZero, "the width is 0"},
        {kWidthOutOfRange, "the width is out of range"},
        {kWidthTooLargeHere, "the width is too large"},
        {kWidthAboveLimit, "the width is above 65535"},
        {kHeightZero, "the height is 0"},
        {kHeightOutOfRange, "the height is out of range"},
        {kHeightAboveLimit, "the height is above 65535"},
        {kBadBitDepth, "the bit depth is not 1, 2, 4, 8 or 16"},
        {kBadColourType, "the colour type is not 0, 2, 3, 4 or 6"},
        {kBadDepthForType, "the bit depth is not allowed for the colour type"},
        {kBadInterlace, "the interlace method is not 0 or 1"},
        {kBadCompression, "the compression method is not 0"},
        {kBadFilterMethod, "the filter method is not 0"},
    };
    std::string text;
    for (const auto& [bit, fault] : kFaults) {
        if ((faults & bit) == 0) continue;
        // The text is empty only before the first fault, so that one gets the colon and later ones
        // a semicolon.
        text += text.empty() ? ": " : "; ";
        text += fault;
    }
    return text;
}

std::string Size(const PngError& error) {
    return std::to_string(error.width) + " x " + std::to_string(error.height);
}

}  // namespace

std::string EnglishText(const PngError& error) {
    switch (error.code) {
        case PngErrorCode::None:
            return {};
        case PngErrorCode::CannotOpen:
            return "Cannot open " + error.path + ": " + error.systemReason;
        case PngErrorCode::CannotRead:
            return "Cannot read the PNG file: " + error.systemReason;
        case PngErrorCode::NotPng:
            return "Not a PNG file: the first eight bytes are not the PNG signature";
        case PngErrorCode::SignatureDamaged:
            return "Not a PNG file: its signature was damaged by a text-mode transfer";
        case PngErrorCode::EndsEarly:
            return "The PNG data ends early: the file stops before its IEND chunk";
        case PngErrorCode::FirstChunkNotHeader:
            return "Invalid PNG file: the first chunk is " + error.chunk + ", not IHDR";
        case PngErrorCode::HeaderLength:
            return "Invalid IHDR chunk: it holds " + std::to_string(error.value) + " bytes, not 13";
        case PngErrorCode::InvalidHeader:
            return "Invalid IHDR chunk" + HeaderFaults(error.headerFaults);
        case PngErrorCode::TooManyPixels:
            return "The image is too large: " + Size(error) + " pixels is more than the " +
                   std::to_string(error.value) + " pixels this reader decodes";
        case PngErrorCode::DataTooShort:
            return "Damaged PNG file: " + std::to_string(error.value) +
                   " bytes cannot hold the image data of " + Size(error) + " pixels";
        case PngErrorCode::OutOfMemory: {
            // Without a picture size there are no dimensions and no memory figure to give.
            if (error.width == 0 || error.height == 0)
                return "Not enough memory to read the PNG file";
            // Four bytes a pixel, rounded up to whole MiB by adding 2^20 - 1 before the shift:
            // 1000 x 1000 pixels take 4000000 bytes, about 3.8 MiB, and are given as 4. Without
            // the addition a small picture would show as 0 MiB.
            const std::uint64_t mebibytes = (error.width * error.height * 4 + (1 << 20) - 1) >> 20;
            return "Not enough memory for the " + Size(error) + " picture: its pixels take " +
                   std::to_string(mebibytes) + " MiB";
        }
        case PngErrorCode::BadCrc:
            return "Damaged PNG file: the CRC of the " + error.chunk +
                   " chunk does not match its data";
        case PngErrorCode::EmptyPalette:
            return "Invalid PLTE chunk: it has no entries";
        case PngErrorCode::BadPaletteLength:
            return "Invalid PLTE chunk: its length must be a multiple of 3, with at most 256 "
                   "entries";
        case PngErrorCode::MissingPalette:
            return "Invalid PNG file: a palette image has no PLTE chunk before its image data";
        case PngErrorCode::TransparencyTooLong:
            return "Invalid tRNS chunk: it holds " + std::to_string(error.value) +
                   " bytes, more than 256";
        case PngErrorCode::NoImageData:
            return "Invalid PNG file: there is no IDAT chunk, so no image data";
        case PngErrorCode::UnknownCriticalChunk:
            return "Unsupported PNG file: unknown critical chunk " + error.chunk;
        case PngErrorCode::BadChunkType:
            return "Invalid PNG file: the chunk type " + error.chunk + " is not four letters";
        case PngErrorCode::NumberTooLarge:
            return "Invalid PNG file: a chunk length or image size is above 2147483647";
        case PngErrorCode::ImageDataTooShort:
            return "Damaged PNG file: the image data ends before the last row";
        case PngErrorCode::BadFilter:
            return "Damaged PNG file: a row of the image data has an unknown filter type";
        case PngErrorCode::BadCompressedData:
            return "Damaged PNG file: the image data does not inflate: " + error.detail;
        case PngErrorCode::MissingPaletteEntry:
            return "The picture cannot be drawn: a pixel names a palette entry that the palette "
                   "does not have";
        case PngErrorCode::Other:
            return error.detail.empty() ? "Invalid PNG file" : "Invalid PNG file: " + error.detail;
    }
    // Reached only when code holds a number that has no case, since each case above returns.
    return "Invalid PNG file";
}

}  // namespace dotforge
