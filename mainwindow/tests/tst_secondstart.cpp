// One Quorvane per program folder. In this process: a second start's request brings the
// minimised main window back and forward. As processes: the built program started twice
// on one program folder, where the second start says so in its terminal and ends while
// the first goes on; and a copy killed outright, after which the next start opens its
// window as usual.
#include "setselectionfixture.h"

#include "mainwindow/secondstart.h"

#include "platform/singleinstance.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

using namespace selectiontest;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
        QFile::setPermissions(target, QFileInfo(file).permissions());
    }
    return true;
}

// The built program folder and the demo host copied into a folder of their own, with a
// prefix that names the host; the settings are the shipped ones of an installation past
// its first run that starts on the CC2 set and a blank pool, as a user starts it daily.
struct Installation {
    QTemporaryDir dir;
    QString program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

    Installation()
    {
        program = dir.path() + QStringLiteral("/program");
        if (!copyFolder(qvtest::programFolderFixture(), program)
            || !copyFolder(qvtest::demoHost(), dir.path() + QStringLiteral("/CC2")))
            qFatal("cannot copy the program folder or the demo host");
        QDir(program + QStringLiteral("/Log")).removeRecursively();
        QByteArray ini = fileBytes(QStringLiteral(QV_SOURCE_DIR "/data/Quorvane.ini"));
        ini.replace("Virgin=1", "Virgin=0");
        QFile settings(program + QStringLiteral("/Quorvane.ini"));
        if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the settings");
        settings.write(ini + "[STARTUP]\r\nSetOpt=0\r\nPoolOpt=52\r\nPoolFile=Blank\r\n");
        settings.close();
        QProcess prefix;
        prefix.start(QStringLiteral("bash"),
            {QStringLiteral(QV_SOURCE_DIR "/scripts/demo-prefix.sh"), dir.path() + QStringLiteral("/wineprefix"),
                dir.path() + QStringLiteral("/CC2")});
        if (!prefix.waitForFinished(30000) || prefix.exitCode() != 0)
            qFatal("cannot make the demo prefix");
        env.insert(QStringLiteral("WINEPREFIX"), dir.path() + QStringLiteral("/wineprefix"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("QUORVANE_QUIT_WHEN_SHOWN"));
    }

    void start(QProcess& p, bool quitWhenShown = false) const
    {
        QProcessEnvironment e = env;
        if (quitWhenShown)
            e.insert(QStringLiteral("QUORVANE_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
        p.setProcessEnvironment(e);
        p.start(program + QStringLiteral("/Quorvane"), {});
        p.waitForStarted();
    }

    // Until the process holds the program folder.
    bool holds(const QProcess& p) const
    {
        const plat::SingleInstance probe(program, QStringLiteral("Quorvane"));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000 && p.state() == QProcess::Running) {
            if (probe.runningProcess() == p.processId())
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    // What a process that does not hold the folder did instead.
    static QString why(QProcess& p)
    {
        return QStringLiteral("state %1, exit %2, error %3: %4")
            .arg(int(p.state()))
            .arg(p.exitCode())
            .arg(p.errorString(), QString::fromLocal8Bit(p.readAllStandardError()));
    }

    QString log() const
    {
        QString all;
        const QDir folder(program + QStringLiteral("/Log"));
        for (const QString& name : folder.entryList(QDir::Files))
            all += QString::fromLatin1(fileBytes(folder.filePath(name)));
        return all;
    }
};

}  // namespace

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
