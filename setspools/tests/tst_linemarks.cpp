// What a name may hold in the host's lines is what their readers give back: every character of
// the code page, in a picture's name or path through the pool and button lines (and a
// picture's name through the master command list too, which it reaches as the tooltip), and
// in an application's menu file and picture through its settings entry, comes back as written
// exactly when the line form's rule holds it.
#include "setspools/core/MenuFile.h"
#include "setspools/core/PoolFile.h"
#include "setspools/core/appregistry.h"

#include "services/core/filetext.h"
#include "services/core/globals.h"
#include "services/core/pictureline.h"
#include "services/modFrmMainPaths.h"

#include "platform/profile.h"
#include "platform/textfile.h"
#include "platform/winpath.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The characters a name may be made of: the code page's, but the controls (refused by the
// code page's own rule) and "\" and "/", which separate a path's names.
QList<QChar> nameCharacters()
{
    QList<QChar> out;
    for (int b = 0x20; b <= 0xFF; ++b) {
        const QString c = plat::fromCp1252(QByteArray(1, char(b)));
        if (c.size() == 1 && !filetext::isControl(c.at(0).unicode()) && c != QLatin1String("\\")
            && c != QLatin1String("/"))
            out << c.at(0);
    }
    return out;
}

// Whether a picture's path and name come back from the pool line and the button line the
// writers put down for it, and open the file they name.
bool pictureComesBack(const QString& path, const QString& name, const QString& opened)
{
    const QString tip = QStringLiteral("Tip");
    const QString cmd = QStringLiteral("{|X;}CMD");
    const poolfile::PoolRecord pool = poolfile::splitRecord(poolfile::poolLine(path, tip, cmd));
    const menufile::ButtonLine button = menufile::cutButtonLine(
        QString(QStringLiteral("#707,") + path + QStringLiteral(":[") + tip + u']' + cmd + u';'));
    return pool.usable() && pool.bitmap == path && pool.tooltip == tip && pool.command == cmd && button.usable()
        && button.bitmap == path && button.tooltip == tip && button.command == cmd
        && poolfile::pictureName(path) == name && modFrmMain::sReplacePoundOrDollar(path) == opened;
}

// Whether a picture's name comes back as its tooltip from the master command list: a picture
// added or scanned from its file has no tooltip but its name, and the command scan writes a
// tooltip as the first field of a row, whose fields a backtick separates.
bool nameComesBackAsTooltip(const QString& name)
{
    return QString(name + QStringLiteral("`CMD`none`")).section(u'`', 0, 0) == name;
}

}  // namespace

class TestLineMarks : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { resetServiceGlobals(); }

    void pictureNamesAndPaths()
    {
        gsCC2Path = QStringLiteral("C:\\CC2");
        int refused = 0;
        int refusedNames = 0;
        for (const QChar c : nameCharacters()) {
            const QString name = QStringLiteral("A") + c + QStringLiteral("B");
            // In the host's icon folder, in host-folder form, as Add Icons and the scans write it.
            const QString stored = QStringLiteral("#Icons\\") + name + QStringLiteral(".bmp");
            const bool back
                = pictureComesBack(stored, name, QStringLiteral("C:\\CC2\\Icons\\") + name + QStringLiteral(".bmp"));
            const bool named = back && nameComesBackAsTooltip(name);
            QVERIFY2(named == (pictureline::firstMarkInName(name) < 0), qPrintable(stored));
            QVERIFY2(back == (pictureline::firstMarkInPath(stored) < 0), qPrintable(stored));
            QVERIFY2(named == (pictureline::firstMarkInFile(stored) < 0), qPrintable(stored));
            // Elsewhere, as a record from outside may name it.
            const QString outside = QStringLiteral("C:\\Art\\") + name + QStringLiteral(".bmp");
            QVERIFY2(pictureComesBack(outside, name, outside) == (pictureline::firstMarkInPath(outside) < 0),
                qPrintable(outside));
            refused += back ? 0 : 1;
            refusedNames += named ? 0 : 1;
        }
        // "[", "]" and "#"; and in a name the backtick too.
        QCOMPARE(refused, 3);
        QCOMPARE(refusedNames, 4);
    }

    void applicationEntries()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ini = plat::toWindows(dir.filePath(QStringLiteral("Quorvane.ini")));
        gsCC2Path = QStringLiteral("C:\\CC2");
        // Whether the entry of menu and picture is read back as them, the picture opening the
        // file opened; with no picture, the menu file alone is the value (as Add Application
        // writes it for an application named after a library picture). The menu file's path is
        // also the application's set file, which the settings keep as a value of its own.
        const auto comesBack = [&](const QString& menu, const QString& picture, const QString& opened) {
            const QString value = picture.isNull() ? menu : menu + u';' + picture;
            const QString setFile = gsCC2Path + u'\\' + menu;
            if (!plat::profile::writeString(ini, QStringLiteral("APPS"), QStringLiteral("IconPoolZQ"), value)
                || !plat::profile::writeString(ini, QStringLiteral("STARTUP"), QStringLiteral("SetFile"), setFile))
                return false;
            const plat::Result<QString> read
                = plat::profile::getWholeString(ini, QStringLiteral("APPS"), QStringLiteral("IconPoolZQ"), QString());
            const plat::Result<QString> readSetFile
                = plat::profile::getWholeString(ini, QStringLiteral("STARTUP"), QStringLiteral("SetFile"), QString());
            const plat::Result<appregistry::Registry> registry = appregistry::readRegistry(ini, gsCC2Path);
            return read && readSetFile && registry && registry.value().apps.size() == 1
                && registry.value().apps.at(0).name == QLatin1String("ZQ")
                && registry.value().apps.at(0).menuFile == menu && appregistry::menuFileOfValue(read.value()) == menu
                && appregistry::picturePartOfValue(read.value()) == (picture.isNull() ? QString() : picture)
                && modFrmMain::sReplacePoundOrDollar(picture) == opened && readSetFile.value() == setFile;
        };
        const QString pick = QStringLiteral("#Icons\\Pick.bmp");
        const QString pickOpened = QStringLiteral("C:\\CC2\\Icons\\Pick.bmp");
        QVERIFY(comesBack(QStringLiteral("m.mnu"), pick, pickOpened));
        QVERIFY(comesBack(QStringLiteral("m.mnu"), QString(), QString()));
        // Each character inside the menu file's name, at its start and at its end, with a
        // picture after it and alone.
        for (const QChar c : nameCharacters()) {
            const QStringList menus{QStringLiteral("A") + c + QStringLiteral("B.mnu"), c + QStringLiteral("AB.mnu"),
                QStringLiteral("AB.mnu") + c};
            for (const QString& menu : menus) {
                QVERIFY2((comesBack(menu, pick, pickOpened) && comesBack(menu, QString(), QString()))
                        == (appregistry::firstMarkInMenuFile(menu) < 0),
                    qPrintable(u'[' + menu + u']'));
            }
        }
        // The picture part is opened with its host-folder mark expanded: a picture elsewhere
        // comes back as itself. It starts with a drive or that mark, and ends the value.
        for (const QChar c : nameCharacters()) {
            const QStringList pictures{
                QStringLiteral("C:\\Art\\A") + c + QStringLiteral("B.bmp"), QStringLiteral("C:\\Art\\AB.bmp") + c};
            for (const QString& picture : pictures) {
                QVERIFY2(comesBack(QStringLiteral("m.mnu"), picture, picture)
                        == (appregistry::firstMarkInPicture(picture) < 0),
                    qPrintable(u'[' + picture + u']'));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestLineMarks)
#include "tst_linemarks.moc"
