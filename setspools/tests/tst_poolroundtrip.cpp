#include "poolsfixture.h"

#include "setspools/core/PoolFile.h"
#include "setspools/poolreader.h"
#include "setspools/poolwriter.h"

#include "platform/winpath.h"
#include "testsupport/buttontexts.h"

#include <QDir>
#include <QtTest>

using pooltest::PoolsHost;

namespace {

const QString kOut = QStringLiteral("C:\\Quorvane\\Pools\\out.pool");

// The records of a pool file, each as bitmap, tooltip and command, sorted: the order of a
// pool file does not matter, the view sorts it.
QStringList records(const QByteArray& bytes)
{
    QStringList out;
    for (const poolfile::PoolRecord& r : poolfile::parsePool(bytes).records)
        out << r.bitmap + u'\x1f' + r.tooltip + u'\x1f' + r.command;
    out.sort();
    return out;
}

// The demo host that the build lays out: its picture library holds the internal pictures
// the shipped lists name.
struct DemoPools {
    PoolsHost host;

    DemoPools()
    {
        gsCC2Path = plat::toWindows(qvtest::demoHost());
        gsCC2IconDir = gsCC2Path + QStringLiteral("\\Icons");
        gsPicDll = gsCC2Path + QStringLiteral("\\fcwlang.dll");
        host.window->view.setBitmapDll(gsPicDll);
        host.window->view.setIconDir(gsCC2IconDir);
        giCurPool = 52;
        host.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Pools"));
    }

    // Reads the file as the custom pool, writes the pool to kOut, reads that back; gives
    // the written bytes, or empty when a step failed.
    QByteArray roundTrip(const QString& file)
    {
        QString sFile = file;
        if (!poolreader::bLoadIconPoolImages(*host.window, 52, sFile)) {
            qWarning() << "read failed" << host.prompts.texts();
            return QByteArray();
        }
        // Pictures of one key may come in any order.
        QStringList shown = host.window->pictures();
        shown.sort();
        if (!poolwriter::bWriteToFile(*host.window, kOut, QStringLiteral("out.pool"), true)) {
            qWarning() << "write failed" << host.prompts.texts();
            return QByteArray();
        }
        sFile = kOut;
        if (!poolreader::bLoadIconPoolImages(*host.window, 52, sFile))
            return QByteArray();
        // The written file shows the same pictures.
        [&] {
            QStringList again = host.window->pictures();
            again.sort();
            QCOMPARE(again, shown);
        }();
        if (QTest::currentTestFailed())
            return QByteArray();
        return host.pf.readFile(kOut);
    }
};

// A pool of n records: picture files of the host icon folder, library pictures, tooltips
// and commands with the characters the line form carries.
QByteArray generatedPool(int n)
{
    const QList<QByteArray> library = {"LINE", "ARC", "CIRCLE", "BOX", "#101", "#200"};
    QByteArray out;
    out.reserve(qsizetype(n) * 64);
    for (int i = 0; i < n; ++i) {
        const QByteArray number = QByteArray::number(i);
        if (i % 50 == 0)
            out += "_" + library[(i / 50) % library.size()] + ":[Library " + number + "]{|CMENU System\\Draw.mnc;}CMD"
                + number + ";\r\n";
        else
            out += "_#Icons\\Pic" + QByteArray::number(i).rightJustified(5, '0') + ".bmp:[Tip " + number
                + (i % 7 == 0 ? " caf\xe9 [x" : "") + "]" + (i % 3 == 0 ? "{|CMENU a;}[b]" : "") + "CMD " + number
                + ";\r\n";
    }
    return out;
}

}  // namespace

class TestPoolRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void shippedLists_data();
    void shippedLists();
    void generatedPoolOf20000();
    void buttonTextsComeBack_data();
    void buttonTextsComeBack();
};

void TestPoolRoundTrip::shippedLists_data()
{
    QTest::addColumn<QString>("native");
    // The lists of the newer host edition name its pictures as icons.
    QTest::addColumn<bool>("icons");
    const QDir backup(QStringLiteral(QV_SOURCE_DIR "/data/Backup"));
    for (const QString& name : backup.entryList({QStringLiteral("*.Lst")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << backup.filePath(name) << name.contains(QStringLiteral("_Pro"));
    const QDir demo(QStringLiteral(QV_SOURCE_DIR "/demo/CC2"));
    for (const QString& name : demo.entryList({QStringLiteral("*.mnu")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << demo.filePath(name) << false;
}

void TestPoolRoundTrip::shippedLists()
{
    QFETCH(QString, native);
    QFETCH(bool, icons);
    DemoPools demo;
    bPicsAreIcons = icons;
    QFile file(native);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    const QStringList before = records(original);
    QVERIFY(before.size() > 10);

    const QByteArray written = demo.roundTrip(plat::toWindows(native));
    QVERIFY(!written.isEmpty());
    QCOMPARE(records(written), before);
    QVERIFY(demo.host.prompts.boxes.isEmpty());
    QVERIFY(!demo.host.log().contains("skipped"));
}

void TestPoolRoundTrip::generatedPoolOf20000()
{
    DemoPools demo;
    const QString file = QStringLiteral("C:\\Quorvane\\Pools\\big.pool");
    const QByteArray original = generatedPool(20000);
    demo.host.pf.writeFile(file, original);
    const QByteArray written = demo.roundTrip(file);
    QCOMPARE(demo.host.window->view.ImageCount(), 20000);
    const QStringList before = records(original);
    QCOMPARE(before.size(), 20000);
    const QStringList after = records(written);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after, before);
}

// Tooltips and commands that hold a tag's field names, its end marks or nothing come back
// as they were, but for an empty tooltip: a pool picture shows its name for it.
void TestPoolRoundTrip::buttonTextsComeBack_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QByteArray>("written");
    // A bare name the library lacks would name a file of the icon folder: LINE it has.
    const QByteArray issueLines[] = {"_LINE:[see CMD:x]REAL;\r\n", "_LINE:[Zoom; fast]ZOOMIN;\r\n",
        "_#Icons\\Zoom.bmp:[t]{DLL:1;}X;\r\n", "_LINE:[see IDX:1 x]Y;\r\n",
        "_#Icons\\Scale.bmp:[Scale]{DLL:1;}SCALE;\r\n", "_LINE:[BMP:Separator;]LINE;\r\n"};
    for (const QByteArray& line : issueLines)
        QTest::addRow("%s", line.trimmed().constData()) << line << line;
    for (const qvtest::ButtonTexts& t : qvtest::buttonTextsOfEveryKind()) {
        const QByteArray line = "_#Icons\\Tree.bmp:[" + t.tooltip.toLatin1() + "]" + t.command.toLatin1() + ";\r\n";
        const QByteArray named = "_#Icons\\Tree.bmp:[Tree]" + t.command.toLatin1() + ";\r\n";
        QTest::addRow("%s", t.name) << line << (t.tooltip.isEmpty() ? named : line);
    }
}

void TestPoolRoundTrip::buttonTextsComeBack()
{
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, written);
    DemoPools demo;
    const QString file = QStringLiteral("C:\\Quorvane\\Pools\\texts.pool");
    demo.host.pf.writeFile(file, original);
    QCOMPARE(demo.roundTrip(file), written);
    QCOMPARE(demo.host.window->view.ImageCount(), 1);
}

QTEST_MAIN(TestPoolRoundTrip)
#include "tst_poolroundtrip.moc"
