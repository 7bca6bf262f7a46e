// Lexovia's start to its topic list shown: the built program started with the help line
// of F1 on the help it ships, in a program folder of its own, until the list is shown and
// the program ends (QV_BENCH_QUIT_WHEN_SHOWN), against the floor of any Qt program: one
// that shows one empty window and ends. Both are processes, started and waited for alike;
// the item is one start.
#include "testsupport/qvtest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include "bench/benchmain.h"

namespace {

struct Folder {
    qvtest::ProgramFolder pf{QStringLiteral("Lexovia")};
    QString exe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    Folder()
    {
        exe = pf.nativeOf(QStringLiteral("C:\\Quorvane\\Lexovia"));
        QFile::copy(QStringLiteral(QV_BINARY_DIR "/program/Lexovia"), exe);
        QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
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

}  // namespace
