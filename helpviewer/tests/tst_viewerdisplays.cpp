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
#include <QTest>

namespace {

// A virtual X server of the test's own, without a window manager (a viewer needs none); it
// ends with the test.
class XServer
{
public:
    XServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        m_server.setStandardInputFile(QProcess::nullDevice());
        m_server.setStandardErrorFile(QProcess::nullDevice());
        // It picks a free display and writes its number on its output.
        m_server.start(xvfb,
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("800x600x24")});
        QByteArray out;
        const QDeadlineTimer deadline(30000);
        while (!out.contains('\n') && !deadline.hasExpired() && m_server.waitForReadyRead(1000))
            out += m_server.readAllStandardOutput();
        bool number = false;
        const int n = out.trimmed().toInt(&number);
        if (number)
            m_display = QLatin1Char(':') + QString::number(n);
    }
    ~XServer()
    {
        m_server.kill();
        m_server.waitForFinished(10000);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N"; empty when no server could be started.
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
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
        const XServer second;
        if (first.display().isEmpty() || second.display().isEmpty())
            QSKIP("No virtual X server (Xvfb) could be started here");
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
