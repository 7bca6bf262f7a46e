/*
 * Tests modIniUtil, which reads, writes and deletes keys in Quorvane.ini beside the program,
 * reports failures in boxes and in the global handler's log, and opens the file in an editor.
 * Reads trim values and defaults, treat an empty section as MAIN, and cut most values at 259
 * characters. A failed write or deletion leaves the file's bytes as they were. A CIniWrite object
 * open around several writes folds their failure boxes into one while every failure is still
 * logged. Tests that check log entries create gMsgHandler first, and plat::setWriteFaultForTests
 * forces write failures until it is cleared.
 */
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "testsupport/qvtest.h"

#include "platform/fileops.h"

#include <QDir>
#include <QTest>

using namespace modIniUtil;

namespace {
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
// In [APPS], IconPoolAB appears twice: once indented, and once in lower case with spaces around
// the equals sign. [SETS] holds a padded copy of the same key, which deletion must keep.
const QByteArray kApps = "[MAIN]\r\nVirgin=1\r\n[APPS]\r\nIconPoolA=a.mnu\r\n  IconPoolAB=ab.mnu\r\niconpoolab = x\r\n"
                         "[SETS]\r\n  IconPoolAB=keep  \r\n";
}  // namespace

class TestModIniUtil : public QObject
{
    Q_OBJECT

private slots:
    void settingsFileLivesBesideTheProgram()
    {
        qvtest::ProgramFolder pf;
        QCOMPARE(settingsFile(), kIni);
    }

    // A key present with an empty value returns empty rather than the default. Values and defaults
    // are both trimmed, a missing section reads MAIN, and the 300-character value comes back as
    // 259 characters.
    void reads()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(kIni,
            "[MAIN]\r\nBackupDir=\r\nVirgin = 1 \r\nLong=" + QByteArray(300, 'L')
                + "\r\n[PICS]\r\nMaxFileSize=8200\r\n");
        QCOMPARE(sGetStringFromIni(QStringLiteral("Nothing"), QStringLiteral("Backup"), QStringLiteral("MAIN")),
            QStringLiteral("Backup"));
        QCOMPARE(sGetStringFromIni(QStringLiteral("BackupDir"), QStringLiteral("Backup"), QStringLiteral("MAIN")),
            QString());
        QCOMPARE(sGetStringFromIni(QStringLiteral("Virgin"), QString(), QString()), QStringLiteral("1"));
        QCOMPARE(sGetStringFromIni(QStringLiteral("Long"), QString()).size(), 259);
        QCOMPARE(sGetStringFromIni(QStringLiteral("x"), QStringLiteral("  padded default  ")),
            QStringLiteral("padded default"));
        // nGetLongFromIni falls back to its default only when the key is missing.
        QCOMPARE(nGetLongFromIni(QStringLiteral("MaxFileSize"), 1, QStringLiteral("PICS")), 8200);
        QCOMPARE(nGetLongFromIni(QStringLiteral("Virgin"), 5), 1);
        QCOMPARE(nGetLongFromIni(QStringLiteral("Nothing"), 5), 5);
    }

    // The values this program writes that may grow past the reading limit come back whole;
    // every other value keeps the limit.
    void longValuesTheProgramWritesAreReadWhole_data()
    {
        // Each row says whether the value comes back whole (307 characters: 3 + 300 + 4) or only
        // its first 259. Section and key match in any case, and an empty section means MAIN. The
        // same key under another section, or a longer key, keeps the limit.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("whole");
        const auto row = [](const char* section, const char* key, bool whole) {
            QTest::addRow("[%s] %s", section, key) << QString::fromLatin1(section) << QString::fromLatin1(key) << whole;
        };
        row("SCAN", "ScanExclusionList", true);
        row("scan", "scanexclusionlist", true);
        row("SCAN", "LastDir", true);
        row("MAIN", "CC2Dir", true);
        row("", "CC2Dir", true);
        row("MAIN", "LastSaveFile", true);
        row("SETS", "CustomSetDir", true);
        row("POOLS", "CustomPoolDir", true);
        row("POOLS", "AddIconDir", true);
        row("POOLS", "ExternalBmpDir", true);
        row("STARTUP", "SetFile", true);
        row("STARTUP", "PoolFile", true);
        row("SCRIPTS", "LastDir", true);
        row("SCRIPTS", "LastMnuFile", true);
        row("SCRIPTS", "LastCmdDir", true);
        row("SCRIPTS", "LastQmfFile", true);
        row("CMDBLDR", "MNCDir", true);
        row("APPS", "IconPoolCity", true);
        row("MAIN", "Long", false);
        row("MAIN", "LastDir", false);
        row("SCAN", "CC2Dir", false);
        row("SETS", "CustomSetDirDefault", false);
        row("APPS", "Other", false);
    }
    void longValuesTheProgramWritesAreReadWhole()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, whole);
        qvtest::ProgramFolder pf;
        const QString value = QStringLiteral("C:\\") + QString(300, QLatin1Char('x')) + QStringLiteral("\\end");
        // The value is stored under MAIN when the row's section is empty, then read back with the
        // row's own section.
        const QString stored = section.isEmpty() ? QStringLiteral("MAIN") : section;
        QVERIFY(WriteToIni(key, value, stored));
        QCOMPARE(sGetStringFromIni(key, QString(), section), whole ? value : value.left(259));
    }

    // With a folder standing where the settings file should be, reads return empty and 0 instead
    // of their defaults. Each read shows a box naming file, section and key, and logs its
    // location. An empty section is printed as [Main], while a given section is printed as passed.
    void unreadableSettingsShowAndLogTheFailure()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // Creates the Log folder so the handler constructed next has somewhere to write its log.
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Log\\keep"), "");
        gMsgHandler = std::make_unique<CMessageHandler>();
        pf.makeFolder(kIni);  // a folder where the file should be
        QCOMPARE(sGetStringFromIni(QStringLiteral("CC2Dir"), QStringLiteral("x"), QString()), QString());
        QCOMPARE(nGetLongFromIni(QStringLiteral("Virgin"), 1, QStringLiteral("MAIN")), 0);
        QCOMPARE(prompts.boxes.size(), 2);
        QCOMPARE(prompts.boxes.at(0).text,
            QStringLiteral("Failed to get C:\\Quorvane\\Quorvane.ini[Main] information for CC2Dir"));
        QCOMPARE(prompts.boxes.at(0).style, 16 + 4096);
        QCOMPARE(prompts.boxes.at(0).title, QStringLiteral("Quorvane 1.3.2"));
        QCOMPARE(prompts.boxes.at(1).text,
            QStringLiteral("Failed to get C:\\Quorvane\\Quorvane.ini[MAIN] information for Virgin"));
        const QString log = QString::fromLatin1(pf.readFile(gMsgHandler->logFilePath()));
        QVERIFY(log.contains(QStringLiteral("Location [modIniUtil.sGetStringFromIni]")));
        QVERIFY(log.contains(QStringLiteral("Location [modIniUtil.nGetLongFromIni]")));
    }

    void writes()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(kIni, "[APPS]\r\nIconPoolCC2=fcw32.mnu\r\n");
        // A section that does not exist yet is appended at the end of the file.
        QVERIFY(WriteToIni(QStringLiteral("CC2Dir"), QStringLiteral("C:\\CC2"), QStringLiteral("MAIN")));
        QCOMPARE(pf.readFile(kIni), QByteArray("[APPS]\r\nIconPoolCC2=fcw32.mnu\r\n[MAIN]\r\nCC2Dir=C:\\CC2\r\n"));
        // An empty value with an empty section targets CC2Dir under MAIN, matched in any case. The
        // read then returns empty, not the default d, so the key stays with no value.
        QVERIFY(WriteToIni(QStringLiteral("cc2dir"), QString(), QString()));
        QCOMPARE(sGetStringFromIni(QStringLiteral("CC2Dir"), QStringLiteral("d"), QStringLiteral("Main")), QString());
    }

    // A failed write returns false, shows one box giving section, key and value, and keeps the
    // file's bytes. This holds whether the fault is forced or the file's folder does not exist.
    void failedWriteShowsItsMessageAndKeepsTheFile()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.writeFile(kIni, "[MAIN]\r\nCC2Dir=old\r\n");
        plat::setWriteFaultForTests([](const QString&) { return true; });
        QVERIFY(!WriteToIni(QStringLiteral("CC2Dir"), QStringLiteral("new"), QStringLiteral("MAIN")));
        plat::setWriteFaultForTests({});
        QCOMPARE(prompts.texts(),
            QStringList({QStringLiteral("Failed to set C:\\Quorvane\\Quorvane.ini[MAIN] information: \r\n"
                                        "SET CC2Dir to new.")}));
        QCOMPARE(prompts.boxes.first().style, 16 + 4096);
        QCOMPARE(pf.readFile(kIni), QByteArray("[MAIN]\r\nCC2Dir=old\r\n"));

        // A settings file in a folder that does not exist.
        prompts.boxes.clear();
        QVERIFY(!WriteToIni(
            QStringLiteral("K"), QStringLiteral("v"), QStringLiteral("MAIN"), QStringLiteral("C:\\No\\Such.ini")));
        QCOMPARE(prompts.texts(),
            QStringList({QStringLiteral("Failed to set C:\\No\\Such.ini[MAIN] information: \r\nSET K to v.")}));
    }

    void oneOperationShowsOneBoxAndLogsEveryFailure_data()
    {
        QTest::addColumn<QString>("shape");  // how the five writes are grouped
        QTest::addColumn<int>("boxes");
        QTest::newRow("no operation") << QStringLiteral("none") << 5;
        QTest::newRow("one operation") << QStringLiteral("one") << 1;
        QTest::newRow("an operation inside another") << QStringLiteral("nested") << 1;
        QTest::newRow("two operations in turn") << QStringLiteral("two") << 2;
        QTest::newRow("two operations in turn inside another") << QStringLiteral("inner two") << 1;
    }
    // Only the outermost open CIniWrite shows a box, for its first failure, so nested scopes add
    // none while two scopes in turn show one each. Without any scope, every failure shows its own
    // box. All five failures are logged either way, and no CIniWrite stays current once the scopes
    // close.
    void oneOperationShowsOneBoxAndLogsEveryFailure()
    {
        QFETCH(QString, shape);
        QFETCH(int, boxes);
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.writeFile(kIni, "[MAIN]\r\nCC2Dir=old\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        plat::setWriteFaultForTests([](const QString&) { return true; });
        // QVERIFY inside the lambda returns only from the lambda, so an unexpected success is
        // reported and the loop goes on.
        const auto write = [](int i) {
            QVERIFY(!WriteToIni(QStringLiteral("K%1").arg(i), QStringLiteral("v"), QStringLiteral("MAIN")));
        };
        if (shape == QLatin1String("none")) {
            for (int i = 1; i <= 5; ++i)
                write(i);
        } else if (shape == QLatin1String("one")) {
            const CIniWrite operation;
            for (int i = 1; i <= 5; ++i)
                write(i);
        } else if (shape == QLatin1String("nested")) {
            const CIniWrite outer;
            write(1);
            {
                const CIniWrite inner;
                for (int i = 2; i <= 4; ++i)
                    write(i);
            }
            write(5);
        } else if (shape == QLatin1String("inner two")) {
            const CIniWrite outer;
            {
                const CIniWrite first;
                for (int i = 1; i <= 3; ++i)
                    write(i);
            }
            // second opens while outer is still alive, so its failures stay inside outer's single
            // box.
            const CIniWrite second;
            for (int i = 4; i <= 5; ++i)
                write(i);
        } else {
            {
                const CIniWrite first;
                for (int i = 1; i <= 3; ++i)
                    write(i);
            }
            // No outer scope exists here, so second shows a box of its own.
            const CIniWrite second;
            for (int i = 4; i <= 5; ++i)
                write(i);
        }
        plat::setWriteFaultForTests({});
        QCOMPARE(CIniWrite::current(), nullptr);
        QCOMPARE(prompts.boxes.size(), boxes);
        QCOMPARE(prompts.texts().first(),
            QStringLiteral("Failed to set C:\\Quorvane\\Quorvane.ini[MAIN] information: \r\nSET K1 to v."));
        const QString log = QString::fromLatin1(pf.readFile(gMsgHandler->logFilePath()));
        QCOMPARE(log.count(QStringLiteral("Location [modIniUtil.WriteToIni]")), 5);
        for (int i = 1; i <= 5; ++i)
            QVERIFY(log.contains(QStringLiteral("SET K%1 to v.").arg(i)));
        QCOMPARE(pf.readFile(kIni), QByteArray("[MAIN]\r\nCC2Dir=old\r\n"));
    }

    // A value holding CR LF is refused: the file keeps its bytes, one box is shown, and the log
    // entry carries error code 5.
    void aLineBreakIsRefusedAndReported()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.writeFile(kIni, "[MAIN]\r\nCC2Dir=old\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        // The rest of the value would stand as a section header of its own.
        QVERIFY(!WriteToIni(QStringLiteral("CC2Dir"), QStringLiteral("new\r\n[APPS]"), QStringLiteral("MAIN")));
        QCOMPARE(pf.readFile(kIni), QByteArray("[MAIN]\r\nCC2Dir=old\r\n"));
        QCOMPARE(prompts.boxes.size(), 1);
        QVERIFY(
            prompts.boxes.first().text.startsWith(QStringLiteral("Failed to set C:\\Quorvane\\Quorvane.ini[MAIN]")));
        const QString log = QString::fromLatin1(pf.readFile(gMsgHandler->logFilePath()));
        QVERIFY(log.contains(QStringLiteral("Location [modIniUtil.WriteToIni]")));
        QVERIFY(log.contains(QStringLiteral("Error Code [5]")));
    }

    void deletion_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("every spelling of the key, this section only")
            << kApps << "IconPoolAB"
            << "APPS" << QByteArray("[MAIN]\r\nVirgin=1\r\n[APPS]\r\nIconPoolA=a.mnu\r\n[SETS]\r\nIconPoolAB=keep\r\n");
        QTest::newRow("a shorter key leaves the longer ones")
            << kApps << "IconPoolA"
            << "APPS"
            << QByteArray("[MAIN]\r\nVirgin=1\r\n[APPS]\r\nIconPoolAB=ab.mnu\r\niconpoolab = "
                          "x\r\n[SETS]\r\nIconPoolAB=keep\r\n");
        QTest::newRow("empty value: untouched") << QByteArray(" [APPS]\r\n  K=\r\n") << "K"
                                                << "APPS" << QByteArray(" [APPS]\r\n  K=\r\n");
        QTest::newRow("missing key: untouched") << QByteArray(" [APPS] \r\n X=1 ") << "K"
                                                << "APPS" << QByteArray(" [APPS] \r\n X=1 ");
        QTest::newRow("header in another case: trimmed, nothing dropped")
            << QByteArray("  [Apps]\r\n IconPoolA=a.mnu \r\n\r\n") << "IconPoolA"
            << "APPS" << QByteArray("[Apps]\r\nIconPoolA=a.mnu\r\n\r\n");
        QTest::newRow("lines without a key stay") << QByteArray("[APPS]\r\n=odd\r\nnote\r\nK=1\r\n") << "K"
                                                  << "APPS" << QByteArray("[APPS]\r\n=odd\r\nnote\r\n");
    }
    void deletion()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, section);
        QFETCH(QByteArray, after);
        qvtest::ProgramFolder pf;
        pf.writeFile(kIni, before);
        DeleteFromIni(key, section);
        QCOMPARE(pf.readFile(kIni), after);
    }

    // With WorkDir=Work set, deletion still removes only its own key. The Work folder exists
    // afterwards and holds no INI.WRK.
    void deletionThroughTheWorkFolder()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(kIni, "[MAIN]\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolA=a.mnu\r\nIconPoolB=b.mnu\r\n");
        DeleteFromIni(QStringLiteral("IconPoolA"), QStringLiteral("APPS"));
        QCOMPARE(pf.readFile(kIni), QByteArray("[MAIN]\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolB=b.mnu\r\n"));
        QVERIFY(QDir(pf.nativeOf(QStringLiteral("C:\\Quorvane\\Work"))).exists());
        QVERIFY(!QFile::exists(pf.nativeOf(QStringLiteral("C:\\Quorvane\\Work\\INI.WRK"))));
    }

    // A forced write failure during deletion keeps the file and reports once, under the
    // DeleteFromIni() location.
    void failedDeletionReportsAndKeepsTheFile()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.writeFile(kIni, "[APPS]\r\nIconPoolA=a.mnu\r\n");
        plat::setWriteFaultForTests([](const QString&) { return true; });
        DeleteFromIni(QStringLiteral("IconPoolA"), QStringLiteral("APPS"));
        plat::setWriteFaultForTests({});
        QCOMPARE(pf.readFile(kIni), QByteArray("[APPS]\r\nIconPoolA=a.mnu\r\n"));
        QCOMPARE(prompts.boxes.size(), 1);
        QVERIFY(prompts.boxes.first().text.startsWith(QStringLiteral("Location   [modIniUtil.DeleteFromIni()]")));
    }

    // LoadIniFile asks the shell to edit the settings file. When the shell reports failure, one
    // error box names the LoadIniFile() location.
    void opensTheSettingsFileInTheEditor()
    {
        qvtest::ProgramFolder pf;
        qvtest::RecordedShell shell;
        qvtest::Prompts prompts;
        LoadIniFile();
        QCOMPARE(shell.shell().calls.size(), 1);
        QCOMPARE(shell.shell().calls.first().kind, QStringLiteral("edit"));
        QCOMPARE(shell.shell().calls.first().program, kIni);
        shell.shell().result = false;
        LoadIniFile();
        QCOMPARE(prompts.boxes.size(), 1);
        QVERIFY(prompts.boxes.first().text.startsWith(QStringLiteral("Location   [modIniUtil.LoadIniFile()]")));
    }
};

QTEST_MAIN(TestModIniUtil)
#include "tst_modIniUtil.moc"
