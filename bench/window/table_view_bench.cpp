// The table panel on a font of about 60,000 glyphs (Unifont's, from Debian's unifont package,
// written as BDF; 60,000 glyphs drawn here when it is missing): opening the file to the first
// painted view, and scrolling the view by a page and painting it, each beside a plain QListView
// of the same count with a delegate that paints nothing, in the same run. The counter
// vs_plain_list is the ratio of the two.

#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <chrono>
#include <ctime>

#include "core/font/font_file.h"
#include "ui/document/edit_session.h"
#include "ui/widgets/table_panel.h"

namespace dotforge::ui {
namespace {

constexpr QSize kPanelSize{300, 448};

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The BDF file the benchmarks open, written once.
const QString& FontPath() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString bdf = folder.filePath(QStringLiteral("table.bdf"));
        GlyphTable table;
        QFile unifont(QStringLiteral("/usr/share/unifont/unifont.hex"));
        if (unifont.open(QIODevice::ReadOnly)) {
            const QByteArray hex = unifont.readAll();
            const auto read =
                ReadFont(std::span(reinterpret_cast<const std::uint8_t*>(hex.constData()),
                                   static_cast<std::size_t>(hex.size())));
            if (read.ok()) table = read->table;
        }
        if (table.glyphs.empty()) {
            table = FixedCellTable(16, 16, 0x20, 60000);
            for (std::size_t g = 0; g < table.glyphs.size(); ++g)
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x)
                        table.glyphs[g].bitmap.set(x, y,
                                                   (x * 3 + y * 5 + static_cast<int>(g)) % 7 == 0);
        }
        const auto bytes = WriteFont(table, FontFormat::Bdf);
        QFile out(bdf);
        out.open(QIODevice::WriteOnly);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<qint64>(bytes->size()));
        return bdf;
    }();
    return path;
}

// As many rows as the font has glyphs, holding nothing.
class EmptyModel : public QAbstractListModel {
  public:
    explicit EmptyModel(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }

  private:
    int rows_;
};

// Items of the table's item size that paint nothing.
class EmptyDelegate : public QStyledItemDelegate {
  public:
    explicit EmptyDelegate(QSize size) : size_(size) {}
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return size_; }

  private:
    QSize size_;
};

struct PlainList {
    explicit PlainList(int rows, QSize item) : model(rows), delegate(item) {
        view.setViewMode(QListView::IconMode);
        view.setFlow(QListView::LeftToRight);
        view.setWrapping(true);
        view.setResizeMode(QListView::Adjust);
        view.setMovement(QListView::Static);
        view.setUniformItemSizes(true);
        view.setSpacing(1);
        view.setItemDelegate(&delegate);
        view.resize(kPanelSize);
    }
    EmptyModel model;
    EmptyDelegate delegate;
    QListView view;
};

// CPU seconds to show the plain list of rows: the model set, the items laid out, a paint.
double PlainOpenSeconds(int rows, QSize item) {
    const double start = CpuSeconds();
    PlainList list(rows, item);
    list.view.setModel(&list.model);
    QImage target(kPanelSize, QImage::Format_ARGB32_Premultiplied);
    list.view.render(&target);
    return CpuSeconds() - start;
}

void BM_OpenToFirstPaint(benchmark::State& state) {
    const QString& path = FontPath();
    QImage target(kPanelSize, QImage::Format_ARGB32_Premultiplied);
    int glyphs = 0;
    QSize item;
    const double start = CpuSeconds();
    for (auto _ : state) {
        EditSession session;
        TablePanel panel(session);
        panel.resize(kPanelSize);
        if (!session.openFont(path).ok()) state.SkipWithError("the font did not open");
        panel.render(&target);
        glyphs = session.font().glyphCount();
        item = panel.view()->visualRect(panel.view()->model()->index(0, 0)).size();
    }
    const double perOpen = (CpuSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["glyphs"] = glyphs;
    state.counters["vs_plain_list"] = perOpen / PlainOpenSeconds(glyphs, item);
}

void BM_ScrollByPage(benchmark::State& state) {
    EditSession session;
    const FontDocument& font = session.font();
    TablePanel panel(session);
    panel.resize(kPanelSize);
    if (!session.openFont(FontPath()).ok()) state.SkipWithError("the font did not open");
    QImage target(kPanelSize, QImage::Format_ARGB32_Premultiplied);
    panel.render(&target);
    QListView& view = *panel.view();
    PlainList plain(font.glyphCount(), view.visualRect(view.model()->index(0, 0)).size());
    plain.view.setModel(&plain.model);
    plain.view.render(&target);

    // Pages down and back up, each followed by a paint of what shows.
    const auto scroll = [&](QListView& list) {
        QScrollBar& bar = *list.verticalScrollBar();
        const int next = bar.value() + bar.pageStep();
        bar.setValue(next > bar.maximum() ? 0 : next);
        list.render(&target);
    };
    const double start = CpuSeconds();
    for (auto _ : state) scroll(view);
    const double ours = (CpuSeconds() - start) / static_cast<double>(state.iterations());
    long pages = 0;
    const double plainStart = CpuSeconds();
    double plainElapsed = 0;
    do {
        scroll(plain.view);
        ++pages;
        plainElapsed = CpuSeconds() - plainStart;
    } while (plainElapsed < 0.2);
    state.counters["vs_plain_list"] = ours / (plainElapsed / static_cast<double>(pages));
}

BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScrollByPage)->Unit(benchmark::kMicrosecond);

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
