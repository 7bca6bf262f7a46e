// One Quorvane per program folder. In this process: a second start's request brings the
// minimised main window back and forward. As processes: the built program started twice
// on one program folder, where the second start says so in its terminal and ends while
// the first goes on; and a copy killed outright, after which the next start opens its
// window as usual.
#include "installedcopy.h"
#include "setselectionfixture.h"

#include "mainwindow/secondstart.h"

#include "platform/singleinstance.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

using namespace selectiontest;
using installedcopy::Installation;

class TestSecondStart : public QObject
{
    Q_OBJECT
private slots:
    void theRunningWindowComesForward();
    void aSecondStartEndsAndTheFirstGoesOn();
    void aKilledCopyDoesNotBlockTheNextStart();
};

void TestSecondStart::theRunningWindowComesForward()
{
    Window w;
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    w.form->showMinimized();
    QTRY_VERIFY(w.form->isMinimized());

    QTemporaryDir folder;
    plat::SingleInstance running(folder.path(), QStringLiteral("Quorvane"));
    QVERIFY(running.claim());
    QObject::connect(&running, &plat::SingleInstance::showRequested, &secondstart::bringForward);
    plat::SingleInstance later(folder.path(), QStringLiteral("Quorvane"));
    QVERIFY(!later.claim());
    QVERIFY(later.askRunningToShow(5000));

    QTRY_VERIFY(!w.form->isMinimized());
    QVERIFY(w.form->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w.form.get()));
    QVERIFY(w.pf.readFile(gMsgHandler->logFilePath()).contains("Another start on this program folder"));
}

void TestSecondStart::aSecondStartEndsAndTheFirstGoesOn()
{
    Installation inst;
    QProcess first;
    inst.start(first);
    QVERIFY2(inst.holds(first), qPrintable(inst.why(first)));

    QProcess second;
    inst.start(second);
    QVERIFY2(second.waitForFinished(30000), "the second start did not end");
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(said.contains(QStringLiteral("Quorvane already runs on the program folder ") + inst.program
                 + QStringLiteral(" (process ") + QString::number(first.processId())
                 + QStringLiteral("): its window has been brought forward.")),
        qPrintable(said));
    QCOMPARE(first.state(), QProcess::Running);
    QTRY_VERIFY(inst.log().contains(QStringLiteral("Another start on this program folder")));
    // The second start wrote nothing of its own: one run in the log.
    QCOMPARE(inst.log().count(QStringLiteral("Initialize Quorvane")), 1);

    first.terminate();
    if (!first.waitForFinished(20000)) {
        first.kill();
        first.waitForFinished();
        QFAIL("the first copy did not end on TERM");
    }
}

void TestSecondStart::aKilledCopyDoesNotBlockTheNextStart()
{
    Installation inst;
    QProcess killed;
    inst.start(killed);
    QVERIFY2(inst.holds(killed), qPrintable(inst.why(killed)));
    ::kill(pid_t(killed.processId()), SIGKILL);
    QVERIFY(killed.waitForFinished(10000));

    // The next start gets as far as its painted main window with the CC2 set.
    QProcess next;
    inst.start(next, true);
    QVERIFY2(next.waitForFinished(60000), "the next start did not show its window");
    const QByteArray out = next.readAllStandardOutput();
    QCOMPARE(next.exitCode(), 0);
    QVERIFY2(out.startsWith("shown ") && out.contains(" set=0 "), out.constData());
}

QTEST_MAIN(TestSecondStart)
#include "tst_secondstart.moc"
