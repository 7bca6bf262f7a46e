// Lexovia's start to its topic list shown: the built program started with the help line
// of F1 on the help it ships, in a program folder of its own, until its window with the
// list has been painted once, where the program ends (QV_BENCH_QUIT_WHEN_SHOWN), against
// the floor of any Qt program: bench_emptywindow, a window with a menu bar and a line of
// text that ends at its first paint the same way. Both are processes, started and waited
// for alike, paired in the same run; the item is one start.
// SignalToExit: a running viewer showing its list, from the SIGTERM sent to it until its
// process has ended (its exit's own work included: the settings, the log), against the
// same empty window ended by the signal's default action; the item is one ending.
#include "helpviewer/core/CSingleViewer.h"
#include "platform/displayname.h"
#include "testsupport/qvtest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>

#include <unistd.h>

#include "bench/benchmain.h"

namespace {

struct Folder {
    qvtest::ProgramFolder pf{QStringLiteral("Lexovia")};
    QString exe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    Folder()
    {
        exe = qvtest::installProgram(QStringLiteral("Lexovia"), pf.nativePath());
        QFile ini(QStringLiteral(QV_SOURCE_DIR "/data/Lexovia.ini"));
        ini.open(QIODevice::ReadOnly);
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Lexovia.ini"), ini.readAll());
        QDirIterator it(QStringLiteral(QV_SOURCE_DIR "/data/HTML"), QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            pf.writeFile(QStringLiteral("C:\\Quorvane\\HTML\\") + it.fileName(), f.readAll());
        }
        env.insert(QStringLiteral("WINEPREFIX"), pf.prefix());
        // The viewers listen in a folder of this benchmark's own, never meeting one of the user's.
        env.insert(QStringLiteral("TMPDIR"), pf.prefix());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QV_BENCH_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
        // bench_emptywindow ends at its first paint only when asked, as Quorvane does.
        env.insert(QStringLiteral("QUORVANE_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    }
};

bool run(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void StartToTopicList(benchmark::State& state)
{
    static Folder folder;
    const QString f1 = QStringLiteral("XDIR~@RTFDIR~@PICDIR~@CON~;@TOP~@REL~@");
    qvbench::paired(state, [&] { return run(folder.exe, {f1}, folder.env); },
        {{"emptywindow",
            [&] {
                return run(QStringLiteral(QV_BINARY_DIR "/bench/bench_emptywindow"),
                    {QStringLiteral("417"), QStringLiteral("481")}, folder.env);
            },
            true}});
}
BENCHMARK(StartToTopicList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Started and left running until ready (not timed), then sent SIGTERM; true when it ended
// as the expected way says.
bool endBySignal(const QString& program, const QStringList& args, const QProcessEnvironment& env,
    const std::function<bool()>& ready, QProcess::ExitStatus expected)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted(30000))
        return false;
    for (int i = 0; i < 3000 && !ready(); ++i)
        QThread::msleep(10);
    // The shown window idles in the event loop, as a viewer does when a user ends it.
    QThread::msleep(200);
    qvbench::startTimingHere();
    ::kill(pid_t(p.processId()), SIGTERM);
    return p.waitForFinished(30000) && p.exitStatus() == expected
        && (expected == QProcess::CrashExit || p.exitCode() == 0);
}

void SignalToExit(benchmark::State& state)
{
    static Folder folder;
    QProcessEnvironment env = folder.env;
    env.remove(QStringLiteral("QV_BENCH_QUIT_WHEN_SHOWN"));
    env.remove(QStringLiteral("QUORVANE_QUIT_WHEN_SHOWN"));
    // The viewer's socket in the benchmark's folder says it is up.
    const QString socket = folder.pf.prefix() + QLatin1Char('/')
        + CSingleViewer::nameFor(plat::displayName(QStringLiteral("offscreen"), {}, {}, {}));
    const QString f1 = QStringLiteral("XDIR~@RTFDIR~@PICDIR~@CON~;@TOP~@REL~@");
    qvbench::paired(state,
        [&] {
            // An ended viewer leaves its socket behind.
            QFile::remove(socket);
            return endBySignal(
                folder.exe, {f1}, env, [&] { return QFile::exists(socket); }, QProcess::NormalExit);
        },
        {{"emptywindow",
            [&] {
                return endBySignal(
                    QStringLiteral(QV_BINARY_DIR "/bench/bench_emptywindow"),
                    {QStringLiteral("417"), QStringLiteral("481")}, env, [] { return true; }, QProcess::CrashExit);
            },
            true}});
}
BENCHMARK(SignalToExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
