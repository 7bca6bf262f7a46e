// The host picture library as the library update and a pool of library pictures use it:
// a library of 2,000 bitmaps listed and every bitmap decoded, in one process, beside the
// same work done by wrestool (icoutils): "wrestool -l --type=2" and "wrestool -x --type=2"
// into a folder. Both read the file afresh at each iteration.
#include "testsupport/dibbuilder.h"
#include "services/globals.h"
#include "iconviews/modBitmap.h"
#include "platform/peimages.h"
#include "platform/pelibrary.h"
#include "testsupport/qvtest.h"
#include "platform/winpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBitmaps = 2000;

struct Library {
    qvtest::ProgramFolder pf;
    QString win = QStringLiteral("C:\\CC2\\Many.dll");
    QString native;
    Library()
    {
        pf.writeFile(win, qvtest::img::manyBitmapsLibrary(kBitmaps));
        native = pf.nativeOf(win);
    }
};

Library& library()
{
    static Library lib;
    return lib;
}

void BM_ListAndDecode(benchmark::State& state)
{
    Library& lib = library();
    bPicsAreIcons = false;
    for (auto _ : state) {
        plat::pe::clearLibraryCache();
        QStringList names;
        modBitmap::EnumDllPics(lib.win, [&names](const QString& n) { names << n; });
        const auto pe = plat::pe::openLibrary(lib.win);
        qint64 pixels = 0;
        for (const QString& n : std::as_const(names))
            pixels += plat::pe::loadBitmap(*pe.value(), plat::pe::ResourceId::parse(n)).width();
        if (names.size() != kBitmaps)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(pixels);
    }
    state.SetItemsProcessed(state.iterations() * kBitmaps);
}
BENCHMARK(BM_ListAndDecode)->Unit(benchmark::kMillisecond);

// The lookups of a pool of library pictures: each name asked about once, as the pool
// reader does, with the library kept between calls.
void BM_LookupEveryName(benchmark::State& state)
{
    Library& lib = library();
    bPicsAreIcons = false;
    QStringList names;
    modBitmap::EnumDllPics(lib.win, [&names](const QString& n) { names << n; });
    for (auto _ : state) {
        int found = 0;
        for (const QString& n : std::as_const(names))
            found += modBitmap::bFindBmpInDll(lib.win, n) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kBitmaps);
}
BENCHMARK(BM_LookupEveryName)->Unit(benchmark::kMillisecond);

void BM_Wrestool(benchmark::State& state)
{
    Library& lib = library();
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("wrestool"));
    if (tool.isEmpty()) {
        state.SkipWithError("wrestool not found: install icoutils");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir out;
        QProcess list;
        list.start(tool, {QStringLiteral("-l"), QStringLiteral("--type=2"), lib.native});
        list.waitForFinished(-1);
        benchmark::DoNotOptimize(list.readAllStandardOutput());
        QProcess extract;
        extract.start(tool,
            {QStringLiteral("-x"), QStringLiteral("--type=2"), QStringLiteral("--output=") + out.path(), lib.native});
        extract.waitForFinished(-1);
        if (QDir(out.path()).entryList(QDir::Files).size() != kBitmaps)
            state.SkipWithError("wrestool extracted a different count");
    }
    state.SetItemsProcessed(state.iterations() * kBitmaps);
}
BENCHMARK(BM_Wrestool)->Unit(benchmark::kMillisecond);

}  // namespace
