// The scans over the demo host folder (demo/CC2 with the built picture library) and the
// program's shipped lists: every list they write holds only lines of the list forms.
#include "files/tests/scanfixture.h"

#include "iconviews/modBitmap.h"
#include "services/modFrmMainPaths.h"
#include "platform/pelibrary.h"
#include "files/scanrules.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kSource = QStringLiteral(QV_SOURCE_DIR);
const QString kLibrary = qvtest::demoHost() + QStringLiteral("/fcwlang.dll");

// A pool line: "_" bitmap ":[" tooltip "]" command ";".
struct PoolLine {
    QString bitmap, tooltip, command;
};
std::optional<PoolLine> parsePoolLine(const QString& line)
{
    static const QRegularExpression form(QStringLiteral("^_([^\\[]+):\\[(.*)\\]([^\\]]*);$"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return PoolLine{m.captured(1), m.captured(2), m.captured(3)};
}

// A master command list line: label, command and category, each followed by a backtick,
// then "user" or nothing.
struct CommandLine {
    QString label, command, category, mark;
};
std::optional<CommandLine> parseCommandLine(const QString& line)
{
    const QStringList parts = line.split(QLatin1Char('`'));
    if (parts.size() != 4 || (!parts[3].isEmpty() && parts[3] != QLatin1String("user")))
        return std::nullopt;
    return CommandLine{parts[0], parts[1], parts[2], parts[3]};
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
    plat::invalidateDirCache();
}

// The demo host as C:\CC2 and a program folder laid out as its first run leaves it.
struct DemoFixture : ScanFixture {
    DemoFixture()
    {
        copyTree(kSource + QStringLiteral("/demo/CC2"), pf.driveC() + QStringLiteral("/CC2"));
        QFile::remove(pf.nativeOf(ini()));
        QFile::copy(kSource + QStringLiteral("/data/Quorvane.ini"), pf.nativePath() + QStringLiteral("/Quorvane.ini"));
        QFile::copy(kSource + QStringLiteral("/data/Backup/Lang_6038.Lst"),
            pf.nativePath() + QStringLiteral("/Pools/Lang.Lst"));
        QFile::copy(kSource + QStringLiteral("/data/Backup/AllPics_6038.Lst"),
            pf.nativePath() + QStringLiteral("/Pools/AllPics.Lst"));
        QFile::copy(kSource + QStringLiteral("/data/Backup/commands_6038.qvn"),
            pf.nativePath() + QStringLiteral("/Cmd/commands.qvn"));
        QFile::copy(kLibrary, pf.driveC() + QStringLiteral("/CC2/fcwlang.dll"));
        plat::invalidateDirCache();
        bPicsAreIcons = false;
    }
    ~DemoFixture() { plat::pe::clearLibraryCache(); }
};

}  // namespace

class TestDemoScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The build makes it with the test (qv_test_host): without it the build is broken.
        QVERIFY2(QFile::exists(kLibrary), qPrintable(QStringLiteral("the demo host's picture library is not built: ") + kLibrary));
    }

    void pictureLists()
    {
        DemoFixture fx;
        modFrmMain::UpdateInternalBitmaps();
        QVERIFY(modFrmMain::bScanAllPics());
        QCOMPARE(fx.prompts.boxes.size(), 2);  // the question and the completion

        for (const QString& list : {ScanFixture::allPics(), ScanFixture::dllPool()}) {
            const QStringList lines = fx.lines(list);
            QVERIFY(!lines.isEmpty());
            QSet<QString> keys;
            for (const QString& line : lines) {
                const std::optional<PoolLine> p = parsePoolLine(line);
                QVERIFY2(p, qPrintable(line));
                // The library's own list names pictures of the library.
                if (list == ScanFixture::dllPool())
                    QVERIFY2(modBitmap::bFindBmpInDll(gsPicDll, p->bitmap), qPrintable(line));
                if (list == ScanFixture::allPics()) {
                    // Each picture once.
                    const QString key = scanrules::lineIdentityKey(line);
                    QVERIFY2(!keys.contains(key), qPrintable(line));
                    keys.insert(key);
                }
            }
            SortedLines sorted;
            for (const QString& line : lines)
                sorted.AddItem(line);
            QCOMPARE(sorted.lines(), lines);
        }
        const QStringList all = fx.lines(ScanFixture::allPics());
        // A button picture of a menu file, whatever the icon folder holds.
        QVERIFY(all.contains(QStringLiteral("_#Icons\\Lighthouse.bmp:[Lighthouse]{|CMENU System\\Symbols.mnc;}CATALOG "
                                            "Symbols\\City.fsc;INSSYM Lighthouse;")));
        QVERIFY(all.contains(QStringLiteral("_#Icons\\Mountain.bmp:[Mountains]{|CMENU System\\Symbols.mnc;}CATALOG "
                                            "Symbols\\Terrain.fsc;INSSYM Mountain;")));
    }

    void commandList()
    {
        DemoFixture fx;
        QVERIFY(modFrmMain::bScanForCommands(1));
        const QStringList lines = fx.lines(ScanFixture::commands());
        QVERIFY(lines.size() > 50);
        for (const QString& line : lines) {
            const std::optional<CommandLine> c = parseCommandLine(line);
            QVERIFY2(c, qPrintable(line));
            QVERIFY2(!c->command.isEmpty(), qPrintable(line));
            QVERIFY2(!c->category.isEmpty(), qPrintable(line));
        }
        for (const char* expected : {"Line` LINE`Draw`", "Arc` ARC`Draw:Curves`", "Layers and Colours` LAYER`View`",
                 "Compass Rose` COMPASS`Tools:Macros`", "COMPASS`COMPASS`MACRO`", "SET_Z`$SET_Z`MACRO`",
                 "Zoom In` ZOOMIN`View:Zoom`", "Fractal Line`FRACTAL`none`",
                 "House` CATALOG Symbols\\City.fsc;INSSYM House`City:Buildings`"})
            QVERIFY2(lines.contains(QLatin1String(expected)), expected);
    }
};

QTEST_MAIN(TestDemoScan)
#include "tst_demoscan.moc"
