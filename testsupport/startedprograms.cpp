/*
 * Makes the programs a test starts end with it. The constructor swaps the platform's shell for a
 * TrackingShell. That shell starts each program detached, with its output appended to one file,
 * and adds the program's id and start time to the list this object owns. The destructor first
 * removes that shell, so no program can start while it runs. It then has endAll gather the listed
 * programs still running under the same start time, add every process whose executable lies in a
 * watched folder, kill them all and wait. processesIn reads /proc.
 */
#include "testsupport/startedprograms.h"

#include "platform/processes.h"
#include "platform/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>

namespace qvtest {
namespace {

// The real shell, but each program started is written down, and its output goes to a file.
class TrackingShell : public plat::DesktopShell
{
public:
    // m_started refers to the list of the StartedPrograms that installs this shell; that object
    // removes the shell before the list goes.
    TrackingShell(QString output, QList<StartedPrograms::Started>& started)
        : m_output(std::move(output)), m_started(started)
    { }

protected:
    bool startDetached(const QString& exe, const QStringList& arguments, const QString& workingFolder) override
    {
        QProcess p;
        p.setProgram(exe);
        p.setArguments(arguments);
        p.setWorkingDirectory(workingFolder);
        p.setStandardInputFile(QProcess::nullDevice());
        // Output and errors append to one file, so each program started adds to what earlier ones
        // wrote.
        p.setStandardOutputFile(m_output, QIODevice::Append);
        p.setStandardErrorFile(m_output, QIODevice::Append);
        qint64 pid = 0;
        if (!p.startDetached(&pid))
            return false;
        // A process that has already ended gives a start time of 0, and endAll skips such an
        // entry.
        m_started.append({pid, plat::processStartTime(pid)});
        return true;
    }

private:
    QString m_output;
    QList<StartedPrograms::Started>& m_started;
};

}  // namespace

// A process runs while the platform gives it a start time; ids of 0 or less are never asked.
bool processRuns(qint64 pid) { return pid > 0 && plat::processStartTime(pid) != 0; }

QList<qint64> processesIn(const QString& nativeFolder)
{
    // An empty canonical path means the folder does not exist; the cleaned path is compared
    // instead.
    QString folder = QFileInfo(nativeFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(nativeFolder);
    // The trailing slash keeps a folder from matching a sibling whose name only begins the same.
    const QString inside = folder + QLatin1Char('/');
    // The kernel appends this to the exe link once the file is deleted; chopping it lets such a
    // program still match its folder.
    const QString deleted = QStringLiteral(" (deleted)");
    QList<qint64> pids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // The test's own process is skipped, so a test program lying in a watched folder does not
        // kill itself.
        if (!number || pid == QCoreApplication::applicationPid())
            continue;
        QString exe = QFile::symLinkTarget(QStringLiteral("/proc/") + entry + QStringLiteral("/exe"));
        if (exe.endsWith(deleted))
            exe.chop(deleted.size());
        if (exe.startsWith(inside) && processRuns(pid))
            pids.append(pid);
    }
    return pids;
}

bool killAndWait(const QList<qint64>& pids, int waitMs)
{
    for (const qint64 pid : pids)
        ::kill(pid_t(pid), SIGKILL);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        bool any = false;
        for (const qint64 pid : pids)
            any = any || processRuns(pid);
        if (!any)
            return true;
        // With the default 10000 ms and 10 ms sleeps, about a thousand checks run before giving
        // up.
        if (clock.elapsed() > waitMs)
            return false;
        QThread::msleep(10);
    }
}

StartedPrograms::StartedPrograms(QString outputFile, QStringList folders)
    : m_output(std::move(outputFile)), m_folders(std::move(folders))
{
    plat::setShell(std::make_unique<TrackingShell>(m_output, m_started));
}

StartedPrograms::~StartedPrograms()
{
    // The shell goes before the killing, so nothing the product does meanwhile starts a program
    // through it.
    plat::setShell(nullptr);
    const QList<qint64> left = endAll();
    if (!left.isEmpty())
        qWarning().noquote() << "Killed at the end of the test, still running:" << left;
    if (QTest::currentTestFailed()) {
        QFile out(m_output);
        if (out.open(QIODevice::ReadOnly) && out.size() > 0)
            qInfo().noquote() << "The output of the programs the test started:\n"
                              << QString::fromLocal8Bit(out.readAll());
    }
}

QList<qint64> StartedPrograms::started() const
{
    QList<qint64> pids;
    for (const Started& s : m_started)
        pids.append(s.pid);
    return pids;
}

QList<qint64> StartedPrograms::endAll()
{
    QList<qint64> running;
    // An entry is killed only while its pid still has the recorded start time, so an id the system
    // gave to another process is left alone.
    for (const Started& s : std::as_const(m_started))
        if (s.since != 0 && plat::processStartTime(s.pid) == s.since)
            running.append(s.pid);
    for (const QString& folder : std::as_const(m_folders))
        for (const qint64 pid : processesIn(folder))
            if (!running.contains(pid))
                running.append(pid);
    // The ids come back whether or not the kill worked, so the destructor can name what was still
    // running.
    if (!running.isEmpty() && !killAndWait(running))
        qWarning().noquote() << "Processes the test started did not end when killed:" << running;
    return running;
}

}  // namespace qvtest
