/*
 * Tests the help viewer's settings code in modMain: how a key's value is read from a command line
 * of KEY~value@ fields, how the XML or Jet source and its connection string are chosen from that
 * line and the [HELP] section, how the XML folder is found, and that shutting down runs only once.
 * Each data-driven slot pairs a _data table with a test that fetches its columns and calls
 * modMain. HelpFixture receives the line, and ini() gives it a [HELP] section; the fixture's
 * prompts, exits and log are then checked. The globals gsHelpCommandLine and gbUseXML are set by
 * the tests before the calls that read them.
 */
#include "helpviewer/core/modMainCleanup.h"
#include "helpviewer/core/modMainHelpDB.h"
#include "helpviewer/core/modMainSettings.h"

#include "helpfixture.h"

#include <QTest>

class TestHelpSettings : public QObject
{
    Q_OBJECT

private slots:
    void helpValue_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Every field is KEY~value@, and the rows below pick keys from the start, the middle and
        // the end of this line.
        const QString full = QStringLiteral("XDIR~HTML@RTFDIR~R@PICDIR~P@CON~;@TOP~Pools@REL~Sets;Pools@RTF~RUN@");
        QTest::newRow("first field") << full << "XDIR"
                                     << "HTML";
        QTest::newRow("middle field") << full << "TOP"
                                      << "Pools";
        QTest::newRow("related list") << full << "REL"
                                      << "Sets;Pools";
        QTest::newRow("a semicolon alone") << full << "CON"
                                           << ";";
        // RTFDIR~ comes before RTF~, so the expected RUN shows that a key matches only when ~
        // follows it directly, not as a prefix of a longer key.
        QTest::newRow("RTF is not RTFDIR") << full << "RTF"
                                           << "RUN";
        QTest::newRow("order does not matter") << "REL~a@XML~0@"
                                               << "XML"
                                               << "0";
        QTest::newRow("empty line") << ""
                                    << "TOP"
                                    << "";
        QTest::newRow("key missing") << full << "COL"
                                     << "";
        // Keys match case-sensitively both ways, so a small-letter key in the line or in the
        // request finds nothing.
        QTest::newRow("key in small letters") << "top~Pools@"
                                              << "TOP"
                                              << "";
        QTest::newRow("key asked in small letters") << "TOP~Pools@"
                                                    << "top"
                                                    << "";
        // A value counts only when an @ closes it, so a key present without its closing @ still
        // yields empty.
        QTest::newRow("no @ after the value") << "REL~a@TOP~Pools"
                                              << "TOP"
                                              << "";
        // An @ right after ~ gives the empty value; the next field is not taken as the value.
        QTest::newRow("@ at once") << "REL~@TOP~x@"
                                   << "REL"
                                   << "";
        QTest::newRow("first occurrence wins") << "TOP~one@TOP~two@"
                                               << "TOP"
                                               << "one";
        // Only @ ends a value, so a ~ inside it is kept.
        QTest::newRow("value holds a tilde") << "CON~a~b@"
                                             << "CON"
                                             << "a~b";
    }
    void helpValue()
    {
        QFETCH(QString, line);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // Both overloads must agree: this one is given the line, and the next one reads
        // gsHelpCommandLine.
        QCOMPARE(modMain::sHelpValue(line, key), value);
        gsHelpCommandLine = line;
        QCOMPARE(modMain::sHelpValue(key), value);
        // Cleared so that later rows and tests do not see this row's line.
        gsHelpCommandLine.clear();
    }

    void getHelpSettings_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("ini");  // the [HELP] section; "-" for no file
        QTest::addColumn<bool>("useXml");
        QTest::addColumn<QString>("connection");
        // The Jet string expected when the line gives no usable CON: the program folder's MDB
        // subfolder plus jetIni's DBName, wrapped in the built-in start and finish.
        const QString jetDefault
            = QStringLiteral("Data Source=C:\\Quorvane\\MDB\\help.mdb;Provider=Microsoft.Jet.OLEDB.4.0;");
        // In XML rows the file's ConnectionString is used as it stands; in Jet rows the string is
        // built from DBName instead.
        const QByteArray jetIni = "DBName=help.mdb\r\nConnectionString=Provider=MSPersist;\r\n";

        // With no settings file, XML is the default and the connection string stays empty.
        QTest::newRow("no line, no file: XML, empty") << "" << QByteArray("-") << true << "";
        QTest::newRow("UseXML absent: XML") << "" << jetIni << true << "Provider=MSPersist;";
        // An XML~ field on the line overrides UseXML in the file, in either direction.
        QTest::newRow("XML 0 over UseXML True") << "XML~0@"
                                                << "UseXML=True\r\n" + jetIni << false << jetDefault;
        QTest::newRow("XML 1 over UseXML False") << "XML~1@"
                                                 << "UseXML=False\r\n" + jetIni << true << "Provider=MSPersist;";
        // Any XML value other than 0 selects XML, even text such as no.
        QTest::newRow("XML any text selects XML") << "XML~no@"
                                                  << "UseXML=False\r\n" + jetIni << true << "Provider=MSPersist;";
        // UseXML is read case-insensitively as a Boolean word or number, where 0 is false and -1
        // is true. Text that is not a Boolean selects Jet, whereas an absent key selects XML.
        QTest::newRow("UseXML false in small letters") << ""
                                                       << "UseXML=false\r\n" + jetIni << false << jetDefault;
        QTest::newRow("UseXML TRUE") << ""
                                     << "UseXML=TRUE\r\n" + jetIni << true << "Provider=MSPersist;";
        QTest::newRow("UseXML 0") << ""
                                  << "UseXML=0\r\n" + jetIni << false << jetDefault;
        QTest::newRow("UseXML -1") << ""
                                   << "UseXML=-1\r\n" + jetIni << true << "Provider=MSPersist;";
        QTest::newRow("UseXML no Boolean: Jet") << ""
                                                << "UseXML=maybe\r\n" + jetIni << false << jetDefault;
        // A CON value is used whole as the connection string, with no pieces added to it.
        QTest::newRow("CON taken whole") << "CON~Data Source=X:\\h.mdb;@XML~0@" << jetIni << false
                                         << "Data Source=X:\\h.mdb;";
        // A CON made only of ; and blanks counts as absent, and the source's usual string is used
        // instead.
        QTest::newRow("CON ; alone falls back (Jet)") << "XML~0@CON~;@" << jetIni << false << jetDefault;
        QTest::newRow("CON ; alone falls back (XML)") << "CON~;@" << jetIni << true << "Provider=MSPersist;";
        QTest::newRow("CON of blanks and ; falls back") << "XML~0@CON~ ; ;@" << jetIni << false << jetDefault;
        // A file ConnectionString of only ; gives no string at all, so the XML fallback is empty
        // here.
        QTest::newRow("setting of ; alone is none") << "CON~;@" << QByteArray("ConnectionString=;\r\n") << true << "";
        // Even an empty settings file builds the Jet string from the built-in pieces; the empty
        // DBName leaves only the folder and its trailing backslash.
        QTest::newRow("Jet, empty DBName names the folder")
            << "XML~0@" << QByteArray("") << false
            << "Data Source=C:\\Quorvane\\MDB\\;Provider=Microsoft.Jet.OLEDB.4.0;";
        QTest::newRow("Jet pieces from the file")
            << "XML~0@"
            << QByteArray("ConnectionStringStart=Data Source=\r\nDBDir=Help\r\nDBName=h.mdb\r\n"
                          "ConnectionStringFinish=;Jet OLEDB:Database Password=pw;\r\n")
            << false << "Data Source=C:\\Quorvane\\Help\\h.mdb;Jet OLEDB:Database Password=pw;";
    }
    void getHelpSettings()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, ini);
        QFETCH(bool, useXml);
        QFETCH(QString, connection);
        HelpFixture f(line);
        if (ini != "-")
            f.ini(ini);
        // gbUseXML is preset to the opposite of the expected value, so the check proves that
        // GetHelpSettings set it rather than left it.
        gbUseXML = !useXml;
        modMain::GetHelpSettings();
        QCOMPARE(gbUseXML, useXml);
        QCOMPARE(gsConnectionString, connection);
        // No row may raise a message box, not even one with a missing file or an unusable value.
        QVERIFY(f.prompts.boxes.isEmpty());
    }

    void subFoldersFromTheLineOrTheFile_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("folder");
        QTest::newRow("XDIR value") << "XDIR~Web@"
                                    << "C:\\Quorvane\\Web";
        QTest::newRow("[HELP] XmlDir") << ""
                                       << "C:\\Quorvane\\HTML";
        // An empty XDIR counts as absent, so the [HELP] XmlDir is used.
        QTest::newRow("empty XDIR value") << "XDIR~@"
                                          << "C:\\Quorvane\\HTML";
    }
    void subFoldersFromTheLineOrTheFile()
    {
        QFETCH(QString, line);
        QFETCH(QString, folder);
        HelpFixture f(line);
        f.ini("XmlDir=HTML\r\n");
        QCOMPARE(modMain::sXmlFolder(), folder);
    }

    void cleanupTwiceWritesOneLine()
    {
        HelpFixture f;
        gbUseXML = true;
        f.pf.makeFolder(QStringLiteral("C:\\Quorvane"));
        // Initialising the XML source first gives the cleanup something to release; the checks
        // below expect gMsgHandler, gAdo and gAdoRS to be cleared afterwards.
        QVERIFY(modMain::bInitializeHelpDB());
        int unloads = 0;
        // Unloading the windows reaches the exit again from their Unload handlers.
        modMain::setUnloadAllFormsHook([&] {
            ++unloads;
            modMain::CleanupViewer(QStringLiteral("frmRichTextBox.Unload"));
            modMain::CleanupViewer(QStringLiteral("frmPicture.Unload"));
        });
        modMain::CleanupViewer(QStringLiteral("frmHelp.Unload"));
        // A second direct call, as another window's Unload would make, must also do nothing.
        modMain::CleanupViewer(QStringLiteral("frmHelp.Unload"));
        // Resets the hook so that later code unloads forms the normal way.
        modMain::setUnloadAllFormsHook({});

        // The cleanup ran once: one unload, one exit and one log line, which names the first
        // caller only.
        QCOMPARE(unloads, 1);
        QCOMPARE(f.exits.calls, 1);
        QVERIFY(!gMsgHandler);
        QVERIFY(!gAdo);
        QVERIFY(!gAdoRS);
        const QByteArray log = f.log();
        QCOMPARE(log.count("Cleanup Source:"), 1);
        QVERIFY(log.contains("Cleanup Source:frmHelp.Unload\r\n"));
        QVERIFY(log.contains("Close Application - Lexovia.exe"));
    }
};

QTEST_GUILESS_MAIN(TestHelpSettings)
#include "tst_helpsettings.moc"
