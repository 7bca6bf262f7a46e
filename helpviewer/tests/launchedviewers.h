#pragma once

// The built viewer started for real by the help viewer's tests: installed in a program folder
// of the test's own with the help the program folder ships, started by Quorvane's help
// launcher or by the test, each ending with the test.

#include "helpviewer/tests/viewerfixture.h"

#include "services/core/appinfo.h"
#include "services/modHelp.h"
#include "testsupport/startedprograms.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <functional>

namespace {

// Runs as Quorvane in the same program folder, with its shipped settings (no [HELP]
// section of its own).
inline void asQuorvane(const std::function<void()>& work)
{
    const services::AppInfo viewer = services::appInfo();
    services::AppInfo quorvane = viewer;
    quorvane.title = quorvane.exeName = QStringLiteral("Quorvane");
    services::setAppInfo(quorvane);
    work();
    services::setAppInfo(viewer);
}

// The help line Quorvane writes.
inline QString quorvaneHelpLine(const QString& related, const QString& topic)
{
    QString line;
    asQuorvane([&] { line = modHelp::sHelpCommandLine(related, topic); });
    return line;
}

// The program folder as the build lays it out: the shipped settings and help.
inline void installShippedHelp(const qvtest::ProgramFolder& pf, const QString& folder = QStringLiteral("C:\\Quorvane"))
{
    const QString data = QStringLiteral(QV_SOURCE_DIR "/data");
    QFile ini(data + QStringLiteral("/Lexovia.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    pf.writeFile(folder + QStringLiteral("\\Lexovia.ini"), ini.readAll());
    QDirIterator it(data + QStringLiteral("/HTML"), QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        pf.writeFile(folder + QStringLiteral("\\HTML\\") + it.fileName(), f.readAll());
    }
}

// The built program, copied into a folder of the program folder's drive, ready to start.
inline QString installViewer(const qvtest::ProgramFolder& pf, const QString& folder)
{
    installShippedHelp(pf, folder);
    return qvtest::installProgram(QStringLiteral("Lexovia"), pf.nativeOf(folder));
}

// Points the temporary folder (where the viewers' local socket lives) at a folder until it goes.
struct TempDirFor {
    QByteArray old;
    bool had;
    explicit TempDirFor(const QString& folder) : old(qgetenv("TMPDIR")), had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", folder.toLocal8Bit());
    }
    ~TempDirFor()
    {
        if (had)
            qputenv("TMPDIR", old);
        else
            qunsetenv("TMPDIR");
    }
};

// Whether a viewer started from a folder has shown its list: the list placed itself, and its
// place is in the folder's settings. A viewer shows it once it has taken the one running
// viewer's name, or given up waiting for it.
inline bool listShown(const qvtest::ProgramFolder& pf, const QString& folder)
{
    return pf.readFile(folder + QStringLiteral("\\Lexovia.ini")).contains("frmHelpHeight");
}

// Whether a started viewer ends within a few seconds (or already has).
inline bool ends(QProcess& viewer) { return viewer.state() == QProcess::NotRunning || viewer.waitForFinished(8000); }

// The viewers a test starts, from its program folder, end with the test by their process
// ids whatever happened in it; their output goes into a file of the test's own.
struct ViewersEnd : qvtest::StartedPrograms {
    explicit ViewersEnd(const qvtest::ProgramFolder& pf)
        : StartedPrograms(pf.prefix() + QStringLiteral("/viewers.out"), {pf.driveC()})
    { }
    // A viewer started by the test itself, with its output there too.
    void start(QProcess& viewer, const QString& exe) const
    {
        viewer.setStandardInputFile(QProcess::nullDevice());
        viewer.setStandardOutputFile(outputFile(), QIODevice::Append);
        viewer.setStandardErrorFile(outputFile(), QIODevice::Append);
        viewer.start(exe, {});
    }
};

// The built viewer in a program folder of its own, for Quorvane's help launcher to start for
// real: the viewers inherit this prefix and no screen, meet in a temporary folder of the
// test's own (not with any other viewer of the user), and end with the test.
struct LaunchedViewers {
    ViewerFixture v;
    bool installed = false;
    TempDirFor sockets{v.pf.prefix()};
    ViewersEnd viewers{v.pf};
    LaunchedViewers()
    {
        installed = !installViewer(v.pf, QStringLiteral("C:\\Quorvane")).isEmpty();
        qputenv("WINEPREFIX", v.pf.prefix().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

}  // namespace
