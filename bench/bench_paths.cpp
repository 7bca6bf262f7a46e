// Resolving Windows-form names without regard to case, against a plain exact-case stat of
// the same files (names already in the system's encoding): 10,000 names in a folder of
// 10,000 files, asked for with every letter's case scrambled and as written on disk.
// Each run asks for 1,000 names; the counters give one name's time.
#include "bench/benchmain.h"

#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

constexpr int kFiles = 10000;
constexpr int kPerRun = 1000;

struct Folder {
    QTemporaryDir dir;
    QList<QByteArray> exact;  // native, exact case, encoded
    QStringList exactWindows;  // Windows form, exact case
    QStringList mixed;  // Windows form, letters scrambled
    Folder()
    {
        plat::setWinePrefix(dir.path() + QStringLiteral("/no-prefix"));
        QDir().mkpath(dir.path() + QStringLiteral("/Big/Icons"));
        for (int i = 0; i < kFiles; ++i) {
            const QString name = QStringLiteral("Icon_%1_Tree.bmp").arg(i, 5, 10, QLatin1Char('0'));
            const QString native = dir.path() + QStringLiteral("/Big/Icons/") + name;
            QFile f(native);
            f.open(QIODevice::WriteOnly);
            exact << QFile::encodeName(native);
            exactWindows << plat::toWindows(native);
            QString m = exactWindows.last();
            for (qsizetype k = 0; k < m.size(); ++k)
                if ((k + i) % 3 == 0)
                    m[k] = m[k].isUpper() ? m[k].toLower() : m[k].toUpper();
            mixed << m;
        }
    }
};

Folder& folder()
{
    static Folder f;
    return f;
}

void resolveAgainstStat(benchmark::State& state, const QStringList& asked)
{
    Folder& f = folder();
    // Each runner moves on by its own count, so all see the same names in one iteration.
    qsizetype oursAt = 0, statAt = 0;
    auto ours = [&] {
        for (qsizetype i = oursAt; i < oursAt + kPerRun; ++i)
            if (!plat::toNative(asked.at(i)).ok())
                return false;
        oursAt = (oursAt + kPerRun) % kFiles;
        return true;
    };
    auto stat = [&] {
        for (qsizetype i = statAt; i < statAt + kPerRun; ++i) {
            struct stat st {
            };
            if (::stat(f.exact.at(i).constData(), &st) != 0)
                return false;
        }
        statAt = (statAt + kPerRun) % kFiles;
        return true;
    };
    qvbench::paired(state, ours, {{"stat", stat}}, kPerRun);
}

void BM_ResolveMixedCase(benchmark::State& state) { resolveAgainstStat(state, folder().mixed); }
BENCHMARK(BM_ResolveMixedCase)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_ResolveExactCase(benchmark::State& state) { resolveAgainstStat(state, folder().exactWindows); }
BENCHMARK(BM_ResolveExactCase)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
