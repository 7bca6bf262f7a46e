#include "testsupport/startedprograms.h"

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

// A stat file of /proc: "pid (name) state ppid ..."; the name may hold spaces and brackets,
// so the fields are counted from the last ")".
QList<QByteArray> statFields(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    return stat.mid(close + 2).split(' ');  // [0] is the state, field 3 of the file
}

bool ended(const QList<QByteArray>& fields) { return fields.isEmpty() || fields.at(0) == "Z" || fields.at(0) == "X"; }

// The process's start time, 0 when it does not run. A process runs until its last thread
// has ended: its first thread may be a zombie already while the others still hold what the
// process had open (its sockets among them).
qint64 startTime(qint64 pid)
{
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    const QList<QByteArray> f = statFields(proc + QStringLiteral("/stat"));
    if (f.size() <= 19)
        return 0;
    bool live = !ended(f);
    const QStringList threads = QDir(proc + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& t : threads)
        live = live || !ended(statFields(proc + QStringLiteral("/task/") + t + QStringLiteral("/stat")));
    return live ? f.at(19).toLongLong() : 0;  // field 22 of the file
}

// The real shell, but each program started is written down, and its output goes to a file.
class TrackingShell : public plat::DesktopShell
{
public:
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
        p.setStandardOutputFile(m_output, QIODevice::Append);
        p.setStandardErrorFile(m_output, QIODevice::Append);
        qint64 pid = 0;
        if (!p.startDetached(&pid))
            return false;
        m_started.append({pid, startTime(pid)});
        return true;
    }

private:
    QString m_output;
    QList<StartedPrograms::Started>& m_started;
};

}  // namespace

bool processRuns(qint64 pid) { return pid > 0 && startTime(pid) != 0; }

QList<qint64> processesIn(const QString& nativeFolder)
{
    QString folder = QFileInfo(nativeFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(nativeFolder);
    const QString inside = folder + QLatin1Char('/');
    const QString deleted = QStringLiteral(" (deleted)");
    QList<qint64> pids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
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
    for (const Started& s : std::as_const(m_started))
        if (s.since != 0 && startTime(s.pid) == s.since)
            running.append(s.pid);
    for (const QString& folder : std::as_const(m_folders))
        for (const qint64 pid : processesIn(folder))
            if (!running.contains(pid))
                running.append(pid);
    if (!running.isEmpty() && !killAndWait(running))
        qWarning().noquote() << "Processes the test started did not end when killed:" << running;
    return running;
}

}  // namespace qvtest
