/*
 * Tests of CFiles, a file lister: the stored forms of its search folder and patterns, the
 * extension list and exclusion list, depth-first recursion, the folder listing type, attribute
 * filters, index bounds, the fixed-width directory line, details read on first use, the two sorts
 * and the skipping of bad folders. Each test builds a FilesFixture whose program folder backs
 * Windows paths such as C:\Maps with real files, sets the search properties, calls Refresh and
 * reads the result back through Count and the indexed getters. Where a qvtest::Prompts is made,
 * its boxes tell whether the lister showed any message.
 */
#include "files/tests/filesfixture.h"

#include "files/CFiles.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QTest>

#include <sys/stat.h>

namespace {

// The bare names in index order, as the listing or a sort left them.
QStringList names(const CFiles& f)
{
    QStringList out;
    for (qint32 i = 0; i < f.Count(); ++i)
        out << f.File(i);
    return out;
}

// The full path and name of each record, in index order.
QStringList pathFiles(const CFiles& f)
{
    QStringList out;
    for (qint32 i = 0; i < f.Count(); ++i)
        out << f.PathFile(i);
    return out;
}

// A tree with files at three levels, a hidden file and a folder whose name starts with ".".
void mapsTree(const FilesFixture& fx)
{
    // The ".dotfile" and the ".cache" folder let the tests tell a hidden file from a folder that
    // recursion leaves out.
    fx.files(
        {QStringLiteral("C:\\Maps\\b.txt"), QStringLiteral("C:\\Maps\\A.txt"), QStringLiteral("C:\\Maps\\.dotfile"),
            QStringLiteral("C:\\Maps\\Sub2\\x.txt"), QStringLiteral("C:\\Maps\\sub1\\y.txt"),
            QStringLiteral("C:\\Maps\\sub1\\Deep\\z.txt"), QStringLiteral("C:\\Maps\\.cache\\h.txt")});
}

}  // namespace

class TestCFiles : public QObject
{
    Q_OBJECT

private slots:
    void storedForms_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("storedDir");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("storedSpec");
        // Blanks are trimmed, both values are upper-cased and the folder gains a closing
        // backslash.
        QTest::newRow("blanks and case") << QStringLiteral(" c:\\maps ") << QStringLiteral("C:\\MAPS\\")
                                         << QStringLiteral(" *.mnu ") << QStringLiteral("*.MNU");
        QTest::newRow("already ending in a backslash") << QStringLiteral("C:\\Maps\\") << QStringLiteral("C:\\MAPS\\")
                                                       << QStringLiteral("*.*") << QStringLiteral("*.*");
        // An empty folder is stored as a lone backslash; an empty pattern stays empty.
        QTest::newRow("empty") << QString() << QStringLiteral("\\") << QString() << QString();
        // Only blanks are trimmed: the tab is kept as part of the folder.
        QTest::newRow("tabs are not trimmed") << QStringLiteral("\tc:") << QStringLiteral("\tC:\\")
                                              << QStringLiteral("a?.bmp") << QStringLiteral("A?.BMP");
    }
    void storedForms()
    {
        QFETCH(QString, dir);
        QFETCH(QString, storedDir);
        QFETCH(QString, pattern);
        QFETCH(QString, storedSpec);
        FilesFixture fx;
        CFiles f;
        f.setSearchDir(dir);
        f.setSearchSpec(pattern);
        QCOMPARE(f.SearchDir(), storedDir);
        QCOMPARE(f.SearchSpec(), storedSpec);
    }

    void defaultsAndSearchType()
    {
        FilesFixture fx;
        CFiles f;
        // The default folder is the first three characters of the current folder, its drive and
        // root.
        QCOMPARE(f.SearchDir(), plat::currentFolder().left(3));
        QCOMPARE(f.SearchSpec(), QStringLiteral("*.*"));
        QCOMPARE(f.SearchMultiSpec(), QString());
        QCOMPARE(f.SearchAttr(), qint16(0));
        QCOMPARE(f.Recurse(), true);
        QCOMPARE(f.SearchType(), qint16(0));
        QCOMPARE(f.Count(), 0);
        // Only 0 and 1 are taken: 2 and -1 leave the type at the 1 set before them.
        f.setSearchType(1);
        f.setSearchType(2);
        QCOMPARE(f.SearchType(), qint16(1));
        f.setSearchType(-1);
        QCOMPARE(f.SearchType(), qint16(1));
        f.setSearchType(0);
        QCOMPARE(f.SearchType(), qint16(0));
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("multiSpec");
        QTest::addColumn<QStringList>("listed");
        // The expected order of the whole folder, names compared without regard to case.
        const QStringList all{QStringLiteral("a.bmp"), QStringLiteral("B.BMP"), QStringLiteral("c.mnu"),
            QStringLiteral("d.tar.gz"), QStringLiteral("e.gz"), QStringLiteral("f.txt"), QStringLiteral("xbmp")};
        // Patterns are joined by ";"; "*.bmp" also takes "xbmp", since no dot is needed before the
        // extension.
        QTest::newRow("two patterns") << QStringLiteral("*.*") << QStringLiteral("*.bmp;*.mnu")
                                      << QStringList{QStringLiteral("a.bmp"), QStringLiteral("B.BMP"),
                                             QStringLiteral("c.mnu"), QStringLiteral("xbmp")};
        QTest::newRow("two-part extension")
            << QStringLiteral("*.*") << QStringLiteral("*.tar.gz") << QStringList{QStringLiteral("d.tar.gz")};
        // An item with no dot, here "bmp", lets every name through.
        QTest::newRow("pattern without a dot accepts every name")
            << QStringLiteral("*.*") << QStringLiteral("bmp;*.mnu") << all;
        // The empty item before the ";" is ignored, leaving "*.mnu" alone.
        QTest::newRow("leading semicolon")
            << QStringLiteral("*.*") << QStringLiteral(";*.mnu") << QStringList{QStringLiteral("c.mnu")};
        QTest::newRow("no dot needed before the extension")
            << QStringLiteral("*.*") << QStringLiteral("*.bmp")
            << QStringList{QStringLiteral("a.bmp"), QStringLiteral("B.BMP"), QStringLiteral("xbmp")};
        // The extension list is used only while the pattern is "*.*".
        QTest::newRow("a pattern other than *.* ignores the list")
            << QStringLiteral("*.MNU") << QStringLiteral("*.bmp") << QStringList{QStringLiteral("c.mnu")};
        QTest::newRow("no list") << QStringLiteral("*.*") << QString() << all;
        // "?" stands for exactly one character, so "?.BMP" takes "a.bmp" and "B.BMP" but not
        // "xbmp".
        QTest::newRow("wildcards without regard to case")
            << QStringLiteral("?.BMP") << QString() << QStringList{QStringLiteral("a.bmp"), QStringLiteral("B.BMP")};
    }
    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, multiSpec);
        QFETCH(QStringList, listed);
        FilesFixture fx;
        for (const char* n : {"a.bmp", "B.BMP", "xbmp", "c.mnu", "d.tar.gz", "e.gz", "f.txt"})
            fx.pf.writeFile(QStringLiteral("C:\\Pics\\") + QLatin1String(n), "x");
        CFiles f;
        f.setSearchDir(QStringLiteral("c:\\pics"));
        f.setSearchSpec(pattern);
        f.setSearchMultiSpec(multiSpec);
        // The list is stored upper-cased.
        QCOMPARE(f.SearchMultiSpec(), multiSpec.toUpper());
        f.Refresh();
        QCOMPARE(names(f), listed);
    }

    void exclusionByNameInAnyCaseInEveryFolder()
    {
        FilesFixture fx;
        fx.files({QStringLiteral("C:\\CC2\\FR.MNU"), QStringLiteral("C:\\CC2\\cc2.mnu"),
            QStringLiteral("C:\\CC2\\Sub\\Fr.Mnu"), QStringLiteral("C:\\CC2\\Sub\\de.mnu")});
        CFiles f;
        f.setSearchDir(QStringLiteral("C:\\CC2"));
        // Items are parsed on "*": the empty item between "**" is dropped and the blanks around
        // the whole string are trimmed, so "fr.mnu" and "Sub\de.mnu" are entered.
        f.AddParseExclusionList(QStringLiteral("  fr.mnu**Sub\\de.mnu* "));
        // Added as given, its leading blank kept, so the bare name "cc2.mnu" is not found
        // afterwards.
        f.AddToExclusionList(QStringLiteral(" cc2.mnu"));
        // The look-up ignores case but needs the whole name: "fr" matches nothing.
        QVERIFY(f.bFindInExclusionList(QStringLiteral("FR.mnu")));
        QVERIFY(f.bFindInExclusionList(QStringLiteral("sub\\DE.MNU")));
        QVERIFY(!f.bFindInExclusionList(QStringLiteral("cc2.mnu")));
        QVERIFY(!f.bFindInExclusionList(QStringLiteral("fr")));
        f.Refresh();
        // A name with a folder part and one with a leading blank never match a bare name.
        QCOMPARE(names(f), QStringList({QStringLiteral("cc2.mnu"), QStringLiteral("de.mnu")}));
        // With the list cleared, all four files, excluded ones included, are listed again.
        f.ClearExclusionList();
        f.Refresh();
        QCOMPARE(f.Count(), 4);
    }

    void recursionIsDepthFirstWithTheFolderFilesFirst()
    {
        FilesFixture fx;
        mapsTree(fx);
        CFiles f;
        // Stored as "C:\MAPS\", so every path starts in upper case while file and sub-folder names
        // keep their own case.
        f.setSearchDir(QStringLiteral(" c:\\maps "));
        f.Refresh();
        // Each folder's files come before its sub-folders; ".cache" is not entered, so its h.txt
        // never appears, while ".dotfile" is listed.
        QCOMPARE(pathFiles(f),
            QStringList({QStringLiteral("C:\\MAPS\\.dotfile"), QStringLiteral("C:\\MAPS\\A.txt"),
                QStringLiteral("C:\\MAPS\\b.txt"), QStringLiteral("C:\\MAPS\\sub1\\y.txt"),
                QStringLiteral("C:\\MAPS\\sub1\\Deep\\z.txt"), QStringLiteral("C:\\MAPS\\Sub2\\x.txt")}));
        // Path keeps the closing backslash, and PathFile is Path followed by File.
        QCOMPARE(f.Path(3), QStringLiteral("C:\\MAPS\\sub1\\"));
        QCOMPARE(f.File(3), QStringLiteral("y.txt"));
        // One byte: the "x" the fixture writes.
        QCOMPARE(f.Length(3), qint64(1));
        // A name starting with "." reads as hidden, on top of the archive bit.
        QCOMPARE(f.Attr(0), qint16(plat::attrArchive | plat::attrHidden));

        f.setRecurse(false);
        f.Refresh();
        // Without recursion only the three files directly in C:\MAPS remain.
        QCOMPARE(f.Count(), 3);
        // With the hidden bit asked for, A.txt and b.txt, which carry only the archive bit, drop
        // out.
        f.setSearchAttr(plat::attrHidden);
        f.Refresh();
        QCOMPARE(names(f), QStringList{QStringLiteral(".dotfile")});
    }

    // Each listing has its own records whatever listing came before it or is still alive:
    // a big tree's list, a small one after it, one made while another is still read.
    void listingsOneAfterAnother()
    {
        FilesFixture fx;
        mapsTree(fx);
        fx.pf.makeFolder(QStringLiteral("C:\\Many"));
        const QString native = fx.pf.nativeOf(QStringLiteral("C:\\Many"));
        // 3000 empty files, each made by opening it for writing.
        for (int i = 0; i < 3000; ++i) {
            QFile file(native + QStringLiteral("/f%1.txt").arg(i));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QStringList small = {QStringLiteral("C:\\MAPS\\.dotfile"), QStringLiteral("C:\\MAPS\\A.txt"),
            QStringLiteral("C:\\MAPS\\b.txt"), QStringLiteral("C:\\MAPS\\sub1\\y.txt"),
            QStringLiteral("C:\\MAPS\\sub1\\Deep\\z.txt"), QStringLiteral("C:\\MAPS\\Sub2\\x.txt")};
        // The second round runs after all of the first round's listers are gone.
        for (int round = 0; round < 2; ++round) {
            {
                CFiles big;
                big.setSearchDir(QStringLiteral("C:\\Many"));
                big.Refresh();
                QCOMPARE(big.Count(), 3000);
                // Made while big still holds its 3000 records; big must read the same afterwards.
                CFiles alongside;
                alongside.setSearchDir(QStringLiteral("C:\\Maps"));
                alongside.Refresh();
                QCOMPARE(pathFiles(alongside), small);
                QCOMPARE(big.Count(), 3000);
                QCOMPARE(big.File(2999).left(1), QStringLiteral("f"));
            }
            CFiles after;
            after.setSearchDir(QStringLiteral("C:\\Maps"));
            after.Refresh();
            QCOMPARE(pathFiles(after), small);
            // A second Refresh of the same lister gives the same six records, none doubled.
            after.Refresh();
            QCOMPARE(pathFiles(after), small);
        }
    }

    void subFolderListing()
    {
        FilesFixture fx;
        mapsTree(fx);
        CFiles f;
        f.setSearchDir(QStringLiteral("C:\\Maps"));
        // Type 1 lists folders; the pattern, the attribute and the exclusion entry below are all
        // ignored, as sub1 still appears.
        f.setSearchType(1);
        f.setSearchSpec(QStringLiteral("*.none"));
        f.setSearchAttr(plat::attrReadOnly);
        f.AddToExclusionList(QStringLiteral("sub1"));
        f.Refresh();
        // Each folder's sub folders as one block, then the deeper levels; no filter applies.
        QCOMPARE(pathFiles(f),
            QStringList({QStringLiteral("C:\\MAPS\\sub1"), QStringLiteral("C:\\MAPS\\Sub2"),
                QStringLiteral("C:\\MAPS\\sub1\\Deep")}));
        // A folder record has length 0 and only the directory attribute.
        QCOMPARE(f.Length(0), qint64(0));
        QCOMPARE(f.Attr(0), qint16(plat::attrDirectory));
        f.setRecurse(false);
        f.Refresh();
        // Without recursion only sub1 and Sub2 remain; Deep is one level further down.
        QCOMPARE(f.Count(), 2);
    }

    void readOnlyFilter()
    {
        FilesFixture fx;
        fx.files({QStringLiteral("C:\\Ro\\a.txt"), QStringLiteral("C:\\Ro\\b.txt")});
        ::chmod(QFile::encodeName(fx.pf.nativeOf(QStringLiteral("C:\\Ro\\b.txt"))).constData(), 0444);
        CFiles f;
        f.setSearchDir(QStringLiteral("C:\\Ro"));
        f.setSearchAttr(plat::attrReadOnly | plat::attrArchive);
        f.Refresh();
        // a.txt, which carries only the archive bit, is left out; b.txt carries both bits asked
        // for.
        QCOMPARE(names(f), QStringList{QStringLiteral("b.txt")});
    }

    // A missing folder and an empty one both give no records and show no message box.
    void missingFolderListsNothingQuietly()
    {
        FilesFixture fx;
        qvtest::Prompts prompts;
        CFiles f;
        f.setSearchDir(QStringLiteral("C:\\Nowhere"));
        f.Refresh();
        QCOMPARE(f.Count(), 0);
        fx.pf.makeFolder(QStringLiteral("C:\\Empty"));
        f.setSearchDir(QStringLiteral("C:\\Empty"));
        f.Refresh();
        QCOMPARE(f.Count(), 0);
        QVERIFY(prompts.boxes.isEmpty());
    }

    void outOfRangeIndexes()
    {
        FilesFixture fx;
        qvtest::Prompts prompts;
        fx.files({QStringLiteral("C:\\One\\a.txt")});
        CFiles f;
        f.setSearchDir(QStringLiteral("C:\\One"));
        f.Refresh();
        // Before the first record, one past the last, and far past the end: every getter gives an
        // empty or invalid value without a box.
        for (const qint32 i : {-1, 1, 1000}) {
            QCOMPARE(f.File(i), QString());
            QCOMPARE(f.Path(i), QString());
            QCOMPARE(f.PathFile(i), QString());
            QCOMPARE(f.DirEntry(i), QString());
            QCOMPARE(f.Length(i), qint64(0));
            QCOMPARE(f.Attr(i), qint16(0));
            QVERIFY(!f.DateStamp(i).isValid());
            QVERIFY(!f.TimeStamp(i).isValid());
        }
        QVERIFY(prompts.boxes.isEmpty());
    }

    void directoryLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<int>("attributes");
        QTest::addColumn<QString>("line");
        // Writes text into line from 1-based column col onward; line is taken by value, so each
        // call returns a new copy and the calls nest.
        auto at = [](int col, const QString& text, QString line) {
            for (qsizetype i = 0; i < text.size(); ++i)
                line[col - 1 + i] = text.at(i);
            return line;
        };
        // The directory line is always 52 characters wide.
        const QString blank(52, QLatin1Char(' '));
        const QDateTime morning(QDate(2026, 7, 4), QTime(8, 5, 59));
        // Fields: name at column 1, size right-aligned in 12 at 16 with thousands commas,
        // month-day-year in 8 at 30, time in 6 at 40, attribute letters at 48 in the order d r s h
        // a. 8:05:59 shows as " 8:05a": seconds are dropped, not rounded, and the month is not
        // zero-padded.
        QTest::newRow("read-only archive file")
            << QStringLiteral("A.BMP") << qint64(1234) << morning << int(plat::attrReadOnly | plat::attrArchive)
            << at(48, QStringLiteral("ra"),
                   at(40, QStringLiteral(" 8:05a"),
                       at(30, QStringLiteral(" 7-04-26"),
                           at(16, QStringLiteral("       1,234"), at(1, QStringLiteral("A.BMP"), blank)))));
        const QString longName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
        // The 62-character name is cut to 52, and the fields overwrite it, so its characters show
        // only in the gaps between them.
        QTest::newRow("long name shows between the fields")
            << longName << qint64(0) << QDateTime(QDate(2001, 12, 25), QTime(12, 30)) << int(plat::attrDirectory)
            << at(48, QStringLiteral("d"),
                   at(40, QStringLiteral("12:30p"),
                       at(30, QStringLiteral("12-25-01"), at(16, QStringLiteral("           0"), longName.left(52)))));
        // 3000000000 formats as "3,000,000,000", 13 characters; the 12-wide field keeps the last
        // 12, ",000,000,000". Midnight hour 0 shows as "12:07a".
        QTest::newRow("size wider than its field keeps its last characters")
            << QStringLiteral("big.dat") << qint64(3000000000) << QDateTime(QDate(2026, 1, 9), QTime(0, 7))
            << int(plat::attrDirectory | plat::attrReadOnly | plat::attrSystem | plat::attrHidden | plat::attrArchive)
            << at(48, QStringLiteral("drsha"),
                   at(40, QStringLiteral("12:07a"),
                       at(30, QStringLiteral(" 1-09-26"),
                           at(16, QStringLiteral(",000,000,000"), at(1, QStringLiteral("big.dat"), blank)))));
        // A record with no valid time shows the date "12-30-99" and the time "12:00a"; attributes
        // 0 give no letters.
        QTest::newRow("unreadable date") << QStringLiteral("x") << qint64(7) << QDateTime() << 0
                                         << at(40, QStringLiteral("12:00a"),
                                                at(30, QStringLiteral("12-30-99"),
                                                    at(16, QStringLiteral("           7"),
                                                        at(1, QStringLiteral("x"), blank))));
    }
    void directoryLine()
    {
        QFETCH(QString, name);
        QFETCH(qint64, length);
        QFETCH(QDateTime, when);
        QFETCH(int, attributes);
        QFETCH(QString, line);
        // A record built by hand: dirEntryLine is static, so no listing is needed.
        CFiles::FileRecord r{name, QStringLiteral("C:\\"), length, when, qint16(attributes)};
        const QString got = CFiles::dirEntryLine(r);
        QCOMPARE(got.size(), 52);
        QCOMPARE(got, line);
    }

    void directoryLineOfAListedFile()
    {
        FilesFixture fx;
        // 1234 bytes give the size "1,234".
        fx.pf.writeFile(QStringLiteral("C:\\Pics\\A.BMP"), QByteArray(1234, 'x'));
        ::chmod(QFile::encodeName(fx.pf.nativeOf(QStringLiteral("C:\\Pics\\A.BMP"))).constData(), 0444);
        // 20:05:33 shows as " 8:05p"; DateStamp gives the date and TimeStamp only hours and
        // minutes.
        fx.setTime(QStringLiteral("C:\\Pics\\A.BMP"), QDateTime(QDate(2026, 7, 4), QTime(20, 5, 33)));
        CFiles f;
        f.setSearchDir(QStringLiteral("C:\\Pics"));
        f.Refresh();
        const QString line = f.DirEntry(0);
        QCOMPARE(line.left(5), QStringLiteral("A.BMP"));
        QCOMPARE(line.mid(15, 12), QStringLiteral("       1,234"));
        QCOMPARE(line.mid(29, 8), QStringLiteral(" 7-04-26"));
        QCOMPARE(line.mid(39, 6), QStringLiteral(" 8:05p"));
        // The attribute field is five wide, padded with blanks after the letters.
        QCOMPARE(line.mid(47), QStringLiteral("ra   "));
        QCOMPARE(f.DateStamp(0), QDate(2026, 7, 4));
        QCOMPARE(f.TimeStamp(0), QTime(20, 5));
    }

    void detailsAreReadOnceWhenFirstNeeded()
    {
        FilesFixture fx;
        qvtest::Prompts prompts;
        fx.pf.writeFile(QStringLiteral("C:\\L\\a.txt"), "abc");
        fx.pf.writeFile(QStringLiteral("C:\\L\\b.txt"), "abc");
        CFiles f;
        f.setSearchDir(QStringLiteral("C:\\L"));
        f.Refresh();
        // The file is changed and b.txt deleted after Refresh, so Refresh alone reads no sizes.
        fx.pf.writeFile(QStringLiteral("C:\\L\\a.txt"), "abcdef");
        QVERIFY(plat::deleteFile(QStringLiteral("C:\\L\\b.txt")));
        // The first request reads the file as it now is: six bytes.
        QCOMPARE(f.Length(0), qint64(6));
        QCOMPARE(f.File(1), QStringLiteral("b.txt"));
        // The deleted file keeps the name from the listing, but its details read as 0, no
        // attributes and the placeholder date, all without a box.
        QCOMPARE(f.Length(1), qint64(0));
        QCOMPARE(f.Attr(1), qint16(0));
        QCOMPARE(f.DirEntry(1).mid(29, 8), QStringLiteral("12-30-99"));
        fx.pf.writeFile(QStringLiteral("C:\\L\\a.txt"), "a");
        QCOMPARE(f.Length(0), qint64(6));  // kept as first read
        QVERIFY(prompts.boxes.isEmpty());
    }

    // Unlike the quiet getters above, DateStamp and TimeStamp of a vanished file each show one box
    // naming the getter and the index, and return invalid values.
    void stampsOfAVanishedFileAreReported()
    {
        FilesFixture fx;
        qvtest::Prompts prompts;
        fx.files({QStringLiteral("C:\\Gone\\a.txt")});
        CFiles f;
        f.setSearchDir(QStringLiteral("C:\\Gone"));
        f.Refresh();
        QVERIFY(plat::deleteFile(QStringLiteral("C:\\Gone\\a.txt")));
        QVERIFY(!f.DateStamp(0).isValid());
        QVERIFY(!f.TimeStamp(0).isValid());
        QCOMPARE(prompts.boxes.size(), 2);
        QVERIFY(prompts.boxes.at(0).text.contains(QStringLiteral("[Get CFiles.DateStamp(0)]")));
        QVERIFY(prompts.boxes.at(1).text.contains(QStringLiteral("[Get CFiles.TimeStamp(0)]")));
    }

    void sortByNameKeepsRecordsWhole()
    {
        FilesFixture fx;
        fx.pf.writeFile(QStringLiteral("C:\\S\\b.txt"), "bb");
        fx.pf.writeFile(QStringLiteral("C:\\S\\_c.txt"), "ccc");
        fx.pf.writeFile(QStringLiteral("C:\\S\\A.txt"), "a");
        fx.pf.writeFile(QStringLiteral("C:\\S\\Sub\\a.TXT"), "aaaa");
        CFiles f;
        f.setSearchDir(QStringLiteral("C:\\S"));
        f.Refresh();
        // A sort that succeeds returns an empty string.
        QCOMPARE(f.SortFiles(), QString());
        // Lower-cased names by character code; equal keys keep the listing order.
        QCOMPARE(pathFiles(f),
            QStringList({QStringLiteral("C:\\S\\_c.txt"), QStringLiteral("C:\\S\\A.txt"),
                QStringLiteral("C:\\S\\Sub\\a.TXT"), QStringLiteral("C:\\S\\b.txt")}));
        // The lengths follow their names, so each record moves whole.
        QCOMPARE(f.Length(0), qint64(3));
        QCOMPARE(f.Length(1), qint64(1));
        QCOMPARE(f.Path(2), QStringLiteral("C:\\S\\Sub\\"));
        QCOMPARE(f.Length(2), qint64(4));
        QCOMPARE(f.Length(3), qint64(2));

        // Sorting a lister with no records also returns an empty string.
        CFiles empty;
        QCOMPARE(empty.SortFiles(), QString());
        QCOMPARE(empty.SortFilesByDate(), QString());
    }

    void largeListsAreSortedToo()
    {
        FilesFixture fx;
        fx.startLog();
        fx.pf.makeFolder(QStringLiteral("C:\\Many"));
        const QString native = fx.pf.nativeOf(QStringLiteral("C:\\Many"));
        for (int i = 0; i < 6000; ++i) {
            // 7919 shares no factor with 6000, so (i * 7919) % 6000 takes every value from 0 to
            // 5999 once: 6000 distinct names created out of order.
            QFile file(native + QStringLiteral("/f%1.txt").arg((i * 7919) % 6000));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        CFiles f;
        f.setSearchDir(QStringLiteral("C:\\Many"));
        f.Refresh();
        QCOMPARE(f.Count(), 6000);
        QCOMPARE(f.SortFiles(), QString());
        for (qint32 i = 1; i < f.Count(); ++i)
            QVERIFY(f.File(i - 1).toLower() <= f.File(i).toLower());
        // The log must not mention "stack" after sorting 6000 records.
        QVERIFY(!fx.log().contains(QStringLiteral("stack")));
    }

    void sortByDateReadsTheDiskAgain()
    {
        FilesFixture fx;
        qvtest::Prompts prompts;
        fx.files({QStringLiteral("C:\\D\\a.txt"), QStringLiteral("C:\\D\\b.txt"), QStringLiteral("C:\\D\\c.txt"),
            QStringLiteral("C:\\D\\gone1.txt"), QStringLiteral("C:\\D\\gone2.txt")});
        const QDateTime base(QDate(2020, 1, 1), QTime(12, 0));
        fx.setTime(QStringLiteral("C:\\D\\a.txt"), base.addDays(3));
        fx.setTime(QStringLiteral("C:\\D\\b.txt"), base.addDays(1));
        fx.setTime(QStringLiteral("C:\\D\\c.txt"), base.addDays(2));
        CFiles f;
        f.setSearchDir(QStringLiteral("C:\\D"));
        f.Refresh();
        // Changed after the listing: the sort takes the date on disk, not the one listed.
        fx.setTime(QStringLiteral("C:\\D\\c.txt"), base.addDays(9));
        // Both deleted files' dates can no longer be read at sort time.
        QVERIFY(plat::deleteFile(QStringLiteral("C:\\D\\gone1.txt")));
        QVERIFY(plat::deleteFile(QStringLiteral("C:\\D\\gone2.txt")));
        QCOMPARE(f.SortFilesByDate(), QString());
        // The unreadable files sort first, in listing order; b, a and c follow by the dates now on
        // disk, c last at nine days.
        QCOMPARE(names(f),
            QStringList({QStringLiteral("gone1.txt"), QStringLiteral("gone2.txt"), QStringLiteral("b.txt"),
                QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
        // Two unreadable files, one box.
        QCOMPARE(prompts.boxes.size(), 1);
        QVERIFY(prompts.boxes.first().text.contains(QStringLiteral("[CFiles.QuicksortByDate]")));
    }

    void badFoldersAreSkippedWithALogLine()
    {
        FilesFixture fx;
        fx.startLog();
        qvtest::Prompts prompts;
        fx.files({QStringLiteral("C:\\Loop\\a.txt"), QStringLiteral("C:\\Loop\\Sub\\b.txt"),
            QStringLiteral("C:\\Loop\\Locked\\c.txt")});
        // A link in Sub back up to its parent folder, a link to itself, and one to a path that
        // does not exist.
        fx.link(QStringLiteral(".."), QStringLiteral("C:\\Loop\\Sub\\back"));
        fx.link(QStringLiteral("self"), QStringLiteral("C:\\Loop\\self"));
        fx.link(QStringLiteral("/nowhere/at/all"), QStringLiteral("C:\\Loop\\gone"));
        // The folder is made unreadable; a test running with full rights reads it anyway, so
        // the listing is also made to fail as it would.
        const QString locked = fx.pf.nativeOf(QStringLiteral("C:\\Loop\\Locked"));
        ::chmod(QFile::encodeName(locked).constData(), 0);
        // The lister's reads of the locked folder, matched by its native name, are made to fail.
        plat::setListFaultForTests([locked](const QString& n) { return n == locked; });

        CFiles f;
        f.setSearchDir(QStringLiteral("C:\\Loop"));
        f.Refresh();
        ::chmod(QFile::encodeName(locked).constData(), 0755);
        // Only the two real files are listed: all three links and the locked folder are skipped.
        QCOMPARE(
            pathFiles(f), QStringList({QStringLiteral("C:\\LOOP\\a.txt"), QStringLiteral("C:\\LOOP\\Sub\\b.txt")}));
        const QString log = fx.log();
        QVERIFY2(log.contains(QStringLiteral("CFiles.GetAllFiles: skipped C:\\LOOP\\Sub\\back\\")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("skipped C:\\LOOP\\self")));
        QVERIFY(log.contains(QStringLiteral("skipped C:\\LOOP\\gone")));
        // The locked folder's failure is logged with its location and path, and no box is shown
        // for it.
        QVERIFY(log.contains(QStringLiteral("Location [CFiles.GetAllFiles]")));
        QVERIFY(log.contains(QStringLiteral("Path = C:\\LOOP\\Locked\\")));
        QVERIFY(prompts.boxes.isEmpty());

        // The fault is set again before the folder listing.
        plat::setListFaultForTests([locked](const QString& n) { return n == locked; });
        CFiles dirs;
        dirs.setSearchDir(QStringLiteral("C:\\Loop"));
        dirs.setSearchType(1);
        dirs.Refresh();
        // The link to the parent is listed by name as a folder, but, as logged, not entered; the
        // locked folder is listed although its contents cannot be read, and the links to itself
        // and to nowhere are not listed.
        QCOMPARE(names(dirs), QStringList({QStringLiteral("Locked"), QStringLiteral("Sub"), QStringLiteral("back")}));
        QVERIFY(fx.log().contains(QStringLiteral("CFiles.GetAllDirs: skipped C:\\LOOP\\Sub\\back\\")));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestCFiles)
#include "tst_CFiles.moc"
