// The owner of a name: one holder at a time, and the file says who holds it, whole, also
// when the next holder's lines are shorter than the last one's.
#include "platform/ownerlock.h"

#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using plat::OwnerLock;

class TestOwnerLock : public QObject
{
    Q_OBJECT
private slots:
    void oneHolderAtATimeNamedInTheFile()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("name.lock"));
        {
            OwnerLock first(file);
            QCOMPARE(first.take("a longer note of the first holder"), OwnerLock::Take::Taken);
            QCOMPARE(first.take(), OwnerLock::Take::Taken);
            OwnerLock second(file);
            QCOMPARE(second.take(), OwnerLock::Take::Held);
            QCOMPARE(second.holder().pid, qint64(::getpid()));
            QCOMPARE(second.holder().note, QByteArray("a longer note of the first holder"));
        }
        OwnerLock next(file);
        QCOMPARE(next.take("short"), OwnerLock::Take::Taken);
        QCOMPARE(next.holder().note, QByteArray("short"));
        next.release();
        OwnerLock without(file);
        QVERIFY(without.tryTake());
        QCOMPARE(without.holder().pid, qint64(::getpid()));
        QVERIFY(without.holder().note.isEmpty());
    }

    void noFileNoLock()
    {
        OwnerLock lock(QStringLiteral("/nonexistent-folder-of-the-test/name.lock"));
        QCOMPARE(lock.take(), OwnerLock::Take::NoLock);
        QVERIFY(!lock.holder().known());
    }
};

QTEST_GUILESS_MAIN(TestOwnerLock)
#include "tst_ownerlock.moc"
