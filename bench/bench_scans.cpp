// The picture scan and the command scan over a generated host: 20,000 bitmaps in the icon
// folder and 200 menu and macro files (150 menu files of 60 button lines and 60 menu lines,
// 50 macro files of 20 macros), with a program folder and settings of its own, set against
// `find <host> -type f` listing the same 20,200 files in the same run. Each scan carries a
// counter "x_find": its time per scan divided by the best of five runs of find.
//
// The scans do more than list: the picture scan reads every menu file twice at most and
// writes a list of about 20,000 lines; the command scan reads every menu and macro file
// (the host main menu file and the macro file of the host twice) and writes its list.
#include "files/modFrmMainScans.h"

#include "services/appinfo.h"
#include "services/globals.h"
#include "services/modPrompt.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kBitmaps = 20000;
constexpr int kMenus = 150;
constexpr int kMacros = 50;

int runFind(const QString& native)
{
    QProcess p;
    p.start(QStringLiteral("find"), {native, QStringLiteral("-type"), QStringLiteral("f")});
    p.waitForFinished(-1);
    return int(p.readAllStandardOutput().count('\n'));
}

void write(const QString& native, const QByteArray& bytes)
{
    QFile f(native);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

QByteArray menuFile(int m)
{
    QByteArray text = "#GENERATED MENU FILE:\r\n";
    for (int b = 0; b < 60; ++b) {
        const int pic = (m * 131 + b * 17) % kBitmaps;
        text += QStringLiteral("#%1,#Icons\\Pic%2.bmp:[Button %3 of %4]{|CMENU System\\Draw.mnc;}CMD%3_%4;\r\n")
                    .arg(b)
                    .arg(pic, 5, 10, QLatin1Char('0'))
                    .arg(b)
                    .arg(m)
                    .toLatin1();
    }
    for (int menu = 0; menu < 4; ++menu) {
        text += QStringLiteral("&Menu %1:\r\n").arg(menu).toLatin1();
        for (int i = 0; i < 10; ++i)
            text += QStringLiteral("&Item %1...^I: ITEM%1_%2;\r\n").arg(i).arg(m % 7).toLatin1();
        text += "Sub>:\r\n";
        for (int i = 0; i < 5; ++i)
            text += QStringLiteral(" Sub &Item %1: SUB%1_%2;\r\n").arg(i).arg(m).toLatin1();
    }
    return text;
}

QByteArray macroFile(int m)
{
    QByteArray text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("MACRO M%1_%2\r\nLAYER L%1\r\nBOX\r\nENDM\r\n").arg(m).arg(i).toLatin1();
    return text;
}

struct Host {
    QTemporaryDir dir;
    QString prefix;
    QString hostNative;
    double findSeconds = 0;

    Host()
    {
        prefix = dir.path() + QStringLiteral("/prefix");
        const QString driveC = prefix + QStringLiteral("/drive_c");
        QDir().mkpath(prefix + QStringLiteral("/dosdevices"));
        QDir().mkpath(driveC);
        QFile::link(QStringLiteral("../drive_c"), prefix + QStringLiteral("/dosdevices/c:"));
        plat::setWinePrefix(prefix);

        const QString program = driveC + QStringLiteral("/Quorvane");
        for (const char* sub : {"Pools", "Sets", "Cmd"})
            QDir().mkpath(program + QLatin1Char('/') + QLatin1String(sub));
        write(program + QStringLiteral("/Quorvane.ini"),
            "[MAIN]\r\nRunMaintenance1_0_6=False\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\n"
            "[PICS]\r\nAllPics=AllPics.Lst\r\nFcwPics=Lang.Lst\r\n"
            "[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\nDLLPool=Lang.Lst\r\n"
            "[SETS]\r\nCustomSetDirDefault=Sets\r\n[CMDBLDR]\r\nCmdDir=Cmd\r\nMasterCommandFile=commands.qvn\r\n");
        services::AppInfo a;
        a.programFolder = QStringLiteral("C:\\Quorvane");
        a.title = a.exeName = QStringLiteral("Quorvane");
        services::setAppInfo(a);

        hostNative = driveC + QStringLiteral("/CC2");
        QDir().mkpath(hostNative + QStringLiteral("/Icons"));
        for (int i = 0; i < kBitmaps; ++i)
            write(hostNative + QStringLiteral("/Icons/Pic%1.bmp").arg(i, 5, 10, QLatin1Char('0')), "BM");
        for (int m = 0; m < kMenus; ++m)
            write(hostNative + (m == 0 ? QStringLiteral("/fcw32.mnu") : QStringLiteral("/menu%1.mnu").arg(m)),
                menuFile(m));
        for (int m = 0; m < kMacros; ++m)
            write(hostNative + (m == 0 ? QStringLiteral("/fcw32.mac") : QStringLiteral("/macro%1.mac").arg(m)),
                macroFile(m));
        plat::invalidateDirCache();

        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsCC2Version = QStringLiteral("6.038");
        modPrompt::setMsgBoxHandler(
            [](const modPrompt::MsgBoxCall& call) { return modPrompt::firstButtonAnswer(call.style); });

        findSeconds = 1e9;
        for (int k = 0; k < 5; ++k) {
            QElapsedTimer t;
            t.start();
            const int lines = runFind(hostNative);
            findSeconds = std::min(findSeconds, double(t.nsecsElapsed()) / 1e9);
            if (lines != kBitmaps + kMenus + kMacros)
                qFatal("find listed %d files", lines);
        }
    }

    // The lists of the last run go, so every run starts from the same host.
    void reset() const
    {
        for (const char* list :
            {"Pools/AllPics.Lst", "Pools/AllPics.Lst.bak", "Cmd/commands.qvn", "Cmd/commands.qvn.bak"})
            QFile::remove(prefix + QStringLiteral("/drive_c/Quorvane/") + QLatin1String(list));
        plat::invalidateDirCache();
    }
};

Host& host()
{
    static Host h;
    return h;
}

void BM_FindHost(benchmark::State& state)
{
    for (auto _ : state) {
        if (runFind(host().hostNative) != kBitmaps + kMenus + kMacros)
            state.SkipWithError("find missed files");
    }
    state.counters["files"] = kBitmaps + kMenus + kMacros;
}

template <class Scan> void scan(benchmark::State& state, Scan run, const char* list, int expectedAtLeast)
{
    QElapsedTimer t;
    qint64 ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host().reset();
        state.ResumeTiming();
        t.start();
        if (!run())
            state.SkipWithError("the scan failed");
        ns += t.nsecsElapsed();
    }
    QFile f(host().prefix + QStringLiteral("/drive_c/Quorvane/") + QLatin1String(list));
    f.open(QIODevice::ReadOnly);
    const int lines = int(f.readAll().count('\n'));
    if (lines < expectedAtLeast)
        state.SkipWithError("the list is short");
    state.counters["lines"] = lines;
    state.counters["x_find"] = double(ns) / 1e9 / double(state.iterations()) / host().findSeconds;
}

void BM_PictureScan(benchmark::State& state)
{
    scan(
        state, [] { return modFrmMain::bScanAllPics(); }, "Pools/AllPics.Lst", kBitmaps);
}

void BM_CommandScan(benchmark::State& state)
{
    scan(
        state, [] { return modFrmMain::bScanForCommands(2); }, "Cmd/commands.qvn", kMenus * 60);
}

BENCHMARK(BM_FindHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandScan)->Unit(benchmark::kMillisecond);

}  // namespace
