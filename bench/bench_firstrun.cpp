// The first run's backup of the host's pictures: every "*.bmp" and "*.dib" of the host's
// icon folder kept in "QVN Backup\Icons" (and the host's menu files in "QVN Backup\mnu"),
// as the first start does it, over hosts of 2,000, 20,000 and 50,000 pictures; the item is
// one picture.
//
// The floor is `cp -r --preserve=timestamps` of the same icon folder into an empty folder
// beside it, run as a process in the same run (the copy keeps each file's modification
// time, as ours does). Ours lists the icon folder twice (once a pattern), reads the
// backup folder, and writes each picture through a work copy renamed into place; both
// start from an emptied backup folder, removed before the timed part.
#include "bench/benchmain.h"
#include "bench/hostglobals.h"

#include "mainwindow/modFrmMainUpkeep.h"

#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/modPrompt.h"

#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

struct Host {
    QTemporaryDir dir;
    QString prefix;
    QString hostNative;
    int pictures;

    explicit Host(int n) : pictures(n)
    {
        prefix = dir.path() + QStringLiteral("/prefix");
        const QString driveC = prefix + QStringLiteral("/drive_c");
        QDir().mkpath(prefix + QStringLiteral("/dosdevices"));
        QDir().mkpath(driveC + QStringLiteral("/Quorvane"));
        QFile::link(QStringLiteral("../drive_c"), prefix + QStringLiteral("/dosdevices/c:"));
        hostNative = driveC + QStringLiteral("/CC2");
        QDir().mkpath(hostNative + QStringLiteral("/Icons"));
        for (int i = 0; i < n; ++i) {
            QFile f(hostNative + QStringLiteral("/Icons/Pic%1.bmp").arg(i, 6, 10, QLatin1Char('0')));
            f.open(QIODevice::WriteOnly);
            f.write(qvbench::numberedBmp(i));
        }
    }

    void activate() const
    {
        qvbench::useHost(prefix);
    }

    QString backup() const { return hostNative + QStringLiteral("/QVN Backup"); }

    // Every run starts as a first run does: no backup folder yet, nothing known of it.
    void emptyBackup() const
    {
        QDir(backup()).removeRecursively();
        plat::invalidateDirCache();
    }

    int kept() const { return int(QDir(backup() + QStringLiteral("/Icons")).entryList(QDir::Files).size()); }
};

Host& host(int n)
{
    static std::map<int, std::unique_ptr<Host>> hosts;
    auto& h = hosts[n];
    if (!h)
        h = std::make_unique<Host>(n);
    h->activate();
    return *h;
}

void BM_FirstRunBackup(benchmark::State& state)
{
    const Host& h = host(int(state.range(0)));
    qvbench::paired(
        state,
        [&h] {
            h.emptyBackup();
            int heard = 0;
            const auto progress = [&heard](int, int) { ++heard; };
            qvbench::startTimingHere();
            modFrmMain::BackupStandardMenus();
            modFrmMain::BackupCC2Icons(QStringLiteral("*.bmp"), progress);
            modFrmMain::BackupCC2Icons(QStringLiteral("*.dib"), progress);
            return heard > 0 && h.kept() == h.pictures;
        },
        {{"cp",
            [&h] {
                h.emptyBackup();
                QDir().mkpath(h.backup());
                qvbench::startTimingHere();
                QProcess p;
                p.start(QStringLiteral("cp"),
                    {QStringLiteral("-r"), QStringLiteral("--preserve=timestamps"),
                        h.hostNative + QStringLiteral("/Icons"), h.backup() + QStringLiteral("/Icons")});
                p.waitForFinished(-1);
                return p.exitCode() == 0 && h.kept() == h.pictures;
            },
            true}},
        h.pictures);
    state.counters["pictures"] = h.pictures;
}

BENCHMARK(BM_FirstRunBackup)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
