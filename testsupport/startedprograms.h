#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Every program a test starts ends with the test, whatever happened in it: a failed check
// returns from the test function at once, and a program left running would outlive its
// test, and hold the test runner's output open until the runner gives up on the test.
namespace qvtest {

// While it lives, the programs the product starts through the shell start for real (as the
// desktop's shell starts them), each written down by its process id, with its output going
// into a file instead of the test's own output. When it goes, each of them still running is
// killed by its id, and so is every process whose executable lies in one of the folders it
// watches (a program one of them started in turn, or one the test started itself there);
// it waits until they are gone.
class StartedPrograms
{
public:
    // outputFile: the file the programs' output goes to; folders: native folders whose
    // programs end with the test (they must still exist when this object goes).
    StartedPrograms(QString outputFile, QStringList folders);
    ~StartedPrograms();
    StartedPrograms(const StartedPrograms&) = delete;
    StartedPrograms& operator=(const StartedPrograms&) = delete;

    // The process ids of the programs started through the shell, in the order they started.
    QList<qint64> started() const;
    QString outputFile() const { return m_output; }
    // Ends every program this object answers for now; the ids of those that still ran.
    QList<qint64> endAll();

    struct Started {
        qint64 pid = 0;
        // The process's start time (the kernel's clock ticks since boot): a process id the
        // system has given to another process since is not killed.
        qint64 since = 0;
    };

private:
    QString m_output;
    QStringList m_folders;
    QList<Started> m_started;
};

// Whether a process runs: one of its threads has not ended (a zombie no longer counts).
bool processRuns(qint64 pid);
// The processes whose executable lies in a native folder (also once the file was deleted).
QList<qint64> processesIn(const QString& nativeFolder);
// Kills the processes and waits up to waitMs until they are gone; false when one is not.
bool killAndWait(const QList<qint64>& pids, int waitMs = 10000);

}  // namespace qvtest
