// dotforge-cli as a user runs it, against the floors it should approach, measured in the same run:
// - image2hex --size 128x128 of a 4000 x 4000 RGBA PNG with photo-like detail, against a plain
//   decode of the same file with libpng's simplified API into one buffer (png_decode_floor);
// - hex2glyph --size 128x128 of 10 MB of hex text (2,000,000 tokens "0xNN," on one line),
//   against wc -w on the same file;
// - hex2glyph of 1 GB of hex text through a pipe, for its peak memory;
// - font convert of a BDF font of 60,000 glyphs of 16 x 16 (as many as Unifont has) to BDF, a
//   read and a write, against X's bdftopcf compiling the same file to PCF;
// - image2hex --size 128x64 --dither floyd-steinberg of the 4000 x 4000 PNG, every pixel read and
//   averaged in linear light, against the plain libpng decode;
// - render --dither floyd-steinberg of a 1024 x 1024 grey picture at its own size to PBM, against
//   ImageMagick's convert -dither FloydSteinberg -monochrome of the same file to PBM.
// Each comparison runs the two programs in alternating order, pair after pair, and reports the
// median of the pairs' ratios (x_floor: the tool's time over the floor's), the median times, and
// the largest peak resident memory (maxrss) of each program over its runs. The times are wall
// times of whole processes, start-up included, with the files in the page cache.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kPairs = 7;
constexpr std::uint32_t kSide = 4000;

// A scratch folder for the inputs, removed when the program ends.
struct Scratch {
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "dotforge-cli-bench.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~Scratch() { fs::remove_all(path); }
    fs::path path;
};

const fs::path& Folder() {
    static const Scratch scratch;
    return scratch.path;
}

// Smooth gradients under fine noise in every channel and in the opacity, like a photograph: it
// compresses to about 28 MB, not to the few hundred kilobytes of a flat drawing.
const fs::path& PhotoPng() {
    static const fs::path path = [] {
        const fs::path file = Folder() / "photo-4000.png";
        std::vector<std::uint8_t> row(kSide * 4);
        std::mt19937 random(11);
        std::FILE* out = std::fopen(file.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (out == nullptr || setjmp(png_jmpbuf(png)) != 0)
            throw std::runtime_error("could not write the benchmark picture");
        png_init_io(png, out);
        png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (std::uint32_t y = 0; y < kSide; ++y) {
            for (std::uint32_t x = 0; x < kSide; ++x) {
                const auto noise = static_cast<std::uint32_t>(random());
                std::uint8_t* p = row.data() + 4 * x;
                p[0] = static_cast<std::uint8_t>((x * 255 / kSide + (noise & 7)) & 255);
                p[1] = static_cast<std::uint8_t>(((x + y) * 127 / kSide + (noise >> 4 & 7)) & 255);
                p[2] = static_cast<std::uint8_t>((y * 255 / kSide + (noise >> 8 & 15)) & 255);
                p[3] =
                    static_cast<std::uint8_t>(255 - (noise >> 16 & 7) * ((x / 500 + y / 500) % 2));
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return file;
    }();
    return path;
}

// One chunk of hex text: tokens "0xNN," of random bytes.
std::string HexTokens(std::size_t tokens, std::uint32_t seed) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::mt19937 random(seed);
    std::string text;
    text.reserve(tokens * 5);
    for (std::size_t i = 0; i < tokens; ++i) {
        const auto byte = static_cast<std::uint32_t>(random() & 255);
        text += "0x";
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
        text += ',';
    }
    return text;
}

const fs::path& HexText() {
    static const fs::path path = [] {
        const fs::path file = Folder() / "tokens-10mb.hex";
        std::string text = HexTokens(2'000'000, 5);
        text.pop_back();  // no comma after the last token
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }();
    return path;
}

// A BDF font as Unifont's is made: 60,000 glyphs of 16 x 16 with names, SWIDTH, DWIDTH and BBX,
// their rows varied as drawn glyphs are (most rows have a few pixels, some none).
const fs::path& LargeBdf() {
    static const fs::path path = [] {
        const fs::path file = Folder() / "large-60000.bdf";
        constexpr int kGlyphs = 60'000;
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::mt19937 random(17);
        std::string text =
            "STARTFONT 2.1\nFONT -bench-large-medium-r-normal--16-160-75-75-c-80-iso10646-1\n"
            "SIZE 16 75 75\nFONTBOUNDINGBOX 16 16 0 -2\nSTARTPROPERTIES 2\nFONT_ASCENT 14\n"
            "FONT_DESCENT 2\nENDPROPERTIES\nCHARS " +
            std::to_string(kGlyphs) + "\n";
        text.reserve(std::size_t{kGlyphs} * 160);
        for (int i = 0; i < kGlyphs; ++i) {
            const int code = 0x20 + i;
            char head[160];
            std::snprintf(head, sizeof head,
                          "STARTCHAR uni%04X\nENCODING %d\nSWIDTH 1000 0\nDWIDTH 16 0\nBBX 16 16 0 "
                          "-2\nBITMAP\n",
                          code, code);
            text += head;
            for (int row = 0; row < 16; ++row) {
                const std::uint32_t bits = row < 2 || row > 13 ? 0 : random() & random() & 0xFFFF;
                for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[bits >> shift & 15];
                text += '\n';
            }
            text += "ENDCHAR\n";
        }
        text += "ENDFONT\n";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }();
    return path;
}

// A grey picture of 1024 x 1024 with smooth shading and fine noise, as a photograph in grey.
const fs::path& GreyPng() {
    static const fs::path path = [] {
        constexpr std::uint32_t kGreySide = 1024;
        const fs::path file = Folder() / "grey-1024.png";
        std::vector<std::uint8_t> pixels(std::size_t{kGreySide} * kGreySide);
        std::mt19937 random(23);
        for (std::uint32_t y = 0; y < kGreySide; ++y)
            for (std::uint32_t x = 0; x < kGreySide; ++x)
                pixels[std::size_t{y} * kGreySide + x] =
                    static_cast<std::uint8_t>((x + y) * 255 / (2 * kGreySide) + (random() & 15));
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kGreySide;
        image.height = kGreySide;
        image.format = PNG_FORMAT_GRAY;
        if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr))
            throw std::runtime_error("could not write the grey benchmark picture");
        return file;
    }();
    return path;
}

struct Run {
    double seconds = 0;
    double peakMb = 0;
};

// Runs a program through `measure`, with standard output to /dev/null and standard input from
// `in`, or from a pipe fed with `repeat` copies of `chunk` when in is empty.
Run RunProgram(const std::vector<std::string>& args, const std::string& in = "/dev/null",
               const std::string& chunk = "", std::size_t repeat = 0) {
    std::vector<char*> argv{const_cast<char*>(DOTFORGE_MEASURE)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int report[2] = {-1, -1};
    int input[2] = {-1, -1};
    if (::pipe2(report, O_CLOEXEC) != 0 || (in.empty() && ::pipe2(input, O_CLOEXEC) != 0))
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    if (in.empty())
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, DOTFORGE_MEASURE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(report[1]);
    if (spawned != 0) throw std::runtime_error("cannot run " + args[0]);
    if (in.empty()) {
        ::close(input[0]);
        for (std::size_t i = 0; i < repeat; ++i) {
            std::string_view rest = chunk;
            while (!rest.empty()) {
                const ssize_t written = ::write(input[1], rest.data(), rest.size());
                if (written <= 0) break;
                rest.remove_prefix(static_cast<std::size_t>(written));
            }
        }
        ::close(input[1]);
    }
    char text[64] = {};
    const ssize_t got = ::read(report[0], text, sizeof text - 1);
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Run run;
    long peakKb = 0;
    if (got <= 0 || std::sscanf(text, "%lf %ld", &run.seconds, &peakKb) != 2 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " failed");
    run.peakMb = static_cast<double>(peakKb) / 1024.0;
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// kPairs runs of tool and floor, the order alternating from pair to pair.
void Compare(benchmark::State& state, const std::vector<std::string>& tool,
             const std::vector<std::string>& floor) {
    RunProgram(tool);  // warm the page cache and the programs
    RunProgram(floor);
    std::vector<double> toolSeconds, floorSeconds, ratios;
    double toolPeak = 0, floorPeak = 0;
    for (auto _ : state) {
        for (int pair = 0; pair < kPairs; ++pair) {
            Run t, f;
            if (pair % 2 == 0) {
                t = RunProgram(tool);
                f = RunProgram(floor);
            } else {
                f = RunProgram(floor);
                t = RunProgram(tool);
            }
            toolSeconds.push_back(t.seconds);
            floorSeconds.push_back(f.seconds);
            ratios.push_back(t.seconds / f.seconds);
            toolPeak = std::max(toolPeak, t.peakMb);
            floorPeak = std::max(floorPeak, f.peakMb);
        }
        state.SetIterationTime(Median(toolSeconds));
    }
    state.counters["x_floor"] = Median(ratios);
    state.counters["tool_ms"] = Median(toolSeconds) * 1e3;
    state.counters["floor_ms"] = Median(floorSeconds) * 1e3;
    state.counters["tool_peak_MB"] = toolPeak;
    state.counters["floor_peak_MB"] = floorPeak;
}

void BM_Image2HexVsLibpngDecode(benchmark::State& state) {
    const std::string file = PhotoPng().string();
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
    Compare(state, {DOTFORGE_CLI, "image2hex", "--size", "128x128", file},
            {DOTFORGE_PNG_FLOOR, file});
}

void BM_Hex2GlyphVsWordCount(benchmark::State& state) {
    const std::string file = HexText().string();
    Compare(state, {DOTFORGE_CLI, "hex2glyph", "--size", "128x128", file}, {"wc", "-w", file});
}

// 1 GB of tokens through a pipe: memory must stay that of a block and the plane.
void BM_Hex2Glyph1GBPeakMemory(benchmark::State& state) {
    const std::string chunk = HexTokens(200'000, 9);  // 1 MB
    const std::size_t repeat = 1000;
    Run run;
    for (auto _ : state) {
        run = RunProgram({DOTFORGE_CLI, "hex2glyph", "--size", "128x128", "-"}, "", chunk, repeat);
        state.SetIterationTime(run.seconds);
    }
    state.counters["tool_peak_MB"] = run.peakMb;
    state.counters["MB_per_s"] = static_cast<double>(chunk.size() * repeat) / 1e6 / run.seconds;
}

void BM_FontConvertBdfVsBdftopcf(benchmark::State& state) {
    const std::string file = LargeBdf().string();
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
    Compare(state, {DOTFORGE_CLI, "font", "convert", file, (Folder() / "out.bdf").string()},
            {"bdftopcf", "-o", (Folder() / "out.pcf").string(), file});
}

void BM_Image2HexDitherVsLibpngDecode(benchmark::State& state) {
    const std::string file = PhotoPng().string();
    Compare(state,
            {DOTFORGE_CLI, "image2hex", "--size", "128x64", "--dither", "floyd-steinberg", file},
            {DOTFORGE_PNG_FLOOR, file});
}

void BM_DitherFullSizeVsImageMagick(benchmark::State& state) {
    const std::string file = GreyPng().string();
    // The program itself, not a wrapper that a desktop may put earlier on the PATH.
    Compare(state,
            {DOTFORGE_CLI, "render", "--size", "1024x1024", "--dither", "floyd-steinberg", file,
             (Folder() / "dotforge.pbm").string()},
            {"/usr/bin/convert", file, "-dither", "FloydSteinberg", "-monochrome",
             (Folder() / "magick.pbm").string()});
}

const int kIgnoreSigpipe = [] {
    ::signal(SIGPIPE, SIG_IGN);
    return 0;
}();

BENCHMARK(BM_Image2HexVsLibpngDecode)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hex2GlyphVsWordCount)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hex2Glyph1GBPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontConvertBdfVsBdftopcf)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Image2HexDitherVsLibpngDecode)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DitherFullSizeVsImageMagick)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
