/*
 * Tests that SIGINT and SIGTERM end the program the way its own exit does. A
 * plat::TerminationSignals watcher emits received, which the tests connect to
 * signalexit::onTerminationSignal. Each test then reads back the exit count and the last lines of
 * the log. The signal handling is saved once, set to default before each test and restored after
 * it, so the watcher sees the signals and QtTest gets its handlers back.
 */
#include "mainwindow/frmMain.h"
#include "mainwindow/modMainStartup.h"
#include "mainwindow/signalexit.h"

#include "files/filesglobals.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include "platform/termsignals.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <csignal>

#include <unistd.h>

namespace {

// A program folder whose registry names a host, answered prompts, and an end of the
// process that only records; the log is read back whole.
struct Scene {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::ExitRecorder exits;

    // Uses a minimal ini plus a registry copied from the fixture, and stops the whole run with
    // qFatal when either file cannot be opened. The files and exit state are reset before any test
    // step runs.
    Scene()
    {
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[MAIN]\r\nVirgin=0\r\n");
        QFile reg(pf.prefix() + QStringLiteral("/user.reg"));
        if (!reg.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the registry");
        QFile fixture(QStringLiteral(QV_TEST_DATA_DIR "/host.user.reg"));
        if (!fixture.open(QIODevice::ReadOnly))
            qFatal("missing fixture host.user.reg");
        reg.write(fixture.readAll());
        resetFilesGlobals();
        modMain::resetExitForTests();
        // Every modal dialog is rejected at once, so the exit path never waits on one.
        prompts.onModal = [](QDialog& d) {
            d.reject();
            return int(QDialog::Rejected);
        };
    }
    ~Scene()
    {
        // The main window is deleted and deferred deletes are flushed before the exit state, the
        // abnormal-close hook and the message handler are reset.
        delete modMain::mainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modMain::resetExitForTests();
        CMessageHandler::setAbnormalCloseHook({});
        gMsgHandler.reset();
        resetFilesGlobals();
    }

    // Joins every file in the log folder in entry order, read as Latin-1, and splits the result at
    // CRLF, dropping empty lines. The tests look only at its last lines.
    QStringList logLines() const
    {
        const QDir dir(pf.nativeOf(QStringLiteral("C:\\Quorvane\\Log")));
        QString all;
        for (const QString& name : dir.entryList(QDir::Files))
            all += QString::fromLatin1(pf.readFile(QStringLiteral("C:\\Quorvane\\Log\\") + name));
        return all.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

// The test process may have been started with a signal ignored (a shell's background
// job ignores SIGINT), and QtTest has handlers of its own; these tests are about the
// signals arriving, and give QtTest its handlers back afterwards.
struct sigaction gSaved[2];
// In step with gSaved: index 0 is SIGINT and index 1 is SIGTERM.
constexpr int kSignals[2] = {SIGINT, SIGTERM};

void saveSignals()
{
    for (int i = 0; i < 2; ++i)
        ::sigaction(kSignals[i], nullptr, &gSaved[i]);
}
// Clears any ignore or handler that the process started with, so that a watcher built in the test
// takes the signal.
void defaultSignals()
{
    for (const int signo : kSignals)
        std::signal(signo, SIG_DFL);
}
void restoreSignals()
{
    for (int i = 0; i < 2; ++i)
        ::sigaction(kSignals[i], &gSaved[i], nullptr);
}

// Does nothing; it only serves as a handler that can be recognised once the watcher has gone.
extern "C" void ownHandler(int) { }

}  // namespace

class TestSignalExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { saveSignals(); }
    void init() { defaultSignals(); }
    void cleanup() { restoreSignals(); }

    // With the window shown, cleanup is credited to the window's unload; during start-up it is
    // credited to the signal's own name.
    void aSignalEndsTheProgramAsItsExitDoes_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<QString>("cleanupSource");
        QTest::newRow("TERM, window shown") << int(SIGTERM) << true << QStringLiteral("frmMain.Form_QueryUnload");
        QTest::newRow("INT, window shown") << int(SIGINT) << true << QStringLiteral("frmMain.Form_QueryUnload");
        QTest::newRow("TERM during start-up") << int(SIGTERM) << false << QStringLiteral("SIGTERM");
        QTest::newRow("INT during start-up") << int(SIGINT) << false << QStringLiteral("SIGINT");
    }
    void aSignalEndsTheProgramAsItsExitDoes()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, windowShown);
        QFETCH(QString, cleanupSource);

        Scene s;
        plat::TerminationSignals watcher;
        QVERIFY(watcher.watching());
        connect(&watcher, &plat::TerminationSignals::received, &signalexit::onTerminationSignal);
        QPointer<frmMain> window;
        if (windowShown) {
            modMain::Main();
            window = modMain::mainForm();
            QVERIFY(window);
            QVERIFY(window->isVisible());
        } else {
            gMsgHandler = std::make_unique<CMessageHandler>();
        }

        // The signal goes to this very process; QTRY_COMPARE keeps the event loop running until
        // the recorder has counted the exit.
        QCOMPARE(::kill(::getpid(), signalNumber), 0);
        QTRY_COMPARE(s.exits.calls, 1);

        // The exit releases the message handler.
        QVERIFY(!gMsgHandler);
        const QStringList lines = s.logLines();
        // Read from the end: the received signal, the cleanup source, the close line, and the
        // handler's end line last.
        QVERIFY(lines.size() >= 4);
        const QString name = signalNumber == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM");
        QVERIFY2(lines.at(lines.size() - 4).endsWith(QStringLiteral("] Received ") + name),
            qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.at(lines.size() - 3).endsWith(QStringLiteral("] Cleanup Source:") + cleanupSource));
        QVERIFY(lines.at(lines.size() - 2).endsWith(QStringLiteral("] Close Application - Quorvane.exe")));
        QCOMPARE(lines.last(), CMessageHandler::endLine());
        if (windowShown) {
            // The window is gone only after deferred deletes are flushed, which leaves the
            // QPointer null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!window);
        }
    }

    // Two signals sent back to back: the exit is recorded once and still once 50 ms later. The log
    // still ends with the end line, so the second signal wrote nothing after it.
    void aSecondSignalDuringTheExitEndsNothingTwice()
    {
        Scene s;
        plat::TerminationSignals watcher;
        connect(&watcher, &plat::TerminationSignals::received, &signalexit::onTerminationSignal);
        gMsgHandler = std::make_unique<CMessageHandler>();
        QCOMPARE(::kill(::getpid(), SIGTERM), 0);
        QCOMPARE(::kill(::getpid(), SIGINT), 0);
        QTRY_COMPARE(s.exits.calls, 1);
        QTest::qWait(50);
        QCOMPARE(s.exits.calls, 1);
        QCOMPARE(s.logLines().last(), CMessageHandler::endLine());
    }

    void aSignalStartedIgnoredStaysIgnored()
    {
        // Ignored before the watcher is built, so the watcher leaves SIGINT as it is and nothing
        // is received within 50 ms.
        std::signal(SIGINT, SIG_IGN);
        plat::TerminationSignals watcher;
        int received = 0;
        connect(&watcher, &plat::TerminationSignals::received, [&](int) { ++received; });
        QCOMPARE(::kill(::getpid(), SIGINT), 0);
        QTest::qWait(50);
        QCOMPARE(received, 0);
        // TERM was not ignored, so the watcher has it.
        QCOMPARE(::kill(::getpid(), SIGTERM), 0);
        QTRY_COMPARE(received, 1);
    }

    void theEarlierHandlingComesBackAfterTheWatcher()
    {
        // Installed before the watcher, so destroying the watcher must put this handler back for
        // SIGTERM, while SIGINT returns to the SIG_DFL that init set.
        std::signal(SIGTERM, ownHandler);
        {
            plat::TerminationSignals watcher;
            QVERIFY(watcher.watching());
            // Only one watcher at a time: the second would take the first one's signals.
            plat::TerminationSignals second;
            QVERIFY(!second.watching());
        }
        // Zero-initialised, so only the fields that sigaction fills are compared.
        struct sigaction now {
        };
        QCOMPARE(::sigaction(SIGTERM, nullptr, &now), 0);
        QVERIFY(now.sa_handler == ownHandler);
        QCOMPARE(::sigaction(SIGINT, nullptr, &now), 0);
        QVERIFY(now.sa_handler == SIG_DFL);
    }
};

QTEST_MAIN(TestSignalExit)
#include "tst_signalexit.moc"
