// The pool view with 1,000, 10,000 and 50,000 pictures (16 x 16 bitmap files the benchmark
// writes into a temporary host folder): adding them all, showing the first screen,
// scrolling by one row, and sorting; with the pictures decoded and the memory held.
//
//   build/bench/bench_imageview [--benchmark_filter=...]
#include "bench/benchmain.h"

#include "iconviews/ImageView.h"
#include "services/globals.h"
#include "testsupport/qvtest.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QScrollBar>

#include <map>
#include <memory>

namespace {

// A value of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

struct Host {
    qvtest::ProgramFolder pf;
    std::map<int, int> written;

    Host()
    {
        gsCC2Path = QStringLiteral("C:\\CC2");
        glMaxFileSize = 8200;
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[PICS]\r\nAppPics=ExePics\r\n");
    }

    // N picture files in C:\CC2\PoolN, each its own colour; the paths in host-folder form.
    QStringList pictures(int n)
    {
        const QString folder = QStringLiteral("C:\\CC2\\Pool%1").arg(n);
        if (!written.count(n)) {
            pf.makeFolder(folder);
            const QString native = pf.nativeOf(folder);
            QImage img(16, 16, QImage::Format_RGB888);
            for (int i = 1; i <= n; ++i) {
                img.fill(QColor::fromRgb(quint32(i * 2654435761u) | 0xff000000u));
                QByteArray bytes;
                QBuffer b(&bytes);
                b.open(QIODevice::WriteOnly);
                img.save(&b, "BMP");
                QFile f(native + QStringLiteral("/Pic%1.bmp").arg(i, 5, 10, QLatin1Char('0')));
                f.open(QIODevice::WriteOnly);
                f.write(bytes);
            }
            written[n] = n;
        }
        QStringList paths;
        paths.reserve(n);
        for (int i = 1; i <= n; ++i)
            paths << QStringLiteral("#Pool%1\\Pic%2.bmp").arg(n).arg(i, 5, 10, QLatin1Char('0'));
        return paths;
    }
};

Host& host()
{
    static Host h;
    return h;
}

std::unique_ptr<ImageView> newView()
{
    auto v = std::make_unique<ImageView>();
    v->setObjectName(QStringLiteral("PoolImageView"));
    v->resize(800, 600);
    // Shown off screen, so no resize is left pending for the first paint to lay out.
    v->setAttribute(Qt::WA_DontShowOnScreen);
    v->show();
    return v;
}

void fill(ImageView& v, const QStringList& paths)
{
    v.ClearAllImages();
    for (const QString& p : paths)
        v.bAddIcon(p, QString(), QString(), QString(), QString());
}

// One filled view per size, kept for the benchmarks after the add (and destroyed before
// the application object).
std::map<int, std::unique_ptr<ImageView>>& views()
{
    static std::map<int, std::unique_ptr<ImageView>> all;
    return all;
}

const bool kDropViewsAtExit = (qvbench::atExit([] {
    views().clear();
    std::printf("peak resident memory (VmHWM): %.1f MiB\n", statusMiB("VmHWM"));
}),
    true);

ImageView& filledView(int n)
{
    auto& v = views()[n];
    if (!v) {
        v = newView();
        fill(*v, host().pictures(n));
        v->LoadAndShowVisibleImages();
    }
    return *v;
}

void BM_AddAll(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QStringList paths = host().pictures(n);
    auto v = newView();
    const double rssBefore = statusMiB("VmRSS");
    for (auto _ : state) {
        fill(*v, paths);
        benchmark::DoNotOptimize(v->ImageCount());
    }
    state.counters["pictures"] = v->ImageCount();
    state.counters["per_picture_us"]
        = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["rss_growth_MiB"] = statusMiB("VmRSS") - rssBefore;
    state.counters["decoded"] = v->DecodedCount();
}
BENCHMARK(BM_AddAll)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstScreen(benchmark::State& state)
{
    ImageView& v = filledView(int(state.range(0)));
    v.scrollBar()->setValue(0);
    for (auto _ : state) {
        state.PauseTiming();
        v.HideVisibleImages(true);
        v.UnloadNonVisibleImages();
        state.ResumeTiming();
        v.LoadAndShowVisibleImages();
        benchmark::DoNotOptimize(v.grab());
    }
    state.counters["on_screen"] = double(v.VisibleList().size());
    state.counters["decoded"] = v.DecodedCount();
}
BENCHMARK(BM_FirstScreen)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_ScrollOneRow(benchmark::State& state)
{
    ImageView& v = filledView(int(state.range(0)));
    QScrollBar* bar = v.scrollBar();
    bar->setValue(bar->maximum() / 2);
    v.LoadAndShowVisibleImages();
    const int perScreen = int(v.VisibleList().size());
    int maxDecoded = 0;
    int step = 1;
    for (auto _ : state) {
        bar->setValue(bar->value() + step);
        step = -step;
        benchmark::DoNotOptimize(v.grab());
        maxDecoded = std::max(maxDecoded, int(v.DecodedCount()));
    }
    state.counters["on_screen"] = perScreen;
    state.counters["max_decoded"] = maxDecoded;
    state.counters["max_decoded_per_screen"] = double(maxDecoded) / std::max(perScreen, 1);
}
BENCHMARK(BM_ScrollOneRow)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// Down the whole pool a row at a time: every row is decoded once and dropped again.
void BM_ScrollThrough(benchmark::State& state)
{
    ImageView& v = filledView(int(state.range(0)));
    QScrollBar* bar = v.scrollBar();
    int maxDecoded = 0;
    for (auto _ : state) {
        for (int value = 0; value <= bar->maximum(); ++value) {
            bar->setValue(value);
            maxDecoded = std::max(maxDecoded, int(v.DecodedCount()));
        }
    }
    bar->setValue(0);
    state.counters["rows"] = bar->maximum();
    state.counters["max_decoded"] = maxDecoded;
}
BENCHMARK(BM_ScrollThrough)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A full layout (a resize of the window, labels switched): every picture gets its cell.
void BM_FullLayout(benchmark::State& state)
{
    ImageView& v = filledView(int(state.range(0)));
    bool labels = true;
    for (auto _ : state) {
        labels = !labels;
        v.ShowLabels(labels);
    }
    v.ShowLabels(true);
    state.counters["decoded"] = v.DecodedCount();
}
BENCHMARK(BM_FullLayout)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The one step every reordering is made of.
void BM_SwapImages(benchmark::State& state)
{
    ImageView& v = filledView(1000);
    for (auto _ : state) {
        v.SwapImages(500, 501);
        benchmark::DoNotOptimize(v.sGetImgKey(500));
    }
}
BENCHMARK(BM_SwapImages);

// The host sorts every pool it loads; its lists are mostly in key order already.
void BM_QuicksortSortedPool(benchmark::State& state)
{
    const QStringList paths = host().pictures(int(state.range(0)));
    auto v = newView();
    for (auto _ : state) {
        state.PauseTiming();
        fill(*v, paths);
        state.ResumeTiming();
        v->Quicksort();
    }
}
BENCHMARK(BM_QuicksortSortedPool)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_QuicksortShuffledPool(benchmark::State& state)
{
    QStringList paths = host().pictures(int(state.range(0)));
    const qsizetype n = paths.size();
    QStringList shuffled;
    for (qsizetype k = 0; k < n; ++k)
        shuffled << paths.at(qsizetype((qint64(k) * 7919) % n));
    auto v = newView();
    for (auto _ : state) {
        state.PauseTiming();
        fill(*v, shuffled);
        state.ResumeTiming();
        v->Quicksort();
    }
}
BENCHMARK(BM_QuicksortShuffledPool)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
