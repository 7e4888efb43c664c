// A full repaint of the editor grid, beside drawing one QImage of the same size onto the same
// target in the same run: the counter vs_draw_image is the ratio of the two. The target stands in
// for the window's backing store: QWidget::render runs the grid's own paint event into it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <ctime>

#include "ui/document/edit_session.h"
#include "ui/views/grid_metrics.h"
#include "ui/views/grid_view.h"

namespace dotforge::ui {
namespace {

// The editor grid's size in the window at its design size.
constexpr QSize kEditorSize{301, 300};

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds per draw of an image of the target's size onto the target, over at least 50 ms.
double DrawImageSeconds(QImage& target) {
    QImage source(target.size(), QImage::Format_RGB32);
    source.fill(Qt::gray);
    long draws = 0;
    const double start = CpuSeconds();
    double elapsed = 0;
    do {
        QPainter painter(&target);
        painter.drawImage(0, 0, source);
        ++draws;
        elapsed = CpuSeconds() - start;
    } while (elapsed < 0.05);
    return elapsed / static_cast<double>(draws);
}

// A repaint of the whole editor; with changeAll, every cell changes before each one (Reverse),
// so all of them are drawn anew rather than copied from the view's cache.
void EditorRepaint(benchmark::State& state, bool changeAll) {
    const int side = static_cast<int>(state.range(0));
    // The editor's own glyph, changed directly: a step to undo would be measured too.
    EditSession session;
    GlyphDocument& model = session.glyph();
    model.setDimensions(side, side);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            if ((c * 7 + r * 3) % 5 == 0) model.toggle(c, r);
    GridView editor(session, GridView::Kind::Editor);
    editor.resize(kEditorSize);
    editor.setCellSize(FitGrid(side, side, kEditorSize).cellSize);
    QImage target(kEditorSize, QImage::Format_ARGB32_Premultiplied);

    const double start = CpuSeconds();
    editor.render(&target);
    for (auto _ : state) {
        if (changeAll) model.reverse();
        editor.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    const double perRepaint = (CpuSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["vs_draw_image"] = perRepaint / DrawImageSeconds(target);
    state.counters["cell_size"] = editor.cellSize();
}

void BM_EditorRepaint(benchmark::State& state) {
    EditorRepaint(state, false);
}
void BM_EditorRepaintAfterReverse(benchmark::State& state) {
    EditorRepaint(state, true);
}

BENCHMARK(BM_EditorRepaint)->Arg(16)->Arg(128)->ArgName("side")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorRepaintAfterReverse)
    ->Arg(16)
    ->Arg(128)
    ->ArgName("side")
    ->Unit(benchmark::kMicrosecond);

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
