/*
 * Streams hex text into a HexImport and passes PNG input to the picture conversion, reporting an
 * input that fails as an error.
 */
#include "cli/inputs.h"

#include <algorithm>

#include "cli/file_io.h"

namespace dotforge::cli {
namespace {

// Hex text is read and imported this many bytes at a time.
constexpr std::size_t kBlockBytes = std::size_t{1} << 16;

}  // namespace

Status ReadHexFile(const std::string& file, HexImport& import, std::string* head,
                   std::size_t headBytes) {
    InputFile input(file);
    std::string block(kBlockBytes, '\0');
    while (input.status().ok()) {
        const std::size_t got = input.read(block.data(), block.size());
        // The head may fill over several blocks; the min stops it at exactly headBytes.
        if (head && head->size() < headBytes)
            head->append(block.data(), std::min(got, headBytes - head->size()));
        // An import that wants no more text also ends the loop, and finish() still gives the
        // verdict.
        if (got == 0 || !import.feed(std::string_view(block.data(), got))) break;
    }
    if (!input.status().ok()) return input.status();
    return import.finish();
}

Result<OneBitPicture> ReadPictureFile(const std::string& file, TypedSize size,
                                      const OneBitSettings& settings) {
    const InputFile input(file);
    if (!input.status().ok()) return input.status().error();
    return PngToOneBit(input.file(), size.width, size.height, settings);
}

}  // namespace dotforge::cli
