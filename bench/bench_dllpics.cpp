// The host picture library as the library update and a pool of library pictures use it:
// a library of 2,000 bitmaps listed and every bitmap decoded, timed in the same run
// against the floor, Qt's own BMP decoder given the same 2,000 bitmaps as BMP files in
// memory, and against wrestool (icoutils), kept as the peer that checks the count:
// "wrestool -l --type=2" and "wrestool -x --type=2" into a folder. Ours and wrestool read
// the library afresh each time. The counters are per bitmap.
#include "bench/benchmain.h"

#include "testsupport/dibbuilder.h"
#include "services/core/globals.h"
#include "iconviews/modBitmap.h"
#include "platform/peimages.h"
#include "platform/pelibrary.h"
#include "testsupport/qvtest.h"
#include "platform/winpath.h"

#include <QDir>
#include <QImage>
#include <QtEndian>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kBitmaps = 2000;

// Where the pixel rows of a stored DIB start: after its header, its masks (a 40-byte
// header with bit fields) and its colour table.
qint64 rowsOffset(const QByteArray& dib)
{
    const auto* d = reinterpret_cast<const uchar*>(dib.constData());
    const quint32 header = qFromLittleEndian<quint32>(d);
    const quint16 bpp = qFromLittleEndian<quint16>(d + 14);
    const quint32 compression = qFromLittleEndian<quint32>(d + 16);
    const quint32 used = qFromLittleEndian<quint32>(d + 32);
    const quint32 colours = used ? used : (bpp <= 8 ? 1u << bpp : 0u);
    const quint32 masks = header == 40 && compression == 3 ? 12 : 0;
    return qint64(header) + masks + qint64(colours) * 4;
}

struct Library {
    qvtest::ProgramFolder pf;
    QString win = QStringLiteral("C:\\CC2\\Many.dll");
    QString native;
    QList<QByteArray> bmpFiles;  // every bitmap of the library as a BMP file
    Library()
    {
        pf.writeFile(win, qvtest::img::manyBitmapsLibrary(kBitmaps));
        native = pf.nativeOf(win);
        bPicsAreIcons = false;
        QStringList names;
        modBitmap::EnumDllPics(win, [&names](const QString& n) { names << n; });
        const auto pe = plat::pe::openLibrary(win);
        for (const QString& n : std::as_const(names)) {
            const QByteArray dib = pe.value()
                                       ->resourceData(plat::pe::ResourceId::fromNumber(plat::pe::rtBitmap),
                                           plat::pe::ResourceId::parse(n))
                                       .value_or(QByteArray());
            bmpFiles << qvtest::img::bmpFile(dib, rowsOffset(dib));
        }
    }
};

Library& library()
{
    static Library lib;
    return lib;
}

bool listAndDecode(const Library& lib)
{
    plat::pe::clearLibraryCache();
    QStringList names;
    modBitmap::EnumDllPics(lib.win, [&names](const QString& n) { names << n; });
    const auto pe = plat::pe::openLibrary(lib.win);
    qint64 pixels = 0;
    for (const QString& n : std::as_const(names))
        pixels += plat::pe::loadBitmap(*pe.value(), plat::pe::ResourceId::parse(n)).width();
    benchmark::DoNotOptimize(pixels);
    return names.size() == kBitmaps;
}

qvbench::Peer qtBmpDecoder(const Library& lib)
{
    return {"qt_bmp", [&lib] {
                qint64 pixels = 0;
                int decoded = 0;
                for (const QByteArray& file : lib.bmpFiles) {
                    const QImage img = QImage::fromData(file, "BMP");
                    pixels += img.width();
                    decoded += img.isNull() ? 0 : 1;
                }
                benchmark::DoNotOptimize(pixels);
                return decoded == kBitmaps;
            }};
}

qvbench::Peer wrestool(const Library& lib, const QString& tool)
{
    return {"wrestool",
        [&lib, tool] {
            QTemporaryDir out;
            QProcess list;
            list.start(tool, {QStringLiteral("-l"), QStringLiteral("--type=2"), lib.native});
            list.waitForFinished(-1);
            benchmark::DoNotOptimize(list.readAllStandardOutput());
            QProcess extract;
            extract.start(tool,
                {QStringLiteral("-x"), QStringLiteral("--type=2"), QStringLiteral("--output=") + out.path(),
                    lib.native});
            extract.waitForFinished(-1);
            return QDir(out.path()).entryList(QDir::Files).size() == kBitmaps;
        },
        true};
}

void BM_ListAndDecode(benchmark::State& state)
{
    const Library& lib = library();
    bPicsAreIcons = false;
    std::vector<qvbench::Peer> peers{qtBmpDecoder(lib)};
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("wrestool"));
    if (!tool.isEmpty())
        peers.push_back(wrestool(lib, tool));
    else
        state.SetLabel("wrestool not found: install icoutils");
    qvbench::paired(
        state, [&lib] { return listAndDecode(lib); }, peers, kBitmaps);
}
BENCHMARK(BM_ListAndDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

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

}  // namespace
