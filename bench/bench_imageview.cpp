// The pool view against in-process floors, each pair timed in the same run, alternately,
// and reported as the ratio of their medians (ratio_x; below 1 is faster than the floor):
//   ScrollOneRow  one row of scroll (the view's own repaint) / one plain paint of the
//                 same visible grid by a bare widget (same pictures, same captions)
//   Sort          Quicksort of a shuffled or sorted pool / std::stable_sort of the same
//                 upper-case keys plus one permutation of the records
//   AddAll        adding every picture, gathered and added together as the pool reader
//                 adds a list / a plain stat of each picture's file
//   LibraryRelayout  a relayout of a pool of library pictures (the view resized between
//                 two sizes) / the same relayout of a pool of picture files
// and, without a peer: opening a pool as a user does (read a list file, add its pictures,
// sort, first screen; each step's time too), a pool of library pictures, and the heap
// held per picture.
//
//   build/bench/bench_imageview [--benchmark_filter=...]
#include "bench/benchmain.h"
#include "bench/plaingrid.h"

#include "iconviews/ImageView.h"
#include "services/core/globals.h"
#include "testsupport/dibbuilder.h"
#include "testsupport/qvtest.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <malloc.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <numeric>

namespace {

constexpr int kFiles = 2000;  // distinct picture files; bigger pools repeat them

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The thread's CPU time, so a shared machine's load does not count as our time.
double cpuUs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1000.0;
}

double nowUs(const std::function<void()>& fn)
{
    const double start = cpuUs();
    fn();
    return cpuUs() - start;
}

// Times ours and the floor alternately, `rounds` times each per benchmark iteration;
// reports both medians and their ratio. setUp runs untimed before each timed call.
struct Pair {
    std::vector<double> ours, floor;
    void run(const std::function<void()>& setUpOurs, const std::function<void()>& oursFn,
        const std::function<void()>& setUpFloor, const std::function<void()>& floorFn, int rounds)
    {
        for (int k = 0; k < rounds; ++k) {
            if (setUpOurs)
                setUpOurs();
            ours.push_back(nowUs(oursFn));
            if (setUpFloor)
                setUpFloor();
            floor.push_back(nowUs(floorFn));
        }
    }
    void report(benchmark::State& state) const
    {
        const double o = median(ours);
        const double f = median(floor);
        state.counters["ours_us"] = o;
        state.counters["floor_us"] = f;
        state.counters["ratio_x"] = f > 0 ? o / f : 0;
    }
};

size_t heapInUse() { return mallinfo2().uordblks; }

struct Host {
    qvtest::ProgramFolder pf;
    QStringList nativeFiles;
    QString library = QStringLiteral("C:\\CC2\\Many.dll");

    Host()
    {
        gsCC2Path = QStringLiteral("C:\\CC2");
        glMaxFileSize = 8200;
        giCurPool = 51;
        gsPoolName[51] = QStringLiteral("ALL");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[PICS]\r\nAppPics=ExePics\r\n");
        pf.makeFolder(QStringLiteral("C:\\CC2\\Pool"));
        const QString native = pf.nativeOf(QStringLiteral("C:\\CC2\\Pool"));
        QImage img(16, 16, QImage::Format_RGB888);
        for (int i = 1; i <= kFiles; ++i) {
            img.fill(QColor::fromRgb(quint32(i * 2654435761u) | 0xff000000u));
            QByteArray bytes;
            QBuffer b(&bytes);
            b.open(QIODevice::WriteOnly);
            img.save(&b, "BMP");
            const QString file = native + QStringLiteral("/Pic%1.bmp").arg(i, 5, 10, QLatin1Char('0'));
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            nativeFiles << file;
        }
        pf.writeFile(library, qvtest::img::manyBitmapsLibrary(kFiles));
    }

    // n picture lines in host-folder form; past kFiles the files repeat under new keys.
    QStringList paths(int n, bool shuffled) const
    {
        QStringList out;
        out.reserve(n);
        for (int k = 0; k < n; ++k) {
            const int i = shuffled ? int((qint64(k) * 7919) % n) : k;
            out << QStringLiteral("#Pool\\Pic%1.bmp").arg(i % kFiles + 1, 5, 10, QLatin1Char('0'));
        }
        return out;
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
    v->setAttribute(Qt::WA_DontShowOnScreen);
    v->show();
    QCoreApplication::processEvents();
    return v;
}

// Keys are unique per place (the file name and the place's number), as pool keys mostly are.
// They are made once, before any timing, as a list file's keys would be read.
const QStringList& keysFor(qsizetype n)
{
    static QStringList keys;
    while (keys.size() < n)
        keys << QStringLiteral("K%1").arg(keys.size() + 1, 7, 10, QLatin1Char('0'));
    return keys;
}

// As the pool reader adds a list's pictures: gathered, then added together.
void fill(ImageView& v, const QStringList& paths)
{
    v.ClearAllImages();
    const QStringList& keys = keysFor(paths.size());
    std::vector<ImageView::NewIcon> icons;
    icons.reserve(size_t(paths.size()));
    for (qsizetype k = 0; k < paths.size(); ++k)
        icons.push_back({paths.at(k), QString(), QString(), keys.at(k), QString()});
    v.AddIcons(icons);
}

std::map<int, std::unique_ptr<ImageView>>& views()
{
    static std::map<int, std::unique_ptr<ImageView>> all;
    return all;
}

const bool kDropViewsAtExit = (qvbench::atExit([] { views().clear(); }), true);

ImageView& filledView(int n)
{
    auto& v = views()[n];
    if (!v) {
        v = newView();
        fill(*v, host().paths(n, false));
        v->LoadAndShowVisibleImages();
    }
    return *v;
}

using qvbench::PlainGrid;

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void BM_ScrollOneRow(benchmark::State& state)
{
    ImageView& v = filledView(int(state.range(0)));
    QScrollBar* bar = v.scrollBar();
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    PlainGrid grid;
    grid.resize(v.hWnd()->size());
    grid.setAttribute(Qt::WA_DontShowOnScreen);
    grid.columns = std::max(v.Columns(), 1);
    int onScreen = 0;
    for (qint32 i = 1; i <= v.ImageCount(); ++i) {
        const ImageView::ElementState e = v.element(i);
        if (!e.imageVisible || e.image.bottom() < 0 || e.image.top() > v.height() * 15)
            continue;
        grid.pictures.push_back(v.pGetImgPic(i));
        grid.captions << e.caption;
        ++onScreen;
    }
    grid.show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    v.hWnd()->installEventFilter(&counter);
    Pair pair;
    int step = 1;
    int scrolls = 0;
    for (auto _ : state) {
        pair.run(
            nullptr,
            [&] {
                // The scroll schedules the viewport's paint; the event loop then paints it,
                // as after a user's scroll.
                bar->setValue(bar->value() + step);
                QCoreApplication::processEvents();
                step = -step;
                ++scrolls;
            },
            nullptr, [&] { grid.repaint(); }, 20);
    }
    v.hWnd()->removeEventFilter(&counter);
    pair.report(state);
    state.counters["on_screen"] = onScreen;
    state.counters["paints_per_scroll"] = double(counter.paints) / std::max(scrolls, 1);
    state.counters["decoded"] = v.DecodedCount();
}
BENCHMARK(BM_ScrollOneRow)->Arg(1000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of a sort: the same upper-case keys sorted stably by index, then the records
// (tag, caption, picture) moved once into their places.
struct Record {
    QString tag, caption;
    QImage picture;
};

void BM_Sort(benchmark::State& state)
{
    const int n = int(state.range(0));
    const bool shuffled = state.range(1) != 0;
    // One tag with a host field ending in "KEY:" makes every exchange a real one, as all of
    // them were before the exchanges were worked out on indexes.
    const bool oddTag = state.range(1) == 2;
    const QStringList paths = host().paths(n, shuffled);
    auto v = newView();
    std::vector<Record> records;
    std::vector<QString> keys;
    Pair pair;
    for (auto _ : state) {
        pair.run(
            [&] {
                fill(*v, paths);
                if (shuffled) {
                    // Keys out of order: swap pairs far apart, the same way each round.
                    for (qint32 i = 1; i <= n / 2; i += 3)
                        v->SwapImages(i, n + 1 - i);
                }
                if (oddTag)
                    v->SetImgTag(v->sGetImgTag(1) + QStringLiteral("HOTKEY:x;"), 1);
            },
            [&] { v->Quicksort(); },
            [&] {
                records.clear();
                keys.clear();
                for (qint32 i = 1; i <= v->ImageCount(); ++i) {
                    records.push_back({v->sGetImgTag(i), v->element(i).caption, v->pGetImgPic(i)});
                    keys.push_back(v->sGetImgKey(i));
                }
                std::reverse(records.begin(), records.end());
                std::reverse(keys.begin(), keys.end());
            },
            [&] {
                std::vector<qint32> order(keys.size());
                std::iota(order.begin(), order.end(), 0);
                std::stable_sort(
                    order.begin(), order.end(), [&](qint32 a, qint32 b) { return keys[size_t(a)] < keys[size_t(b)]; });
                std::vector<Record> sorted;
                sorted.reserve(records.size());
                for (qint32 k : order)
                    sorted.push_back(std::move(records[size_t(k)]));
                records.swap(sorted);
            },
            3);
    }
    pair.report(state);
}
BENCHMARK(BM_Sort)
    ->Args({1000, 1})
    ->Args({50000, 1})
    ->Args({50000, 0})
    ->Args({50000, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_AddAll(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QStringList paths = host().paths(n, false);
    keysFor(n);
    // What a pool's pictures hold, in a view that never held a pool: a cleared view keeps
    // its record storage for the next pool, which would hide the records from the count.
    size_t heap = 0;
    {
        auto fresh = newView();
        const size_t before = heapInUse();
        fill(*fresh, paths);
        heap = heapInUse() - before;
    }
    auto v = newView();
    Pair pair;
    for (auto _ : state) {
        pair.run([&] { v->ClearAllImages(); }, [&] { fill(*v, paths); }, nullptr,
            [&] {
                struct stat st {
                };
                qint64 bytes = 0;
                for (int k = 0; k < n; ++k) {
                    const QByteArray native = QFile::encodeName(host().nativeFiles.at(k % kFiles));
                    if (::stat(native.constData(), &st) == 0)
                        bytes += st.st_size;
                }
                benchmark::DoNotOptimize(bytes);
            },
            3);
    }
    pair.report(state);
    state.counters["per_picture_us"] = median(pair.ours) / n;
    state.counters["heap_per_picture_B"] = double(heap) / n;
}
BENCHMARK(BM_AddAll)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// As a user opens a pool: the list file read, every picture added, the pool sorted and
// the first screen painted.
void BM_OpenPool(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString list = host().pf.nativeOf(QStringLiteral("C:\\CC2\\Pool%1.lst").arg(n));
    {
        QFile f(list);
        f.open(QIODevice::WriteOnly);
        for (const QString& p : host().paths(n, true))
            f.write(p.toLatin1() + "\r\n");
    }
    std::vector<double> times, adding, sorting, showing;
    for (auto _ : state) {
        auto v = newView();
        double t0 = 0, t1 = 0, t2 = 0;
        times.push_back(nowUs([&] {
            t0 = cpuUs();
            QFile f(list);
            f.open(QIODevice::ReadOnly);
            const QList<QByteArray> lines = f.readAll().split('\n');
            std::vector<ImageView::NewIcon> icons;
            icons.reserve(size_t(lines.size()));
            for (QByteArray line : lines) {
                line = line.trimmed();
                if (!line.isEmpty())
                    icons.push_back({QString::fromLatin1(line), QString(), QString(), QString(), QString()});
            }
            v->AddIcons(icons);
            t1 = cpuUs();
            v->Quicksort();
            t2 = cpuUs();
            v->LoadAndShowVisibleImages();
            v->hWnd()->repaint();
        }));
        adding.push_back(t1 - t0);
        sorting.push_back(t2 - t1);
        showing.push_back(times.back() - (t2 - t0));
    }
    state.counters["open_ms"] = median(times) / 1000.0;
    state.counters["per_picture_us"] = median(times) / n;
    // The three steps: reading and adding, the sort, the first screen.
    state.counters["add_ms"] = median(adding) / 1000.0;
    state.counters["sort_ms"] = median(sorting) / 1000.0;
    state.counters["show_ms"] = median(showing) / 1000.0;
}
BENCHMARK(BM_OpenPool)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// n names of the bench library's bitmaps, as the names the test library gives them:
// PIC0000, ..., every third a number; past kFiles they repeat.
QStringList libraryNames(int n)
{
    QStringList names;
    names.reserve(n);
    for (int k = 0; k < n; ++k) {
        const int i = k % kFiles;
        names << (i % 3 == 2 ? QStringLiteral("#%1").arg(1000 + i)
                             : QStringLiteral("PIC%1").arg(i, 4, 10, QLatin1Char('0')));
    }
    return names;
}

// A pool of library pictures: each name looked up in the library as it is added, the
// first screen decoded from it.
void BM_LibraryPool(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto v = newView();
    v->setBitmapDll(host().library);
    const QStringList names = libraryNames(n);
    std::vector<double> times;
    for (auto _ : state) {
        v->ClearAllImages();
        times.push_back(nowUs([&] {
            for (const QString& name : std::as_const(names))
                v->bAddIcon(name, QString(), QString(), QString(), QString());
            v->LoadAndShowVisibleImages();
            v->hWnd()->repaint();
        }));
    }
    state.counters["per_picture_us"] = median(times) / n;
    state.counters["library_flagged"] = v->sGetImgTag(1).contains(QStringLiteral("DLL:1;")) ? 1 : 0;
    state.counters["decoded"] = v->DecodedCount();
}
BENCHMARK(BM_LibraryPool)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A relayout of a pool of library pictures, as a resize of the main window lays the pool
// out again: the view laid out at one size, then the other, per relayout; its floor the
// same relayouts of a pool of picture files. "decoded" counts the library pictures drawn
// per relayout.
void BM_LibraryRelayout(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QSize sizes[2] = {QSize(800, 600), QSize(640, 480)};
    // Hidden, so that the relayout is the one ResizeControl makes, without a paint.
    const auto made = [n, &sizes](bool library) {
        auto v = std::make_unique<ImageView>();
        v->resize(sizes[0]);
        v->ResizeControl();
        if (library)
            v->setBitmapDll(host().library);
        fill(*v, library ? libraryNames(n) : host().paths(n, false));
        v->ResizeControl();
        return v;
    };
    auto library = made(true);
    auto files = made(false);
    int libraryTurn = 0, filesTurn = 0;
    const auto relayout = [&sizes](ImageView& v, int& turn) {
        turn ^= 1;
        v.resize(sizes[turn]);
        v.ResizeControl();
    };
    constexpr int kRounds = 20;
    const quint64 decodes = ImageView::libraryPictureDecodes();
    qint64 relayouts = 0;
    Pair pair;
    for (auto _ : state) {
        pair.run(
            nullptr, [&] { relayout(*library, libraryTurn); }, nullptr, [&] { relayout(*files, filesTurn); }, kRounds);
        relayouts += kRounds;
    }
    pair.report(state);
    state.counters["decoded"]
        = double(ImageView::libraryPictureDecodes() - decodes) / double(std::max<qint64>(relayouts, 1));
    state.counters["in_sight"] = double(library->VisibleList().size());
    state.counters["library_flagged"] = library->sGetImgTag(1).contains(QStringLiteral("DLL:1;")) ? 1 : 0;
}
BENCHMARK(BM_LibraryRelayout)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
