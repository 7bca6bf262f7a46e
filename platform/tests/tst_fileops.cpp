/*
 * Tests the plat file operations that take drive-letter paths with backslashes (such as
 * C:\\CC2\\fcw32.mnu), match names without regard to letter case, and report failures as Result or
 * Status values carrying numbered errors. Each test builds its files in its own
 * qvtest::ProgramFolder. It maps program paths to real ones with nativeOf whenever it needs the
 * system directly, and checks outcomes both through plat calls and by looking at the folder
 * natively. Failures the process cannot cause by itself, such as a full disk or an unreadable or
 * read-only folder, come from the set...FaultForTests hooks. Each test that sets a hook clears it
 * again with an empty function.
 */
#include "platform/fileops.h"
#include "platform/textfile.h"
#include "testsupport/qvtest.h"
#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

using namespace plat;

// Every slot makes its own ProgramFolder and writes every file it relies on into it.
class TestFileOps : public QObject
{
    Q_OBJECT

private slots:
    void attributes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("attributes");
        // A folder carries only attrDirectory and a plain file only attrArchive; hiding and
        // read-only add their bits to attrArchive rather than replacing it.
        QTest::newRow("folder") << QStringLiteral("C:\\CC2") << int(attrDirectory);
        QTest::newRow("file") << QStringLiteral("C:\\CC2\\fcw32.mnu") << int(attrArchive);
        // Nothing sets an attribute on .hidden besides its leading dot; it is written exactly like
        // the other files.
        QTest::newRow("hidden file") << QStringLiteral("C:\\CC2\\.hidden") << int(attrArchive | attrHidden);
        QTest::newRow("read-only file") << QStringLiteral("C:\\CC2\\locked.mnu") << int(attrArchive | attrReadOnly);
    }
    void attributes()
    {
        QFETCH(QString, path);
        QFETCH(int, attributes);
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.mnu"), "x");
        pf.writeFile(QStringLiteral("C:\\CC2\\.hidden"), "x");
        pf.writeFile(QStringLiteral("C:\\CC2\\locked.mnu"), "x");
        ::chmod(QFile::encodeName(pf.nativeOf(QStringLiteral("C:\\CC2\\locked.mnu"))).constData(), 0444);
        // locked.mnu was made mode 0444 just above, so attrReadOnly comes from the permission
        // bits. All three files are made in every row, whichever one the row asks about.
        const Result<int> a = fileAttributes(path);
        QVERIFY(a.ok());
        QCOMPARE(a.value(), attributes);
    }

    void missingThingsHaveTheirErrorNumbers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("error");
        // A missing last name gives vbErrFileNotFound. A missing folder, or a plain file used as a
        // folder, gives vbErrPathNotFound, and an empty path counts as a missing file.
        QTest::newRow("file in an existing folder") << QStringLiteral("C:\\CC2\\none.mnu") << int(vbErrFileNotFound);
        QTest::newRow("file in a missing folder") << QStringLiteral("C:\\Nowhere\\none.mnu") << int(vbErrPathNotFound);
        QTest::newRow("through a file") << QStringLiteral("C:\\CC2\\fcw32.mnu\\x") << int(vbErrPathNotFound);
        QTest::newRow("empty") << QString() << int(vbErrFileNotFound);
    }
    void missingThingsHaveTheirErrorNumbers()
    {
        QFETCH(QString, path);
        QFETCH(int, error);
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.mnu"), "x");
        // fileAttributes and fileLength must give the same number, while pathExists just answers
        // false.
        QCOMPARE(fileAttributes(path).error().number(), error);
        QCOMPARE(fileLength(path).error().number(), error);
        QVERIFY(!pathExists(path));
    }

    void listingFollowsTheRequestedAttributes()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\CC2\\b.MNU"), "bb");
        pf.writeFile(QStringLiteral("C:\\CC2\\A.mnu"), "a");
        pf.writeFile(QStringLiteral("C:\\CC2\\c.bmp"), "c");
        pf.writeFile(QStringLiteral("C:\\CC2\\.secret.mnu"), "s");
        pf.makeFolder(QStringLiteral("C:\\CC2\\Sub.mnu"));
        // Reads value() without checking ok(), so every listFolder call unpacked through this
        // lambda is expected to succeed.
        auto names = [](const Result<QList<FileInfo>>& r) {
            QStringList n;
            for (const FileInfo& f : r.value())
                n << f.name;
            return n;
        };
        // The lower-case folder and pattern still find C:\\CC2, and the pattern matches b.MNU too.
        // With no attribute bits requested, the hidden .secret.mnu and the folder Sub.mnu are left
        // out. Names order A before b whatever their case.
        QCOMPARE(names(listFolder(QStringLiteral("c:\\cc2"), QStringLiteral("*.mnu"), 0)),
            QStringList({QStringLiteral("A.mnu"), QStringLiteral("b.MNU")}));
        // Asking for attrHidden and attrDirectory adds the hidden file and the folder; a trailing
        // backslash on the folder is accepted.
        QCOMPARE(names(listFolder(QStringLiteral("C:\\CC2\\"), QStringLiteral("*.MNU"), attrHidden | attrDirectory)),
            QStringList({QStringLiteral(".secret.mnu"), QStringLiteral("A.mnu"), QStringLiteral("b.MNU"),
                QStringLiteral("Sub.mnu")}));
        // *.* matches every name. Without extra attributes that is A.mnu, b.MNU and c.bmp, so
        // at(1) is b.MNU, whose two bytes give size 2.
        const Result<QList<FileInfo>> all = listFolder(QStringLiteral("C:\\CC2"), QStringLiteral("*.*"), 0);
        QCOMPARE(all.value().size(), 3);
        QCOMPARE(all.value().at(1).size, qint64(2));
        QVERIFY(all.value().at(1).modified.isValid());
        // A folder that does not exist is a path error, not an empty list.
        QCOMPARE(listFolder(QStringLiteral("C:\\Missing"), QStringLiteral("*.*"), 0).error().number(),
            int(vbErrPathNotFound));
    }

    // Names order without regard to case (then by code point), ASCII or not, as a
    // case-insensitive comparison of the whole names orders them.
    void listingOrderIgnoresCaseBeyondAscii_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("ascii") << QStringList{QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"),
            QStringLiteral("_x"), QStringLiteral("Zx"), QStringLiteral("a1"), QStringLiteral("A10"),
            QStringLiteral("[x"), QStringLiteral("ab"), QStringLiteral("AB.bmp")};
        QTest::newRow("accents") << QStringList{QStringLiteral("Äpfel"), QStringLiteral("äpfel"),
            QStringLiteral("apfel"), QStringLiteral("Zebra"), QStringLiteral("éa"), QStringLiteral("Éb"),
            QStringLiteral("e")};
        // Both escaped characters lie outside ASCII, and the row's name says they fold to ASCII
        // letters. listFolder must therefore place them where QString::compare with
        // Qt::CaseInsensitive places them, not by raw code point.
        QTest::newRow("folds to ascii") << QStringList{QStringLiteral("\u212Aelvin"), QStringLiteral("kelvin"),
            QStringLiteral("Kelvin"), QStringLiteral("kelvim"), QStringLiteral("\u017Fun"), QStringLiteral("sun"),
            QStringLiteral("Sum")};
    }
    void listingOrderIgnoresCaseBeyondAscii()
    {
        QFETCH(QStringList, names);
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\Order"));
        // Made natively: names that differ only in case are different files here.
        const QString folder = pf.nativeOf(QStringLiteral("C:\\Order"));
        for (const QString& n : std::as_const(names)) {
            QFile f(folder + QLatin1Char('/') + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The expected order is computed rather than written out. Names order case-insensitively
        // first, and names equal but for case order by code point, so "A" comes before "a".
        QStringList expected = names;
        std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            const int c = QString::compare(a, b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        // Listed through the program's path, so the order comes from listFolder; the folder holds
        // only what this row created.
        const Result<QList<FileInfo>> listed = listFolder(QStringLiteral("C:\\Order"), QStringLiteral("*.*"), 0);
        QStringList got;
        for (const FileInfo& f : listed.value())
            got << f.name;
        QCOMPARE(got, expected);
    }

    void aBrokenLinkIsListedButUnreadable()
    {
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\CC2"));
        // The link points to a path that does not exist, so nothing can be read through it, though
        // its own name is in the folder.
        QFile::link(QStringLiteral("/nowhere/at/all"),
            pf.nativeOf(QStringLiteral("C:\\CC2")) + QStringLiteral("/dangling.bmp"));
        const Result<QList<FileInfo>> r = listFolder(QStringLiteral("C:\\CC2"), QStringLiteral("*.bmp"), 0);
        QCOMPARE(r.value().size(), 1);
        QVERIFY(!r.value().first().statOk);
        // Deleting goes by the link's name, matched without case, and succeeds although its target
        // is missing.
        QVERIFY(deleteFile(QStringLiteral("C:\\CC2\\DANGLING.BMP")).ok());
    }

    void listingCarriesTheIdentityOfWhatANameLeadsTo()
    {
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\Maps\\Sub"));
        // A relative link named Link pointing at Sub, both inside C:\\Maps. The listing with
        // attrDirectory holds the folder and the link, and both must carry the folder's inode and
        // device.
        QFile::link(QStringLiteral("Sub"), pf.nativeOf(QStringLiteral("C:\\Maps")) + QStringLiteral("/Link"));
        const Result<QList<FileInfo>> r = listFolder(QStringLiteral("C:\\Maps"), QStringLiteral("*.*"), attrDirectory);
        QCOMPARE(r.value().size(), 2);
        QVERIFY(r.value().at(0).inode != 0);
        QCOMPARE(r.value().at(0).inode, r.value().at(1).inode);
        QCOMPARE(r.value().at(0).device, r.value().at(1).device);
        // fileInfo on the folder, spelled in capitals, gives the same inode the listing reported.
        QCOMPARE(fileInfo(QStringLiteral("C:\\MAPS\\SUB")).value().inode, r.value().at(0).inode);
    }

    void namesOnlyReadsFoldersAndLinksButNotFiles()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\N\\a.txt"), "abc");
        pf.writeFile(QStringLiteral("C:\\N\\.h.txt"), "abc");
        pf.makeFolder(QStringLiteral("C:\\N\\Sub"));
        QFile::link(QStringLiteral("a.txt"), pf.nativeOf(QStringLiteral("C:\\N")) + QStringLiteral("/link.txt"));
        QFile::link(QStringLiteral("/nowhere"), pf.nativeOf(QStringLiteral("C:\\N")) + QStringLiteral("/broken"));
        // With ListDetail::NamesOnly, plain files are not read for size or date, while links and
        // folders still are. Entries come back in name order: .h.txt, a.txt, broken, link.txt,
        // Sub.
        const Result<QList<FileInfo>> r = listFolder(
            QStringLiteral("C:\\N"), QStringLiteral("*.*"), attrDirectory | attrHidden, ListDetail::NamesOnly);
        QCOMPARE(r.value().size(), 5);
        const FileInfo& hidden = r.value().at(0);
        QCOMPARE(hidden.name, QStringLiteral(".h.txt"));
        // The attributes are filled although the detailed read was skipped; detailed false marks
        // that skip.
        QCOMPARE(hidden.attributes, int(attrArchive | attrHidden));
        QVERIFY(hidden.statOk && !hidden.detailed);
        const FileInfo& plain = r.value().at(1);
        QCOMPARE(plain.name, QStringLiteral("a.txt"));
        // a.txt holds three bytes, yet its size stays 0 and its date invalid under NamesOnly.
        QCOMPARE(plain.size, qint64(0));
        QVERIFY(!plain.modified.isValid());
        QVERIFY(!r.value().at(2).statOk);  // broken
        QCOMPARE(r.value().at(3).size, qint64(3));  // the link is followed and read
        QVERIFY(r.value().at(3).detailed);
        QCOMPARE(r.value().at(4).attributes, int(attrDirectory));
        QVERIFY(r.value().at(4).inode != 0);
        // Only the names that are links say so, the broken one too.
        QCOMPARE(r.value().at(0).link, false);
        QCOMPARE(r.value().at(1).link, false);
        QCOMPARE(r.value().at(2).link, true);
        QCOMPARE(r.value().at(3).link, true);
        QCOMPARE(r.value().at(4).link, false);
        // A full listing of the same folder reads what NamesOnly skipped. Without attrHidden,
        // entry 0 is a.txt with its three bytes.
        QCOMPARE(listFolder(QStringLiteral("C:\\N"), QStringLiteral("*.*"), 0).value().at(0).size, qint64(3));
    }

    void sameFileSeesThroughSpellings_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        const QString file = QStringLiteral("C:\\CC2\\fcw32.mnu");
        QTest::newRow("identical") << file << file << true;
        QTest::newRow("letter case") << file << QStringLiteral("c:\\cc2\\FCW32.MNU") << true;
        QTest::newRow("slashes and dots") << file << QStringLiteral("c:/CC2/./Sub/../fcw32.mnu") << true;
        QTest::newRow("doubled separators") << file << QStringLiteral("C:\\\\CC2\\\\fcw32.mnu") << true;
        // C:\\Alias is made below as a link to the CC2 folder, so this spelling reaches the same
        // file through another folder.
        QTest::newRow("through a link") << file << QStringLiteral("C:\\Alias\\fcw32.mnu") << true;
        // Neither file exists, yet two names that differ only in case count as one file.
        QTest::newRow("missing, case only")
            << QStringLiteral("C:\\CC2\\new.mnu") << QStringLiteral("c:\\cc2\\NEW.mnu") << true;
        QTest::newRow("another file") << file << QStringLiteral("C:\\CC2\\other.mnu") << false;
        // A missing file is never the same as an existing one, and two empty paths are not the
        // same file either.
        QTest::newRow("missing") << file << QStringLiteral("C:\\CC2\\none.mnu") << false;
        QTest::newRow("empty") << QString() << QString() << false;
    }
    void sameFileSeesThroughSpellings()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.mnu"), "x");
        pf.writeFile(QStringLiteral("C:\\CC2\\other.mnu"), "x");
        pf.makeFolder(QStringLiteral("C:\\CC2\\Sub"));
        // The link is made natively at the root of drive C, beside CC2.
        QFile::link(pf.nativeOf(QStringLiteral("C:\\CC2")), pf.driveC() + QStringLiteral("/Alias"));
        // Checked both ways round, so sameFile must give the same answer whichever path comes
        // first.
        QCOMPARE(sameFile(a, b), same);
        QCOMPARE(sameFile(b, a), same);
    }

    void copyOntoItselfIsRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the same spelling") << QStringLiteral("C:\\a\\keep.txt");
        QTest::newRow("another case") << QStringLiteral("c:\\A\\KEEP.TXT");
        QTest::newRow("through a linked folder") << QStringLiteral("C:\\link\\keep.txt");
    }
    void copyOntoItselfIsRefused()
    {
        QFETCH(QString, target);
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\a\\keep.txt"), "precious");
        // C:\\link points at the folder C:\\a, giving a third way to reach keep.txt.
        QVERIFY(QFile::link(pf.nativeOf(QStringLiteral("C:\\a")), pf.nativeOf(QStringLiteral("C:\\link"))));
        // A copy onto its own source is refused with vbErrPermissionDenied. The contents stay
        // whole, and the folder holds no work copy afterwards.
        QCOMPARE(copyFile(QStringLiteral("C:\\a\\keep.txt"), target).error().number(), int(vbErrPermissionDenied));
        QCOMPARE(pf.readFile(QStringLiteral("C:\\a\\keep.txt")), QByteArray("precious"));
        QCOMPARE(QDir(pf.nativeOf(QStringLiteral("C:\\a"))).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
    }

    void listFaultMakesAFolderUnreadable()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\Locked\\a.txt"), "x");
        const QString native = pf.nativeOf(QStringLiteral("C:\\Locked"));
        setListFaultForTests([native](const QString& n) { return n == native; });
        QCOMPARE(listFolder(QStringLiteral("c:\\locked"), QStringLiteral("*.*"), 0).error().number(),
            int(vbErrPermissionDenied));
        QVERIFY(listFolder(QStringLiteral("C:\\"), QStringLiteral("*.*"), attrDirectory).ok());
        // An empty function turns the hook off, and the same folder then lists again.
        setListFaultForTests({});
        QVERIFY(listFolder(QStringLiteral("C:\\Locked"), QStringLiteral("*.*"), 0).ok());
    }

    void copyReplacesAsAWholeAndKeepsTheDate()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\a\\src.txt"), "new contents");
        pf.writeFile(QStringLiteral("C:\\b\\dst.txt"), "old");
        // A fixed stamp on the source shows that the copy takes the source's modification time
        // rather than the time of copying.
        const QDateTime stamp(QDate(2024, 5, 6), QTime(7, 8, 9));
        QFile src(pf.nativeOf(QStringLiteral("C:\\a\\src.txt")));
        QVERIFY(src.open(QIODevice::ReadWrite));
        QVERIFY(src.setFileTime(stamp, QFileDevice::FileModificationTime));
        src.close();

        // Both paths are written in other letter cases. The existing dst.txt is replaced in place
        // rather than a second name being made beside it.
        QVERIFY(copyFile(QStringLiteral("C:\\A\\SRC.TXT"), QStringLiteral("c:\\b\\DST.txt")).ok());
        QCOMPARE(pf.readFile(QStringLiteral("C:\\b\\dst.txt")), QByteArray("new contents"));
        QCOMPARE(fileDateTime(QStringLiteral("C:\\b\\dst.txt")).value(), stamp);
        // No stray work copies beside it.
        QCOMPARE(QDir(pf.nativeOf(QStringLiteral("C:\\b"))).entryList(QDir::Files),
            QStringList({QStringLiteral("dst.txt")}));
    }

    void copyNewFilesKeepsWhatIsThere()
    {
        qvtest::ProgramFolder pf;
        const QDateTime stamp(QDate(2023, 1, 2), QTime(3, 4, 5));
        QStringList names;
        // 300 sources, pic000.bmp to pic299.bmp, through the zero-padded arg.
        for (int i = 0; i < 300; ++i) {
            const QString name = QStringLiteral("pic%1.bmp").arg(i, 3, 10, QLatin1Char('0'));
            pf.writeFile(QStringLiteral("C:\\From\\") + name, "picture " + QByteArray::number(i));
            names << name;
        }
        QFile src(pf.nativeOf(QStringLiteral("C:\\From\\pic007.bmp")));
        QVERIFY(src.open(QIODevice::ReadWrite));
        QVERIFY(src.setFileTime(stamp, QFileDevice::FileModificationTime));
        src.close();
        // Kept before, under another letter case: stays as it is.
        pf.writeFile(QStringLiteral("C:\\To\\PIC001.BMP"), "kept");
        pf.makeFolder(QStringLiteral("C:\\To\\pic002.bmp"));
        // Gone from the source since it was listed; refused by the disk.
        names << QStringLiteral("gone.bmp");
        // The write hook refuses pic009.bmp as a full disk would.
        setWriteFaultForTests([](const QString& native) { return native.endsWith(QLatin1String("pic009.bmp")); });

        QList<int> heard;
        // folderReadCount is read before and after, so the difference counts the folder reads this
        // one call made.
        const qint64 readsBefore = folderReadCount();
        const Result<CopyNewCounts> r = copyNewFiles(QStringLiteral("c:\\from"), names, QStringLiteral("C:\\TO"),
            [&heard](int done) { heard << done; });
        const qint64 reads = folderReadCount() - readsBefore;
        setWriteFaultForTests({});
        QVERIFY(r.ok());
        // Of 301 names, 297 are copied and 2 kept (pic001 and pic002). Two fail: pic009 on writing
        // and gone.bmp on reading. Only the first failure is named, with its error.
        QCOMPARE(r.value().copied, 297);
        QCOMPARE(r.value().kept, 2);
        QCOMPARE(r.value().failed, 2);
        // The first of them named, with the side that failed.
        QCOMPARE(r.value().firstFailed, QStringLiteral("pic009.bmp"));
        QVERIFY(!r.value().firstFailedReading);
        QCOMPARE(r.value().firstError.number(), int(vbErrDiskFull));
        // The target is read once, not once a file (and the folders above the ones named in
        // another letter case, to find them).
        QVERIFY2(reads <= 2, qPrintable(QString::number(reads)));
        // Progress is reported once for each name, kept and failed ones included, counting from 1
        // up to the number of names.
        QCOMPARE(heard.size(), names.size());
        QCOMPARE(heard.first(), 1);
        QCOMPARE(heard.last(), int(names.size()));

        QCOMPARE(pf.readFile(QStringLiteral("C:\\To\\PIC001.BMP")), QByteArray("kept"));
        QCOMPARE(pf.readFile(QStringLiteral("C:\\To\\pic299.bmp")), QByteArray("picture 299"));
        QCOMPARE(fileDateTime(QStringLiteral("C:\\To\\pic007.bmp")).value(), stamp);
        QVERIFY(!pathExists(QStringLiteral("C:\\To\\pic009.bmp")));
        const QStringList there = QDir(pf.nativeOf(QStringLiteral("C:\\To"))).entryList(QDir::Files);
        // 298 files: the 297 copies and PIC001.BMP. pic002.bmp is a folder, which QDir::Files
        // leaves out, and pic009.bmp was never written.
        QCOMPARE(there.size(), 298);  // no work copies left behind
        // The kept file in capitals gained no lower-case twin.
        QVERIFY(!there.contains(QStringLiteral("pic001.bmp")));

        // A second run copies only what is new.
        pf.writeFile(QStringLiteral("C:\\From\\late.bmp"), "late");
        names << QStringLiteral("late.bmp");
        const Result<CopyNewCounts> again = copyNewFiles(QStringLiteral("C:\\From"), names, QStringLiteral("C:\\To"));
        QVERIFY(again.ok());
        // The second run copies only late.bmp and pic009.bmp. gone.bmp is still missing, so it is
        // now the first failure, on the reading side.
        QCOMPARE(again.value().copied, 2);  // late.bmp and the one the disk refused before
        QCOMPARE(again.value().failed, 1);
        QCOMPARE(again.value().firstFailed, QStringLiteral("gone.bmp"));
        QVERIFY(again.value().firstFailedReading);
        QCOMPARE(again.value().firstError.number(), int(vbErrFileNotFound));
        QCOMPARE(pf.readFile(QStringLiteral("C:\\To\\pic009.bmp")), QByteArray("picture 9"));
        // When the target folder does not exist the whole call fails, instead of each name
        // counting as failed.
        QCOMPARE(copyNewFiles(QStringLiteral("C:\\From"), names, QStringLiteral("C:\\Nowhere")).error().number(),
            int(vbErrPathNotFound));
    }

    // The hook that stands for a read-only folder where the tests run with full rights:
    // every change in the folder is refused as the system refuses it there.
    void aReadOnlyFolderRefusesEveryChange()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\ro\\a.txt"), "as it was");
        pf.writeFile(QStringLiteral("C:\\src.txt"), "new");
        pf.writeFile(QStringLiteral("C:\\from\\x.bmp"), "picture");
        const QString ro = pf.nativeOf(QStringLiteral("C:\\ro"));
        // The hook matches every native path whose parent is the read-only folder, so creating,
        // replacing, renaming or deleting an entry inside it is refused.
        setReadOnlyFaultForTests([ro](const QString& native) { return QFileInfo(native).path() == ro; });
        const auto off = qScopeGuard([] { setReadOnlyFaultForTests({}); });
        const int denied = vbErrPermissionDenied;
        QCOMPARE(createFolder(QStringLiteral("C:\\ro\\sub")).error().number(), denied);
        // createFolderPath is refused at its first level, C:\\ro\\sub, whose parent is the
        // read-only folder.
        QCOMPARE(createFolderPath(QStringLiteral("C:\\ro\\sub\\deeper")).error().number(), denied);
        QCOMPARE(copyFile(QStringLiteral("C:\\src.txt"), QStringLiteral("C:\\ro\\b.txt")).error().number(), denied);
        // Copying onto an existing name is refused just like copying to a new one.
        QCOMPARE(copyFile(QStringLiteral("C:\\src.txt"), QStringLiteral("C:\\ro\\a.txt")).error().number(), denied);
        QCOMPARE(writeFileAtomic(QStringLiteral("C:\\ro\\a.txt"), "changed").error().number(), denied);
        QCOMPARE(appendToFile(QStringLiteral("C:\\ro\\a.txt"), "more").error().number(), denied);
        QCOMPARE(deleteFile(QStringLiteral("C:\\ro\\a.txt")).error().number(), denied);
        QCOMPARE(renameFile(QStringLiteral("C:\\ro\\a.txt"), QStringLiteral("C:\\ro\\c.txt")).error().number(), denied);
        // A rename into the folder is refused even though its source lies outside it.
        QCOMPARE(renameFile(QStringLiteral("C:\\src.txt"), QStringLiteral("C:\\ro\\c.txt")).error().number(), denied);
        // copyNewFiles reports the refusal for that name, so the call itself succeeds, with one
        // failure on the writing side.
        const Result<CopyNewCounts> r
            = copyNewFiles(QStringLiteral("C:\\from"), {QStringLiteral("x.bmp")}, QStringLiteral("C:\\ro"));
        QVERIFY(r.ok());
        QCOMPARE(r.value().failed, 1);
        QCOMPARE(r.value().firstFailed, QStringLiteral("x.bmp"));
        QVERIFY(!r.value().firstFailedReading);
        QCOMPARE(r.value().firstError.number(), denied);
        // Nothing new appears in the folder, not even a hidden work copy, and a.txt keeps its
        // contents.
        QCOMPARE(QDir(ro).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("a.txt")});
        QCOMPARE(pf.readFile(QStringLiteral("C:\\ro\\a.txt")), QByteArray("as it was"));
        // Outside the folder, nothing is refused.
        QVERIFY(copyFile(QStringLiteral("C:\\src.txt"), QStringLiteral("C:\\from\\b.txt")).ok());
    }

    void failedWritesLeaveTheOldFileWhole()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\a\\keep.txt"), "precious");
        pf.writeFile(QStringLiteral("C:\\a\\src.txt"), "replacement");
        // The hook refuses any native path ending in keep.txt, so both writeFileAtomic and
        // copyFile onto it fail as on a full disk.
        setWriteFaultForTests([](const QString& native) { return native.endsWith(QLatin1String("keep.txt")); });
        QCOMPARE(writeFileAtomic(QStringLiteral("C:\\a\\keep.txt"), "half").error().number(), int(vbErrDiskFull));
        QVERIFY(!copyFile(QStringLiteral("C:\\a\\src.txt"), QStringLiteral("C:\\a\\keep.txt")).ok());
        setWriteFaultForTests({});
        QCOMPARE(pf.readFile(QStringLiteral("C:\\a\\keep.txt")), QByteArray("precious"));
        // Only keep.txt and src.txt remain: neither failed write left a work copy behind.
        QCOMPARE(QDir(pf.nativeOf(QStringLiteral("C:\\a"))).entryList(QDir::Files).size(), 2);

        ::chmod(QFile::encodeName(pf.nativeOf(QStringLiteral("C:\\a\\keep.txt"))).constData(), 0444);
        // The chmod just above makes keep.txt read-only. A copy onto it is then refused with
        // vbErrPermissionDenied, and the old contents stay.
        QCOMPARE(copyFile(QStringLiteral("C:\\a\\src.txt"), QStringLiteral("C:\\a\\keep.txt")).error().number(),
            int(vbErrPermissionDenied));
        QCOMPARE(pf.readFile(QStringLiteral("C:\\a\\keep.txt")), QByteArray("precious"));
        // Writing into a folder that does not exist is a path error.
        QCOMPARE(writeFileAtomic(QStringLiteral("C:\\nowhere\\x.txt"), "x").error().number(), int(vbErrPathNotFound));
    }

    void folderOperations()
    {
        qvtest::ProgramFolder pf;
        QVERIFY(createFolder(QStringLiteral("C:\\Quorvane\\Log")).ok());
        // Making an existing folder again, spelled in capitals, gives vbErrPathFileAccess.
        // createFolder makes one level only, so a missing parent gives vbErrPathNotFound, while
        // createFolderPath makes every level.
        QCOMPARE(createFolder(QStringLiteral("C:\\QUORVANE\\LOG")).error().number(), int(vbErrPathFileAccess));
        QCOMPARE(createFolder(QStringLiteral("C:\\No\\Such\\Log")).error().number(), int(vbErrPathNotFound));
        QVERIFY(createFolderPath(QStringLiteral("C:\\No\\Such\\Log")).ok());
        QVERIFY(isFolder(QStringLiteral("c:\\no\\such\\log")));
        // createFolderPath on a path that already exists, in another case, still succeeds.
        QVERIFY(createFolderPath(QStringLiteral("C:\\NO\\SUCH")).ok());
        // removeFolder finds the folder through another spelling.
        QVERIFY(removeFolder(QStringLiteral("C:\\no\\such\\LOG")).ok());
        QVERIFY(!isFolder(QStringLiteral("C:\\No\\Such\\Log")));
    }

    void renameAndDelete()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\a\\one.txt"), "1");
        pf.writeFile(QStringLiteral("C:\\a\\two.txt"), "2");
        // Renaming onto an existing name is refused with vbErrFileExists, even when that name is
        // spelled in another case.
        QCOMPARE(renameFile(QStringLiteral("C:\\a\\one.txt"), QStringLiteral("C:\\a\\TWO.TXT")).error().number(),
            int(vbErrFileExists));
        QVERIFY(renameFile(QStringLiteral("C:\\A\\ONE.TXT"), QStringLiteral("C:\\a\\three.txt")).ok());
        QCOMPARE(pf.readFile(QStringLiteral("C:\\a\\three.txt")), QByteArray("1"));
        // deleteFile matches the name without case. A second delete finds nothing, and a folder
        // cannot be deleted as a file.
        QVERIFY(deleteFile(QStringLiteral("C:\\a\\THREE.txt")).ok());
        QCOMPARE(deleteFile(QStringLiteral("C:\\a\\three.txt")).error().number(), int(vbErrFileNotFound));
        QCOMPARE(deleteFile(QStringLiteral("C:\\a")).error().number(), int(vbErrPathFileAccess));
    }

    void appendCreatesAndAppends()
    {
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\Log"));
        // The first append creates the file, and the second, spelled in capitals, adds to that
        // same file.
        QVERIFY(appendToFile(QStringLiteral("C:\\Log\\x.log"), "a").ok());
        QVERIFY(appendToFile(QStringLiteral("C:\\LOG\\X.LOG"), "b").ok());
        QCOMPARE(pf.readFile(QStringLiteral("C:\\Log\\x.log")), QByteArray("ab"));
        QCOMPARE(appendToFile(QStringLiteral("C:\\NoLog\\x.log"), "a").error().number(), int(vbErrPathNotFound));
    }

    // Files that outside data names are read only when they are plain files of a bounded
    // size: a pipe, a device or a folder is refused before anything is read, so no read
    // waits for a writer or runs without end.
    void boundedReadTakesOnlyPlainFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("error");
        // An exact fit is allowed: ten bytes under a limit of 10. The path spelled TEN.txt still
        // finds ten.txt.
        QTest::newRow("within the limit") << QStringLiteral("C:\\a\\TEN.txt") << qint64(10) << 0;
        QTest::newRow("over the limit") << QStringLiteral("C:\\a\\ten.txt") << qint64(9) << int(vbErrPathFileAccess);
        QTest::newRow("empty file") << QStringLiteral("C:\\a\\empty.txt") << qint64(0) << 0;
        QTest::newRow("a pipe") << QStringLiteral("C:\\a\\pipe") << qint64(100) << int(vbErrPathFileAccess);
        QTest::newRow("a device") << QStringLiteral("Z:\\dev\\zero") << qint64(100) << int(vbErrPathFileAccess);
        QTest::newRow("a folder") << QStringLiteral("C:\\a\\dir") << qint64(100) << int(vbErrPathFileAccess);
        // The limit is 1 << 20 bytes, and the file is resized to 2 << 30 bytes without anything
        // being written into it.
        QTest::newRow("a large sparse file")
            << QStringLiteral("C:\\a\\sparse.bin") << qint64(1 << 20) << int(vbErrPathFileAccess);
        QTest::newRow("no file") << QStringLiteral("C:\\a\\none.txt") << qint64(100) << int(vbErrFileNotFound);
        QTest::newRow("no folder") << QStringLiteral("C:\\none\\x.txt") << qint64(100) << int(vbErrPathNotFound);
    }
    void boundedReadTakesOnlyPlainFiles()
    {
        QFETCH(QString, path);
        QFETCH(qint64, limit);
        QFETCH(int, error);
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\a\\ten.txt"), "0123456789");
        pf.writeFile(QStringLiteral("C:\\a\\empty.txt"), QByteArray());
        pf.makeFolder(QStringLiteral("C:\\a\\dir"));
        // Every row makes all of these, including the named pipe made with mkfifo, so only the
        // last two rows name something that is not there.
        QCOMPARE(::mkfifo(QFile::encodeName(pf.nativeOf(QStringLiteral("C:\\a\\pipe"))).constData(), 0600), 0);
        QFile sparse(pf.nativeOf(QStringLiteral("C:\\a\\sparse.bin")));
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(2) << 30));
        sparse.close();
        const Result<QByteArray> r = readRegularFile(path, limit);
        QCOMPARE(r.error().number(), error);
        // With no error, the content is the ten bytes, or empty for the row whose limit is 0,
        // which reads the empty file.
        if (!error)
            QCOMPARE(r.value(), limit ? QByteArray("0123456789") : QByteArray());
    }

    // Every reader of outside data refuses what is no plain file, without waiting for a
    // pipe's writer or reading a device without end; a copy refuses such a source too.
    void readersRefuseSpecialFiles_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("path");
        // Three readers times two special files gives six rows.
        for (const char* reader : {"readFile", "readTextLines", "copyFile"}) {
            QTest::addRow("%s, a pipe", reader) << QString::fromLatin1(reader) << QStringLiteral("C:\\a\\x.mnu");
            QTest::addRow("%s, a link to a device", reader)
                << QString::fromLatin1(reader) << QStringLiteral("C:\\a\\zero.ini");
        }
    }
    void readersRefuseSpecialFiles()
    {
        QFETCH(QString, reader);
        QFETCH(QString, path);
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\a"));
        QCOMPARE(::mkfifo(QFile::encodeName(pf.nativeOf(QStringLiteral("C:\\a\\x.mnu"))).constData(), 0600), 0);
        // A link to /dev/zero named like a settings file; a reader that followed it and kept
        // reading would never reach an end.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), pf.nativeOf(QStringLiteral("C:\\a\\zero.ini"))));
        int error = 0;
        if (reader == QLatin1String("readFile"))
            error = readFile(path).error().number();
        else if (reader == QLatin1String("readTextLines"))
            error = readTextLines(path, kMaxSettingsFileBytes).error().number();
        else
            error = copyFile(path, QStringLiteral("C:\\a\\copy.txt")).error().number();
        QCOMPARE(error, int(vbErrPathFileAccess));
        // A refused copy leaves no target file behind.
        QVERIFY(!QFile::exists(pf.nativeOf(QStringLiteral("C:\\a\\copy.txt"))));
    }

    // The limit of each kind holds for the plain readers too.
    void readFileKeepsToItsLimit()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\a\\ten.txt"), "0123456789");
        // readFile with a limit of 9 refuses the ten-byte file, while readTextLines with a limit
        // of exactly 10 reads it as one line.
        QCOMPARE(readFile(QStringLiteral("C:\\a\\ten.txt"), 9).error().number(), int(vbErrPathFileAccess));
        QCOMPARE(
            readTextLines(QStringLiteral("C:\\a\\ten.txt"), 10).value(), QStringList{QStringLiteral("0123456789")});
    }

    // The writer's work copy has the form the start-up sweep knows, and is gone after a
    // failed write as after a good one.
    void workCopiesHaveTheirOwnForm()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\P\\Quorvane.ini"), "old");
        const QString folder = pf.nativeOf(QStringLiteral("C:\\P"));
        QStringList seen;
        // The hook runs while the work copy exists, so it lists the folder at that moment and then
        // refuses the write.
        setWriteFaultForTests([&](const QString&) {
            seen = QDir(folder).entryList(QDir::Files);
            return true;
        });
        QCOMPARE(writeFileAtomic(QStringLiteral("C:\\P\\Quorvane.ini"), "new").error().number(), int(vbErrDiskFull));
        setWriteFaultForTests({});
        QCOMPARE(seen.size(), 2);
        // The work copy is whichever of the two names is not the target.
        const QString work = seen.at(0) == QLatin1String("Quorvane.ini") ? seen.at(1) : seen.at(0);
        // The name is the target's name followed by .~qvwork- and a suffix; isWorkCopyName must
        // recognise its encoded bytes.
        QVERIFY2(work.startsWith(QLatin1String("Quorvane.ini.~qvwork-")), qPrintable(work));
        QVERIFY(isWorkCopyName(QFile::encodeName(work)));
        // After the refused write only the target remains, with its old contents; after a good
        // write, too, only the target remains.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Quorvane.ini")});
        QCOMPARE(pf.readFile(QStringLiteral("C:\\P\\Quorvane.ini")), QByteArray("old"));
        QVERIFY(writeFileAtomic(QStringLiteral("C:\\P\\Quorvane.ini"), "new").ok());
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Quorvane.ini")});
        QCOMPARE(pf.readFile(QStringLiteral("C:\\P\\Quorvane.ini")), QByteArray("new"));
    }

    // A file's name holds at most 255 bytes on the system and its work copy adds 15: the
    // longest name that fits is written, one byte more is named as too long, and so is a
    // folder's name over 255 bytes. Letters beyond ASCII count two bytes each.
    void namesTooLongForTheSystem_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        // The name named as too long (empty: none), and whether it is the file's.
        QTest::addColumn<QString>("tooLong");
        QTest::addColumn<bool>("isFile");
        const QString e(QChar(0x00E9));
        // 240 is 255 less the 15 bytes a work copy adds, so a file name of 240 ASCII letters is
        // the longest accepted.
        QTest::newRow("the longest file name") << QStringLiteral("F") << QString(240, u'a') << QString() << false;
        QTest::newRow("one byte more") << QStringLiteral("F") << QString(241, u'a') << QString(241, u'a') << true;
        // Each of these letters counts two bytes: 120 of them make 240 bytes and fit, while 121
        // make 242 and do not.
        QTest::newRow("two-byte letters that fit") << QStringLiteral("F") << e.repeated(120) << QString() << false;
        QTest::newRow("two-byte letters one too many")
            << QStringLiteral("F") << e.repeated(121) << e.repeated(121) << true;
        // A folder's limit is the full 255 bytes, since no work copy is made beside a folder.
        QTest::newRow("the longest folder name") << QString(255, u'd') << QStringLiteral("a.mnu") << QString() << false;
        QTest::newRow("a folder name too long")
            << QString(256, u'd') << QStringLiteral("a.mnu") << QString(256, u'd') << false;
    }
    void namesTooLongForTheSystem()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, tooLong);
        QFETCH(bool, isFile);
        qvtest::ProgramFolder pf;
        const QString path = QStringLiteral("C:\\") + folder + QLatin1Char('\\') + file;
        // named starts opposite to the expected value, so a row with a name that is too long
        // proves that nameTooLong set it.
        bool named = !isFile;
        QCOMPARE(nameTooLong(path, &named), tooLong);
        if (!tooLong.isEmpty())
            QCOMPARE(named, isFile);
        QCOMPARE(longestName(true), 240);
        QCOMPARE(longestName(false), 255);
        // What the check says is what the system does.
        const Status folderMade = createFolder(QStringLiteral("C:\\") + folder);
        // The file is written only when the folder was made; otherwise the folder's failure stands
        // as the result. Either way, a name that is too long must make the real operation fail.
        const Status written = folderMade ? writeFileAtomic(path, "x") : folderMade;
        QCOMPARE(written.ok(), tooLong.isEmpty());
        if (written)
            QCOMPARE(pf.readFile(path), QByteArray("x"));
    }

    // A rewrite keeps the file's permissions and replaces the file a link names, not the link.
    void rewriteKeepsModeAndLinks()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\P\\real.ini"), "old");
        const QString real = pf.nativeOf(QStringLiteral("C:\\P\\real.ini"));
        // Read and write for the owner, read for the group; the link made next points at this file
        // under another name.
        QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(real, pf.nativeOf(QStringLiteral("C:\\P\\link.ini"))));
        QVERIFY(writeFileAtomic(QStringLiteral("C:\\P\\link.ini"), "new").ok());
        QVERIFY(QFileInfo(pf.nativeOf(QStringLiteral("C:\\P\\link.ini"))).isSymLink());
        QCOMPARE(pf.readFile(QStringLiteral("C:\\P\\real.ini")), QByteArray("new"));
        // The hex mask keeps Qt's user, group and other bits and drops the owner ones. After the
        // rewrite they must still be read and write for the user and read for the group.
        QCOMPARE(QFile::permissions(real) & 0x0777, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    }

    // Only stale work copies go; look-alike names, fresh work copies, links and folders stay.
    void staleWorkCopiesAreRemoved()
    {
        qvtest::ProgramFolder pf;
        // As these rows show, only a base name followed by .~qvwork- and six letters or digits
        // counts as a work copy. A short suffix, an underscore, an added extension or an empty
        // base name each make a look-alike that stays.
        const QStringList files{QStringLiteral("Quorvane.ini"), QStringLiteral("Quorvane.ini.~qvwork-aB3dE9"),
            QStringLiteral("Lexovia.ini.~qvwork-ZZZZZZ"), QStringLiteral("Quorvane.ini.backup"),
            QStringLiteral("Quorvane.ini.ABCDEF"), QStringLiteral("Quorvane.ini.~qvwork-abc"),
            QStringLiteral("Quorvane.ini.~qvwork-ab_dE9"), QStringLiteral("Quorvane.ini.~qvwork-aB3dE9.txt"),
            QStringLiteral(".~qvwork-aB3dE9"), QStringLiteral("fresh.ini.~qvwork-aB3dE9")};
        const QString folder = pf.nativeOf(QStringLiteral("C:\\P"));
        // Twice the stale age, so every file except the work copy named fresh is old enough to
        // count as stale.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-2 * kWorkCopyStaleSeconds);
        for (const QString& f : files) {
            pf.writeFile(QStringLiteral("C:\\P\\") + f, "x");
            if (!f.startsWith(QLatin1String("fresh"))) {
                QFile file(folder + QLatin1Char('/') + f);
                QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
            }
        }
        // A folder and a link with work-copy names are added; they stay, since only plain files
        // are removed.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("Dir.ini.~qvwork-aB3dE9")));
        QVERIFY(
            QFile::link(folder + QStringLiteral("/Quorvane.ini"), folder + QStringLiteral("/Link.ini.~qvwork-aB3dE9")));
        // The removed names are returned; a folder that does not exist gives an empty list.
        QCOMPARE(removeStaleWorkCopies(QStringLiteral("C:\\P")),
            (QStringList{QStringLiteral("Lexovia.ini.~qvwork-ZZZZZZ"), QStringLiteral("Quorvane.ini.~qvwork-aB3dE9")}));
        QStringList kept
            = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        QStringList expected = files;
        expected.removeAll(QStringLiteral("Lexovia.ini.~qvwork-ZZZZZZ"));
        expected.removeAll(QStringLiteral("Quorvane.ini.~qvwork-aB3dE9"));
        expected << QStringLiteral("Dir.ini.~qvwork-aB3dE9") << QStringLiteral("Link.ini.~qvwork-aB3dE9");
        kept.sort();
        expected.sort();
        QCOMPARE(kept, expected);
        QCOMPARE(removeStaleWorkCopies(QStringLiteral("C:\\none")), QStringList());
    }

    // Tests run as root, where file modes do not stop a read: both readers answer the
    // read-failure hook, so callers of either can be tested on a file that cannot be read.
    void bothReadersAnswerTheReadFailureHook()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\a\\ten.txt"), "0123456789");
        const QString native = pf.nativeOf(QStringLiteral("C:\\a\\ten.txt"));
        // The hook matches the native path, so the spelling TEN.txt is resolved to ten.txt before
        // the hook is asked.
        setReadFaultForTests([native](const QString& p) { return p == native; });
        QCOMPARE(readFile(QStringLiteral("C:\\a\\TEN.txt")).error().number(), int(vbErrPermissionDenied));
        QCOMPARE(readRegularFile(QStringLiteral("C:\\a\\TEN.txt"), 100).error().number(), int(vbErrPermissionDenied));
        setReadFaultForTests({});
        // With the hook cleared, the same call reads the file.
        QCOMPARE(readRegularFile(QStringLiteral("C:\\a\\TEN.txt"), 100).value(), QByteArray("0123456789"));
    }
};

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_fileops.moc"
