/*
 * Tests the icon scan, modFrmMain::bScanAllPics, which builds the AllPics list from host menu
 * files, list and pool files and the bitmaps of the host icon folder, along with its helpers
 * bFindInAllPicsListScan and LoadListFileIntoListbox. Each test builds a fresh ScanFixture, puts
 * input files in place with fx.lines or fx.pf.writeFile, runs the scan, and then compares the
 * written list, the prompts recorded in fx.prompts and the window calls recorded in fx.front.
 * Tests that queue no prompt answer see the scan go ahead. Data-driven tests get their rows from
 * the matching _data slot through QFETCH.
 */
#include "files/tests/scanfixture.h"

#include "services/core/modIniUtil.h"
#include "services/modPrompt.h"

#include "platform/fileops.h"

#include <QTest>

namespace {

// The host's main menu file; lines written here are read as host menu lines.
const QString kHostMenu = QStringLiteral("C:\\CC2\\fcw32.mnu");
// A list file in the Pools folder; loadListFile and the completion rows read it.
const QString kLang = QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst");
const QString kQuestionStart = QStringLiteral("Are you sure you want to scan for NEW command icons?");

// Full text of the first prompt the scan shows; declined and proFix compare it whole.
QString question()
{
    return QStringLiteral(
        "Are you sure you want to scan for NEW command icons?\r\n\r\nThis may take a long time!\r\n\r\n"
        "All MNU files will be searched for icons.\r\nAll BMP files in C:\\CC2\\Icons will be searched "
        "for icons.\r\n\r\nIf there are any duplicates only ONE will be added.\r\n"
        "Internal CC2 icons take precedence.");
}

}  // namespace

// Each private slot is one test, and Qt Test runs each *_data slot first to build the rows of the
// slot with the same name.
class TestPicScan : public QObject
{
    Q_OBJECT

private slots:
    // What each line of a host menu file gives.
    void candidates_data()
    {
        // The lines written into the host menu file.
        QTest::addColumn<QStringList>("menu");
        // The AllPics lines expected after the scan.
        QTest::addColumn<QStringList>("list");
        // The number before the comma is dropped, a leading "_" is added and the spaces around the
        // picture, tip and command are trimmed.
        QTest::newRow("button line, parts trimmed") << QStringList{QStringLiteral("  #101,#Icons\\A.bmp:[ Tip ] CMD ;")}
                                                    << QStringList{QStringLiteral("_#Icons\\A.bmp:[Tip]CMD;")};
        // The host folder at the start of a path matches in any letter case and becomes "#".
        QTest::newRow("button line in the host folder")
            << QStringList{QStringLiteral("#5,c:\\cc2\\Icons\\B.bmp:[b]{|CMENU x;}B;")}
            << QStringList{QStringLiteral("_#Icons\\B.bmp:[b]{|CMENU x;}B;")};
        // A name with no folder or extension is passed through like a path.
        QTest::newRow("library picture") << QStringList{QStringLiteral("#0,LINE:[Line]LINE;")}
                                         << QStringList{QStringLiteral("_LINE:[Line]LINE;")};
        // A line already in pool form is kept as it stands, with only its outer spaces removed.
        QTest::newRow("pool line as it stands") << QStringList{QStringLiteral("   _City:[Town] TOWN;  ")}
                                                << QStringList{QStringLiteral("_City:[Town] TOWN;")};
        QTest::newRow("separator dropped") << QStringList{QStringLiteral("_Separator:[];"), QStringLiteral("_A:[];")}
                                           << QStringList{QStringLiteral("_A:[];")};
        QTest::newRow("missing picture dropped")
            << QStringList{QStringLiteral("#1,#Icons\\Missing.gif:[x]y;")} << QStringList();
        // One line has no ":" field after the comma and the other has no number and comma; neither
        // gives an entry.
        QTest::newRow("no picture name") << QStringList{QStringLiteral("#101,FOO;"), QStringLiteral("#A.bmp:[t]c;")}
                                         << QStringList();
        QTest::newRow("menu lines give nothing")
            << QStringList{QStringLiteral("&Draw:"), QStringLiteral("&Line...^L: LINE;"), QStringLiteral("#HEADER:")}
            << QStringList();
        // Both lines name Tree.bmp, differing only in folder and case, so the first one read is
        // kept.
        QTest::newRow("same picture twice") << QStringList{QStringLiteral("#1,#Icons\\Tree.bmp:[Tree]TREE;"),
            QStringLiteral("#2,C:\\Art\\TREE.BMP:[x]y;")}
                                            << QStringList{QStringLiteral("_#Icons\\Tree.bmp:[Tree]TREE;")};
        // The comparison ignores case, and "#" (0x23) sorts before any letter, giving "_#1", "_A",
        // "_b".
        QTest::newRow("sorted ignoring case")
            << QStringList{QStringLiteral("_b:[];"), QStringLiteral("_A:[];"), QStringLiteral("_#1:[];")}
            << QStringList{QStringLiteral("_#1:[];"), QStringLiteral("_A:[];"), QStringLiteral("_b:[];")};
    }
    void candidates()
    {
        QFETCH(QStringList, menu);
        QFETCH(QStringList, list);
        ScanFixture fx;
        fx.lines(kHostMenu, menu);
        // The scan returns true when it finishes, including when the user declines it.
        QVERIFY(modFrmMain::bScanAllPics());
        QCOMPARE(fx.lines(ScanFixture::allPics()), list);
    }

    // A picture is named once: the library's name wins over a bitmap of that name, and
    // the first of two paths to the same file name stays.
    void identity()
    {
        ScanFixture fx;
        // CITY is a library name, so the bitmap city.bmp in the icon folder counts as its
        // duplicate and is not added.
        fx.lines(kLang, {QStringLiteral("_CITY:[City]CITY;")});
        fx.lines(QStringLiteral("C:\\Quorvane\\Sets\\my.mnu"), {QStringLiteral("#1,C:\\Art\\TREE.BMP:[x]y;")});
        // Menu and pool both name TREE; the expected list keeps the C:\Art line from the menu
        // file, so that line is read first here, and the bitmap Tree.bmp is dropped as well.
        fx.lines(QStringLiteral("C:\\Quorvane\\Pools\\my.pool"), {QStringLiteral("_#Icons\\Tree.bmp:[Tree]TREE;")});
        fx.files({QStringLiteral("C:\\CC2\\Icons\\city.bmp"), QStringLiteral("C:\\CC2\\Icons\\Tree.bmp"),
            QStringLiteral("C:\\CC2\\Icons\\Wall.bmp")});
        // Wall.bmp has no match anywhere, so it is added as a bitmap entry with an empty tip and
        // no command.
        QVERIFY(modFrmMain::bScanAllPics());
        // The icon folder is listed upper-cased, as the lister keeps its folder.
        QCOMPARE(fx.lines(ScanFixture::allPics()),
            (QStringList{QStringLiteral("_#ICONS\\Wall.bmp:[];"), QStringLiteral("_C:\\Art\\TREE.BMP:[x]y;"),
                QStringLiteral("_CITY:[City]CITY;")}));
    }

    void duplicateTest_data()
    {
        // Lines already in the list before the check.
        QTest::addColumn<QStringList>("listed");
        // The candidate line.
        QTest::addColumn<QString>("line");
        // Whether the candidate counts as already listed.
        QTest::addColumn<bool>("found");
        QTest::newRow("empty list") << QStringList() << QStringLiteral("_A:[];") << false;
        // The whole line matches when case is ignored.
        QTest::newRow("same line in another case")
            << QStringList{QStringLiteral("_a:[x]Y;")} << QStringLiteral("_A:[X]y;") << true;
        // Pictures are matched by bare name: "#Icons\city.bmp" loses its folder and extension and
        // becomes "city", which matches "CITY".
        QTest::newRow("library name and bitmap")
            << QStringList{QStringLiteral("_CITY:[];")} << QStringLiteral("_#Icons\\city.bmp:[];") << true;
        QTest::newRow("two folders") << QStringList{QStringLiteral("_#Icons\\Tree.bmp:[Tree]TREE;")}
                                     << QStringLiteral("_C:\\Art\\TREE.BMP:[x]y;") << true;
        // Matching needs the whole name to agree, so "TREE" does not match "TREES".
        QTest::newRow("other picture") << QStringList{QStringLiteral("_TREE:[];")} << QStringLiteral("_TREES:[];")
                                       << false;
        // The name is cut at its first dot: "a.b.bmp" becomes "a", which matches "A".
        QTest::newRow("longer extension")
            << QStringList{QStringLiteral("_#Icons\\a.b.bmp:[];")} << QStringLiteral("_A:[];") << true;
    }
    void duplicateTest()
    {
        QFETCH(QStringList, listed);
        QFETCH(QString, line);
        QFETCH(bool, found);
        // A SortedLines list filled with AddItem stands in for the listed lines.
        SortedLines list;
        for (const QString& l : listed)
            list.AddItem(l);
        QCOMPARE(modFrmMain::bFindInAllPicsListScan(list, line), found);
    }

    void keepsTheListAndBacksItUp()
    {
        ScanFixture fx;
        // The old list holds a line that is not in pool form; it is kept and sorted with the rest.
        const QStringList old{QStringLiteral("_Z:[zz]ZZ;"), QStringLiteral("junk line"), QStringLiteral("_a:[];")};
        fx.lines(ScanFixture::allPics(), old);
        // "_A" from the menu matches the existing "_a:[];" and is not added, so only "_B:[b]B;" is
        // new.
        fx.lines(kHostMenu, {QStringLiteral("#1,A:[x]y;"), QStringLiteral("#2,B:[b]B;")});
        QVERIFY(modFrmMain::bScanAllPics());
        // The backup holds the old list in its original order, copied before the list is
        // rewritten.
        QCOMPARE(fx.lines(ScanFixture::allPics() + QStringLiteral(".bak")), old);
        // Ignoring case, "_" (0x5F) sorts before "j" (0x6A), which puts "junk line" last.
        QCOMPARE(fx.lines(ScanFixture::allPics()),
            (QStringList{QStringLiteral("_a:[];"), QStringLiteral("_B:[b]B;"), QStringLiteral("_Z:[zz]ZZ;"),
                QStringLiteral("junk line")}));
    }

    void declined()
    {
        ScanFixture fx;
        fx.lines(ScanFixture::allPics(), {QStringLiteral("_A:[];")});
        const QByteArray before = fx.pf.readFile(ScanFixture::allPics());
        fx.lines(kHostMenu, {QStringLiteral("#1,B:[x]y;")});
        // Answering No to the question declines the scan.
        fx.prompts.answers << modPrompt::vbNo;
        QVERIFY(modFrmMain::bScanAllPics());
        QCOMPARE(fx.prompts.texts(), QStringList{question()});
        QCOMPARE(
            fx.prompts.boxes.first().style, int(modPrompt::vbYesNo + modPrompt::vbQuestion + modPrompt::vbSystemModal));
        // A declined scan leaves the list byte for byte as it was, makes no backup, keeps the
        // window enabled and shows no progress bar.
        QCOMPARE(fx.pf.readFile(ScanFixture::allPics()), before);
        QVERIFY(!fx.exists(ScanFixture::allPics() + QStringLiteral(".bak")));
        QVERIFY(fx.front.enabled);
        QCOMPARE(fx.front.of(QStringLiteral("show")), QStringList());
    }

    void completion_data()
    {
        // Files created before the scan, each holding one line.
        QTest::addColumn<QStringList>("files");
        // The status text the window is left showing.
        QTest::addColumn<QString>("status");
        // The text of the completion box.
        QTest::addColumn<QString>("message");
        // The status uses "file" when its count is 1, while the box always says "files".
        QTest::newRow("one file") << QStringList{kLang}
                                  << QStringLiteral("Scan: Complete! 1 mnu/lst/pool file + 0 bitmap file, for 1 icons")
                                  << QStringLiteral(
                                         "Scan: Complete! \r\nScanned 1 mnu/lst/pool files + 0 bitmap files, "
                                         "\r\nfor 1 total icons");
        // The host menu file is listed twice: as the main menu file and among the menu files.
        QTest::newRow("several") << QStringList{kLang, kHostMenu, QStringLiteral("C:\\CC2\\Icons\\x.bmp"),
            QStringLiteral("C:\\CC2\\Icons\\y.bmp")}
                                 << QStringLiteral("Scan: Complete! 3 mnu/lst/pool files + 2 bitmap files, for 4 icons")
                                 << QStringLiteral("Scan: Complete! \r\nScanned 3 mnu/lst/pool files + 2 bitmap files, "
                                                   "\r\nfor 4 total icons");
        QTest::newRow("one bitmap") << QStringList{QStringLiteral("C:\\CC2\\Icons\\x.bmp")}
                                    << QStringLiteral(
                                           "Scan: Complete! 0 mnu/lst/pool file + 1 bitmap file, for 1 icons")
                                    << QStringLiteral(
                                           "Scan: Complete! \r\nScanned 0 mnu/lst/pool files + 1 bitmap files, "
                                           "\r\nfor 1 total icons");
        QTest::newRow("nothing") << QStringList()
                                 << QStringLiteral("Scan: Complete! 0 mnu/lst/pool files + 0 bitmap files, for 0 icons")
                                 << QStringLiteral("Scan: Complete! \r\nScanned 0 mnu/lst/pool files + 0 bitmap files, "
                                                   "\r\nfor 0 total icons");
    }
    void completion()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, status);
        QFETCH(QString, message);
        ScanFixture fx;
        for (const QString& f : files)
            fx.lines(f, {QStringLiteral("_P") + QString::number(f.size()) + QStringLiteral(":[];")});
        QVERIFY(modFrmMain::bScanAllPics());
        QCOMPARE(fx.front.misc, status);
        // The question box and the completion box.
        QCOMPARE(fx.prompts.boxes.size(), 2);
        QCOMPARE(fx.prompts.boxes.at(1).text, message);
        QCOMPARE(fx.prompts.boxes.at(1).title, QStringLiteral("Scan For New Pool Pics"));
        // Only the low byte of the style is compared, so flags above it, such as modality, do not
        // affect the check.
        QCOMPARE(fx.prompts.boxes.at(1).style & 0xFF, int(modPrompt::vbInformation));
        // The log holds the report without the space that comes before the first line break in the
        // box.
        QVERIFY(fx.log().contains(QStringLiteral("Scan: Complete!\r\nScanned ")));
        QVERIFY(fx.log().contains(QStringLiteral("bScanAllPics: BEGIN")));
        // Nothing found and no list: an empty list is written.
        if (files.isEmpty())
            QCOMPARE(fx.pf.readFile(ScanFixture::allPics()), QByteArray());
    }

    // What the window sees, in order.
    void front()
    {
        ScanFixture fx;
        // The pool shown before the scan does not matter, because the scan loads pool 51 at the
        // end.
        giCurPool = 3;
        fx.lines(kHostMenu, {QStringLiteral("#1,A:[x]y;")});
        QVERIFY(modFrmMain::bScanAllPics());
        // The window is disabled, the progress bar rises from 2 to 93 in steps of 13, then reaches
        // 100 twice; pool 51 is then cleared, unclicked, reloaded and resized, and the window is
        // enabled again last.
        QCOMPARE(fx.front.calls,
            (QStringList{QStringLiteral("enabled 0"), QStringLiteral("show pool"), QStringLiteral("value pool 2"),
                QStringLiteral("value pool 15"), QStringLiteral("value pool 28"), QStringLiteral("value pool 41"),
                QStringLiteral("value pool 54"), QStringLiteral("value pool 67"), QStringLiteral("value pool 80"),
                QStringLiteral("value pool 93"), QStringLiteral("value pool 100"), QStringLiteral("value pool 100"),
                QStringLiteral("hide pool"), QStringLiteral("clear pool"), QStringLiteral("resize"),
                QStringLiteral("unclick 51"), QStringLiteral("load pool 51"), QStringLiteral("resize"),
                QStringLiteral("hide pool"), QStringLiteral("enabled 1")}));
        QCOMPARE(giCurPool, qint16(51));
    }

    // The host menu files of the exclusion list are left out, in any letter case; the host
    // main menu file is read even when excluded, and files in a backup folder never.
    void leftOut()
    {
        // The fixture takes the ini text, in which the exclusion list separates file names with
        // "*".
        ScanFixture fx("[SCAN]\r\nScanExclusionList=fr.mnu*FCW32.MNU\r\n");
        modIniUtil::WriteToIni(
            QStringLiteral("CustomSetDir"), QStringLiteral("C:\\Old\\Backup"), QStringLiteral("SETS"));
        fx.lines(kHostMenu, {QStringLiteral("#1,MAIN:[x]y;")});
        // FR.Mnu matches the excluded "fr.mnu" despite the different case, so FRENCH is left out.
        fx.lines(QStringLiteral("C:\\CC2\\FR.Mnu"), {QStringLiteral("#1,FRENCH:[x]y;")});
        fx.lines(QStringLiteral("C:\\CC2\\city.MNU"), {QStringLiteral("#1,CITY:[x]y;")});
        // OLD does not appear in the list below, although the final count shows this file was
        // included.
        fx.lines(QStringLiteral("C:\\Old\\Backup\\old.mnu"), {QStringLiteral("#1,OLD:[x]y;")});
        QVERIFY(modFrmMain::bScanAllPics());
        QCOMPARE(fx.lines(ScanFixture::allPics()),
            (QStringList{QStringLiteral("_CITY:[x]y;"), QStringLiteral("_MAIN:[x]y;")}));
        // fcw32.mnu (as the main menu), city.MNU and the backup folder's file were listed.
        QCOMPARE(fx.front.misc, QStringLiteral("Scan: Complete! 3 mnu/lst/pool files + 0 bitmap files, for 2 icons"));
    }

    // An exclusion list longer than a setting's reading limit leaves out every name in it.
    void longExclusionListLeavesOutEveryName()
    {
        // The names are joined with "*" into one value, longer than a setting can be read in one
        // go.
        const QStringList names = addonNames(1, 24);
        ScanFixture fx("[SCAN]\r\nScanExclusionList=" + names.join(u'*').toLatin1() + "\r\n");
        // Each excluded file would add ADDON if it were read; the expected list holds only CITY.
        for (const QString& name : names)
            fx.lines(QStringLiteral("C:\\CC2\\") + name, {QStringLiteral("#1,ADDON:[x]y;")});
        fx.lines(QStringLiteral("C:\\CC2\\city.MNU"), {QStringLiteral("#1,CITY:[x]y;")});
        QVERIFY(modFrmMain::bScanAllPics());
        QCOMPARE(fx.lines(ScanFixture::allPics()), QStringList{QStringLiteral("_CITY:[x]y;")});
    }

    // A bitmap whose path the list cannot hold is left out, and the report names it; names
    // the code page holds are listed as they are (the lister gives the folder upper-cased).
    void bitmapsTheListCannotHoldAreLeftOut()
    {
        ScanFixture fx;
        // "→" and "✓" are outside code page 1252, while "â" and "ö" are inside it.
        for (const QString& name : {QStringLiteral("Tree.bmp"), QStringLiteral("Arrow→Tree.bmp"),
                 QStringLiteral("Château.bmp"), QStringLiteral("Größe.bmp"), QStringLiteral("Done✓.bmp")})
            fx.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\") + name, qvtest::bmpOf(qRgb(0, 0, 0)));
        QVERIFY(modFrmMain::bScanAllPics());
        QCOMPARE(fx.lines(ScanFixture::allPics()),
            (QStringList{QStringLiteral("_#ICONS\\Château.bmp:[];"), QStringLiteral("_#ICONS\\Größe.bmp:[];"),
                QStringLiteral("_#ICONS\\Tree.bmp:[];")}));
        QCOMPARE(fx.prompts.boxes.size(), 2);
        const QString report = fx.prompts.boxes.last().text;
        // Both orders of the two left-out names are accepted because the report's order is not
        // fixed.
        QVERIFY2(report.endsWith(QStringLiteral(
                     " total icons\r\n\r\nLeft out, as their names would be saved in files that hold only Western "
                     "European characters (Windows code page 1252):\r\nC:\\CC2\\ICONS\\Arrow→Tree.bmp: \"→\" "
                     "(U+2192)\r\nC:\\CC2\\ICONS\\Done✓.bmp: \"✓\" (U+2713)"))
                || report.endsWith(QStringLiteral(
                    " total icons\r\n\r\nLeft out, as their names would be saved in files that hold only Western "
                    "European characters (Windows code page 1252):\r\nC:\\CC2\\ICONS\\Done✓.bmp: \"✓\" "
                    "(U+2713)\r\nC:\\CC2\\ICONS\\Arrow→Tree.bmp: \"→\" (U+2192)")),
            qPrintable(report));
    }

    // A bitmap whose name the pool lines would read back as another picture ("[" and "]"
    // end their fields, "#" is the host folder) is left out and named in the report, also
    // one that a picture of the same name would otherwise hide as its duplicate; names
    // without such marks are listed as they are.
    void bitmapsWhoseNamesTheLinesCannotReadBackAreLeftOut()
    {
        ScanFixture fx;
        // "Gate [2].bmp" would be hidden as a duplicate of Gate.bmp but is still named in the
        // report.
        const QStringList marked{QStringLiteral("Gate [2].bmp"), QStringLiteral("Zed [2].bmp"),
            QStringLiteral("Maison]crochet.bmp"), QStringLiteral("Moulin #2.bmp")};
        for (const QString& name : marked
                + QStringList{QStringLiteral("Gate.bmp"), QStringLiteral("Moulin 2.bmp"), QStringLiteral("Cost$.bmp"),
                    QStringLiteral("Château.bmp")})
            fx.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\") + name, qvtest::bmpOf(qRgb(0, 0, 0)));
        QVERIFY(modFrmMain::bScanAllPics());
        // "$" and "â" are not marks, so those names are listed as they are.
        QCOMPARE(fx.lines(ScanFixture::allPics()),
            (QStringList{QStringLiteral("_#ICONS\\Château.bmp:[];"), QStringLiteral("_#ICONS\\Cost$.bmp:[];"),
                QStringLiteral("_#ICONS\\Gate.bmp:[];"), QStringLiteral("_#ICONS\\Moulin 2.bmp:[];")}));
        QCOMPARE(fx.prompts.boxes.size(), 2);
        const QString report = fx.prompts.boxes.last().text;
        const QString head = QStringLiteral(" total icons\r\n\r\nLeft out, as the pool and menu lines their names "
                                            "would be saved in read these characters as marks of their own:\r\n");
        QVERIFY2(report.contains(head), qPrintable(report));
        // The names after the heading are split into lines and sorted, because the report's order
        // is not fixed.
        QStringList named = report.mid(report.indexOf(head) + head.size()).split(QStringLiteral("\r\n"));
        named.sort();
        QCOMPARE(named,
            (QStringList{QStringLiteral("C:\\CC2\\ICONS\\Gate [2].bmp: \"[\" (U+005B)"),
                QStringLiteral("C:\\CC2\\ICONS\\Maison]crochet.bmp: \"]\" (U+005D)"),
                QStringLiteral("C:\\CC2\\ICONS\\Moulin #2.bmp: \"#\" (U+0023)"),
                QStringLiteral("C:\\CC2\\ICONS\\Zed [2].bmp: \"[\" (U+005B)")}));
    }

    // The list holds a bitmap of the host's icon folder with "#" for the host folder, so the
    // host folder's own name is never asked of the code page; a file left out is named in
    // the report for the character that left it out.
    void aHostFolderTheCodePageLacksIsNotWritten()
    {
        ScanFixture fx;
        // The host folder's own name holds a character the code page lacks.
        gsCC2Path = QStringLiteral("C:\\CC2✓");
        gsCC2IconDir = QStringLiteral("C:\\CC2✓\\Icons");
        for (const QString& name : {QStringLiteral("Tree.bmp"), QStringLiteral("Zed [2].bmp")})
            fx.pf.writeFile(QStringLiteral("C:\\CC2✓\\Icons\\") + name, qvtest::bmpOf(qRgb(0, 0, 0)));
        QVERIFY(modFrmMain::bScanAllPics());
        // Tree.bmp is still listed because its path is written with "#" in place of the host
        // folder.
        QCOMPARE(fx.lines(ScanFixture::allPics()), QStringList{QStringLiteral("_#ICONS\\Tree.bmp:[];")});
        QCOMPARE(fx.prompts.boxes.size(), 2);
        const QString report = fx.prompts.boxes.last().text;
        QVERIFY2(report.endsWith(QStringLiteral(
                     " total icons\r\n\r\nLeft out, as the pool and menu lines their names would be saved in read "
                     "these characters as marks of their own:\r\nC:\\CC2✓\\ICONS\\Zed [2].bmp: \"[\" (U+005B)")),
            qPrintable(report));
    }

    void proFix_data()
    {
        // The host version placed in gsCC2Version.
        QTest::addColumn<QString>("version");
        // The RunMaintenance1_0_6 value, or a null string when the key should be absent.
        QTest::addColumn<QString>("due");
        // Whether the list is corrected from the backup fix list instead of being scanned.
        QTest::addColumn<bool>("proFix");
        // Whether an error box comes before the other prompts.
        QTest::addColumn<bool>("versionError");
        QTest::newRow("newer host, upgrade due") << QStringLiteral("6.1") << QStringLiteral("True") << true << false;
        QTest::newRow("key absent counts as due") << QStringLiteral("6.1") << QString() << true << false;
        QTest::newRow("key not a Boolean counts as due")
            << QStringLiteral("6.1") << QStringLiteral("maybe") << true << false;
        // 6.038 is not above the threshold version, so no fix runs even though the upgrade is due.
        QTest::newRow("6.038 is not newer") << QStringLiteral("6.038") << QStringLiteral("True") << false << false;
        QTest::newRow("upgrade done") << QStringLiteral("6.1") << QStringLiteral("False") << false << false;
        // A version that is not a number is reported and then handled as newer, so the fix still
        // runs.
        QTest::newRow("version not a number") << QStringLiteral("6.1a") << QStringLiteral("True") << true << true;
        QTest::newRow("version unknown, upgrade done") << QString() << QStringLiteral("false") << false << false;
    }
    void proFix()
    {
        QFETCH(QString, version);
        QFETCH(QString, due);
        QFETCH(bool, proFix);
        QFETCH(bool, versionError);
        ScanFixture fx;
        // The key is removed first so that a null row really leaves it absent.
        modIniUtil::DeleteFromIni(QStringLiteral("RunMaintenance1_0_6"), QStringLiteral("MAIN"));
        // Only a null string skips the write; an empty string would still be written.
        if (!due.isNull())
            modIniUtil::WriteToIni(QStringLiteral("RunMaintenance1_0_6"), due, QStringLiteral("MAIN"));
        gsCC2Version = version;
        // The current list holds "_#101" with an old command; the fix list in Backup gives "_#101"
        // its corrected text, while ARC is untouched.
        fx.lines(ScanFixture::allPics(), {QStringLiteral("_#101:[Old]OLD;"), QStringLiteral("_ARC:[Arc]ARC;")});
        fx.lines(QStringLiteral("C:\\Quorvane\\Backup\\AllPics_Pro_Fix.Lst"),
            {QStringLiteral("_#101:[Fractal Line]FRACTAL;")});
        QVERIFY(modFrmMain::bScanAllPics());

        const QStringList texts = fx.prompts.texts();
        // The version error, if any, then the first prompt and one more box.
        QCOMPARE(texts.size(), versionError ? 3 : 2);
        if (versionError)
            QVERIFY(texts.first().contains(QStringLiteral("modFrmMain.bScanAllPics")));
        const QString first = texts.at(versionError ? 1 : 0);
        if (proFix) {
            QCOMPARE(first,
                QStringLiteral("Your CC2 Pro Icons text will be updated\r\n\r\nThis may take a long time!\r\n\r\n"
                               "The right-click command strings in the standard icons will be corrected"));
            QCOMPARE(fx.lines(ScanFixture::allPics()),
                (QStringList{QStringLiteral("_#101:[Fractal Line]FRACTAL;"), QStringLiteral("_ARC:[Arc]ARC;")}));
            // During the fix, the window shows its splash at the top left.
            QVERIFY(fx.front.calls.contains(QStringLiteral("splash top left")));
        } else {
            QCOMPARE(first, question());
            QCOMPARE(fx.lines(ScanFixture::allPics()),
                (QStringList{QStringLiteral("_#101:[Old]OLD;"), QStringLiteral("_ARC:[Arc]ARC;")}));
        }
    }

    // A list that cannot be copied, read or written stays as it was, and the scan says it
    // ended early.
    void failures_data()
    {
        // "folder" puts a folder at the list path, "write" makes writing the list fail, and "name"
        // blanks the list name in the ini.
        QTest::addColumn<QString>("fault");
        QTest::newRow("list is a folder") << QStringLiteral("folder");
        QTest::newRow("write fails") << QStringLiteral("write");
        QTest::newRow("no list name") << QStringLiteral("name");
    }
    void failures()
    {
        QFETCH(QString, fault);
        ScanFixture fx;
        fx.lines(kHostMenu, {QStringLiteral("#1,NEW:[x]y;")});
        if (fault == QLatin1String("folder"))
            fx.pf.makeFolder(ScanFixture::allPics());
        else
            fx.lines(ScanFixture::allPics(), {QStringLiteral("_OLD:[];")});
        if (fault == QLatin1String("write")) {
            const QString target = fx.pf.nativeOf(ScanFixture::allPics());
            // Writes fail only for the list's native path, so the backup and other files are still
            // written.
            plat::setWriteFaultForTests([target](const QString& p) { return p == target; });
        }
        if (fault == QLatin1String("name"))
            modIniUtil::WriteToIni(QStringLiteral("AllPics"), QString(), QStringLiteral("PICS"));
        // The scan returns false for each fault.
        QVERIFY(!modFrmMain::bScanAllPics());
        QVERIFY(fx.front.enabled);
        // The window is enabled again last, even after a failure, and pool 51 is never reloaded.
        QCOMPARE(fx.front.calls.last(), QStringLiteral("enabled 1"));
        QVERIFY(!fx.front.calls.contains(QStringLiteral("load pool 51")));
        if (fault == QLatin1String("folder"))
            QVERIFY(plat::isFolder(ScanFixture::allPics()));
        else
            QCOMPARE(fx.lines(ScanFixture::allPics()), QStringList{QStringLiteral("_OLD:[];")});
        // The question, then one error report: a list that cannot be read is reported by
        // its reader.
        QCOMPARE(fx.prompts.boxes.size(), 2);
        // When the list path is a folder, the reader reports the failure; the other faults are
        // reported by the scan itself.
        const QString where = fault == QLatin1String("folder") ? QStringLiteral("[modFrmMain.LoadListFileIntoListbox]")
                                                               : QStringLiteral("[modFrmMain.bScanAllPics]");
        QVERIFY2(fx.prompts.boxes.at(1).text.contains(where), qPrintable(fx.prompts.boxes.at(1).text));
        // The command list of pool 0 stays empty after a failed scan.
        QVERIFY(modFrmMain::lbCommands(0).isEmpty());
    }

    void loadListFile()
    {
        ScanFixture fx;
        // The raw line is neither trimmed nor dropped.
        fx.lines(kLang, {QStringLiteral("_B:[];"), QStringLiteral("  raw  "), QStringLiteral("_a:[];")});
        SortedLines list;
        bool ok = false;
        // Returns the number of lines loaded and sets ok; the lines are sorted ignoring case, and
        // " " (0x20) sorts before "_" (0x5F), which puts "  raw  " first.
        QCOMPARE(modFrmMain::LoadListFileIntoListbox(list, kLang, &ok), 3);
        QVERIFY(ok);
        QCOMPARE(
            list.lines(), (QStringList{QStringLiteral("  raw  "), QStringLiteral("_a:[];"), QStringLiteral("_B:[];")}));
        // A file that does not exist loads 0 lines, keeps ok true and leaves the list's earlier 3
        // lines in place.
        QCOMPARE(modFrmMain::LoadListFileIntoListbox(list, QStringLiteral("C:\\Quorvane\\Pools\\none.Lst"), &ok), 0);
        QVERIFY(ok);
        QCOMPARE(list.ListCount(), 3);
    }
};

QTEST_MAIN(TestPicScan)
#include "tst_picscan.moc"
