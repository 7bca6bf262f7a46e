// One running viewer per user and display: a viewer started on another display (another
// desktop, a virtual X server a test runs) leaves the running one alone, and one started on
// the same display, however its name is written, takes its place as before. A viewer a test
// starts never meets one the user runs.
#include "helpviewer/tests/launchedviewers.h"

#include "helpviewer/core/CSingleViewer.h"
#include "platform/displayname.h"
#include "platform/ownerlock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A virtual X server of the test's own, without a window manager (a viewer needs none); it
// ends with the test. One that does not come up (on a busy machine another server starting at
// the same moment was seen to take the display it had picked) is ended and a fresh one
// started, a few times.
class XServer
{
public:
    XServer()
    {
        m_program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (m_program.isEmpty())
            return;
        constexpr int kTries = 3;
        for (int attempt = 1; attempt <= kTries && m_display.isEmpty(); ++attempt) {
            const QString why = start();
            if (!why.isEmpty())
                m_whyNot += QStringLiteral("try %1 of %2: %3\n").arg(attempt).arg(kTries).arg(why);
        }
    }
    ~XServer() { end(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Whether Xvfb is installed at all.
    bool installed() const { return !m_program.isEmpty(); }
    // ":N"; empty when no server could be started.
    QString display() const { return m_display; }
    // What each failed start said.
    QString whyNot() const { return m_whyNot; }

private:
    // Starts a server and waits until it says its display; why not, when it did not.
    QString start()
    {
        m_server.setStandardInputFile(QProcess::nullDevice());
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        // It picks a free display and writes its number on its output.
        m_server.start(m_program,
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("800x600x24")});
        QByteArray out;
        const QDeadlineTimer deadline(30000);
        while (!out.contains('\n') && !deadline.hasExpired() && m_server.state() != QProcess::NotRunning) {
            m_server.waitForReadyRead(1000);
            out += m_server.readAllStandardOutput();
        }
        bool number = false;
        const int n = out.trimmed().toInt(&number);
        if (number && m_server.state() == QProcess::Running) {
            m_display = QLatin1Char(':') + QString::number(n);
            return QString();
        }
        const QString said = QString::fromLocal8Bit(m_server.readAllStandardError()).trimmed();
        end();
        return m_server.error() == QProcess::FailedToStart ? m_server.errorString()
            : said.isEmpty()                                ? QStringLiteral("it gave no display within 30 s")
                                                            : said;
    }
    void end()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.kill();
        m_server.waitForFinished(10000);
    }

    QString m_program;
    QProcess m_server;
    QString m_display;
    QString m_whyNot;
};

// The name a viewer listens under on an X display.
QString nameOn(const QString& display)
{
    return CSingleViewer::nameFor(plat::displayName(QStringLiteral("xcb"), display, {}, {}));
}

}  // namespace

class TestViewerDisplays : public QObject
{
    Q_OBJECT

private slots:
    void eachDisplayHasItsViewer()
    {
        const XServer first;
        if (!first.installed())
            QSKIP("Xvfb is not installed (scripts/setup-debian.sh installs it)");
        const XServer second;
        QVERIFY2(!first.display().isEmpty(), qPrintable(QStringLiteral("no virtual X server started:\n") + first.whyNot()));
        QVERIFY2(!second.display().isEmpty(), qPrintable(QStringLiteral("no virtual X server started:\n") + second.whyNot()));
        ViewerFixture v;
        // Each viewer in a folder of its own, so each says for itself that it has shown its list.
        QStringList exe;
        for (const char* folder : {"C:\\A", "C:\\B", "C:\\C"}) {
            exe << installViewer(v.pf, QString::fromLatin1(folder));
            QVERIFY(!exe.last().isEmpty());
        }
        qputenv("WINEPREFIX", v.pf.prefix().toLocal8Bit());
        const ViewersEnd viewers(v.pf);
        const auto shown = [&](const char* folder) { return listShown(v.pf, QString::fromLatin1(folder)); };
        const auto startOn = [&](QProcess& viewer, const QString& program, const QString& display) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), display);
            viewer.setProcessEnvironment(env);
            viewers.start(viewer, program);
            return viewer.waitForStarted(20000);
        };

        QProcess a;
        QProcess b;
        QProcess c;
        QVERIFY(startOn(a, exe.at(0), first.display()));
        QTRY_VERIFY_WITH_TIMEOUT(shown("C:\\A"), 30000);
        // A viewer shows its list once it has the name: one that took it from another viewer
        // did so once that one had gone.
        QVERIFY(startOn(b, exe.at(1), second.display()));
        QTRY_VERIFY_WITH_TIMEOUT(shown("C:\\B"), 30000);
        QVERIFY2(qvtest::processRuns(a.processId()), "the viewer of the first display ended");
        QVERIFY(CSingleViewer::isRunning(nameOn(first.display())));
        QVERIFY(CSingleViewer::isRunning(nameOn(second.display())));

        // The first display once more, its screen named: the viewer there gives way.
        QVERIFY(startOn(c, exe.at(2), first.display() + QStringLiteral(".0")));
        QVERIFY2(ends(a), "the viewer of the first display did not give way to the next one there");
        QTRY_VERIFY_WITH_TIMEOUT(shown("C:\\C"), 30000);
        QVERIFY2(qvtest::processRuns(b.processId()), "the viewer of the second display ended");

        // Each ends when asked under its display's name.
        QVERIFY(CSingleViewer::closeRunningViewer(nameOn(first.display()), 20000));
        QVERIFY(ends(c));
        QVERIFY(qvtest::processRuns(b.processId()));
        QVERIFY(CSingleViewer::closeRunningViewer(nameOn(second.display()), 20000));
        QVERIFY(ends(b));
    }

    // A server that does not come up (another one starting at the same moment took its
    // display) is ended and a fresh one started; one that never comes up says why, each time.
    // Xvfb runs as itself through a stand-in that fails its first starts as it was seen to.
    void aServerThatDoesNotComeUpIsStartedAgain_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<bool>("comesUp");
        QTest::newRow("the first start fails") << 1 << true;
        QTest::newRow("the first two fail") << 2 << true;
        QTest::newRow("every start fails") << 3 << false;
    }
    void aServerThatDoesNotComeUpIsStartedAgain()
    {
        QFETCH(int, failing);
        QFETCH(bool, comesUp);
        const QString real = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (real.isEmpty())
            QSKIP("Xvfb is not installed (scripts/setup-debian.sh installs it)");
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString starts = bin.filePath(QStringLiteral("starts"));
        QFile standIn(bin.filePath(QStringLiteral("Xvfb")));
        QVERIFY(standIn.open(QIODevice::WriteOnly));
        standIn.write(QStringLiteral("#!/bin/sh\n"
                                     "echo \"$$\" >>'%1'\n"
                                     "if [ \"$(wc -l <'%1')\" -le %2 ]; then\n"
                                     "  echo '_XSERVTransSocketUNIXCreateListener: ...SocketCreateListener() failed' >&2\n"
                                     "  exit 1\n"
                                     "fi\n"
                                     "exec '%3' \"$@\"\n")
                          .arg(starts)
                          .arg(failing)
                          .arg(real)
                          .toLocal8Bit());
        standIn.close();
        QVERIFY(standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

        qint64 server = 0;
        {
            const XServer x;
            QVERIFY(x.installed());
            QFile started(starts);
            QVERIFY(started.open(QIODevice::ReadOnly));
            const QList<QByteArray> ids = started.readAll().split('\n');
            QCOMPARE(ids.size() - 1, comesUp ? failing + 1 : failing);
            QCOMPARE(!x.display().isEmpty(), comesUp);
            for (int i = 1; i <= failing; ++i)
                QVERIFY2(x.whyNot().contains(QStringLiteral("try %1 of 3: _XSERVTransSocketUNIXCreateListener").arg(i)),
                    qPrintable(x.whyNot()));
            if (comesUp) {
                server = ids.at(failing).toLongLong();
                QVERIFY(qvtest::processRuns(server));
            }
        }
        if (comesUp)
            QTRY_VERIFY_WITH_TIMEOUT(!qvtest::processRuns(server), 20000);
    }

    // A test program has a temporary folder of its own (testsupport/testmain.cpp), where the
    // viewers it starts meet: a viewer the user runs on the same display, in the temporary
    // folder the test was given, is never asked to close by them.
    void aViewerATestStartsMeetsNoViewerOfTheUser()
    {
        const QString given = qEnvironmentVariable("QV_TEST_GIVEN_TMPDIR");
        QVERIFY2(!given.isEmpty() && QDir(given).canonicalPath() != QDir(QDir::tempPath()).canonicalPath(),
            "the test runs in the temporary folder it was given");
        // The user's viewer of this display (offscreen, as the test's viewers are), where a
        // viewer the user starts listens. Its lock file goes again if it was not there.
        const QString users = given + QLatin1Char('/') + CSingleViewer::defaultName();
        const QString lock = plat::localServerLockFile(users);
        const bool lockThere = QFile::exists(lock);
        CSingleViewer user(users);
        if (!user.listen())
            QSKIP("A viewer of the user's runs offscreen: it is left alone");
        const auto endUser = qScopeGuard([&] {
            user.stop();
            if (!lockThere)
                QFile::remove(lock);
        });
        QSignalSpy asked(&user, &CSingleViewer::closeRequested);

        // A viewer started as every test of it starts one: through Quorvane's help launcher,
        // with the test's own environment.
        ViewerFixture v;
        QVERIFY(!installViewer(v.pf, QStringLiteral("C:\\Quorvane")).isEmpty());
        qputenv("WINEPREFIX", v.pf.prefix().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const ViewersEnd viewers(v.pf);
        asQuorvane([] { modHelp::RunHelp(QString(), QString()); });
        QCOMPARE(viewers.started().size(), 1);
        // It shows its list once it has the name, having asked whoever had it to close (or
        // given up waiting for that one to go).
        QTRY_VERIFY_WITH_TIMEOUT(listShown(v.pf, QStringLiteral("C:\\Quorvane")), 30000);
        QCOMPARE(asked.count(), 0);
        QVERIFY(user.isListening());
        QVERIFY(CSingleViewer::closeRunningViewer(CSingleViewer::defaultName(), 20000));
        QTRY_VERIFY_WITH_TIMEOUT(!qvtest::processRuns(viewers.started().first()), 20000);
        QCOMPARE(asked.count(), 0);
    }
};

QTEST_MAIN(TestViewerDisplays)
#include "tst_viewerdisplays.moc"
