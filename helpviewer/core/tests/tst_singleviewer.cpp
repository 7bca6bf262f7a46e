#include "helpviewer/core/CSingleViewer.h"

#include "platform/ownerlock.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>
#include <QUuid>

namespace {
QString uniqueName() { return QStringLiteral("LexoviaTest-") + QUuid::createUuid().toString(QUuid::Id128); }
}  // namespace

class TestSingleViewer : public QObject
{
    Q_OBJECT

private slots:
    // The sockets and their locks in a folder of this test's own.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
    }

    void noViewerRunning() { QVERIFY(!CSingleViewer::closeRunningViewer(uniqueName(), 2000)); }

    void aSecondStartEndsTheRunningViewer()
    {
        const QString name = uniqueName();
        int closes = 0;
        auto* first = new CSingleViewer(name);
        // Gone with the test function however it returns: no viewer of it listens on.
        const auto endFirst = qScopeGuard([first = QPointer<CSingleViewer>(first)] { delete first.data(); });
        QVERIFY(first->listen());
        // The running viewer's exit: its process ends, which drops the connection.
        connect(first, &CSingleViewer::closeRequested, first, [first, &closes] {
            ++closes;
            first->deleteLater();
        });
        QVERIFY(CSingleViewer::closeRunningViewer(name, 5000));
        QCOMPARE(closes, 1);

        // The second viewer then takes the name over and is the one running.
        CSingleViewer second(name);
        QVERIFY(second.listen());
        QSignalSpy asked(&second, &CSingleViewer::closeRequested);
        QVERIFY(!CSingleViewer::closeRunningViewer(name, 300));  // it does not end here
        QCOMPARE(asked.size(), 1);
    }

    void aNameLeftByACrashedViewerIsTakenOver()
    {
        const QString name = uniqueName();
        // What a viewer that crashed leaves: the socket file, with nobody listening.
        QFile stale(QDir::tempPath() + QLatin1Char('/') + name);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QVERIFY(!CSingleViewer::closeRunningViewer(name, 500));
        CSingleViewer next(name);
        QVERIFY(next.listen());
        QSignalSpy asked(&next, &CSingleViewer::closeRequested);
        CSingleViewer::closeRunningViewer(name, 300);
        QCOMPARE(asked.size(), 1);
    }

    // A viewer asked to close may take longer to end than the next start waits for it (a
    // busy machine). Until its process has gone it owns the name: the next viewer neither
    // takes the socket from under it nor is left unreachable when the old one's end removes
    // its socket; it takes the name as soon as the old one has gone, and the next start then
    // reaches it.
    void aViewerStillEndingKeepsTheNameUntilItHasGone()
    {
        const QString name = uniqueName();
        int firstAsked = 0;
        QPointer<CSingleViewer> first = new CSingleViewer(name);
        // Gone with the test function however it returns, and with it its timer and the
        // connections that count on this function's variables.
        const auto endFirst = qScopeGuard([&first] { delete first.data(); });
        QVERIFY(first->listen());
        CSingleViewer* const ending = first.data();
        connect(ending, &CSingleViewer::closeRequested, ending, [ending, &firstAsked] {
            if (++firstAsked == 1)
                QTimer::singleShot(1500, ending, [ending] { delete ending; });
        });
        // The next start asks it to close, and its end takes longer than the start waits.
        QVERIFY(!CSingleViewer::closeRunningViewer(name, 200));
        QCOMPARE(firstAsked, 1);

        CSingleViewer second(name);
        second.takeOver(300);
        const bool tookItFromTheFirst = second.isListening();
        QVERIFY(first);
        const int askedBefore = firstAsked;
        QSignalSpy secondAsked(&second, &CSingleViewer::closeRequested);
        CSingleViewer::closeRunningViewer(name, 200);
        const bool firstReachedMeanwhile = firstAsked > askedBefore;

        // Once the first has gone, the second has the name, and a start reaches it.
        QTRY_VERIFY(!first);
        QTRY_VERIFY(CSingleViewer::isRunning(name));
        QVERIFY(second.isListening());
        secondAsked.clear();
        QVERIFY(!CSingleViewer::closeRunningViewer(name, 300));  // the second does not end here
        QCOMPARE(secondAsked.size(), 1);
        // While the first was ending, the name stayed the first one's.
        QVERIFY(!tookItFromTheFirst);
        QVERIFY(firstReachedMeanwhile);
    }

    // The running viewer takes longer to end than two new viewers wait for it (two help
    // requests on a busy machine): both go on waiting in the background, each having asked it
    // once. Once it has gone, one viewer stays, the later request's, and a start reaches it;
    // the earlier one ends, whichever of the two took the name first.
    void twoViewersWaitingForAnOwnerThatEndsLateLeaveTheLaterOne_data()
    {
        QTest::addColumn<bool>("earlierTakesFirst");
        QTest::newRow("the earlier request takes the name first") << true;
        QTest::newRow("the later request takes the name first") << false;
    }
    void twoViewersWaitingForAnOwnerThatEndsLateLeaveTheLaterOne()
    {
        QFETCH(bool, earlierTakesFirst);
        const QString name = uniqueName();
        QPointer<CSingleViewer> owner = new CSingleViewer(name);
        QPointer<CSingleViewer> earlier;
        QPointer<CSingleViewer> later;
        const auto endAll = qScopeGuard([&] {
            delete owner.data();
            delete earlier.data();
            delete later.data();
        });
        QVERIFY(owner->listen());
        // The owner does not end when asked, not yet; the others' exit ends them when asked.
        QSignalSpy ownerAsked(owner.data(), &CSingleViewer::closeRequested);
        const auto endsWhenAsked = [](CSingleViewer* v) {
            connect(v, &CSingleViewer::closeRequested, v, &QObject::deleteLater);
            return v;
        };
        earlier = endsWhenAsked(new CSingleViewer(name));
        QVERIFY(!earlier->takeOver(300));
        later = endsWhenAsked(new CSingleViewer(name));
        QVERIFY(!later->takeOver(300));
        QTRY_COMPARE(ownerAsked.size(), 2);
        QTest::qWait(500);
        QCOMPARE(ownerAsked.size(), 2);  // each asked it once, though each went on trying
        QVERIFY(earlier && later);

        // The owner ends, and one of the two takes the name before the other tries again.
        delete owner.data();
        QVERIFY((earlierTakesFirst ? earlier : later)->listen());
        QTRY_VERIFY(!earlier);
        QVERIFY(later);
        QTRY_VERIFY(later->isListening());
        QVERIFY(CSingleViewer::closeRunningViewer(name, 5000));
        QVERIFY(!later);
        QVERIFY(!CSingleViewer::isRunning(name));
    }

    // The name's owner is a process (flock(1) holding the lock, as a viewer's process holds
    // it): a viewer leaves the owner's socket alone while it lives, and takes the name once
    // that process was killed, whose lock went with it.
    void aNameOwnedByAnotherProcessIsTakenOnceItIsGone()
    {
        const QString name = uniqueName();
        const QString lockFile = plat::localServerLockFile(name);
        QProcess owner;
        owner.start(QStringLiteral("flock"),
            {QStringLiteral("--no-fork"), lockFile, QStringLiteral("sleep"), QStringLiteral("60")});
        QVERIFY(owner.waitForStarted());
        QTRY_VERIFY(!plat::OwnerLock(lockFile).tryTake());
        // The owner's socket, as it listens.
        QFile socket(QDir::tempPath() + QLatin1Char('/') + name);
        QVERIFY(socket.open(QIODevice::WriteOnly));
        socket.close();

        CSingleViewer next(name);
        QVERIFY(!next.listen());
        QVERIFY(socket.exists());
        QVERIFY(!next.takeOver(300));
        QVERIFY(socket.exists());

        owner.kill();
        QVERIFY(owner.waitForFinished());
        QTRY_VERIFY(next.isListening());
        QSignalSpy asked(&next, &CSingleViewer::closeRequested);
        CSingleViewer::closeRunningViewer(name, 300);
        QCOMPARE(asked.size(), 1);
        next.stop();
        QVERIFY(!socket.exists());
    }

private:
    QTemporaryDir m_tmp;
};

QTEST_GUILESS_MAIN(TestSingleViewer)
#include "tst_singleviewer.moc"
