#include "helpviewer/core/CSingleViewer.h"

#include <QSignalSpy>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QUuid>

namespace {
QString uniqueName() { return QStringLiteral("LexoviaTest-") + QUuid::createUuid().toString(QUuid::Id128); }
}  // namespace

class TestSingleViewer : public QObject
{
    Q_OBJECT

private slots:
    void noViewerRunning() { QVERIFY(!CSingleViewer::closeRunningViewer(uniqueName(), 2000)); }

    void aSecondStartEndsTheRunningViewer()
    {
        const QString name = uniqueName();
        auto* first = new CSingleViewer(name);
        QVERIFY(first->listen());
        int closes = 0;
        // The running viewer's exit: its process ends, which drops the connection.
        connect(first, &CSingleViewer::closeRequested, this, [&] {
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
};

QTEST_GUILESS_MAIN(TestSingleViewer)
#include "tst_singleviewer.moc"
