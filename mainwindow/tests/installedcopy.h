#pragma once

// The built program as a user installs it, for the tests that start it as a process of its
// own: the program folder and the demo host copied into a folder of their own, with a prefix
// that names the host; the settings are the shipped ones of an installation past its first
// run that starts on the CC2 set and a blank pool, as a user starts it daily.

#include "platform/singleinstance.h"
#include "testsupport/qvtest.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace installedcopy {

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool copyFolder(const QString& from, const QString& to)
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

// moreSettings: sections the settings file holds after the shipped ones (a placement, a
// view). Offscreen, unless the copy is to show its window on the desktop the test runs on.
struct Installation {
    QTemporaryDir dir;
    QString program;
    QString host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

    explicit Installation(const QByteArray& moreSettings = QByteArray(), bool offscreen = true)
    {
        program = dir.path() + QStringLiteral("/program");
        host = dir.path() + QStringLiteral("/CC2");
        if (!copyFolder(qvtest::programFolderFixture(), program) || !copyFolder(qvtest::demoHost(), host))
            qFatal("cannot copy the program folder or the demo host");
        QDir(program + QStringLiteral("/Log")).removeRecursively();
        QByteArray ini = fileBytes(QStringLiteral(QV_SOURCE_DIR "/data/Quorvane.ini"));
        ini.replace("Virgin=1", "Virgin=0");
        QFile settings(program + QStringLiteral("/Quorvane.ini"));
        if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the settings");
        settings.write(ini + "[STARTUP]\r\nSetOpt=0\r\nPoolOpt=52\r\nPoolFile=Blank\r\n" + moreSettings);
        settings.close();
        QProcess prefix;
        prefix.start(QStringLiteral("bash"),
            {QStringLiteral(QV_SOURCE_DIR "/scripts/demo-prefix.sh"), dir.path() + QStringLiteral("/wineprefix"),
                host});
        if (!prefix.waitForFinished(30000) || prefix.exitCode() != 0)
            qFatal("cannot make the demo prefix");
        env.insert(QStringLiteral("WINEPREFIX"), dir.path() + QStringLiteral("/wineprefix"));
        if (offscreen)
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

}  // namespace installedcopy
