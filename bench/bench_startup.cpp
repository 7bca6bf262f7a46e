// Start-up to a usable window on a copy of the demo host, measured two ways, each against
// its floor in the same run:
//   StartUpToAUsableWindow  in this process: the program's start-up (settings, host folder
//                           and version, the main window built with the last run's set and
//                           pool, shown and painted once) and the window closed again /
//                           a QMainWindow of the same size with a menu bar and a line of
//                           text, shown, painted and closed
//   StartUpProcess          the Quorvane program itself started in a program folder of its
//                           own until its main window is painted with the set and pool
//                           loaded (QUORVANE_QUIT_WHEN_SHOWN) / bench_emptywindow, a
//                           program showing one QMainWindow of the same size with a menu
//                           bar and a line of text and ending the same way at its first
//                           paint; elapsed time from the start of the process to its end,
//                           its processor time and its peak memory
// Both floors run in the same process run as ours, paired iteration by iteration.
// The host folder is stored in the settings, so no dialog opens.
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
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <memory>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Scene {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::ExitRecorder exits;
    Scene()
    {
        // A copy of the demo host, its three applications registered; the last run left
        // the City set and the Dungeon pool.
        pf.copyTree(qvtest::demoHost(), QStringLiteral("C:\\CC2"));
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

// Lets the files the first start wrote age past the two seconds (counted in whole seconds)
// after which the settings file, unchanged, is no longer read again at every look.
void settle() { QThread::msleep(3100); }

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
        w.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        w.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
        w.setCentralWidget(new QLabel(QStringLiteral("A line of text, as a window shows at its start.")));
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
    // As a user's start: on what the last run left, its settings file untouched for a while
    // (a file changed in the last two seconds is read at every look).
    if (!startUp(size)) {
        state.SkipWithError("our first start failed");
        return;
    }
    settle();
    qvbench::paired(state, [&size] { return startUp(size); }, {{"qmainwindow", [&size] { return emptyWindow(size); }}});
    state.counters["prompts"] = double(scene.prompts.texts().size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartUpToAUsableWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// One run of a program as its own process, to its end: elapsed time, processor time, and
// the line it printed with its peak resident memory at its first paint.
struct ProcessRun {
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
    QByteArray out;
    int status = -1;
};

ProcessRun runProcess(const QByteArray& program, const QList<QByteArray>& args, const QList<QByteArray>& env)
{
    ProcessRun r;
    int pipeFd[2];
    if (::pipe2(pipeFd, O_CLOEXEC) != 0)
        return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const QByteArray& e : env)
        envp.push_back(const_cast<char*>(e.constData()));
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFd[1]);
    if (spawned != 0) {
        ::close(pipeFd[0]);
        return r;
    }
    char buf[512];
    for (;;) {
        const ssize_t got = ::read(pipeFd[0], buf, sizeof buf);
        if (got > 0)
            r.out.append(buf, got);
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(pipeFd[0]);
    rusage usage{};
    int status = 0;
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.status = status;
    const auto secs = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    r.cpuSeconds = secs(usage.ru_utime) + secs(usage.ru_stime);
    // The rusage of a child keeps the peak of this process it was started from; the
    // program says its own ("peak=36120kB").
    const qsizetype at = r.out.indexOf(" peak=");
    if (at >= 0)
        r.peakMiB = r.out.mid(at + 6, r.out.indexOf("kB", at) - at - 6).toDouble() / 1024.0;
    return r;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

void copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

void BM_StartUpProcess(benchmark::State& state)
{
    Scene scene;
    // The program folder as the build lays it out: the program and its shipped data.
    const QString folder = scene.pf.nativePath();
    const QByteArray program = QFile::encodeName(qvtest::installProgram(QStringLiteral("Quorvane"), folder));
    if (program.isEmpty()) {
        state.SkipWithError("cannot copy the program");
        return;
    }
    for (const char* sub : {"Backup", "ExePics"})
        copyFolder(QStringLiteral(QV_SOURCE_DIR "/data/") + QLatin1String(sub), folder + u'/' + QLatin1String(sub));

    QList<QByteArray> env;
    for (char** e = environ; *e; ++e) {
        const QByteArray v(*e);
        if (!v.startsWith("WINEPREFIX=") && !v.startsWith("QT_QPA_PLATFORM=")
            && !v.startsWith("QUORVANE_QUIT_WHEN_SHOWN="))
            env << v;
    }
    env << "WINEPREFIX=" + QFile::encodeName(scene.pf.prefix()) << "QT_QPA_PLATFORM=offscreen"
        << QByteArray("QUORVANE_QUIT_WHEN_SHOWN=1");
    const QByteArray floorProgram(QV_EMPTY_WINDOW);

    // The last run's set (slot 1, with buttons) and pool (slot 2, with pictures) shown.
    const auto usable = [](const ProcessRun& r, QByteArray* size) {
        if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0 || !r.out.startsWith("shown "))
            return false;
        const QList<QByteArray> f = r.out.trimmed().split(' ');
        if (size)
            *size = f.value(1);
        return f.size() == 7 && f.at(3) == "set=1" && f.at(4) != "buttons=0" && f.at(5) == "pool=2"
            && f.at(6) != "pictures=0";
    };
    // A first start untimed: it settles what a start leaves (the log, the list's copy) and
    // gives the window's size for the floor.
    QByteArray size;
    const ProcessRun first = runProcess(program, {}, env);
    if (!usable(first, &size)) {
        state.SkipWithError(QByteArray("the program did not show its set and pool: " + first.out).constData());
        return;
    }
    const QList<QByteArray> wh = size.split('x');
    const QList<QByteArray> floorArgs{wh.value(0), wh.value(1)};
    runProcess(floorProgram, floorArgs, env);
    settle();

    std::vector<double> cpu[2], peak[2];
    qvbench::paired(state,
        [&] {
            const ProcessRun r = runProcess(program, {}, env);
            cpu[0].push_back(r.cpuSeconds);
            peak[0].push_back(r.peakMiB);
            return usable(r, nullptr);
        },
        {{"emptywindow",
            [&] {
                const ProcessRun r = runProcess(floorProgram, floorArgs, env);
                cpu[1].push_back(r.cpuSeconds);
                peak[1].push_back(r.peakMiB);
                return WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0
                    && r.out.startsWith(QByteArray("shown " + size));
            },
            true}});
    const double c0 = median(cpu[0]), c1 = median(cpu[1]);
    state.counters["ours_cpu_ms"] = c0 * 1e3;
    state.counters["emptywindow_cpu_ms"] = c1 * 1e3;
    state.counters["x_emptywindow_cpu"] = c1 > 0 ? c0 / c1 : 0;
    state.counters["ours_peak_MiB"] = median(peak[0]);
    state.counters["emptywindow_peak_MiB"] = median(peak[1]);
}
BENCHMARK(BM_StartUpProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
