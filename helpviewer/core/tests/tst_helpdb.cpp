/*
 * Tests the help database layer: the XML recordset parser on good and refused input, HelpRecordset
 * search and sort, password blanking in logged connection strings, and opening the database in
 * each mode. It also tests the read cycle through bInitializeHelpDB, bOpenHelpSource and
 * CloseHelpDB. Tests that touch the program folder build a HelpFixture, which resets the help
 * globals and records boxes, exits and the log.
 */
#include "helpviewer/core/cAdo.h"
#include "helpviewer/core/modMainHelpDB.h"
#include "helpviewer/core/modMainSettings.h"
#include "helpviewer/core/xmlrecordset.h"

#include "helpfixture.h"

#include <QFile>
#include <QTest>

namespace {

// A missing sample file gives empty bytes rather than stopping the test here.
QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(QV_TEST_DATA_DIR "/help/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A schema of two fields: A, and c1, whose rs:name "B b" is the name the parser is expected to
// report.
const QByteArray kHead = "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
                         "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
                         "<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>"
                         "<s:AttributeType name='A'/><s:AttributeType name='c1' rs:name='B b'/>"
                         "</s:ElementType></s:Schema>";

// Cells are joined by "|" and rows by "/": rows [1, x] and [empty, y] give "1|x/|y".
QString rowsText(const HelpRecordset& rs)
{
    QStringList out;
    for (const QStringList& r : rs.rows())
        out.append(r.join(QLatin1Char('|')));
    return out.join(QLatin1Char('/'));
}

}  // namespace

class TestHelpDB : public QObject
{
    Q_OBJECT

private slots:
    void xmlRecordset_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("rows");  // "" when the file is refused
        // The second row has no A attribute, so its first cell is empty.
        QTest::newRow("rows, a null, a field with a display name")
            << kHead + "<rs:data><z:row A='1' c1='x'/><z:row c1='y'/></rs:data></xml>"
            << "A,B b"
            << "1|x/|y";
        QTest::newRow("no rows") << kHead + "<rs:data></rs:data></xml>"
                                 << "A,B b"
                                 << "";
        // A file with a schema but no data part still parses, with the schema's fields and no
        // rows.
        QTest::newRow("no data part") << kHead + "</xml>"
                                      << "A,B b"
                                      << "";
        // Kept are the plain row 1, the inserted 2 and the current 5 of the update; the deleted 3
        // and the original 4 are not. Each row's "B b" is empty.
        QTest::newRow("inserted rows count, deleted and original ones do not") << kHead
                + "<rs:data><z:row A='1'/><rs:insert><z:row A='2'/></rs:insert>"
                  "<rs:delete><z:row A='3'/></rs:delete>"
                  "<rs:update><rs:original><z:row A='4'/></rs:original><z:row A='5'/></rs:update></rs:data></xml>"
                                                                               << "A,B b"
                                                                               << "1|/2|/5|";
        // Entities are decoded, "&#x263A;" becomes U+263A, and Z, absent from the schema, is
        // dropped.
        QTest::newRow("entities and an unknown attribute")
            << kHead + "<rs:data><z:row A='&lt;a&amp;b&gt;' Z='?' c1='&#x263A;'/></rs:data></xml>"
            << "A,B b" << QString::fromUtf8("<a&b>|\u263a");
    }
    void xmlRecordset()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, fields);
        QFETCH(QString, rows);
        const plat::Result<HelpRecordset> rs = xmlrecordset::parse(xml);
        QVERIFY2(rs.ok(), qPrintable(rs.error().description()));
        QCOMPARE(rs.value().fieldNames().join(QLatin1Char(',')), fields);
        QCOMPARE(rowsText(rs.value()), rows);
        // RecordCount must agree with the rows actually held.
        QCOMPARE(rs.value().RecordCount(), int(rs.value().rows().size()));
    }

    void xmlRefused_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not XML") << QByteArray("{\\rtf1 hello}");
        QTest::newRow("XML without a schema")
            << QByteArray("<xml><rs:data xmlns:rs='urn:schemas-microsoft-com:rowset'/></xml>");
        QTest::newRow("cut off") << kHead + "<rs:data><z:row A='1'/>";
        QTest::newRow("unclosed attribute") << kHead + "<rs:data><z:row A='1/></rs:data></xml>";
        // Two fields with the same name make the schema unusable.
        QTest::newRow("a field twice") << QByteArray(
            "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'><s:Schema><s:ElementType>"
            "<s:AttributeType name='A'/><s:AttributeType name='A'/></s:ElementType></s:Schema></xml>");
    }
    void xmlRefused()
    {
        QFETCH(QByteArray, xml);
        QVERIFY(!xmlrecordset::parse(xml).ok());
    }

    // The rows are b, A, c, a. The first Find matches "A" at row 1, so value and field name both
    // match without regard to case. MoveNext to c, and the next Find reaches a at row 3. Then
    // MoveNext leaves the last row.
    void recordsetSearchAndOrder()
    {
        HelpRecordset rs({QStringLiteral("HelpContentKey"), QStringLiteral("Content")});
        for (const char* k : {"b", "A", "c", "a"})
            rs.appendRow({QString::fromLatin1(k), QString::fromLatin1(k) + QLatin1Char('!')});
        QVERIFY(!rs.bBOF());
        QVERIFY(rs.Find(QStringLiteral("HelpContentKey = 'a'")));
        QCOMPARE(rs.Fields(QStringLiteral("content")), QStringLiteral("A!"));
        rs.MoveNext();
        QVERIFY(rs.Find(QStringLiteral("HelpContentKey='a'")));  // forward from the current row
        QCOMPARE(rs.Fields(QStringLiteral("Content")), QStringLiteral("a!"));
        rs.MoveNext();
        QVERIFY(!rs.Find(QStringLiteral("HelpContentKey='a'")));
        QVERIFY(rs.bEOF());
        // Past the end, a field reads as a null text.
        QCOMPARE(rs.Fields(QStringLiteral("Content")), QString());
        rs.sortBy(QStringLiteral("HelpContentKey"));
        QCOMPARE(rowsText(rs), QStringLiteral("A|A!/a|a!/b|b!/c|c!"));  // stable for equal keys
        // An empty recordset is at both EOF and BOF.
        QVERIFY(HelpRecordset({QStringLiteral("A")}).bEOF());
        QVERIFY(HelpRecordset({QStringLiteral("A")}).bBOF());
    }

    void passwordsBlanked_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("logged");
        QTest::newRow("Jet database password")
            << "Data Source=C:\\h.mdb;Jet OLEDB:Database Password=secret;Provider=Microsoft.Jet.OLEDB.4.0;"
            << "Data Source=C:\\h.mdb;Jet OLEDB:Database Password=;Provider=Microsoft.Jet.OLEDB.4.0;";
        QTest::newRow("pwd in any case, last item") << "Data Source=a;PWD=x y"
                                                    << "Data Source=a;PWD=";
        // The doubled quote stays inside the quoted value, so the whole "a;b""c" item is blanked
        // while User ID is kept.
        QTest::newRow("quoted value holding a semicolon") << "Password=\"a;b\"\"c\";User ID=me"
                                                          << "Password=;User ID=me";
        QTest::newRow("nothing to blank") << "Data Source=C:\\x.mdb;"
                                          << "Data Source=C:\\x.mdb;";
        // A lone ";" names no item and comes back unchanged.
        QTest::newRow("a semicolon alone") << ";"
                                           << ";";
    }
    void passwordsBlanked()
    {
        QFETCH(QString, connection);
        QFETCH(QString, logged);
        QCOMPARE(cAdo::sHidePasswords(connection), logged);
    }

    void openingTheHelpDatabase_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("makeFolder");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("logged");
        // With no XML key and no UseXML setting the default "True" applies, so these XML rows open
        // once the folder exists.
        QTest::newRow("XML, folder there, no connection text") << "XDIR~HTML@" << true << true << "";
        // CON "; " counts as blank, so the settings file decides, and an XML connection needs no
        // text.
        QTest::newRow("XML, folder there, CON ;") << "XDIR~HTML@CON~;@" << true << true << "";
        QTest::newRow("XML, folder missing")
            << "XDIR~HTML@" << false << false << "cAdo.bOpenConnection: Could not open database connection";
        QTest::newRow("Jet, empty connection string")
            << "XML~0@CON~@" << true << false << "cAdo.bOpenConnection: Invalid connection string";
        // Besides the blanked password in the logged string, the test checks that "hush" appears
        // nowhere in the log.
        QTest::newRow("Jet, database missing, password blanked")
            << "XML~0@CON~Data Source=C:\\Quorvane\\MDB\\none.mdb;Jet OLEDB:Database Password=hush;@" << true << false
            << "Connect String = [Data Source=C:\\Quorvane\\MDB\\none.mdb;Jet OLEDB:Database Password=;]";
        // A path naming a folder does not open as a database.
        QTest::newRow("Jet, a folder for a database") << "XML~0@CON~Data Source=C:\\Quorvane\\HTML;@" << true << false
                                                      << "cAdo.bOpenConnection: Could not open database connection";
    }
    void openingTheHelpDatabase()
    {
        QFETCH(QString, line);
        QFETCH(bool, makeFolder);
        QFETCH(bool, opens);
        QFETCH(QString, logged);
        HelpFixture f(line);
        f.ini("DBName=\r\n");
        if (makeFolder)
            f.pf.makeFolder(QStringLiteral("C:\\Quorvane\\HTML"));
        modMain::GetHelpSettings();
        // GetHelpSettings builds a Jet string from the settings when CON is blank, so it is
        // cleared here to reach the empty-string case.
        if (line.contains(QLatin1String("XML~0@CON~@")))
            gsConnectionString.clear();  // a Jet string that is empty once settled
        QCOMPARE(modMain::bInitializeHelpDB(), opens);
        // gAdoRS exists exactly when the open succeeded.
        QCOMPARE(bool(gAdoRS), opens);
        if (opens) {
            QVERIFY(f.prompts.boxes.isEmpty());
        } else {
            QCOMPARE(f.prompts.texts(), QStringList{QStringLiteral("Could not open Help file")});
            // Masking with 0xff keeps only the icon part of the style.
            QCOMPARE(f.prompts.boxes.first().style & 0xff, int(modPrompt::vbCritical));
        }
        modMain::CloseHelpDB();
        QVERIFY(!gAdo && !gAdoRS);
        const QByteArray log = f.log();
        if (!logged.isEmpty())
            QVERIFY2(log.contains(logged.toUtf8()), log.constData());
        QVERIFY(!log.contains("hush"));
    }

    void readsTheXmlFilesWithTheirRealRowCount()
    {
        HelpFixture f(QStringLiteral("XDIR~HTML@"));
        f.pf.writeFile(QStringLiteral("C:\\Quorvane\\HTML\\tHelp.xml"), fixture("tHelp.xml"));
        f.pf.writeFile(QStringLiteral("C:\\Quorvane\\HTML\\tHelpContent.xml"), fixture("tHelpContent.xml"));
        modMain::GetHelpSettings();
        QVERIFY(gbUseXML);
        QVERIFY(modMain::bInitializeHelpDB());
        // The topic list is the source opened when bContent is false.
        QVERIFY(modMain::bOpenHelpSource(false, QStringLiteral("frmHelp.LoadHelpTopics")));
        // gsSql becomes the file path itself: the program folder plus "\HTML\tHelp.xml".
        QCOMPARE(gsSql, QStringLiteral("C:\\Quorvane\\HTML\\tHelp.xml"));
        HelpRecordset& rs = *gAdoRS->mRS;
        // The sample file holds three topics.
        QCOMPARE(rs.RecordCount(), 3);
        // The order stored, not sorted.
        QCOMPARE(rs.Fields(QStringLiteral("HelpTopic")), QStringLiteral("Pools"));
        rs.MoveNext();
        QCOMPARE(rs.Fields(QStringLiteral("HelpID")), QString());  // null
        modMain::CloseHelpDB();
        QVERIFY(f.prompts.boxes.isEmpty());
    }

    void twoReadsMakeTwoCycles()
    {
        HelpFixture f(QStringLiteral("XDIR~HTML@"));
        f.pf.writeFile(QStringLiteral("C:\\Quorvane\\HTML\\tHelpContent.xml"), fixture("tHelpContent.xml"));
        // Set directly, skipping GetHelpSettings; the XML folder still comes from XDIR.
        gbUseXML = true;
        for (const char* key : {"K1", "K3"}) {
            // Nothing may survive a CloseHelpDB, so each cycle builds its own connection and
            // recordset, and each Find starts from a freshly opened recordset.
            QVERIFY(!gAdo && !gAdoRS);
            QVERIFY(modMain::bInitializeHelpDB());
            QVERIFY(modMain::bOpenHelpSource(true, QStringLiteral("frmPicture.bLoadFromPicture")));
            QVERIFY(gAdoRS->mRS->Find(QStringLiteral("HelpContentKey='") + QLatin1String(key) + QLatin1Char('\'')));
            modMain::CloseHelpDB();
        }
        QVERIFY(!gAdo && !gAdoRS);
    }

    void missingXmlFileIsReportedInBoxes()
    {
        HelpFixture f(QStringLiteral("XDIR~HTML@"));
        f.pf.makeFolder(QStringLiteral("C:\\Quorvane\\HTML"));
        gbUseXML = true;
        // The connection opens because the folder exists; only the file read fails.
        QVERIFY(modMain::bInitializeHelpDB());
        QVERIFY(!modMain::bOpenHelpSource(false, QStringLiteral("frmHelp.LoadHelpTopics")));
        QVERIFY(!gAdoRS->mRS);
        // XML reads display boxes: one header with the error count, then one detail box per error.
        QCOMPARE(f.prompts.boxes.size(), 2);
        QCOMPARE(
            f.prompts.boxes.at(0).text, QStringLiteral("cAdoRS.bOpenRS() frmHelp.LoadHelpTopics:XML SPAWNED 1 errors"));
        QCOMPARE(f.prompts.boxes.at(0).style & 0xff, int(modPrompt::vbExclamation));
        QCOMPARE(f.prompts.boxes.at(1).style & 0xff, int(modPrompt::vbInformation));
        QVERIFY(f.prompts.boxes.at(1).text.contains(QLatin1String("tHelp.xml")));
        QVERIFY(gAdoRS->Connection()->Errors.isEmpty());  // cleared after the report
        modMain::CloseHelpDB();
        // The log line follows the layout built in bOpenRS: call source, method, then CRLF and the
        // file path.
        QVERIFY(
            f.log().contains("frmHelp.LoadHelpTopics:XML cAdoRS.bOpenRS() , Sql:\r\nC:\\Quorvane\\HTML\\tHelp.xml"));
    }

    void jetErrorsGoToTheLogOnly()
    {
        HelpFixture f(QStringLiteral("XML~0@CON~Data Source=C:\\Quorvane\\MDB\\notjet.mdb;@"));
        // 8192 bytes of 'x' are a plain file that is not a Jet database, so the open gets past the
        // file check and then fails.
        f.pf.writeFile(QStringLiteral("C:\\Quorvane\\MDB\\notjet.mdb"), QByteArray(8192, 'x'));
        modMain::GetHelpSettings();
        QVERIFY(!modMain::bInitializeHelpDB());
        // The connection opens quietly, so the only box is the one bInitializeHelpDB raises.
        QCOMPARE(f.prompts.texts(), QStringList{QStringLiteral("Could not open Help file")});
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestHelpDB)
#include "tst_helpdb.moc"
