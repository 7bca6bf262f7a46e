// The scans over a host folder that fights back: an unreadable sub-folder, a link that
// leads back up the tree, a 10 MB menu file of one line, and names in every letter case.
#include "files/tests/scanfixture.h"

#include "platform/fileops.h"

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kHost = QStringLiteral("C:\\CC2");

struct RoughHost : ScanFixture {
    RoughHost()
    {
        // Names in every letter case; the settings name the main menu file in lower case.
        lines(QStringLiteral("C:\\CC2\\FCW32.MNU"),
            {QStringLiteral("#0,MAIN:[Main]MAIN;"), QStringLiteral("&Draw:"), QStringLiteral("Line: LINE;")});
        lines(QStringLiteral("C:\\CC2\\City.Mnu"), {QStringLiteral("#0,CITY:[City]CITY;")});
        lines(QStringLiteral("C:\\CC2\\Fcw32.MAC"), {QStringLiteral("macro Compass")});
        lines(QStringLiteral("C:\\CC2\\Maps\\Deep\\deep.mNu"), {QStringLiteral("Deep: DEEP;")});
        files({QStringLiteral("C:\\CC2\\Icons\\TREE.BMP"), QStringLiteral("C:\\CC2\\Icons\\house.Bmp")});
        // Unreadable: its menu file is never seen.
        lines(QStringLiteral("C:\\CC2\\Locked\\secret.mnu"), {QStringLiteral("Secret: SECRET;")});
        const QString locked = pf.nativeOf(QStringLiteral("C:\\CC2\\Locked"));
        plat::setListFaultForTests([locked](const QString& folder) { return folder == locked; });
        // A link back to the host folder itself.
        link(pf.nativeOf(kHost), QStringLiteral("C:\\CC2\\Maps\\Loop"));
        // One line of 10 MB.
        pf.writeFile(QStringLiteral("C:\\CC2\\big.mnu"), QByteArray(10 * 1024 * 1024, 'x') + ";\r\n");
    }
};

}  // namespace

class TestScanRobust : public QObject
{
    Q_OBJECT

private slots:
    void commandScan()
    {
        RoughHost fx;
        QVERIFY(modFrmMain::bScanForCommands(2));
        QCOMPARE(fx.lines(ScanFixture::commands()),
            (QStringList{QStringLiteral("City`CITY`none`"), QStringLiteral("Compass`Compass`MACRO`"),
                QStringLiteral("Deep` DEEP`none`"), QStringLiteral("Line` LINE`Draw`"),
                QStringLiteral("Main`MAIN`none`")}));
        // FCW32.MNU as the main menu file; FCW32.MNU, City.Mnu, big.mnu and deep.mNu in the
        // tree; Fcw32.MAC twice.
        QCOMPARE(fx.front.misc, QStringLiteral("Scan: Complete! 7 files, 5 cmds"));
        const QString log = fx.log();
        QVERIFY(log.contains(QStringLiteral("Path = C:\\CC2\\Locked\\")));
        QVERIFY(log.contains(QStringLiteral("(a link back to a folder being listed)")));
        QVERIFY(!log.contains(QStringLiteral("secret.mnu")));
        // Nothing stopped the scan to ask.
        QCOMPARE(fx.prompts.boxes.size(), 2);
    }

    void pictureScan()
    {
        RoughHost fx;
        QVERIFY(modFrmMain::bScanAllPics());
        QCOMPARE(fx.lines(ScanFixture::allPics()),
            (QStringList{QStringLiteral("_#ICONS\\house.Bmp:[];"), QStringLiteral("_#ICONS\\TREE.BMP:[];"),
                QStringLiteral("_CITY:[City]CITY;"), QStringLiteral("_MAIN:[Main]MAIN;")}));
        QCOMPARE(fx.front.misc, QStringLiteral("Scan: Complete! 4 mnu/lst/pool files + 2 bitmap files, for 4 icons"));
        QCOMPARE(fx.prompts.boxes.size(), 2);
    }

    // Links in the host folder that lead nowhere are logged as skipped; the scan goes on.
    void brokenLinks()
    {
        ScanFixture fx;
        fx.lines(QStringLiteral("C:\\CC2\\fcw32.mnu"), {QStringLiteral("&Draw:"), QStringLiteral("Line: LINE;")});
        fx.link(fx.pf.nativeOf(QStringLiteral("C:\\Gone\\a.mnu")), QStringLiteral("C:\\CC2\\a.mnu"));
        QVERIFY(modFrmMain::bScanForCommands(2));
        QCOMPARE(fx.lines(ScanFixture::commands()), QStringList{QStringLiteral("Line` LINE`Draw`")});
        QCOMPARE(fx.prompts.boxes.size(), 2);
        QVERIFY(fx.log().contains(QStringLiteral("skipped C:\\CC2\\a.mnu")));
    }

    // Menu files that are listed but cannot be read: the first is reported in a box, the
    // rest only logged, and the scan goes on to write what the other files gave.
    void unreadableFiles_data()
    {
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QString>("where");
        QTest::newRow("picture scan") << true << QStringLiteral("[modFrmMain.bScanAllPics]");
        QTest::newRow("command scan") << false << QStringLiteral("[modFrmMain.bScanForCommands]");
    }
    void unreadableFiles()
    {
        QFETCH(bool, pictures);
        QFETCH(QString, where);
        ScanFixture fx;
        fx.lines(
            QStringLiteral("C:\\CC2\\fcw32.mnu"), {QStringLiteral("&Draw:"), QStringLiteral("#1,LINE:[Line] LINE;")});
        fx.lines(QStringLiteral("C:\\CC2\\a.mnu"), {QStringLiteral("#1,A:[A] A;")});
        fx.lines(QStringLiteral("C:\\CC2\\b.mnu"), {QStringLiteral("#1,B:[B] B;")});
        const QString a = fx.pf.nativeOf(QStringLiteral("C:\\CC2\\a.mnu"));
        const QString b = fx.pf.nativeOf(QStringLiteral("C:\\CC2\\b.mnu"));
        plat::setReadFaultForTests([a, b](const QString& p) { return p == a || p == b; });
        if (pictures) {
            QVERIFY(modFrmMain::bScanAllPics());
            QCOMPARE(fx.lines(ScanFixture::allPics()), QStringList{QStringLiteral("_LINE:[Line]LINE;")});
        } else {
            QVERIFY(modFrmMain::bScanForCommands(2));
            QCOMPARE(fx.lines(ScanFixture::commands()), QStringList{QStringLiteral("Line` LINE`none`")});
        }
        // The question, one error box, the completion.
        QCOMPARE(fx.prompts.boxes.size(), 3);
        QVERIFY2(fx.prompts.boxes.at(1).text.contains(where), qPrintable(fx.prompts.boxes.at(1).text));
        QVERIFY(fx.prompts.boxes.at(1).text.contains(QStringLiteral("C:\\CC2\\a.mnu")));
        QVERIFY(fx.log().contains(QStringLiteral("File: C:\\CC2\\b.mnu")));
    }

    // A pipe or a device named like a menu file in the host folder holds neither scan: it
    // is reported as a file that cannot be read, and the scan goes on.
    void specialFilesInTheHostFolder_data()
    {
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QString>("kind");
        for (const bool pictures : {true, false}) {
            const char* scan = pictures ? "picture scan" : "command scan";
            QTest::addRow("%s, a pipe", scan) << pictures << QStringLiteral("pipe");
            QTest::addRow("%s, a link to /dev/zero", scan) << pictures << QStringLiteral("zero");
        }
    }
    void specialFilesInTheHostFolder()
    {
        QFETCH(bool, pictures);
        QFETCH(QString, kind);
        ScanFixture fx;
        fx.lines(
            QStringLiteral("C:\\CC2\\fcw32.mnu"), {QStringLiteral("&Draw:"), QStringLiteral("#1,LINE:[Line] LINE;")});
        const QByteArray special = QFile::encodeName(fx.pf.nativeOf(QStringLiteral("C:\\CC2\\x.mnu")));
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(special.constData(), 0600), 0);
        else
            QCOMPARE(::symlink("/dev/zero", special.constData()), 0);
        if (pictures) {
            QVERIFY(modFrmMain::bScanAllPics());
            QCOMPARE(fx.lines(ScanFixture::allPics()), QStringList{QStringLiteral("_LINE:[Line]LINE;")});
        } else {
            QVERIFY(modFrmMain::bScanForCommands(2));
            QCOMPARE(fx.lines(ScanFixture::commands()), QStringList{QStringLiteral("Line` LINE`none`")});
        }
        QCOMPARE(fx.prompts.boxes.size(), 3);
        QVERIFY2(fx.prompts.boxes.at(1).text.contains(QStringLiteral("Path/File access error")),
            qPrintable(fx.prompts.boxes.at(1).text));
        QVERIFY(fx.prompts.boxes.at(1).text.contains(QStringLiteral("C:\\CC2\\x.mnu")));
    }
};

QTEST_MAIN(TestScanRobust)
#include "tst_scanrobust.moc"
