/*
 * Checks cDir, which lists the files of a search folder that match one spec or several, optionally
 * through subfolders, each time Refresh is called after the setters. The results are read through
 * Count, File, FilePath and FileName, each of which moves the cursor CurFile. RemoveItem,
 * SortFiles and RunFileCount change them. FilesFixture supplies a drive of made-up files and links
 * and a log, and a plat hook injects listing faults.
 */
#include "files/tests/filesfixture.h"

#include "files/cDir.h"

#include "platform/fileops.h"

#include <QTest>

namespace {

// Collects every listed path in index order. Because File moves the cursor, it is left on the last
// item.
QStringList paths(cDir& d)
{
    QStringList out;
    for (qint32 i = 0; i < d.Count(); ++i)
        out << d.File(i);
    return out;
}

}  // namespace

class TestCDir : public QObject
{
    Q_OBJECT

private slots:
    void listsFullPathsInTheCaseGiven()
    {
        FilesFixture fx;
        fx.files(
            {QStringLiteral("C:\\Maps\\b.mnc"), QStringLiteral("C:\\Maps\\A.MNC"), QStringLiteral("C:\\Maps\\c.txt"),
                QStringLiteral("C:\\Maps\\.hidden.mnc"), QStringLiteral("C:\\Maps\\Sub\\d.mnc"),
                QStringLiteral("C:\\Maps\\Sub\\Deeper\\e.MNC"), QStringLiteral("C:\\Maps\\.dot\\f.mnc")});
        cDir d;
        // Defaults: no recursion, no cursor, and a search folder that is the drive root, taken as
        // the first three characters of the current folder.
        QCOMPARE(d.Recurse(), false);
        QCOMPARE(d.CurFile(), -1);
        QCOMPARE(d.SearchDir(), plat::currentFolder().left(3));
        // Both setters trim blanks; the folder keeps the case it was given and gains a closing
        // backslash.
        d.setSearchDir(QStringLiteral(" c:\\maps "));
        d.setSearchSpec(QStringLiteral(" *.mnc "));
        QCOMPARE(d.SearchDir(), QStringLiteral("c:\\maps\\"));
        QCOMPARE(d.SearchSpec(), QStringLiteral("*.mnc"));
        d.Refresh();
        // The folder part comes in the case given and the name in its own case. c.txt fails the
        // spec, the dot file is kept, and the order ignores case, with "." (0x2E) before the
        // letters.
        QCOMPARE(paths(d),
            QStringList({QStringLiteral("c:\\maps\\.hidden.mnc"), QStringLiteral("c:\\maps\\A.MNC"),
                QStringLiteral("c:\\maps\\b.mnc")}));
        d.setRecurse(true);
        d.Refresh();
        // Recursion enters Sub and Sub\Deeper and matches e.MNC ignoring case, but it does not
        // enter the dot folder .dot, so f.mnc is absent.
        QCOMPARE(paths(d),
            QStringList({QStringLiteral("c:\\maps\\.hidden.mnc"), QStringLiteral("c:\\maps\\A.MNC"),
                QStringLiteral("c:\\maps\\b.mnc"), QStringLiteral("c:\\maps\\Sub\\d.mnc"),
                QStringLiteral("c:\\maps\\Sub\\Deeper\\e.MNC")}));
        d.setSearchDir(QStringLiteral("C:\\Nowhere"));
        d.Refresh();
        QCOMPARE(d.Count(), 0);
        // A folder that does not exist gives an empty list, and the current-file index then gives
        // an empty string.
        QCOMPARE(d.File(cDir::kCurrentFile), QString());
    }

    void multipleExtensionsInLowerCase()
    {
        FilesFixture fx;
        fx.files({QStringLiteral("C:\\P\\a.BMP"), QStringLiteral("C:\\P\\b.mnu"), QStringLiteral("C:\\P\\c.txt")});
        cDir d;
        d.setSearchDir(QStringLiteral("C:\\P"));
        d.setSearchMultiSpec(QStringLiteral("*.BMP"));
        // The multi spec is stored lower-cased and still matches file names ignoring case.
        QCOMPARE(d.SearchMultiSpec(), QStringLiteral("*.bmp"));
        d.Refresh();
        QCOMPARE(paths(d), QStringList{QStringLiteral("C:\\P\\a.BMP")});
        // Specs separated by ";" each add their matches: a.BMP and b.mnu.
        d.setSearchMultiSpec(QStringLiteral("*.bmp;*.MNU"));
        d.Refresh();
        QCOMPARE(d.Count(), 2);
        // A single spec set afterwards takes the place of the multi spec.
        d.setSearchSpec(QStringLiteral("*.txt"));
        d.Refresh();
        QCOMPARE(paths(d), QStringList{QStringLiteral("C:\\P\\c.txt")});
    }

    void cursorAndParts()
    {
        FilesFixture fx;
        fx.files({QStringLiteral("C:\\MAPS\\A.MNC"), QStringLiteral("C:\\MAPS\\B.MNC"),
            QStringLiteral("C:\\MAPS\\C.MNC"), QStringLiteral("C:\\MAPS\\D.MNC")});
        cDir d;
        d.setSearchDir(QStringLiteral("C:\\MAPS"));
        d.Refresh();
        // Until a file is read, the cursor is -1 and kCurrentFile yields "".
        QCOMPARE(d.CurFile(), -1);
        QCOMPARE(d.File(cDir::kCurrentFile), QString());
        QCOMPARE(d.File(3), QStringLiteral("C:\\MAPS\\D.MNC"));
        // Reading index 3 moved the cursor there, so kCurrentFile now reads the same file.
        QCOMPARE(d.File(cDir::kCurrentFile), QStringLiteral("C:\\MAPS\\D.MNC"));
        // Out-of-range indexes, here 4 and -1, give "" and leave the cursor at 3.
        QCOMPARE(d.File(4), QString());
        QCOMPARE(d.File(-1), QString());
        QCOMPARE(d.CurFile(), 3);
        // FilePath gives the folder without its closing backslash and FileName the bare name; each
        // moves the cursor to the index read.
        QCOMPARE(d.FilePath(0), QStringLiteral("C:\\MAPS"));
        QCOMPARE(d.FileName(0), QStringLiteral("A.MNC"));
        QCOMPARE(d.CurFile(), 0);
        QCOMPARE(d.FilePath(9), QString());
        QCOMPARE(d.FileName(9), QString());
    }

    void removeItem_data()
    {
        // Per row: the files made, the index removed, the count and cursor after removal, and the
        // first name left. FileName(0) runs after the cursor check, since it would move the
        // cursor.
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("remove");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("first");
        // The rows put the cursor on the removed index, or on the new last item when the last was
        // removed (3 files, remove 2: cursor 1). An emptied list gives -1, and an index outside
        // the list removes nothing and leaves -1.
        QTest::newRow("last of three") << 3 << 2 << 2 << 1 << QStringLiteral("f0.txt");
        QTest::newRow("first of three") << 3 << 0 << 2 << 0 << QStringLiteral("f1.txt");
        QTest::newRow("the only one") << 1 << 0 << 0 << -1 << QString();
        QTest::newRow("past the end") << 5 << 7 << 5 << -1 << QStringLiteral("f0.txt");
        QTest::newRow("negative") << 5 << -1 << 5 << -1 << QStringLiteral("f0.txt");
    }
    void removeItem()
    {
        QFETCH(int, files);
        QFETCH(int, remove);
        QFETCH(int, count);
        QFETCH(int, cursor);
        QFETCH(QString, first);
        FilesFixture fx;
        for (int i = 0; i < files; ++i)
            fx.pf.writeFile(QStringLiteral("C:\\R\\f%1.txt").arg(i), "x");
        cDir d;
        d.setSearchDir(QStringLiteral("C:\\R"));
        d.Refresh();
        d.RemoveItem(remove);
        QCOMPARE(d.Count(), count);
        QCOMPARE(d.CurFile(), cursor);
        QCOMPARE(d.FileName(0), first);
    }

    void runFileCountSkipsHiddenFiles()
    {
        FilesFixture fx;
        fx.files({QStringLiteral("C:\\H\\a.txt"), QStringLiteral("C:\\H\\b.txt"), QStringLiteral("C:\\H\\c.bmp"),
            QStringLiteral("C:\\H\\.d.txt"), QStringLiteral("C:\\H\\Sub\\e.txt")});
        cDir d;
        d.setSearchDir(QStringLiteral("C:\\H"));
        d.setSearchSpec(QStringLiteral("*.txt"));
        d.Refresh();
        // Refresh counts the dot file, so a.txt, b.txt and .d.txt make 3.
        QCOMPARE(d.Count(), 3);
        d.setSearchSpec(QStringLiteral("*.*"));
        d.setRecurse(true);
        d.RunFileCount();
        // RunFileCount with *.* and recursion counts a.txt, b.txt and c.bmp, but neither .d.txt
        // nor Sub\e.txt, giving 3. It changes only the count.
        QCOMPARE(d.Count(), 3);
        // The stored paths stay; an index the count admits but the list does not hold gives "".
        QCOMPARE(d.File(2), QStringLiteral("C:\\H\\b.txt"));
        d.setSearchMultiSpec(QStringLiteral("*.bmp"));
        d.RunFileCount();
        QCOMPARE(d.Count(), 1);
    }

    void sortIsByLowerCasedPath()
    {
        FilesFixture fx;
        fx.files({QStringLiteral("C:\\S\\b.txt"), QStringLiteral("C:\\S\\A\\x.txt"), QStringLiteral("C:\\S\\a.txt")});
        cDir d;
        d.setSearchDir(QStringLiteral("C:\\S"));
        d.setRecurse(true);
        d.Refresh();
        // Refresh gives a folder's own files before those of its subfolders.
        QCOMPARE(paths(d),
            QStringList(
                {QStringLiteral("C:\\S\\a.txt"), QStringLiteral("C:\\S\\b.txt"), QStringLiteral("C:\\S\\A\\x.txt")}));
        d.File(1);
        // SortFiles returns "" here and keeps the cursor's index, which now points at a different
        // path.
        QCOMPARE(d.SortFiles(), QString());
        QCOMPARE(d.CurFile(), 1);
        // "." (46) before "\" (92): a.txt before a\x.txt.
        QCOMPARE(paths(d),
            QStringList(
                {QStringLiteral("C:\\S\\a.txt"), QStringLiteral("C:\\S\\A\\x.txt"), QStringLiteral("C:\\S\\b.txt")}));
    }

    void badFoldersAreSkippedWithALogLine()
    {
        FilesFixture fx;
        // The log is started before anything is listed, so the lines for skipped entries are
        // caught.
        fx.startLog();
        fx.files({QStringLiteral("C:\\Loop\\a.scr"), QStringLiteral("C:\\Loop\\Sub\\b.scr"),
            QStringLiteral("C:\\Loop\\Locked\\c.scr")});
        // up points two levels above Sub, to the drive root; gone.scr points nowhere.
        fx.link(QStringLiteral("../.."), QStringLiteral("C:\\Loop\\Sub\\up"));
        fx.link(QStringLiteral("/nowhere"), QStringLiteral("C:\\Loop\\gone.scr"));
        const QString locked = fx.pf.nativeOf(QStringLiteral("C:\\Loop\\Locked"));
        // The listing fault hook fails exactly the native path of Locked, so its c.scr must be
        // missing.
        plat::setListFaultForTests([locked](const QString& n) { return n == locked; });
        cDir d;
        d.setSearchDir(QStringLiteral("C:\\Loop"));
        d.setSearchSpec(QStringLiteral("*.scr"));
        d.setRecurse(true);
        d.Refresh();
        // Sub\up leads to the drive root above the search folder, which is entered; its
        // Loop is the search folder itself, which is not entered again.
        QCOMPARE(paths(d), QStringList({QStringLiteral("C:\\Loop\\a.scr"), QStringLiteral("C:\\Loop\\Sub\\b.scr")}));
        const QString log = fx.log();
        QVERIFY2(log.contains(QStringLiteral("cDir.GetAllFiles: skipped C:\\Loop\\Sub\\up\\Loop\\ (a link back")),
            qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("skipped C:\\Loop\\gone.scr")));
        // The unreadable folder is logged by its path, with the closing backslash.
        QVERIFY(log.contains(QStringLiteral("Path = C:\\Loop\\Locked\\")));
    }
};

QTEST_GUILESS_MAIN(TestCDir)
#include "tst_cDir.moc"
