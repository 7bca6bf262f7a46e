#pragma once

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include "files/filesglobals.h"

#include "platform/winpath.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <memory>

// addon_01.mnu ... addon_nn.mnu: 24 of them joined by "*" are more than the 259
// characters a setting otherwise reads back.
inline QStringList addonNames(int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << QStringLiteral("addon_%1.mnu").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

// A program folder with a message handler that writes its log, so tests can read what
// was logged; the picker globals are reset on both ends.
struct FilesFixture {
    qvtest::ProgramFolder pf;
    FilesFixture()
    {
        resetFilesGlobals();
        services::setNowForTests(QDateTime(QDate(2026, 7, 4), QTime(9, 30, 0)));
    }
    ~FilesFixture()
    {
        gMsgHandler.reset();
        resetFilesGlobals();
    }

    void startLog() { gMsgHandler = std::make_unique<CMessageHandler>(); }
    QString log() const { return QString::fromLatin1(pf.readFile(msgHandler().logFilePath())); }

    void files(const QStringList& winPaths) const
    {
        for (const QString& p : winPaths)
            pf.writeFile(p, "x");
    }
    void link(const QString& target, const QString& winLink) const
    {
        QFile::link(target, pf.nativeOf(winLink));
        plat::invalidateDirCache();
    }
    void setTime(const QString& winPath, const QDateTime& t) const
    {
        QFile f(pf.nativeOf(winPath));
        f.open(QIODevice::ReadWrite);
        f.setFileTime(t, QFileDevice::FileModificationTime);
    }
};

// A host folder, a program folder with its settings and one registered host application
// whose menu file the delete guard protects.
struct PickerFixture : FilesFixture {
    PickerFixture()
    {
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nCC2Dir=C:\\CC2\r\n"
            "[SETS]\r\nCustomSetDirDefault=Sets\r\n"
            "[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\nDLLPool=DllPool.Lst\r\n"
            "[PICS]\r\nAllPics=AllPics.Lst\r\n");
        files({QStringLiteral("C:\\CC2\\fcw32.mnu"), QStringLiteral("C:\\CC2\\other.mnu"),
            QStringLiteral("C:\\CC2\\Maps\\m.map"), QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"),
            QStringLiteral("C:\\Quorvane\\Pools\\DllPool.Lst"), QStringLiteral("C:\\Quorvane\\DllPool.Lst"),
            QStringLiteral("C:\\Quorvane\\Pools\\my.pool")});
        gsPoolFile[0] = QStringLiteral("C:\\CC2\\fcw32.mnu");
        giNumApps = 1;
    }
};
