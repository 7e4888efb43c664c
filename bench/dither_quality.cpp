// How close each way of making a picture one bit comes to the picture, as a viewer sees it: both
// in linear light at the glyph's size, both blurred by a Gaussian of sigma 1 pixel (a simple model
// of viewing distance), the mean squared difference; lower is better. Every method of the core
// against ImageMagick's Floyd-Steinberg, Riemersma and 8 x 8 ordered dithers, all on the same grey
// input: the picture scaled to the glyph by the core's area filter and stored as an 8-bit sRGB
// grey PNG. Pictures: ImageMagick's own (rose, wizard, logo, granite), Debian's logo, and drawn
// ones (a gradient, line art, a photograph-like field). Prints a table in Markdown and whether
// the best error diffusion is at or below ImageMagick's Floyd-Steinberg on every picture.
//
// A measurement to run by hand: build/release/bench/dither_quality [SCRATCH-FOLDER]

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/image/picture_rows.h"
#include "core/picture/area_resampler.h"
#include "core/picture/grey_plane.h"
#include "core/picture/one_bit.h"
#include "core/png/png_reader.h"
#include "core/png/png_writer.h"

namespace {

using namespace dotforge;
namespace fs = std::filesystem;

// The program itself, not a wrapper that a desktop may put earlier on the PATH.
constexpr const char* kConvert = "/usr/bin/convert";

// One test picture at its full size, with the name shown in the first column of the table.
struct Picture {
    std::string name;
    RasterImage image;
};

// Runs a program and waits for it; true only when it exits by itself with status 0. The first
// argument must be a full path, since execv does not search the PATH. If the program cannot be
// started, the child leaves with 127 through _exit, which does not flush the part of the table it
// inherited in the stdout buffer and so keeps it from being printed twice.
bool Run(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A failed fork gives -1, which must not reach waitpid, where it would mean any child.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// A file that cannot be opened gives an empty vector, which ReadPbm's size check turns down.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // convert is started on it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Ends the whole program when the picture cannot be decoded, so callers need no check of their
// own.
RasterImage ReadPicture(const fs::path& path) {
    Result<RasterImage> image = ReadPng(ReadBytes(path));
    if (!image.ok()) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return std::move(*image);
}

// Calls paint once for each pixel. It is a plain function pointer, so a lambda passed here cannot
// capture anything; the size comes in as arguments instead.
RasterImage Drawn(int width, int height, Rgb (*paint)(int x, int y, int width, int height)) {
    RasterImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, paint(x, y, width, height));
    return image;
}

std::vector<Picture> Pictures(const fs::path& scratch) {
    std::vector<Picture> pictures;
    for (const char* builtIn : {"rose", "wizard", "logo", "granite"}) {
        const fs::path file = scratch / (std::string(builtIn) + ".png");
        // The colon makes "rose:" one of ImageMagick's built-in images rather than a file name.
        if (!Run({kConvert, std::string(builtIn) + ":", file.string()})) {
            std::fprintf(stderr, "convert %s: failed (is imagemagick installed?)\n", builtIn);
            std::exit(1);
        }
        pictures.push_back({builtIn, ReadPicture(file)});
    }
    // Optional: on a system without this file the table only has fewer rows.
    if (fs::exists("/usr/share/pixmaps/debian-logo.png"))
        pictures.push_back({"debian-logo", ReadPicture("/usr/share/pixmaps/debian-logo.png")});
    pictures.push_back(
        {"gradient", Drawn(512, 256, [](int x, int y, int w, int h) {
             // Runs from 0 at x = 0 to exactly 255 at the last column: 255 * 511 / 511. The upper
             // half is grey, the lower half coloured.
             const auto v = static_cast<std::uint8_t>(255 * x / (w - 1));
             return y < h / 2 ? Rgb{v, v, v} : Rgb{v, static_cast<std::uint8_t>(v / 2), 40};
         })});
    pictures.push_back({"line-art", Drawn(1024, 512, [](int x, int y, int, int) {
                            const double r = std::hypot(x - 512.0, y - 256.0);
                            const bool ink =
                                std::fmod(r, 40.0) < 3 || (x + 2 * y) % 97 < 3 || x % 128 < 2;
                            return ink ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
                        })});
    pictures.push_back({"photo-like", Drawn(800, 600, [](int x, int y, int, int) {
                            // The three waves add at most 0.25 + 0.2 + 0.05 = 0.5 either way, so v
                            // stays between 0 and 1 and the clamp below only guards against
                            // rounding.
                            const double v = 0.5 + 0.25 * std::sin(x / 37.0) * std::cos(y / 23.0) +
                                             0.2 * std::sin((x + y) / 71.0) +
                                             0.05 * std::sin(x * y / 900.0);
                            const auto level =
                                static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255);
                            return Rgb{level, static_cast<std::uint8_t>(level * 0.9),
                                       static_cast<std::uint8_t>(255 - level / 2)};
                        })});
    return pictures;
}

// Gaussian blur of sigma 1 (radius 3), edges repeated, rows then columns.
std::vector<double> Blurred(const std::vector<double>& values, int width, int height) {
    double kernel[7];
    double total = 0;
    // Stores each weight and sums it in the same step: 1 in the middle, then about 0.607, 0.135
    // and 0.011 outwards.
    for (int i = -3; i <= 3; ++i) total += kernel[i + 3] = std::exp(-i * i / 2.0);
    // Dividing by the sum, about 2.507, makes the weights add up to 1, so an even area keeps its
    // brightness; the middle weight becomes about 0.399.
    for (double& k : kernel) k /= total;
    std::vector<double> across(values.size()), out(values.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The clamp repeats the edge: at x = 0 the offsets -3 to 0 all read column 0, so the
            // weights still add up to 1 there.
            double sum = 0;
            for (int i = -3; i <= 3; ++i)
                sum +=
                    kernel[i + 3] *
                    values[static_cast<std::size_t>(y * width + std::clamp(x + i, 0, width - 1))];
            across[static_cast<std::size_t>(y * width + x)] = sum;
        }
    // The second pass must read the first one's output, not the input. Two passes of 7 samples
    // give the same blur as one of 7 x 7 = 49.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int i = -3; i <= 3; ++i)
                sum +=
                    kernel[i + 3] *
                    across[static_cast<std::size_t>(std::clamp(y + i, 0, height - 1) * width + x)];
            out[static_cast<std::size_t>(y * width + x)] = sum;
        }
    return out;
}

// Takes the source already blurred, so that it is blurred once per picture and size and not once
// per method. It must have the size of the result. The error is 0 for identical light and 1 for an
// all-black result against an all-white source.
double ViewedError(const std::vector<double>& blurredSource, const GlyphPlane& result) {
    const int width = result.width(), height = result.height();
    // A lit cell stands for ink, so it counts as no light and a dark cell as full light, on the
    // same 0 to 1 scale as the source.
    std::vector<double> light(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            light[static_cast<std::size_t>(y * width + x)] = result.isLit(x, y) ? 0.0 : 1.0;
    const std::vector<double> blurred = Blurred(light, width, height);
    double sum = 0;
    for (std::size_t i = 0; i < blurred.size(); ++i)
        sum += (blurred[i] - blurredSource[i]) * (blurred[i] - blurredSource[i]);
    return sum / static_cast<double>(blurred.size());
}

// A binary PBM as cells, lit where black.
GlyphPlane ReadPbm(const fs::path& path, int width, int height) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    const std::string head = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    // Rows are padded to whole bytes: 84 cells take (84 + 7) / 8 = 11 bytes, the last 4 bits
    // unused.
    const std::size_t rowBytes = static_cast<std::size_t>((width + 7) / 8);
    // Header and length must match exactly, which also rules out reading past the end below. For
    // 84 x 48 that is 9 + 11 * 48 = 537 bytes. The size is compared first, so the header
    // comparison has enough bytes to read.
    if (bytes.size() != head.size() + rowBytes * static_cast<std::size_t>(height) ||
        !std::equal(head.begin(), head.end(), bytes.begin())) {
        std::fprintf(stderr, "unexpected PBM from ImageMagick: %s\n", path.c_str());
        std::exit(1);
    }
    GlyphPlane plane(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t byte = bytes[head.size() + static_cast<std::size_t>(y) * rowBytes +
                                            static_cast<std::size_t>(x / 8)];
            // The leftmost cell is the highest bit: x = 10 is in byte 1, shifted right by 7 - 2 =
            // 5. A set bit is black in a PBM.
            plane.set(x, y, (byte >> (7 - x % 8) & 1) != 0 ? CellState::Lit : CellState::Dark);
        }
    return plane;
}

// One method in the table. When magick holds options, the method field is not used.
struct Column {
    std::string name;
    ToneMethod method = ToneMethod::Threshold;
    std::vector<std::string> magick;  // ImageMagick's options, or none for the core's method
};

}  // namespace

int main(int argc, char** argv) {
    // The folder and the files in it stay after the run; files of the same name are overwritten by
    // the next one.
    const fs::path scratch =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "dotforge-dither-quality";
    fs::create_directories(scratch);

    std::vector<Column> columns;
    for (const ToneMethod method : kToneMethods)
        if (UsesGreys(method)) columns.push_back({std::string(ToneMethodName(method)), method, {}});
    // Relies on Threshold being the first method kept above; the name tells that its level is
    // worked out for each picture.
    columns[0].name = "threshold auto";
    columns.push_back({"IM floyd-steinberg",
                       {},
                       {"-colorspace", "Gray", "-dither", "FloydSteinberg", "-monochrome"}});
    columns.push_back(
        {"IM riemersma", {}, {"-colorspace", "Gray", "-dither", "Riemersma", "-monochrome"}});
    columns.push_back({"IM o8x8", {}, {"-colorspace", "Gray", "-ordered-dither", "o8x8"}});

    std::printf("| picture | size |");
    for (const Column& column : columns) std::printf(" %s |", column.name.c_str());
    std::printf("\n|---|---|");
    for (std::size_t i = 0; i < columns.size(); ++i) std::printf("---:|");
    std::printf("\n");

    // Stays true only while no picture at either size goes against the core.
    bool bestBeatsMagick = true;
    for (const Picture& picture : Pictures(scratch))
        for (const auto& [width, height] : {std::pair{128, 64}, {84, 48}}) {
            // The same grey input for everyone: the core's area filter, stored as 8-bit sRGB.
            AreaResampler resampler(width, height, Fit::Stretch);
            if (!FeedRows(picture.image, resampler).ok()) return 1;
            const fs::path greyFile = scratch / "grey.png";
            WriteBytes(greyFile, *EncodePng(GreyRaster(resampler.result())));
            // The file is read back so that the core's methods start from the same rounded 8-bit
            // values that convert gets.
            const RasterImage grey = ReadPicture(greyFile);
            GreyPlane source(width, height);
            std::vector<double> linear(static_cast<std::size_t>(width * height));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // The red channel is enough, since the picture is grey.
                    source.at(x, y) = LinearOfSrgb(grey.pixel(x, y).red);
                    linear[static_cast<std::size_t>(y * width + x)] = source.at(x, y);
                }
            const std::vector<double> blurredSource = Blurred(linear, width, height);

            std::printf("| %s | %dx%d |", picture.name.c_str(), width, height);
            // The start value lies far above the largest possible error of 1, so the first
            // diffusing method replaces it.
            double bestDiffusion = 1e9, magickFloyd = 0;
            for (const Column& column : columns) {
                GlyphPlane result(width, height);
                if (column.magick.empty()) {
                    // Only the plain threshold gets a level fitted to the picture; the other
                    // methods get the middle, 0.5.
                    const double level = column.method == ToneMethod::Threshold
                                             ? OtsuLevel(source, {0, 0, width, height})
                                             : 0.5;
                    result = ToOneBit(source, column.method, level);
                } else {
                    const fs::path out = scratch / "magick.pbm";
                    // The order matters to convert: the input first, then the options that work on
                    // it, then the output, whose extension selects PBM.
                    std::vector<std::string> args{kConvert, greyFile.string()};
                    args.insert(args.end(), column.magick.begin(), column.magick.end());
                    args.push_back(out.string());
                    if (!Run(args)) {
                        std::fprintf(stderr, "convert failed for %s\n", column.name.c_str());
                        return 1;
                    }
                    result = ReadPbm(out, width, height);
                }
                const double error = ViewedError(blurredSource, result);
                std::printf(" %.5f |", error);
                // The test for empty options comes first because ImageMagick's columns carry only
                // a default method, which says nothing about them.
                if (column.magick.empty() && DiffusesError(column.method))
                    bestDiffusion = std::min(bestDiffusion, error);
                // The name must match the one given to the column above; otherwise the value stays
                // 0 and nearly any error would count as a loss.
                if (column.name == "IM floyd-steinberg") magickFloyd = error;
            }
            std::printf("\n");
            // Compared once the row is complete, since ImageMagick's columns come after the
            // core's. A tie passes, and the full values count, not the five printed decimals.
            if (bestDiffusion > magickFloyd) bestBeatsMagick = false;
        }
    std::printf(
        "\nBest error diffusion at or below ImageMagick's Floyd-Steinberg on every picture: %s\n",
        bestBeatsMagick ? "yes" : "NO");
    // Status 1 also stands for a failed step, so only the printed verdict tells a lost comparison
    // from a run that broke off.
    return bestBeatsMagick ? 0 : 1;
}
