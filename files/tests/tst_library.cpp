/*
 * Tests the refresh of the two picture name lists, the library pool list and the all-pictures
 * list, from the names in the host picture library. It also tests the removal of pool icons whose
 * files are gone. LibraryFixture writes a built PE file with bitmap resources and one group icon
 * at gsPicDll, and clears the library cache when it goes out of scope. Lines in both lists have
 * the form "_NAME:[...]...;". Tests seed them through fx.lines or lbCommands, run the routine, and
 * compare the resulting lines, the raw file bytes, the recorded boxes and the calls made through
 * fx.front.
 */
#include "files/tests/scanfixture.h"

#include "iconviews/ImageView.h"
#include "testsupport/dibbuilder.h"
#include "platform/fileops.h"
#include "services/core/modIniUtil.h"
#include "iconviews/modBitmap.h"
#include "testsupport/pebuilder.h"
#include "platform/pelibrary.h"

#include <QBuffer>
#include <QTest>

using plat::pe::ResourceId;

namespace {

// Returns a 32-bit RGB image filled with one colour.
QImage filled(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Every bitmap resource carries these same bytes, so the tests depend only on the resource names.
QByteArray bitmap() { return qvtest::img::dibOf(filled(16, 15, qRgb(200, 10, 10)), 24); }

// A host picture library of bitmaps TREE, TREE24, PORTRAIT, LANDSCAPE, City and #101,
// and one group icon that a bitmap library does not offer.
QByteArray library()
{
    // Builds one bitmap resource with the given name, language 0x0409.
    const auto bmp = [](ResourceId name) {
        return qvtest::pe::Resource{ResourceId::fromNumber(plat::pe::rtBitmap), name, 0x0409, bitmap()};
    };
    QList<qvtest::pe::Resource> res{bmp(ResourceId::fromName(QStringLiteral("TREE"))),
        bmp(ResourceId::fromName(QStringLiteral("TREE24"))), bmp(ResourceId::fromName(QStringLiteral("PORTRAIT"))),
        bmp(ResourceId::fromName(QStringLiteral("LANDSCAPE"))), bmp(ResourceId::fromName(QStringLiteral("City"))),
        bmp(ResourceId::fromNumber(101))};
    res += qvtest::img::iconGroup(ResourceId::fromName(QStringLiteral("ICON_ONLY")),
        {qvtest::img::iconImage(filled(16, 16, qRgb(0, 128, 0)), 8)}, 1);
    return qvtest::pe::buildPe(res);
}

// Encodes a small image in BMP format into memory through QBuffer. removeMissing writes these
// bytes for the icons that should still be found.
QByteArray bmpFile()
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    filled(16, 15, qRgb(1, 2, 3)).save(&b, "BMP");
    return bytes;
}

struct LibraryFixture : ScanFixture {
    LibraryFixture()
    {
        // With bitmaps selected, the group icon is not listed; iconLibrary switches this flag.
        bPicsAreIcons = false;
        pf.writeFile(gsPicDll, library());
    }
    // Without clearing the cache, a library loaded by one test would be served to the next.
    ~LibraryFixture() { plat::pe::clearLibraryCache(); }
};

}  // namespace

class TestLibrary : public QObject
{
    Q_OBJECT

private slots:
    // Names handed in one by one, as the library enumeration hands them.
    void addName_data()
    {
        // Columns: the lines already in list 0 and list 1, the name handed in, and both lists
        // expected afterwards.
        QTest::addColumn<QStringList>("dll");
        QTest::addColumn<QStringList>("all");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("dllAfter");
        QTest::addColumn<QStringList>("allAfter");
        // The line added for a new name: an underscore, the name, a colon, empty brackets and a
        // semicolon.
        const QString tree = QStringLiteral("_TREE:[];");
        QTest::newRow("new to both") << QStringList() << QStringList() << QStringLiteral("TREE") << QStringList{tree}
                                     << QStringList{tree};
        // A name already present between '_' and ':' in any case counts as listed, so neither list
        // changes.
        QTest::newRow("named in any case")
            << QStringList{QStringLiteral("_tree:[Tree]TREE;")} << QStringList{QStringLiteral("_Tree:[];")}
            << QStringLiteral("TREE") << QStringList{QStringLiteral("_tree:[Tree]TREE;")}
            << QStringList{QStringLiteral("_Tree:[];")};
        QTest::newRow("one list names it")
            << QStringList{QStringLiteral("_TREE:[Tree]TREE;")} << QStringList() << QStringLiteral("TREE")
            << QStringList{QStringLiteral("_TREE:[Tree]TREE;")} << QStringList{tree};
        // A line without a colon is matched against nothing, and the new line sorts after "_TREE"
        // because it is longer.
        QTest::newRow("a line without a colon names nothing")
            << QStringList{QStringLiteral("_TREE")} << QStringList() << QStringLiteral("TREE")
            << QStringList{QStringLiteral("_TREE"), tree} << QStringList{tree};
        // ":" orders before "S", so "_TREE:[];" lands before "_TREES:[];".
        QTest::newRow("a longer name is another")
            << QStringList{QStringLiteral("_TREES:[];")} << QStringList() << QStringLiteral("TREE")
            << QStringList{tree, QStringLiteral("_TREES:[];")} << QStringList{tree};
        // TREE24, PORTRAIT and LANDSCAPE are skipped. The "Portrait" row shows that this skip is
        // case-sensitive, while the match against listed names is not.
        QTest::newRow("24-pixel twin") << QStringList() << QStringList() << QStringLiteral("TREE24") << QStringList()
                                       << QStringList();
        QTest::newRow("PORTRAIT") << QStringList() << QStringList() << QStringLiteral("PORTRAIT") << QStringList()
                                  << QStringList();
        QTest::newRow("LANDSCAPE") << QStringList() << QStringList() << QStringLiteral("LANDSCAPE") << QStringList()
                                   << QStringList();
        QTest::newRow("Portrait in another case")
            << QStringList() << QStringList() << QStringLiteral("Portrait")
            << QStringList{QStringLiteral("_Portrait:[];")} << QStringList{QStringLiteral("_Portrait:[];")};
        QTest::newRow("identifier") << QStringList() << QStringList() << QStringLiteral("#101")
                                    << QStringList{QStringLiteral("_#101:[];")}
                                    << QStringList{QStringLiteral("_#101:[];")};
    }
    void addName()
    {
        QFETCH(QStringList, dll);
        QFETCH(QStringList, all);
        QFETCH(QString, name);
        QFETCH(QStringList, dllAfter);
        QFETCH(QStringList, allAfter);
        // A plain ScanFixture is enough because the name is handed in directly and no library is
        // read.
        ScanFixture fx;
        for (const QString& l : dll)
            modFrmMain::lbCommands(0).AddItem(l);
        for (const QString& l : all)
            modFrmMain::lbCommands(1).AddItem(l);
        modFrmMain::AddInternalBitmapName(name);
        QCOMPARE(modFrmMain::lbCommands(0).lines(), dllAfter);
        QCOMPARE(modFrmMain::lbCommands(1).lines(), allAfter);
    }

    void update()
    {
        LibraryFixture fx;
        fx.lines(ScanFixture::dllPool(), {QStringLiteral("_ZOOM:[Zoom]ZOOM;")});
        fx.lines(ScanFixture::allPics(), {QStringLiteral("_TREE:[Tree]TREE;"), QStringLiteral("_a:[];")});
        modFrmMain::UpdateInternalBitmaps();
        // The library pool gains #101, City and TREE, skips the skipped names and the group icon,
        // and keeps ZOOM with its own text.
        QCOMPARE(fx.lines(ScanFixture::dllPool()),
            (QStringList{QStringLiteral("_#101:[];"), QStringLiteral("_City:[];"), QStringLiteral("_TREE:[];"),
                QStringLiteral("_ZOOM:[Zoom]ZOOM;")}));
        // The all-pictures list keeps its TREE line and gains #101 and City. "_a" sorts between
        // "_#101" and "_City", which shows that the sort ignores case.
        QCOMPARE(fx.lines(ScanFixture::allPics()),
            (QStringList{QStringLiteral("_#101:[];"), QStringLiteral("_a:[];"), QStringLiteral("_City:[];"),
                QStringLiteral("_TREE:[Tree]TREE;")}));
        QVERIFY(fx.prompts.boxes.isEmpty());
        // The refresh must leave no .bak file behind.
        QVERIFY(!fx.exists(ScanFixture::dllPool() + QStringLiteral(".bak")));

        // Right after, nothing changes.
        const QByteArray dll = fx.pf.readFile(ScanFixture::dllPool());
        const QByteArray all = fx.pf.readFile(ScanFixture::allPics());
        // A second run right after must rewrite neither file byte-for-byte. Both working lists
        // must be empty after the run.
        modFrmMain::UpdateInternalBitmaps();
        QCOMPARE(fx.pf.readFile(ScanFixture::dllPool()), dll);
        QCOMPARE(fx.pf.readFile(ScanFixture::allPics()), all);
        QVERIFY(modFrmMain::lbCommands(0).isEmpty());
        QVERIFY(modFrmMain::lbCommands(1).isEmpty());
    }

    void iconLibrary()
    {
        LibraryFixture fx;
        // Switched on so that only the group icon is listed, then set back to the value
        // LibraryFixture gives.
        bPicsAreIcons = true;
        fx.lines(ScanFixture::dllPool(), {});
        fx.lines(ScanFixture::allPics(), {});
        modFrmMain::UpdateInternalBitmaps();
        QCOMPARE(fx.lines(ScanFixture::dllPool()), QStringList{QStringLiteral("_ICON_ONLY:[];")});
        bPicsAreIcons = false;
    }

    // Either list missing or unreadable: neither file changes.
    void leftAlone_data()
    {
        // "no ..." faults leave that list file absent and expect no box. "... folder" faults put a
        // folder at its path so reading fails, and expect one box naming the routine.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("boxes");
        QTest::newRow("all-pictures list missing") << QStringLiteral("no all") << 0;
        QTest::newRow("library list missing") << QStringLiteral("no dll") << 0;
        QTest::newRow("all-pictures list unreadable") << QStringLiteral("all folder") << 1;
        QTest::newRow("library list unreadable") << QStringLiteral("dll folder") << 1;
    }
    void leftAlone()
    {
        QFETCH(QString, fault);
        QFETCH(int, boxes);
        LibraryFixture fx;
        const QString dllList = ScanFixture::dllPool();
        const QString allList = ScanFixture::allPics();
        // A fault that mentions dll breaks the library list; any other breaks the all-pictures
        // list.
        const QString broken
            = fault.startsWith(QLatin1String("no dll")) || fault.startsWith(QLatin1String("dll")) ? dllList : allList;
        const QString other = broken == dllList ? allList : dllList;
        // Only the other list is written; the broken one is either never created or is a folder.
        fx.lines(other, {QStringLiteral("_Z:[];"), QStringLiteral("_A:[];")});
        if (fault.endsWith(QLatin1String("folder")))
            fx.pf.makeFolder(broken);
        const QByteArray before = fx.pf.readFile(other);
        modFrmMain::UpdateInternalBitmaps();
        QCOMPARE(fx.pf.readFile(other), before);
        // A missing list must not be created by the run.
        QCOMPARE(fx.exists(broken), fault.endsWith(QLatin1String("folder")));
        QCOMPARE(fx.prompts.boxes.size(), boxes);
        if (boxes)
            QVERIFY(fx.prompts.boxes.first().text.contains(QStringLiteral("[modFrmMain.UpdateInternalBitmaps]")));
    }

    // A list that cannot be written stays whole and is reported; the other one is still
    // brought up to date.
    void writeFails_data()
    {
        QTest::addColumn<bool>("dllFails");
        QTest::newRow("library list") << true;
        QTest::newRow("all-pictures list") << false;
    }
    void writeFails()
    {
        QFETCH(bool, dllFails);
        LibraryFixture fx;
        fx.lines(ScanFixture::dllPool(), {QStringLiteral("_ZOOM:[Zoom]ZOOM;")});
        fx.lines(ScanFixture::allPics(), {QStringLiteral("_TREE:[Tree]TREE;")});
        const QString failing = dllFails ? ScanFixture::dllPool() : ScanFixture::allPics();
        const QString other = dllFails ? ScanFixture::allPics() : ScanFixture::dllPool();
        const QByteArray before = fx.pf.readFile(failing);
        const QString target = fx.pf.nativeOf(failing);
        // Makes writes to exactly the failing list's native path fail. The hook is cleared
        // straight after the run so later writes are not affected.
        plat::setWriteFaultForTests([target](const QString& p) { return p == target; });
        modFrmMain::UpdateInternalBitmaps();
        plat::setWriteFaultForTests({});
        QCOMPARE(fx.pf.readFile(failing), before);
        // The other list is still brought up to date, as its new City line shows.
        QVERIFY(fx.lines(other).contains(QStringLiteral("_City:[];")));
        QCOMPARE(fx.prompts.boxes.size(), 1);
        QVERIFY(fx.prompts.boxes.first().text.contains(QStringLiteral("[modFrmMain.UpdateInternalBitmaps]")));
        // The one box names both the routine and the list file that could not be written.
        QVERIFY(fx.prompts.boxes.first().text.contains(failing));
    }

    void unnamedList()
    {
        LibraryFixture fx;
        // An empty DLLPool setting leaves the library list with no name. The all-pictures list
        // must then stay byte-identical, and no box is raised.
        modIniUtil::WriteToIni(QStringLiteral("DLLPool"), QString(), QStringLiteral("POOLS"));
        fx.lines(ScanFixture::allPics(), {QStringLiteral("_Z:[];"), QStringLiteral("_A:[];")});
        const QByteArray before = fx.pf.readFile(ScanFixture::allPics());
        modFrmMain::UpdateInternalBitmaps();
        QCOMPARE(fx.pf.readFile(ScanFixture::allPics()), before);
        QVERIFY(fx.prompts.boxes.isEmpty());
    }

    // The lists come back sorted with their own lines when the library cannot be read.
    void noLibrary()
    {
        // No LibraryFixture here, so no library file is written at gsPicDll.
        ScanFixture fx;
        fx.lines(ScanFixture::dllPool(), {QStringLiteral("_Z:[];"), QStringLiteral("_A:[];")});
        fx.lines(ScanFixture::allPics(), {QStringLiteral("_B:[];")});
        modFrmMain::UpdateInternalBitmaps();
        QCOMPARE(fx.lines(ScanFixture::dllPool()), (QStringList{QStringLiteral("_A:[];"), QStringLiteral("_Z:[];")}));
        QCOMPARE(fx.lines(ScanFixture::allPics()), QStringList{QStringLiteral("_B:[];")});
        QCOMPARE(fx.prompts.texts(), QStringList{QStringLiteral("Can't load library C:\\CC2\\fcwlang.dll")});
    }

    void reload_data()
    {
        // The rows set giCurPool before the run. Only 51 and 53 are expected to unclick and then
        // reload that pool, in that order.
        QTest::addColumn<int>("pool");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("ALL") << 51 << QStringList{QStringLiteral("unclick 51"), QStringLiteral("load pool 51")};
        QTest::newRow("DLL") << 53 << QStringList{QStringLiteral("unclick 53"), QStringLiteral("load pool 53")};
        QTest::newRow("custom") << 52 << QStringList();
        QTest::newRow("an application's") << 0 << QStringList();
    }
    void reload()
    {
        QFETCH(int, pool);
        QFETCH(QStringList, calls);
        LibraryFixture fx;
        giCurPool = qint16(pool);
        fx.lines(ScanFixture::dllPool(), {});
        fx.lines(ScanFixture::allPics(), {});
        modFrmMain::UpdateInternalBitmaps();
        // The front end's calls are recorded in order, so both the order and the count are
        // checked.
        QCOMPARE(fx.front.calls, calls);
    }

    void removeMissing_data()
    {
        // Columns: the numbers of the icons whose files are not written, and the keys expected in
        // the pool view when it is saved.
        QTest::addColumn<QList<int>>("missing");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("2, 3 and 5") << QList<int>{2, 3, 5}
                                    << QStringList{QStringLiteral("P1"), QStringLiteral("P4"), QStringLiteral("P6")};
        QTest::newRow("none") << QList<int>()
                              << QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
                                     QStringLiteral("P4"), QStringLiteral("P5"), QStringLiteral("P6")};
        QTest::newRow("all") << QList<int>{1, 2, 3, 4, 5, 6} << QStringList();
        QTest::newRow("the last") << QList<int>{6}
                                  << QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
                                         QStringLiteral("P4"), QStringLiteral("P5")};
    }
    void removeMissing()
    {
        QFETCH(QList<int>, missing);
        QFETCH(QStringList, left);
        ScanFixture fx;
        glMaxFileSize = 8200;
        ImageView view;
        view.resize(200, 60);
        fx.front.pool = &view;
        for (int i = 1; i <= 6; ++i) {
            const QString key = QStringLiteral("P%1").arg(i);
            const QString path = QStringLiteral("#Icons\\") + key + QStringLiteral(".bmp");
            // Files are written under C:\CC2\Icons, where the test expects the #Icons paths to
            // resolve.
            if (!missing.contains(i))
                fx.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\") + key + QStringLiteral(".bmp"), bmpFile());
            // Adding must succeed even for an icon whose file is absent, so every key starts out
            // in the view.
            QVERIFY(view.bAddIcon(path, QStringLiteral("tip"), QStringLiteral("cmd"), key, key));
        }
        QStringList keysAtSave;
        // Captures the view's keys at the moment of saving, with indexes running from 1 to
        // ImageCount, so the removals must be done before the save.
        fx.front.onSave = [&] {
            for (qint32 i = 1; i <= view.ImageCount(); ++i)
                keysAtSave << view.sGetImgKey(i);
        };
        modFrmMain::RemoveMissingPoolIcons();
        // The removal must end in exactly one save of the pool.
        QCOMPARE(fx.front.calls, QStringList{QStringLiteral("save pool")});
        QCOMPARE(keysAtSave, left);
        // Only pictures in sight keep their pictures.
        QVERIFY(view.DecodedCount() <= view.ImageCount());
    }

    void removeMissingWithoutPoolView()
    {
        ScanFixture fx;
        // With no pool view set, the routine still saves the pool once.
        modFrmMain::RemoveMissingPoolIcons();
        QCOMPARE(fx.front.calls, QStringList{QStringLiteral("save pool")});
    }
};

QTEST_MAIN(TestLibrary)
#include "tst_library.moc"
