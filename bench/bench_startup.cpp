// Start-up to a usable window on a copy of the demo host: the program's start-up (settings,
// host folder and version, the main window built with the last run's set and pool, shown
// and painted once) and the window closed again, timed in the same run against its floor,
// an empty QMainWindow of the same size shown, painted and closed. The host folder is stored in the settings, so no dialog opens.
#include "bench/benchmain.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/modMainStartup.h"

#include "files/filesglobals.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QDialog>
#include <QMainWindow>

#include <memory>

#include <sys/resource.h>

namespace {

struct Scene {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::ExitRecorder exits;
    Scene()
    {
        // A copy of the demo host, its three applications registered; the last run left
        // the City set and the Dungeon pool.
        const QString demo = QStringLiteral(QV_BINARY_DIR "/demo/CC2");
        QDirIterator it(demo, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            QFile f(from);
            f.open(QIODevice::ReadOnly);
            pf.writeFile(
                QStringLiteral("C:\\CC2") + QDir(demo).relativeFilePath(from).replace(u'/', u'\\').prepend(u'\\'),
                f.readAll());
        }
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nVirgin=0\r\nDontShowDirForm=1\r\nCC2Dir=C:\\CC2\\\r\nBackupDir=Backup\r\nWorkDir=Work\r\n"
            "RunMaintenance=False\r\nRunMaintenance1_0_5=False\r\nRunMaintenance1_0_6=False\r\n"
            "RunMaintenance1_1_0=False\r\nRunMaintenance1_2_1=False\r\nRunMaintenance1_3_0=False\r\n"
            "RunMaintenance1_3_2=False\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\nIconPoolCity=city.mnu\r\n"
            "IconPoolDungeon=dungeon.mnu\r\n[PICS]\r\nAppPics=ExePics\r\nAllPics=AllPics.Lst\r\nPicDll=fcwlang.dll\r\n"
            "CC2Icons=Icons\r\n[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\nDLLPool=Lang.Lst\r\n"
            "ShowMissingIconsOnLoadPool=False\r\n[SETS]\r\nCustomSetDirDefault=Sets\r\n"
            "ShowMissingIconsOnLoadSet=False\r\n[ALIGNMENT]\r\nView=Custom\r\n[CMDBLDR]\r\nCmdDir=Cmd\r\n"
            "[STARTUP]\r\nSetOpt=1\r\nPoolOpt=2\r\n");
        prompts.onModal = [](QDialog& d) {
            d.reject();
            return int(QDialog::Rejected);
        };
    }
};

// Whatever the window holds goes, as it does when the program ends.
void closeAll()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modMain::resetExitForTests();
    gMsgHandler.reset();
    resetFilesGlobals();
}

bool startUp(QSize& size)
{
    resetFilesGlobals();
    modMain::resetExitForTests();
    modMain::Main();
    std::unique_ptr<frmMain> window(modMain::mainForm());
    if (!window)
        return false;
    QCoreApplication::processEvents();
    // Usable: shown, with the last run's set in the bars and its pool in the pool view.
    const bool usable = window->isVisible() && giCurSet == 1 && giCurPool == 2
        && window->cc2IconBar[0]->model().ButtonCount() > 0 && window->pools().PoolImageView->ImageCount() > 0;
    size = window->size();
    window.reset();
    closeAll();
    return usable;
}

bool emptyWindow(const QSize& size)
{
    {
        QMainWindow w;
        w.resize(size);
        w.show();
        QCoreApplication::processEvents();
        if (!w.isVisible())
            return false;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

void BM_StartUpToAUsableWindow(benchmark::State& state)
{
    Scene scene;
    QSize size(800, 600);
    qvbench::paired(state, [&size] { return startUp(size); }, {{"qmainwindow", [&size] { return emptyWindow(size); }}});
    state.counters["prompts"] = double(scene.prompts.texts().size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartUpToAUsableWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
