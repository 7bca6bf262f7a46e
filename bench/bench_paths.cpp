// Resolving Windows-form names without regard to case, against a plain exact-case stat of
// the same files: 10,000 mixed-case names in a folder of 10,000 files.
#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

namespace {

struct Folder {
    QTemporaryDir dir;
    QStringList exact;  // native, exact case
    QStringList windows;  // Windows form, letters scrambled
    Folder()
    {
        QDir().mkpath(dir.path() + QStringLiteral("/Big/Icons"));
        for (int i = 0; i < 10000; ++i) {
            const QString name = QStringLiteral("Icon_%1_Tree.bmp").arg(i, 5, 10, QLatin1Char('0'));
            const QString native = dir.path() + QStringLiteral("/Big/Icons/") + name;
            QFile f(native);
            f.open(QIODevice::WriteOnly);
            exact << native;
            QString mixed = plat::toWindows(native);
            for (qsizetype k = 0; k < mixed.size(); ++k)
                if ((k + i) % 3 == 0)
                    mixed[k] = mixed[k].isUpper() ? mixed[k].toLower() : mixed[k].toUpper();
            windows << mixed;
        }
    }
};

Folder& folder()
{
    static Folder f;
    return f;
}

void BM_ExactStat(benchmark::State& state)
{
    Folder& f = folder();
    QList<QByteArray> names;
    for (const QString& n : f.exact)
        names << QFile::encodeName(n);
    qsizetype i = 0;
    for (auto _ : state) {
        struct stat st {
        };
        benchmark::DoNotOptimize(::stat(names.at(i).constData(), &st));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_ExactStat);

void BM_ResolveMixedCase(benchmark::State& state)
{
    Folder& f = folder();
    plat::setWinePrefix(f.dir.path() + QStringLiteral("/no-prefix"));
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plat::toNative(f.windows.at(i)));
        i = (i + 1) % f.windows.size();
    }
}
BENCHMARK(BM_ResolveMixedCase);

}  // namespace

BENCHMARK_MAIN();
