// File names from the settings never lead out of their folder.
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/settingnames.h"
#include "testsupport/qvtest.h"

#include <QTest>

namespace {
// Path of the settings file the refusal test writes into its program folder; it holds both
// settings read below under [CMDBLDR].
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
}

class TestSettingNames : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a name with whether staysInFolder accepts it: steps up, drives (even
    // drive-relative "C:x"), roots and network shares are refused, while dots within a name are
    // not.
    void staysInFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inside");
        QTest::newRow("plain name") << "commands.qvn" << true;
        // An empty name counts as inside the folder.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("sub-folder") << "Old\\commands.qvn" << true;
        QTest::newRow("dots inside a name") << "my..list.qvn" << true;
        QTest::newRow("a leading dot") << ".hidden" << true;
        QTest::newRow("up two") << "..\\..\\x" << false;
        QTest::newRow("up with slashes") << "../x" << false;
        QTest::newRow("up inside") << "Old\\..\\..\\x" << false;
        // Runs of dots other than exactly two, or dots followed by a blank, before a separator are
        // refused as well.
        QTest::newRow("three dots") << "...\\x" << false;
        QTest::newRow("dots and a blank") << ".. \\x" << false;
        QTest::newRow("bare dots") << ".." << false;
        QTest::newRow("a drive") << "C:\\Windows\\x" << false;
        QTest::newRow("a drive-relative name") << "C:x" << false;
        QTest::newRow("rooted") << "\\x" << false;
        QTest::newRow("rooted with a slash") << "/etc/passwd" << false;
        QTest::newRow("a network path") << "\\\\server\\share\\x" << false;
    }
    void staysInFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, inside);
        QCOMPARE(services::staysInFolder(name), inside);
    }

    // A refused name is logged and the default taken, as for a missing setting.
    void refusedNameIsLoggedAndTheDefaultTaken()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Log\\keep"), "");
        pf.writeFile(kIni, "[CMDBLDR]\r\nMasterCommandFile=..\\..\\x\r\nGood=mine.qvn\r\n");
        // The handler must exist before fileNameSetting runs so that the refused setting has a log
        // to go to.
        gMsgHandler = std::make_unique<CMessageHandler>();
        QCOMPARE(services::fileNameSetting(
                     QStringLiteral("MasterCommandFile"), QStringLiteral("commands.qvn"), QStringLiteral("CMDBLDR")),
            QStringLiteral("commands.qvn"));
        QCOMPARE(services::fileNameSetting(
                     QStringLiteral("Good"), QStringLiteral("commands.qvn"), QStringLiteral("CMDBLDR")),
            QStringLiteral("mine.qvn"));
        // The log is read while the handler still exists, since its path is asked of it.
        const QString log = QString::fromLatin1(pf.readFile(msgHandler().logFilePath()));
        gMsgHandler.reset();
        QVERIFY2(
            log.contains(QStringLiteral("Setting refused: [CMDBLDR] MasterCommandFile=..\\..\\x")), qPrintable(log));
        // An accepted setting writes nothing to the log.
        QVERIFY(!log.contains(QStringLiteral("Good")));
    }
};

QTEST_MAIN(TestSettingNames)
#include "tst_settingnames.moc"
