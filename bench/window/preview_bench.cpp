// The preview's costs with a large picture, each beside a plain way of doing the same measured in
// the same run: painting the 272 x 272 preview from a 4000 x 4000 picture (counter vs_qimage_scale:
// against Qt's own nearest-pixel scaling of that picture to 272 x 272), and loading the picture
// from its PNG file (counter vs_libpng: against libpng's simplified API reading the same file).

#include <benchmark/benchmark.h>
#include <png.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <ctime>
#include <functional>
#include <vector>

#include "core/error/error_text.h"
#include "core/png/png_reader.h"
#include "ui/views/preview_render.h"

namespace dotforge::ui {
namespace {

constexpr int kSide = 4000;
constexpr QSize kPreview{272, 272};

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds per run of body, over at least 100 ms.
double SecondsPer(const std::function<void()>& body) {
    long runs = 0;
    const double start = CpuSeconds();
    double elapsed = 0;
    do {
        body();
        ++runs;
        elapsed = CpuSeconds() - start;
    } while (elapsed < 0.1);
    return elapsed / static_cast<double>(runs);
}

// A photo-like 4000 x 4000 picture with transparency: gradients, blocks and noise.
const QImage& Picture() {
    static const QImage picture = [] {
        QImage image(kSide, kSide, QImage::Format_ARGB32);
        std::uint32_t state = 7;
        for (int y = 0; y < kSide; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kSide; ++x) {
                state = state * 1664525u + 1013904223u;
                const bool block = ((x / 250) + (y / 250)) % 2 == 0;
                line[x] = qRgba(x * 255 / kSide, block ? 40 : y * 255 / kSide,
                                static_cast<int>(state >> 28) + (block ? 200 : 0),
                                block ? 255 : 128 + (x + y) % 128);
            }
        }
        return image;
    }();
    return picture;
}

const QString& PictureFile() {
    static const QString path = [] {
        const QString file = QDir::temp().filePath(QStringLiteral("dotforge-preview-bench.png"));
        if (!Picture().save(file, "PNG")) qFatal("cannot write %s", qPrintable(file));
        return file;
    }();
    return path;
}

void BM_PreviewPaint_4000(benchmark::State& state) {
    const Result<RasterImage> read = ReadPngFile(PictureFile().toStdString());
    if (!read.ok()) return state.SkipWithError(Describe(read.error()).c_str());
    const double start = CpuSeconds();
    for (auto _ : state) {
        QImage surface = RenderPreview(*read, kPreview, 16, 16, kGridRed);
        benchmark::DoNotOptimize(surface.constBits());
    }
    const double perPaint = (CpuSeconds() - start) / static_cast<double>(state.iterations());
    const QImage source = Picture().convertToFormat(QImage::Format_RGB888);
    state.counters["vs_qimage_scale"] =
        perPaint / SecondsPer([&] {
            QImage scaled = source.scaled(kPreview, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            benchmark::DoNotOptimize(scaled.constBits());
        });
}

void BM_LoadPng_4000(benchmark::State& state) {
    const std::string path = PictureFile().toStdString();
    const double start = CpuSeconds();
    for (auto _ : state) {
        Result<RasterImage> read = ReadPngFile(path);
        benchmark::DoNotOptimize(read->row(0));
    }
    const double perLoad = (CpuSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["vs_libpng"] =
        perLoad / SecondsPer([&] {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            png_image_begin_read_from_file(&image, path.c_str());
            image.format = PNG_FORMAT_RGBA;
            std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
            png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
            benchmark::DoNotOptimize(pixels.data());
        });
}

BENCHMARK(BM_PreviewPaint_4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPng_4000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace dotforge::ui

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
