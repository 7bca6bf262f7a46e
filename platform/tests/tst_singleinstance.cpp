// One running program per program folder: a later start on the same folder finds the first
// and reaches it; other folders are free; a holder that was killed leaves nothing that
// blocks the next start, neither its lock nor its channel.
#include "platform/singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using plat::SingleInstance;

namespace {

// Starts flock(1) holding the folder's lock, as a running copy holds it; true once it does.
bool holdFromOutside(QProcess& holder, const QString& folder)
{
    const SingleInstance probe(folder, QStringLiteral("Quorvane"));
    // Without forking: the process that holds the lock is the one a kill ends.
    holder.start(QStringLiteral("flock"),
        {QStringLiteral("--no-fork"), probe.lockFile(), QStringLiteral("sleep"), QStringLiteral("60")});
    if (!holder.waitForStarted())
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        SingleInstance later(folder, QStringLiteral("Quorvane"));
        if (!later.claim())
            return true;
        QTest::qWait(20);
    }
    return false;
}

}  // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void oneCopyPerFolder()
    {
        QTemporaryDir folder;
        QTemporaryDir other;
        SingleInstance first(folder.path(), QStringLiteral("Quorvane"));
        QVERIFY(first.claim());
        QSignalSpy asked(&first, &SingleInstance::showRequested);

        SingleInstance second(folder.path(), QStringLiteral("Quorvane"));
        QVERIFY(!second.claim());
        QCOMPARE(second.runningProcess(), qint64(::getpid()));
        QVERIFY(second.askRunningToShow(5000));
        QCOMPARE(asked.count(), 1);

        // Another program folder, and another program in the same folder, are their own.
        SingleInstance elsewhere(other.path(), QStringLiteral("Quorvane"));
        QVERIFY(elsewhere.claim());
        SingleInstance viewer(folder.path(), QStringLiteral("Lexovia"));
        QVERIFY(viewer.claim());
        QVERIFY(first.channelName() != elsewhere.channelName());
    }

    // The lock held by another process (flock(1), as a copy of the program holds it) stops
    // a start; once that process is killed, the next start takes the folder, although the
    // dead holder's channel is still on the disk.
    void aKilledHolderBlocksNothing()
    {
        QTemporaryDir folder;
        const SingleInstance probe(folder.path(), QStringLiteral("Quorvane"));
        QProcess holder;
        QVERIFY(holdFromOutside(holder, folder.path()));

        // A channel nobody listens on, as a killed holder leaves it.
        const QByteArray socketPath = QFile::encodeName(QDir::tempPath() + u'/' + probe.channelName());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path) - 1);
        ::unlink(socketPath.constData());
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
        QVERIFY(QFile::exists(QFile::decodeName(socketPath)));

        holder.kill();
        QVERIFY(holder.waitForFinished());
        SingleInstance next(folder.path(), QStringLiteral("Quorvane"));
        QVERIFY(next.claim());
        QSignalSpy asked(&next, &SingleInstance::showRequested);
        SingleInstance after(folder.path(), QStringLiteral("Quorvane"));
        QVERIFY(!after.claim());
        QVERIFY(after.askRunningToShow(5000));
        QCOMPARE(asked.count(), 1);
    }

    // A start that finds the folder taken by a copy that does not answer gives up in time.
    void aSilentHolderIsNotWaitedForEver()
    {
        QTemporaryDir folder;
        QProcess holder;
        QVERIFY(holdFromOutside(holder, folder.path()));
        SingleInstance later(folder.path(), QStringLiteral("Quorvane"));
        QVERIFY(!later.claim());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!later.askRunningToShow(500));
        QVERIFY(clock.elapsed() < 5000);
        holder.kill();
        holder.waitForFinished();
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
