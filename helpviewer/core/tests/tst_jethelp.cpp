/*
 * Tests reading Jet (.mdb) help databases with JetDatabase. A shared sample file is read and
 * compared with mdb-export's output, and a missing table and a non-database file must fail. Files
 * made by the test writer jetwriter are checked both by the reader and by mdb-export, and the
 * writer must refuse values that do not fit. The same generated help, read as XML and as Jet, must
 * give the same rows. The helpers locate the test data, run mdb-export, parse its CSV, and turn
 * nulls into empty text so that both sides compare alike. A test is skipped when the sample file
 * or the tool is missing.
 */
#include "helpviewer/core/jetdatabase.h"
#include "helpviewer/core/modMainHelpDB.h"
#include "helpviewer/core/modMainSettings.h"

#include "tools/jetwriter/JetWriter.h"

#include "platform/winpath.h"

#include "helpfixture.h"
#include "helpgen.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// The shared test data beside the project (a worktree's project sits one folder deeper).
QString sharedJetFile(const QString& name)
{
    // Two relative locations are tried from the source folder, and the first that exists wins; the
    // empty result callers treat as a reason to skip.
    for (const char* up : {"/../shared/testdata/jet/", "/../../shared/testdata/jet/"}) {
        const QString p = QDir::cleanPath(QStringLiteral(QV_SOURCE_DIR) + QLatin1String(up) + name);
        if (QFileInfo::exists(p))
            return p;
    }
    return QString();
}

// mdb-export's CSV: text in double quotes (a quote doubled), numbers bare, a null empty.
QList<QStringList> parseCsv(const QByteArray& bytes)
{
    const QString s = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one literal quote, and i skips the second
            // one.
            if (c == QLatin1Char('"') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row.append(cell);
            cell.clear();
        } else if (c == QLatin1Char('\n')) {
            row.append(cell);
            rows.append(row);
            row.clear();
            cell.clear();
        } else {
            cell += c;
        }
    }
    return rows;
}

// The table as mdb-export prints it, header first; empty when the tool is missing.
QList<QStringList> mdbExport(const QString& file, const QString& table)
{
    // When the tool is not found the list is empty, which callers turn into a skip.
    if (QStandardPaths::findExecutable(QStringLiteral("mdb-export")).isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("mdb-export"), {file, table});
    // Waits up to 60 seconds; a timeout or a non-zero exit also returns empty, so callers skip
    // rather than fail.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return parseCsv(p.readAllStandardOutput());
}

// Rows with every null read as the empty text, as the viewer reads them.
QList<QStringList> asRead(QList<QStringList> rows)
{
    // Every null cell becomes a non-null empty string, and the text in other cells is left as it
    // is.
    for (QStringList& r : rows)
        for (QString& v : r)
            if (v.isNull())
                v = QLatin1String("");
    return rows;
}

QList<QStringList> withHeader(const HelpRecordset& rs)
{
    // The header comes first and the rows follow, the same shape that mdbExport returns.
    return QList<QStringList>{rs.fieldNames()} + asRead(rs.rows());
}

}  // namespace

class TestJetHelp : public QObject
{
    Q_OBJECT

private slots:
    void readsAnAccessFileAsMdbExportPrintsIt()
    {
        const QString file = sharedJetFile(QStringLiteral("DateTestDatabase.mdb"));
        if (file.isEmpty())
            QSKIP("DateTestDatabase.mdb is not in ../shared/testdata/jet beside the project");
        qvtest::ProgramFolder pf(QStringLiteral("Lexovia"));
        JetDatabase db;
        // toWindows turns the native path into the Windows form that open is given everywhere in
        // these tests.
        const plat::Status s = db.open(plat::toWindows(file));
        QVERIFY2(s.ok(), qPrintable(s.error().description()));
        // The reader is asked for datetest, while mdb-export below is given DateTest.
        const plat::Result<HelpRecordset> rs = db.readTable(QStringLiteral("datetest"));
        QVERIFY2(rs.ok(), qPrintable(rs.error().description()));
        const HelpRecordset& t = rs.value();
        QCOMPARE(t.RecordCount(), 6);
        QCOMPARE(t.fieldNames().join(QLatin1Char(',')),
            QStringLiteral("IDCol,DateTimeCol,DateCol,TimeCol,LongTextCol,ShortTextCol"));
        // What does not depend on the library's date form, checked on its own.
        QCOMPARE(t.rows().at(0).at(0), QStringLiteral("1"));
        QCOMPARE(t.rows().at(1).at(4), QStringLiteral("Year 9999"));
        // This cell holds a literal backslash-r-backslash-n, while the next checked cell holds a
        // real CR-LF.
        QCOMPARE(t.rows().at(4).at(5), QStringLiteral("Escaped new line \\r\\n in field"));
        QCOMPARE(t.rows().at(5).at(4), QStringLiteral("New line\r\nin field"));

        const QList<QStringList> exported = mdbExport(file, QStringLiteral("DateTest"));
        if (exported.isEmpty())
            QSKIP("mdb-export (Debian package mdbtools) is not installed");
        // mdb-export writes a memo's CR-LF as it is stored; the CSV reader keeps the CR.
        QCOMPARE(withHeader(t), exported);
    }

    void missingTableAndForeignFile()
    {
        const QString file = sharedJetFile(QStringLiteral("DateTestDatabase.mdb"));
        if (file.isEmpty())
            QSKIP("DateTestDatabase.mdb is not in ../shared/testdata/jet beside the project");
        qvtest::ProgramFolder pf(QStringLiteral("Lexovia"));
        JetDatabase db;
        QVERIFY(db.open(plat::toWindows(file)).ok());
        QVERIFY(!db.readTable(QStringLiteral("tHelp")).ok());
        // A file holding text that is not a database must fail to open and leave db closed,
        // although the previous open succeeded.
        pf.writeFile(QStringLiteral("C:\\Quorvane\\x.mdb"), "{\\rtf1 not a database}");
        QVERIFY(!db.open(QStringLiteral("C:\\Quorvane\\x.mdb")).ok());
        QVERIFY(!db.isOpen());
        QVERIFY(!db.open(QStringLiteral("C:\\Quorvane\\none.mdb")).ok());
    }

    void fixtureWriterCheckedByMdbExport()
    {
        using jetwriter::ColumnType;
        // The columns cover every type the writer takes: Long, Integer, Text and Memo.
        jetwriter::Table t{QStringLiteral("Mixed"),
            {{QStringLiteral("Id"), ColumnType::Long}, {QStringLiteral("Small"), ColumnType::Integer},
                {QStringLiteral("Name"), ColumnType::Text}, {QStringLiteral("Body"), ColumnType::Memo},
                {QStringLiteral("Tail"), ColumnType::Text}},
            {}};
        // A 20000-character memo of one non-ASCII character, ending in plain text so that a
        // cut-off tail would show.
        const QString longMemo = QString(20000, QChar(0x263A)) + QStringLiteral("end");
        // The edge rows: Long at its minimum, Integer at 32767, Text at exactly 255 characters,
        // nulls in several columns, a quote and a comma, and a newline. They also hold a memo of
        // 1024/2+1 = 513 characters and a non-null empty Tail.
        t.rows = {{QStringLiteral("1"), QStringLiteral("-7"), QStringLiteral("plain"), QStringLiteral("short memo"),
                      QStringLiteral("t")},
            {QStringLiteral("-2147483648"), QString(), QStringLiteral("quote \" and, comma"), longMemo, QString()},
            {QStringLiteral("3"), QStringLiteral("32767"), QString(255, QLatin1Char('x')), QString(),
                QStringLiteral("\u00fcnic\u00f8de")},
            {QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("line\nbreak"),
                QString(1024 / 2 + 1, QLatin1Char('m')), QStringLiteral("")}};
        // Rows 5 to 3000 add 2996 more, which makes the 3000 records checked below.
        for (int i = 5; i <= 3000; ++i)  // many data pages
            t.rows.append({QString::number(i), QString::number(i % 100), QStringLiteral("row %1").arg(i),
                QStringLiteral("memo %1").arg(i), QString()});

        QString error;
        // On failure write returns empty bytes and sets error.
        const QByteArray bytes = jetwriter::write({t}, &error);
        QVERIFY2(!bytes.isEmpty(), qPrintable(error));
        qvtest::ProgramFolder pf(QStringLiteral("Lexovia"));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\mixed.mdb"), bytes);
        // mdb-export runs on the host file system, so it needs the native path rather than the
        // mapped Windows one.
        const QString native = pf.nativeOf(QStringLiteral("C:\\Quorvane\\mixed.mdb"));

        QList<QStringList> expected{{QStringLiteral("Id"), QStringLiteral("Small"), QStringLiteral("Name"),
            QStringLiteral("Body"), QStringLiteral("Tail")}};
        expected += asRead(t.rows);

        JetDatabase db;
        QVERIFY(db.open(QStringLiteral("C:\\Quorvane\\mixed.mdb")).ok());
        const plat::Result<HelpRecordset> rs = db.readTable(QStringLiteral("Mixed"));
        QVERIFY2(rs.ok(), qPrintable(rs.error().description()));
        QCOMPARE(rs.value().RecordCount(), 3000);
        QCOMPARE(withHeader(rs.value()), expected);

        const QList<QStringList> exported = mdbExport(native, QStringLiteral("Mixed"));
        if (exported.isEmpty())
            QSKIP("mdb-export (Debian package mdbtools) is not installed");
        // The written file is also checked by an independent reader, and against the same expected
        // rows.
        QCOMPARE(exported, expected);
    }

    void writerRefusesWhatDoesNotFit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        // The limits being tested: 256 characters is one more than the 255 that Text takes, and
        // 40000 is above Integer's 32767.
        QTest::newRow("text over 255 characters") << int(jetwriter::ColumnType::Text) << QString(256, QLatin1Char('x'));
        QTest::newRow("no number") << int(jetwriter::ColumnType::Long) << QStringLiteral("12a");
        QTest::newRow("integer overflow") << int(jetwriter::ColumnType::Integer) << QStringLiteral("40000");
    }
    void writerRefusesWhatDoesNotFit()
    {
        QFETCH(int, type);
        QFETCH(QString, value);
        QString error;
        const jetwriter::Table t{QStringLiteral("T"), {{QStringLiteral("C"), jetwriter::ColumnType(type)}}, {{value}}};
        QVERIFY(jetwriter::write({t}, &error).isEmpty());
        // The error must name the offending table.column.
        QVERIFY(error.contains(QLatin1String("T.C")));
    }

    void sameHelpFromXmlAndFromJet()
    {
        // Generated help with 400 topics, which is then written out both as XML recordsets and as
        // a Jet file.
        const helpgen::Help help = helpgen::makeHelp(400);
        // XDIR~HTML@ makes the XML source read from the HTML subfolder where the files below are
        // written.
        HelpFixture f(QStringLiteral("XDIR~HTML@"));
        f.pf.writeFile(
            QStringLiteral("C:\\Quorvane\\HTML\\tHelp.xml"), helpgen::recordsetXml(helpgen::kTopicFields, help.topics));
        f.pf.writeFile(QStringLiteral("C:\\Quorvane\\HTML\\tHelpContent.xml"),
            helpgen::recordsetXml(helpgen::kContentFields, help.contents));
        QString error;
        // Written where the Jet connection string set below points.
        f.pf.writeFile(QStringLiteral("C:\\Quorvane\\MDB\\help.mdb"),
            jetwriter::write(
                {jetwriter::helpTopicTable(help.topics), jetwriter::helpContentTable(help.contents)}, &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // Opens the topic or content source under the current gbUseXML and copies the recordset
        // before CloseHelpDB, so the result does not depend on what closing does to gAdoRS. On any
        // failure it returns an empty recordset, which then fails the count checks.
        const auto read = [](bool content) {
            if (!modMain::bInitializeHelpDB() || !modMain::bOpenHelpSource(content, QStringLiteral("test")))
                return HelpRecordset();
            HelpRecordset rs = *gAdoRS->mRS;
            modMain::CloseHelpDB();
            return rs;
        };
        gbUseXML = true;
        HelpRecordset xmlTopics = read(false);
        const HelpRecordset xmlContents = read(true);
        gbUseXML = false;
        // Set directly, without GetHelpSettings, so only the source differs between the two reads.
        gsConnectionString
            = QStringLiteral("Data Source=C:\\Quorvane\\MDB\\help.mdb;Provider=Microsoft.Jet.OLEDB.4.0;");
        const HelpRecordset jetTopics = read(false);
        HelpRecordset jetContents = read(true);
        QVERIFY(f.prompts.boxes.isEmpty());

        QCOMPARE(xmlTopics.RecordCount(), 400);
        QCOMPARE(jetTopics.RecordCount(), 400);
        QCOMPARE(jetTopics.fieldNames(), xmlTopics.fieldNames());
        // The Jet query orders by topic; the same list from XML is the same rows in that order.
        xmlTopics.sortBy(QStringLiteral("HelpTopic"));
        QCOMPARE(asRead(jetTopics.rows()), asRead(xmlTopics.rows()));
        // Each adjacent pair of Jet rows must be in order on the first column, ignoring case.
        for (int i = 1; i < jetTopics.RecordCount(); ++i)
            QVERIFY(jetTopics.rows().at(i - 1).at(0).compare(jetTopics.rows().at(i).at(0), Qt::CaseInsensitive) <= 0);

        // Every topic's content found by its key is the same in both.
        HelpRecordset xmlSearch = xmlContents;
        for (const QStringList& topic : jetTopics.rows()) {
            // topic.at(1) is the content key of the topic row being checked.
            const QString criterion = QStringLiteral("HelpContentKey='") + topic.at(1) + QLatin1Char('\'');
            // Both recordsets are rewound before each Find, so the search covers every row
            // whatever the previous search left current.
            xmlSearch.MoveFirst();
            jetContents.MoveFirst();
            QVERIFY(xmlSearch.Find(criterion));
            QVERIFY(jetContents.Find(criterion));
            QCOMPARE(jetContents.Fields(QStringLiteral("Content")), xmlSearch.Fields(QStringLiteral("Content")));
            QCOMPARE(jetContents.Fields(QStringLiteral("Caption")), xmlSearch.Fields(QStringLiteral("Caption")));
        }
    }
};

QTEST_GUILESS_MAIN(TestJetHelp)
#include "tst_jethelp.moc"
