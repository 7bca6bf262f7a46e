/*
 * Exercises the file helpers of modUtilFile against a qvtest::ProgramFolder, which takes
 * Windows-style paths such as C:\CC2 and gives their native form through nativeOf. Each test first
 * builds its own ProgramFolder and Prompts, so the helpers see only the files that test wrote, and
 * every message box they raise is collected in prompts.boxes instead of being shown. The cases
 * cover whether a path names a file or folder, file sizes, a move that replaces its target,
 * swapping an extension, and bCopyFile's confirmation and error boxes. They also cover the
 * bCopyFile variant that hands its error text back to the caller.
 */
#include "services/core/modUtilFile.h"
#include "testsupport/qvtest.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace modUtilFile;

// Each private slot is one Qt Test case, run in declaration order by QTEST_MAIN; a slot ending in
// _data supplies the rows for the slot of the same name without it.
class TestModUtilFile : public QObject
{
    Q_OBJECT

private slots:
    void existence()
    {
        // Both objects are made before any helper runs, so the written file and any box belong to
        // this test alone.
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.mnu"), "x");
        // A folder counts as existing, not only a file.
        QVERIFY(bFileExist(QStringLiteral("C:\\CC2")));
        // Lower-case drive and folder with an upper-case file name still find fcw32.mnu, so the
        // lookup ignores case.
        QVERIFY(bFileExist(QStringLiteral("c:\\cc2\\FCW32.MNU")));
        QVERIFY(!bFileExist(QStringLiteral("C:\\CC2\\none.mnu")));
        // A missing folder on the way to the file is a plain miss, like a missing file.
        QVERIFY(!bFileExist(QStringLiteral("C:\\None\\none.mnu")));
        // A drive letter that was never mapped answers false rather than raising an error.
        QVERIFY(!bFileExist(QStringLiteral("Q:\\unmapped\\x")));
        QVERIFY(!bFileExist(QString()));
        // None of these misses may raise a box; callers use bFileExist as a silent test.
        QVERIFY(prompts.boxes.isEmpty());
    }

    // A name longer than the system holds names no file that could be there: not there, and
    // nothing to report, for a file or a folder on its path.
    void aNameTooLongIsNotThere()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.makeFolder(QStringLiteral("C:\\CC2"));
        QVERIFY(!bFileExist(QStringLiteral("C:\\CC2\\") + QString(300, u'a') + QStringLiteral(".pool")));
        // Here the overlong part is a folder of 256 characters in the middle of the path, not the
        // final name.
        QVERIFY(!bFileExist(QStringLiteral("C:\\CC2\\") + QString(256, u'b') + QStringLiteral("\\x.mnu")));
        QVERIFY(prompts.boxes.isEmpty());
    }

    void sizes()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.writeFile(QStringLiteral("C:\\CC2\\empty.bmp"), "");
        pf.writeFile(QStringLiteral("C:\\CC2\\four.bmp"), "1234");
        // An empty file gives 0, which differs from the -1 of a missing file, so callers must test
        // for -1 rather than for zero.
        QCOMPARE(nFileSize(QStringLiteral("C:\\CC2\\empty.bmp")), qint64(0));
        // The upper-case name still finds four.bmp, as with bFileExist.
        QCOMPARE(nFileSize(QStringLiteral("C:\\CC2\\FOUR.BMP")), qint64(4));
        QCOMPARE(nFileSize(QStringLiteral("C:\\CC2\\none.bmp")), qint64(-1));
        QVERIFY(prompts.boxes.isEmpty());
    }

    void moving()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.writeFile(QStringLiteral("C:\\a\\src.pool"), "new");
        pf.writeFile(QStringLiteral("C:\\b\\dst.pool"), "old");
        // The move overwrites an existing target and then deletes the source: dst.pool ends up
        // holding "new" and src.pool is gone.
        QVERIFY(bFileCopyAndKill(QStringLiteral("C:\\a\\src.pool"), QStringLiteral("C:\\b\\dst.pool")));
        QCOMPARE(pf.readFile(QStringLiteral("C:\\b\\dst.pool")), QByteArray("new"));
        QVERIFY(!QFile::exists(pf.nativeOf(QStringLiteral("C:\\a\\src.pool"))));

        pf.writeFile(QStringLiteral("C:\\a\\src.pool"), "newer");
        ::chmod(QFile::encodeName(pf.nativeOf(QStringLiteral("C:\\b\\dst.pool"))).constData(), 0444);
        // With the target made read-only (mode 0444) the move fails, and both files keep their
        // contents: the target still has "new" and the source "newer" is not deleted, so a failed
        // copy does not lose the source.
        QVERIFY(!bFileCopyAndKill(QStringLiteral("C:\\a\\src.pool"), QStringLiteral("C:\\b\\dst.pool")));
        QCOMPARE(pf.readFile(QStringLiteral("C:\\b\\dst.pool")), QByteArray("new"));
        QCOMPARE(pf.readFile(QStringLiteral("C:\\a\\src.pool")), QByteArray("newer"));
        // A missing source is a plain false, and the check below shows it raises no box either.
        QVERIFY(!bFileCopyAndKill(QStringLiteral("C:\\a\\missing.pool"), QStringLiteral("C:\\b\\x.pool")));
        QVERIFY(prompts.boxes.isEmpty());
    }

    // Each row pairs a name with what sReplaceExtension gives for "pool". A missing extension is
    // added, any other is replaced, and ".POOL" is rewritten in the new case. In "My.Old.txt" only
    // the text after the last dot is swapped.
    void extensions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << "Pool1"
                              << "Pool1.pool";
        QTest::newRow("other") << "A.txt"
                               << "A.pool";
        QTest::newRow("same") << "A.pool"
                              << "A.pool";
        QTest::newRow("other case") << "A.POOL"
                                    << "A.pool";
        QTest::newRow("several dots") << "My.Old.txt"
                                      << "My.Old.pool";
    }
    void extensions()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The new extension is passed without its dot; the function supplies the dot itself.
        QCOMPARE(sReplaceExtension(name, QStringLiteral("pool")), expected);
    }

    void copyingThroughTheShell()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Backup\\Lang_Pro.Lst"), "pro");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Lang.Lst"), "old");

        // The folders differ only in case and the new name is empty, so the target is the source
        // file itself; bCopyFile refuses with a box and returns false.
        QVERIFY(!bCopyFile(QStringLiteral("C:\\Quorvane\\Backup"), QStringLiteral("Lang_Pro.Lst"),
            QStringLiteral("c:\\quorvane\\BACKUP"), QString(), false));
        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes.first().text, QStringLiteral("Can't copy file to itself"));
        QCOMPARE(prompts.boxes.first().title, QStringLiteral("Copy File"));
        QCOMPARE(prompts.boxes.first().style, 48 + 4096);

        // Confirmation on: the user is asked before the file is replaced.
        prompts.boxes.clear();
        // Prompts answers the next box from this list: with 7, Lang.Lst still holds "old" and
        // bCopyFile returns false.
        prompts.answers = {7};
        QVERIFY(!bCopyFile(QStringLiteral("C:\\Quorvane\\Backup"), QStringLiteral("Lang_Pro.Lst"),
            QStringLiteral("C:\\Quorvane"), QStringLiteral("Lang.Lst"), true));
        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(pf.readFile(QStringLiteral("C:\\Quorvane\\Lang.Lst")), QByteArray("old"));
        // With 6 the copy goes ahead and Lang.Lst is replaced by the backup's content.
        prompts.answers = {6};
        QVERIFY(bCopyFile(QStringLiteral("C:\\Quorvane\\Backup"), QStringLiteral("Lang_Pro.Lst"),
            QStringLiteral("C:\\Quorvane"), QStringLiteral("Lang.Lst"), true));
        QCOMPARE(pf.readFile(QStringLiteral("C:\\Quorvane\\Lang.Lst")), QByteArray("pro"));

        // Confirmation off: replaced without a question; a new name copies within a folder.
        prompts.boxes.clear();
        // Lang.Lst is set back to "old" so the unconfirmed copy has something to replace.
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Lang.Lst"), "old");
        QVERIFY(bCopyFile(QStringLiteral("C:\\Quorvane\\Backup"), QStringLiteral("Lang_Pro.Lst"),
            QStringLiteral("C:\\Quorvane"), QStringLiteral("Lang.Lst"), false));
        // Same folder but a different name is an ordinary copy, not a copy onto itself.
        QVERIFY(bCopyFile(QStringLiteral("C:\\Quorvane\\Backup"), QStringLiteral("Lang_Pro.Lst"),
            QStringLiteral("C:\\Quorvane\\Backup"), QStringLiteral("Copy.Lst"), false));
        // An empty name keeps the source's name, and Cmd was never written beforehand, yet the
        // file is read back from it below.
        QVERIFY(bCopyFile(QStringLiteral("C:\\Quorvane\\Backup"), QStringLiteral("Lang_Pro.Lst"),
            QStringLiteral("C:\\Quorvane\\Cmd"), QString(), false));
        QVERIFY(prompts.boxes.isEmpty());
        QCOMPARE(pf.readFile(QStringLiteral("C:\\Quorvane\\Lang.Lst")), QByteArray("pro"));
        QCOMPARE(pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\Copy.Lst")), QByteArray("pro"));
        QCOMPARE(pf.readFile(QStringLiteral("C:\\Quorvane\\Cmd\\Lang_Pro.Lst")), QByteArray("pro"));

        // A missing source is reported by the copy itself.
        QVERIFY(!bCopyFile(QStringLiteral("C:\\Quorvane\\Backup"), QStringLiteral("none.Lst"),
            QStringLiteral("C:\\Quorvane"), QString(), false));
        // The boxes were cleared before the confirmation-off copies, so this single box is the
        // error from the missing source.
        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes.first().title, QStringLiteral("Error Copying File"));
    }

    // The first row's folder ends in a backslash and the second's does not, yet both messages join
    // folder and file with exactly one backslash. Each message also names the target as the target
    // folder plus Lang.Lst.
    void aFailedCopyNamesBothPathsInFull_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        QTest::newRow("source missing") << QStringLiteral("C:\\Quorvane\\Backup\\") << QStringLiteral("none.Lst")
                                        << QStringLiteral("C:\\Quorvane\\Pools")
                                        << QStringLiteral("Cannot copy C:\\Quorvane\\Backup\\none.Lst to "
                                                          "C:\\Quorvane\\Pools\\Lang.Lst: File not found");
        // The folder Gone was never made, so the message ends in "Path not found" rather than
        // "File not found".
        QTest::newRow("source folder missing")
            << QStringLiteral("C:\\Quorvane\\Gone") << QStringLiteral("commands_pro.qvn")
            << QStringLiteral("C:\\Quorvane\\Cmd")
            << QStringLiteral("Cannot copy C:\\Quorvane\\Gone\\commands_pro.qvn to "
                              "C:\\Quorvane\\Cmd\\Lang.Lst: Path not found");
    }
    void aFailedCopyNamesBothPathsInFull()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, target);
        QFETCH(QString, text);
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // Only Backup exists, so the first row misses just the file and the second misses its
        // folder.
        pf.makeFolder(QStringLiteral("C:\\Quorvane\\Backup"));
        // Confirmation is on, but the target does not exist, so the only text shown is the failure
        // message.
        QVERIFY(!bCopyFile(folder, file, target, QStringLiteral("Lang.Lst"), true));
        QCOMPARE(prompts.texts(), QStringList{text});

        // Handed back instead of shown, for an operation that says its failures together.
        prompts.boxes.clear();
        QString failure;
        // Given a QString pointer, bCopyFile writes the same message into it and shows no box.
        QVERIFY(!bCopyFile(folder, file, target, QStringLiteral("Lang.Lst"), true, &failure));
        QVERIFY(prompts.boxes.isEmpty());
        QCOMPARE(failure, text);
    }
};

QTEST_MAIN(TestModUtilFile)
#include "tst_modUtilFile.moc"
