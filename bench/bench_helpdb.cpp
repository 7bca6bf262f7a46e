// Reading the help's topic list of 10,000 topics: from the XML recordset file, and from a
// Jet file through libmdb with the query's order applied, against mdb-export printing the
// same Jet table (a separate process, as the peer the issue names) and, for XML, a bare
// pass of Qt's XML reader over the same file (the floor of any reader built on it).
#include "helpviewer/core/cAdo.h"
#include "helpviewer/core/modMainHelpDB.h"
#include "helpviewer/core/tests/helpgen.h"
#include "helpviewer/core/xmlrecordset.h"
#include "tools/jetwriter/JetWriter.h"

#include "platform/winpath.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "bench/benchmain.h"

namespace {

struct Files {
    QTemporaryDir dir;
    QString xml, mdb;
    int topics = 0;
};

const Files& files(int n)
{
    static Files f;
    if (f.topics != n) {
        const helpgen::Help help = helpgen::makeHelp(n);
        f.xml = f.dir.filePath(QStringLiteral("tHelp.xml"));
        f.mdb = f.dir.filePath(QStringLiteral("help.mdb"));
        QFile x(f.xml);
        x.open(QIODevice::WriteOnly | QIODevice::Truncate);
        x.write(helpgen::recordsetXml(helpgen::kTopicFields, help.topics));
        QFile m(f.mdb);
        m.open(QIODevice::WriteOnly | QIODevice::Truncate);
        m.write(jetwriter::write({jetwriter::helpTopicTable(help.topics), jetwriter::helpContentTable(help.contents)}));
        f.topics = n;
    }
    return f;
}

qvbench::Peer mdbExportPeer(const QString& mdb, int n)
{
    return {"mdb_export",
        [mdb, n] {
            QProcess p;
            p.start(QStringLiteral("mdb-export"), {mdb, QStringLiteral("tHelp")});
            if (!p.waitForFinished(60000) || p.exitCode() != 0)
                return false;
            return p.readAllStandardOutput().count('\n') == n + 1;
        },
        true};
}

void BM_TopicsFromXml(benchmark::State& state)
{
    const int n = int(state.range(0));
    const Files& f = files(n);
    const QString win = plat::toWindows(f.xml);
    const auto ours = [&] {
        const plat::Result<HelpRecordset> rs = xmlrecordset::read(win);
        return rs.ok() && rs.value().RecordCount() == n;
    };
    const qvbench::Peer bare{
        "qxmlstreamreader", [&] {
            QFile file(f.xml);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            QXmlStreamReader r(file.readAll());
            int rows = 0;
            while (!r.atEnd())
                if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("row"))
                    ++rows;
            return rows == n;
        }};
    qvbench::paired(state, ours, {bare, mdbExportPeer(f.mdb, n)});
}
BENCHMARK(BM_TopicsFromXml)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TopicsFromJet(benchmark::State& state)
{
    const int n = int(state.range(0));
    const Files& f = files(n);
    const QString connection = QStringLiteral("Data Source=") + plat::toWindows(f.mdb) + QLatin1Char(';');
    const auto ours = [&] {
        // One read as the topic list makes it: open, the ordered query, close.
        HelpConnection con(HelpConnection::Kind::Jet, QString());
        if (!con.Open(connection).ok())
            return false;
        const plat::Result<HelpRecordset> rs = con.openSource(modMain::kTopicListQuery, 8);
        con.Close();
        return rs.ok() && rs.value().RecordCount() == n;
    };
    qvbench::paired(state, ours, {mdbExportPeer(f.mdb, n)});
}
BENCHMARK(BM_TopicsFromJet)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
