// Listing with CFiles and cDir against `find <dir> -type f` over the same files in the same
// run: a folder of 20,000 files and a tree of 50,000 files in 500 folders. The CFiles and
// cDir benchmarks carry a counter "x_find": their time per listing divided by the best of
// five runs of find, measured when the files were made.
//
// find -type f reads no file's details (the folder tells it which names are files), and
// neither does a CFiles listing until a size, date or attribute is asked for. The
// "WithDetails" run reads every file's size as well; it is set against a find that reads
// every file's details too (-printf "%s %T@"), counter "x_find_stat".
#include "files/CFiles.h"
#include "files/cDir.h"

#include "platform/winpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <type_traits>

namespace {

int runFind(const QString& native, bool withStat);

struct Trees {
    QTemporaryDir dir;
    QString flat;  // native
    QString tree;  // native
    double findFlatSeconds = 0;
    double findTreeSeconds = 0;
    double findTreeStatSeconds = 0;

    Trees()
    {
        // No dosdevices: only Z: (the root) is mapped.
        plat::setWinePrefix(dir.path() + QStringLiteral("/prefix"));
        flat = dir.path() + QStringLiteral("/Flat");
        QDir().mkpath(flat);
        for (int i = 0; i < 20000; ++i)
            touch(flat + QStringLiteral("/Icon_%1.bmp").arg(i, 5, 10, QLatin1Char('0')));
        tree = dir.path() + QStringLiteral("/Tree");
        for (int a = 0; a < 50; ++a) {
            for (int b = 0; b < 10; ++b) {
                const QString leaf = tree + QStringLiteral("/Area%1/Set%2").arg(a).arg(b);
                QDir().mkpath(leaf);
                for (int i = 0; i < 100; ++i)
                    touch(leaf + QStringLiteral("/Pic%1.bmp").arg(i));
            }
        }
        findFlatSeconds = bestFind(flat, 20000, false);
        findTreeSeconds = bestFind(tree, 50000, false);
        findTreeStatSeconds = bestFind(tree, 50000, true);
    }

    static void touch(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("BM", 2);
    }

    // The best of five runs of find, counting its lines to be sure it saw every file.
    static double bestFind(const QString& native, int expected, bool withStat)
    {
        double best = 1e9;
        for (int k = 0; k < 5; ++k) {
            QElapsedTimer t;
            t.start();
            const int lines = runFind(native, withStat);
            best = std::min(best, double(t.nsecsElapsed()) / 1e9);
            if (lines != expected)
                qFatal("find listed %d files, not %d", lines, expected);
        }
        return best;
    }
};

// find over the folder, through an argument list (no shell); the number of lines it wrote.
int runFind(const QString& native, bool withStat)
{
    QStringList args{native, QStringLiteral("-type"), QStringLiteral("f")};
    if (withStat)
        args << QStringLiteral("-printf") << QStringLiteral("%s %T@\\n");
    QProcess p;
    p.start(QStringLiteral("find"), args);
    p.waitForFinished(-1);
    return int(p.readAllStandardOutput().count('\n'));
}

Trees& trees()
{
    static Trees t;
    return t;
}

void findOnly(benchmark::State& state, const QString& native, int expected, bool withStat)
{
    for (auto _ : state) {
        if (runFind(native, withStat) != expected)
            state.SkipWithError("find missed files");
    }
    state.counters["files"] = expected;
}

template <class Lister>
void listWith(benchmark::State& state, const QString& native, bool recurse, int expected, double findSeconds,
    bool readDetails = false, double findStatSeconds = 0)
{
    const QString win = plat::toWindows(native);
    QElapsedTimer t;
    qint64 ns = 0;
    for (auto _ : state) {
        t.start();
        Lister l;
        l.setSearchDir(win);
        l.setRecurse(recurse);
        l.Refresh();
        if (l.Count() != expected)
            state.SkipWithError("wrong count");
        if constexpr (std::is_same_v<Lister, CFiles>) {
            if (readDetails) {
                qint64 bytes = 0;
                for (qint32 i = 0; i < l.Count(); ++i)
                    bytes += l.Length(i);
                benchmark::DoNotOptimize(bytes);
            }
        }
        ns += t.nsecsElapsed();
    }
    const double perListing = double(ns) / 1e9 / double(state.iterations());
    state.counters["files"] = expected;
    state.counters["x_find"] = perListing / findSeconds;
    if (findStatSeconds > 0)
        state.counters["x_find_stat"] = perListing / findStatSeconds;
}

void BM_FindFolder20k(benchmark::State& state) { findOnly(state, trees().flat, 20000, false); }
void BM_FindTree50k(benchmark::State& state) { findOnly(state, trees().tree, 50000, false); }
void BM_FindTreeWithStat50k(benchmark::State& state) { findOnly(state, trees().tree, 50000, true); }
void BM_CFilesFolder20k(benchmark::State& state)
{
    listWith<CFiles>(state, trees().flat, false, 20000, trees().findFlatSeconds);
}
void BM_CFilesTree50k(benchmark::State& state)
{
    listWith<CFiles>(state, trees().tree, true, 50000, trees().findTreeSeconds);
}
void BM_CFilesTreeWithDetails50k(benchmark::State& state)
{
    listWith<CFiles>(state, trees().tree, true, 50000, trees().findTreeSeconds, true, trees().findTreeStatSeconds);
}
void BM_cDirTree50k(benchmark::State& state)
{
    listWith<cDir>(state, trees().tree, true, 50000, trees().findTreeSeconds);
}

BENCHMARK(BM_FindFolder20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CFilesFolder20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTree50k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CFilesTree50k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTreeWithStat50k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CFilesTreeWithDetails50k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cDirTree50k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
