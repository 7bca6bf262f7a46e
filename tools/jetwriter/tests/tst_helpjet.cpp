// helpjet, the help's Jet writer, as a developer runs it: from some folder, naming the
// help's folder and the Jet file by relative or absolute paths; the file it writes read back
// through the help viewer's own Jet reader.
#include "tools/jetwriter/HelpJet.h"

#include "helpviewer/core/jetdatabase.h"
#include "helpviewer/core/xmlrecordset.h"
#include "testsupport/qvtest.h"

#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes a folder the current one until it goes.
struct CurrentFolder {
    QString old = QDir::currentPath();
    explicit CurrentFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(old); }
};

// The rows of a table as field name=value texts, in the order of the fields given.
QList<QStringList> rowsOf(const HelpRecordset& rs, const QStringList& fields)
{
    QList<QStringList> out;
    for (const QStringList& row : rs.rows()) {
        QStringList r;
        for (const QString& f : fields) {
            const int c = rs.fieldIndex(f);
            r << f + u'=' + (c < 0 ? QStringLiteral("<none>") : row.at(c));
        }
        out << r;
    }
    return out;
}

}  // namespace

class TestHelpJet : public QObject
{
    Q_OBJECT

private slots:
    void writesTheShippedHelpFromAnyFolder_data()
    {
        // Paths as given on the command line, "@" standing for the current folder's path.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("out");
        QTest::newRow("relative") << "jet/help" << "help.mdb";
        QTest::newRow("relative, from .") << "./jet/help" << "./out/help.mdb";
        QTest::newRow("up and back") << "../work/jet/help" << "../work/out/help.mdb";
        QTest::newRow("absolute") << "@/jet/help" << "@/out/help.mdb";
    }
    void writesTheShippedHelpFromAnyFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, out);
        qvtest::ProgramFolder pf;  // a Wine-style prefix whose Z: is the root folder
        QTemporaryDir dir;
        const QString work = dir.path() + QStringLiteral("/work");
        QVERIFY(QDir().mkpath(work + QStringLiteral("/jet/help")));
        QVERIFY(QDir().mkpath(work + QStringLiteral("/out")));
        for (const char* name : {"tHelp.xml", "tHelpContent.xml"})
            QVERIFY(QFile::copy(QStringLiteral(QV_SOURCE_DIR "/data/HTML/") + QLatin1String(name),
                work + QStringLiteral("/jet/help/") + QLatin1String(name)));
        const CurrentFolder here(work);
        folder.replace(u'@', work);
        out.replace(u'@', work);

        const QString error = helpjet::write(folder, out);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        const QString shipped = plat::toWindows(QStringLiteral(QV_SOURCE_DIR "/data/HTML"));
        JetDatabase db;
        QVERIFY(db.open(plat::toWindows(QFileInfo(out).absoluteFilePath())).ok());
        const QStringList topicFields{QStringLiteral("HelpTopic"), QStringLiteral("HelpContentKey"),
            QStringLiteral("HelpID"), QStringLiteral("RelatedTopics"), QStringLiteral("ContentType")};
        const QStringList contentFields{
            QStringLiteral("HelpContentKey"), QStringLiteral("Content"), QStringLiteral("Caption")};
        const auto topics = xmlrecordset::read(shipped + QStringLiteral("\\tHelp.xml"));
        const auto contents = xmlrecordset::read(shipped + QStringLiteral("\\tHelpContent.xml"));
        QVERIFY(topics.ok() && contents.ok());
        QVERIFY(!topics.value().rows().isEmpty());
        const auto jetTopics = db.readTable(QStringLiteral("tHelp"));
        const auto jetContents = db.readTable(QStringLiteral("tHelpContent"));
        QVERIFY(jetTopics.ok() && jetContents.ok());
        QCOMPARE(rowsOf(jetTopics.value(), topicFields), rowsOf(topics.value(), topicFields));
        QCOMPARE(rowsOf(jetContents.value(), contentFields), rowsOf(contents.value(), contentFields));
    }

    void saysWhatIsMissing()
    {
        qvtest::ProgramFolder pf;
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/empty")));
        const CurrentFolder here(dir.path());
        const QString error = helpjet::write(QStringLiteral("empty"), QStringLiteral("help.mdb"));
        QVERIFY2(error.startsWith(QStringLiteral("tHelp.xml: ")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("\\empty\\tHelp.xml")), qPrintable(error));
        QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/help.mdb")));
    }
};

QTEST_MAIN(TestHelpJet)
#include "tst_helpjet.moc"
