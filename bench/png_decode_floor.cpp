// The floor that dotforge-cli image2hex is measured against: a plain decode of a PNG file with
// libpng's simplified API into one buffer of 8-bit RGBA pixels, as a program that needs the whole
// picture would do it. Prints the picture's size and a checksum of its pixels.

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
        return 1;
    }
    image.format = PNG_FORMAT_RGBA;
    // Not value-initialised: the decode writes every byte, as a real program's buffer would get.
    const std::size_t size = PNG_IMAGE_SIZE(image);
    const std::unique_ptr<png_byte[]> pixels(new png_byte[size]);
    if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
        return 1;
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; i += 4099) sum += pixels[i];
    std::printf("%u x %u, checksum %u\n", image.width, image.height, sum);
    return 0;
}
