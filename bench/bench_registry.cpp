// Reading a registry file: a key nested n levels deep (the parse must stay linear in the
// file, not in the sum of its parent keys' names), and a flat file of n keys as a large
// system.reg has them. Each iteration rewrites the file, so each read parses it afresh.
#include "platform/registry.h"
#include "platform/winpath.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QTemporaryDir& prefix()
{
    static QTemporaryDir dir;
    plat::setWinePrefix(dir.path());
    return dir;
}

// Renamed over the old file: a new file, so the reader cannot take it for the last one.
void putUserHive(const QByteArray& bytes)
{
    const QString path = prefix().filePath(QStringLiteral("user.reg"));
    QFile f(path + QStringLiteral(".new"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    f.close();
    std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(path).constData());
}

void BM_DeepKey(benchmark::State& state)
{
    const int levels = int(state.range(0));
    QByteArray file = "WINE REGISTRY Version 2\n\n[Software";
    QString path = QStringLiteral("Software");
    for (int i = 0; i < levels; ++i) {
        file += "\\\\a";
        path += QStringLiteral("\\a");
    }
    file += "] 1\n\"v\"=\"x\"\n";
    for (auto _ : state) {
        state.PauseTiming();
        putUserHive(file);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            plat::registry::readValue(plat::registry::Root::CurrentUser, path, QStringLiteral("v")));
    }
    state.SetComplexityN(levels);
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_DeepKey)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 16)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_FlatKeys(benchmark::State& state)
{
    const int keys = int(state.range(0));
    QByteArray file = "WINE REGISTRY Version 2\n\n";
    for (int i = 0; i < keys; ++i)
        file += "[Software\\\\Classes\\\\Ext" + QByteArray::number(i) + "\\\\Shell\\\\Open] 1\n@=\"open\"\n\n";
    const QString last = QStringLiteral("Software\\Classes\\Ext%1\\Shell\\Open").arg(keys - 1);
    for (auto _ : state) {
        state.PauseTiming();
        putUserHive(file);
        state.ResumeTiming();
        benchmark::DoNotOptimize(plat::registry::readValue(plat::registry::Root::CurrentUser, last, QString()));
    }
    state.SetComplexityN(keys);
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_FlatKeys)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
