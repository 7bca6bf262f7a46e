/*
 * Tests the profile module's reading and writing of INI-style settings files. Each slot builds the
 * file in a fresh qvtest::ProgramFolder, calls profile::getString, getWholeString, getInt or
 * writeString, and checks both the value returned and the file's exact bytes afterwards. Section
 * and key names match in any case, and only the first section or key of a name counts. Values come
 * back trimmed, and getString cuts them to 259 characters. Several slots also set the module's
 * test hooks for read faults, write faults and settle seconds, which decide when a file that was
 * read before is read again.
 */
#include "platform/profile.h"
#include "platform/fileops.h"
#include "platform/textfile.h"
#include "testsupport/qvtest.h"

#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plat;

namespace {
// The settings file's Windows-style path, used by every slot; ProgramFolder turns it into a real
// path on this system through nativeOf.
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
}

// Each slot makes its own ProgramFolder, so no file written by one slot is seen by another.
class TestProfile : public QObject
{
    Q_OBJECT

private slots:
    void reads_data()
    {
        // Each row gives a whole file's bytes, the section and key asked for, and the value
        // expected when the default passed is "Backup".
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The base file holds two MAIN sections spelled [MAIN] and [main], and CC2Dir twice in the
        // first one in different cases. The rows below use it to show that only the first match of
        // each name is used.
        const QByteArray base = "[MAIN]\r\nBackupDir=\r\nVirgin = 1 \r\nCC2Dir=C:\\CC2\r\ncc2dir=second\r\n"
                                "[Apps]\r\nIconPoolCC2=fcw32.mnu;CC2\r\n[main]\r\nLogDir=later\r\n";
        // Nope is not in MAIN, so the default comes back.
        QTest::newRow("missing key gives the default") << base << "MAIN"
                                                       << "Nope"
                                                       << "Backup";
        // BackupDir= is present with nothing after it, so the result is an empty string, not the
        // default.
        QTest::newRow("empty value is not missing") << base << "MAIN"
                                                    << "BackupDir"
                                                    << "";
        // "Virgin = 1 " has blanks on both sides of the = and after the value; both key and value
        // are trimmed.
        QTest::newRow("blanks around the value") << base << "MAIN"
                                                 << "Virgin"
                                                 << "1";
        // CC2DIR matches both CC2Dir=C:\CC2 and cc2dir=second; the earlier line wins.
        QTest::newRow("first key of that name") << base << "main"
                                                << "CC2DIR"
                                                << "C:\\CC2";
        QTest::newRow("section in any case") << base << "APPS"
                                             << "iconpoolcc2"
                                             << "fcw32.mnu;CC2";
        // LogDir exists only in the second section spelled [main], which is never searched, so the
        // default comes back.
        QTest::newRow("only the first section of a name") << base << "Main"
                                                          << "LogDir"
                                                          << "Backup";
        // SCAN is not in the file at all, so the default comes back.
        QTest::newRow("missing section") << base << "SCAN"
                                         << "X"
                                         << "Backup";
        // The last line has no CR-LF, yet its value is still read in full.
        QTest::newRow("no final line end") << QByteArray("[MAIN]\r\nA=tail") << "MAIN"
                                           << "A"
                                           << "tail";
        // Bare LF and bare CR each end a line, so [X] and B=cr are separate lines.
        QTest::newRow("LF and CR lines") << QByteArray("[MAIN]\nA=lf\r[X]\rB=cr") << "X"
                                         << "B"
                                         << "cr";
        // The explicit length of 20 keeps the leading NUL byte. Each value byte becomes one
        // character: 0x80 gives €, 0x01 stays, and 0xfe gives þ, as the expected string shows.
        QTest::newRow("binary bytes") << QByteArray("\x00\xff\x01\r\n[MAIN]\r\nA=\x80\x01\xfe\r\n", 20) << "MAIN"
                                      << "A" << QString::fromUtf8("€\x01þ");
        // A key above the first section header belongs to no section, so MAIN does not see it.
        QTest::newRow("keys before any section") << QByteArray("A=loose\r\n[MAIN]\r\n") << "MAIN"
                                                 << "A"
                                                 << "Backup";
    }
    // Writes the row's bytes as the settings file, then reads with "Backup" as the default; every
    // row, found or not, must give an ok result.
    void reads()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        qvtest::ProgramFolder pf;
        pf.writeFile(kIni, file);
        const Result<QString> v = profile::getString(kIni, section, key, QStringLiteral("Backup"));
        QVERIFY(v.ok());
        QCOMPARE(v.value(), expected);
    }

    // getString never gives more than 259 characters, whether the value is 300 or 100000
    // characters long or is the default.
    void valuesAreCutAt259Characters()
    {
        qvtest::ProgramFolder pf;
        const QByteArray value(300, 'v');
        // Long holds 300 'v' characters and Huge holds 100000 'h' characters; both lines end with
        // CR-LF.
        pf.writeFile(kIni, "[MAIN]\r\nLong=" + value + "\r\nHuge=" + QByteArray(100000, 'h') + "\r\n");
        QCOMPARE(profile::getString(kIni, QStringLiteral("MAIN"), QStringLiteral("Long"), QString()).value(),
            QString(259, QLatin1Char('v')));
        QCOMPARE(
            profile::getString(kIni, QStringLiteral("MAIN"), QStringLiteral("Huge"), QString()).value().size(), 259);
        // A 400-character default is cut in the same way as a value read from the file.
        QCOMPARE(
            profile::getString(kIni, QStringLiteral("MAIN"), QStringLiteral("None"), QString(400, QLatin1Char('d')))
                .value()
                .size(),
            259);
    }

    // A value the program wrote, however long, comes back as it was: trimmed, never cut.
    void wholeValuesComeBackAsWritten()
    {
        // The value is 305 characters, over the 259 limit, and its "*end" tail shows whether the
        // value was cut.
        qvtest::ProgramFolder pf;
        const QString value = QString(300, QLatin1Char('v')) + QStringLiteral("*end");
        // No file exists yet, so writeString creates it with a [SCAN] section holding List.
        QVERIFY(profile::writeString(kIni, QStringLiteral("SCAN"), QStringLiteral("List"), value).ok());
        // Raw bytes are added after the file that was just written. The blanks around "Padded ="
        // and after the 280 'p' characters test trimming without going through writeString.
        pf.writeFile(kIni, pf.readFile(kIni) + "Padded =  " + QByteArray(280, 'p') + "  \r\n");
        // The section and key are asked for in other cases than they were written in.
        QCOMPARE(
            profile::getWholeString(kIni, QStringLiteral("scan"), QStringLiteral("LIST"), QString()).value(), value);
        QCOMPARE(profile::getWholeString(kIni, QStringLiteral("SCAN"), QStringLiteral("Padded"), QString()).value(),
            QString(280, QLatin1Char('p')));
        // The default is trimmed too: the leading blank is gone and all 400 'd' characters remain.
        QCOMPARE(profile::getWholeString(kIni, QStringLiteral("SCAN"), QStringLiteral("None"),
                     QStringLiteral(" ") + QString(400, QLatin1Char('d')))
                     .value(),
            QString(400, QLatin1Char('d')));
        // The same file read with the limit.
        QCOMPARE(profile::getString(kIni, QStringLiteral("SCAN"), QStringLiteral("List"), QString()).value(),
            value.left(259));
    }

    // Neither C:\none nor x.ini exists; each read is still ok and gives its default.
    void missingFileOrFolderGivesTheDefault()
    {
        qvtest::ProgramFolder pf;
        QCOMPARE(profile::getString(
                     QStringLiteral("C:\\none\\x.ini"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("d"))
                     .value(),
            QStringLiteral("d"));
        QCOMPARE(
            profile::getInt(QStringLiteral("C:\\none\\x.ini"), QStringLiteral("A"), QStringLiteral("B"), 7).value(), 7);
    }

    // Unlike a missing file, a folder standing in the file's place makes both reading and writing
    // fail.
    void unreadableFileIsAFailure()
    {
        qvtest::ProgramFolder pf;
        // The folder is made at the settings file's own path.
        pf.makeFolder(kIni);  // a folder where the file should be
        QVERIFY(!profile::getString(kIni, QStringLiteral("MAIN"), QStringLiteral("A"), QString()).ok());
        QVERIFY(!profile::writeString(kIni, QStringLiteral("MAIN"), QStringLiteral("A"), QStringLiteral("1")).ok());
    }

    // A pipe or a device in the settings file's place fails at once, reading or writing,
    // and is left as it is.
    void specialFileIsAFailure_data()
    {
        // Each row names the kind of special file to put at the settings file's path.
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a link to /dev/zero") << "zero";
    }
    void specialFileIsAFailure()
    {
        QFETCH(QString, kind);
        qvtest::ProgramFolder pf;
        // Only the parent folder is made, so the pipe or link can be created at the file's path.
        pf.makeFolder(QStringLiteral("C:\\Quorvane"));
        // The native path as bytes, for the POSIX calls below.
        const QByteArray native = QFile::encodeName(pf.nativeOf(kIni));
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        else
            QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
        const Result<QString> read = profile::getString(kIni, QStringLiteral("MAIN"), QStringLiteral("A"), QString());
        // Reading fails with vbErrPathFileAccess, not with an empty value or the default.
        QCOMPARE(read.error().number(), int(vbErrPathFileAccess));
        // getInt reports the same error instead of giving its default of 3.
        QCOMPARE(profile::getInt(kIni, QStringLiteral("MAIN"), QStringLiteral("A"), 3).error().number(),
            int(vbErrPathFileAccess));
        // Writing fails with the same error.
        const Status s = profile::writeString(kIni, QStringLiteral("MAIN"), QStringLiteral("A"), QStringLiteral("1"));
        QCOMPARE(s.error().number(), int(vbErrPathFileAccess));
        // No regular file has replaced the special one: the pipe is neither a file nor a link, and
        // the link is still a link.
        QFileInfo after(pf.nativeOf(kIni));
        QVERIFY(kind == QLatin1String("pipe") ? !after.isFile() && !after.isSymLink() : after.isSymLink());
    }

    void integers_data()
    {
        // Each row is the raw text after MaxFileSize= and the number getInt should give for it.
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << "8200" << 8200;
        QTest::newRow("negative") << "-12" << -12;
        // Leading digits are used and the rest of the text is ignored.
        QTest::newRow("leading digits") << "15abc" << 15;
        // A value with no number in it gives 0, not the default.
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("empty value") << "" << 0;
        // A leading + is not accepted, so "+5" gives 0 like any other text.
        QTest::newRow("plus sign is not a number") << "+5" << 0;
        QTest::newRow("blanks around") << "  42  " << 42;
        // 99999999999 is larger than an int can hold and is clamped to 2147483647.
        QTest::newRow("too large") << "99999999999" << 2147483647;
    }
    void integers()
    {
        QFETCH(QString, value);
        QFETCH(int, expected);
        qvtest::ProgramFolder pf;
        // The value goes into the file as Latin-1 bytes, each on a CR-LF line.
        pf.writeFile(kIni, "[PICS]\r\nMaxFileSize=" + value.toLatin1() + "\r\n");
        // The section and key are asked for in other cases than the file spells them.
        QCOMPARE(profile::getInt(kIni, QStringLiteral("pics"), QStringLiteral("MAXFILESIZE"), 99).value(), expected);
        // Only a key that is absent gives the default of 99.
        QCOMPARE(profile::getInt(kIni, QStringLiteral("pics"), QStringLiteral("Missing"), 99).value(), 99);
    }

    void writes_data()
    {
        // before is the file's bytes before the write, or empty for no file at all; after is the
        // exact bytes expected once the write is done.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        // The replaced line keeps the file's spelling cc2dir, not the CC2Dir asked for, and loses
        // its blanks. The comment line, with its tab, and X=1 with its bare LF are kept byte for
        // byte.
        QTest::newRow("in place, other lines untouched")
            << QByteArray("; note \t\r\n[Main]\r\n  cc2dir = old \r\nX=1\n") << "MAIN"
            << "CC2Dir"
            << "C:\\CC2" << QByteArray("; note \t\r\n[Main]\r\ncc2dir=C:\\CC2\r\nX=1\n");
        // The new key goes after the section's last line, A=1, so the blank line stays in front of
        // [APPS].
        QTest::newRow("at the end of its section")
            << QByteArray("[MAIN]\r\nA=1\r\n\r\n[APPS]\r\nB=2\r\n") << "main"
            << "New"
            << "v" << QByteArray("[MAIN]\r\nA=1\r\nNew=v\r\n\r\n[APPS]\r\nB=2\r\n");
        // The last line has no line end, so CR-LF is added before the new [MAIN] section.
        QTest::newRow("section appended at the end")
            << QByteArray("[APPS]\r\nB=2") << "MAIN"
            << "CC2Dir"
            << "C:\\CC2" << QByteArray("[APPS]\r\nB=2\r\n[MAIN]\r\nCC2Dir=C:\\CC2\r\n");
        // With no file, the file is created with CR-LF line ends.
        QTest::newRow("file created") << QByteArray() << "MAIN"
                                      << "Virgin"
                                      << "0" << QByteArray("[MAIN]\r\nVirgin=0\r\n");
        QTest::newRow("empty value written as empty") << QByteArray("[MAIN]\r\nA=1\r\n") << "MAIN"
                                                      << "A"
                                                      << "" << QByteArray("[MAIN]\r\nA=\r\n");
        // K=1 in the later [x] section is left alone; K=2 goes into the first section, [X].
        QTest::newRow("first section of a name") << QByteArray("[X]\r\n[Y]\r\n[x]\r\nK=1\r\n") << "X"
                                                 << "K"
                                                 << "2" << QByteArray("[X]\r\nK=2\r\n[Y]\r\n[x]\r\nK=1\r\n");
        // The first section has no lines, so the key goes straight under its header.
        QTest::newRow("empty section at the start") << QByteArray("[MAIN]\r\n[APPS]\r\n") << "MAIN"
                                                    << "K"
                                                    << "v" << QByteArray("[MAIN]\r\nK=v\r\n[APPS]\r\n");
        // Line ends: each untouched line keeps its own, a replaced line keeps its own, a new
        // line takes that of the file's first line.
        QTest::newRow("LF file, value replaced") << QByteArray("[MAIN]\nA=1\nB=2\n") << "MAIN"
                                                 << "A"
                                                 << "9" << QByteArray("[MAIN]\nA=9\nB=2\n");
        // The file's first line ends in LF, so the inserted line ends in LF.
        QTest::newRow("LF file, key added") << QByteArray("[MAIN]\nA=1\n[APPS]\nB=2\n") << "MAIN"
                                            << "New"
                                            << "v" << QByteArray("[MAIN]\nA=1\nNew=v\n[APPS]\nB=2\n");
        // The added line end and both new lines use LF, the line end of the file's first line.
        QTest::newRow("LF file, section added, no final line end") << QByteArray("[APPS]\nB=2") << "MAIN"
                                                                   << "K"
                                                                   << "v" << QByteArray("[APPS]\nB=2\n[MAIN]\nK=v\n");
        // B=2 ends with a bare CR, and B=x keeps that CR; A=1 keeps its LF and C=3 keeps its
        // CR-LF.
        QTest::newRow("mixed line ends kept") << QByteArray("[MAIN]\r\nA=1\nB=2\rC=3\r\n") << "MAIN"
                                              << "B"
                                              << "x" << QByteArray("[MAIN]\r\nA=1\nB=x\rC=3\r\n");
        // The replaced line had no line end, so it takes the first line's LF.
        QTest::newRow("replaced last line without a line end") << QByteArray("[MAIN]\nA=1") << "MAIN"
                                                               << "A"
                                                               << "2" << QByteArray("[MAIN]\nA=2\n");
        // The header "[MAIN] " with a trailing blank still matches main. The line of bytes 0xff
        // 0x80 is the section's last line, so B=2 goes after it, with the CR-LF of the first line.
        QTest::newRow("untouched bytes kept, blanks and all")
            << QByteArray("[MAIN] \r\n  A = 1 \n\xff\x80\n") << "main"
            << "B"
            << "2" << QByteArray("[MAIN] \r\n  A = 1 \n\xff\x80\nB=2\r\n");
    }
    // Each row checks the file's exact bytes after the write, and then that getString gives back
    // the value just written.
    void writes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        qvtest::ProgramFolder pf;
        // Rows with an empty before write no file, so writeString must create one.
        if (!before.isEmpty())
            pf.writeFile(kIni, before);
        QVERIFY(profile::writeString(kIni, section, key, value).ok());
        QCOMPARE(pf.readFile(kIni), after);
        QCOMPARE(profile::getString(kIni, section, key, QStringLiteral("default")).value(), value);
    }

    // A key set to the value it already holds, spelled as a write would spell it, is no
    // change: the file is not replaced (its inode stays, and a write that would fail is not
    // tried). Any other spelling is still rewritten.
    void unchangedValueLeavesTheFile_data()
    {
        // Every write in these rows goes to section MAIN.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");  // empty: the file is left as it was
        // A=1 is already written as writeString would write it, with CR-LF, so nothing happens.
        QTest::newRow("same value") << QByteArray("[MAIN]\r\nA=1\r\nB=2\r\n") << "A"
                                    << "1" << QByteArray();
        // The key is matched in any case, and the value C:\CC2 is the same byte for byte.
        QTest::newRow("same value, key asked in another case") << QByteArray("[MAIN]\r\nCC2Dir=C:\\CC2\r\n") << "cc2dir"
                                                               << "C:\\CC2" << QByteArray();
        // An LF line end still counts as already written.
        QTest::newRow("same value, LF line end") << QByteArray("[MAIN]\nA=1\n") << "A"
                                                 << "1" << QByteArray();
        QTest::newRow("same empty value") << QByteArray("[MAIN]\r\nA=\r\n") << "A"
                                          << "" << QByteArray();
        // "A = 1" holds the same value, but in a different spelling, so the line is rewritten as
        // A=1.
        QTest::newRow("blanks around the =") << QByteArray("[MAIN]\r\nA = 1\r\n") << "A"
                                             << "1" << QByteArray("[MAIN]\r\nA=1\r\n");
        // The missing line end makes the line differ, so it is rewritten with CR-LF.
        QTest::newRow("last line without a line end") << QByteArray("[MAIN]\r\nA=1") << "A"
                                                      << "1" << QByteArray("[MAIN]\r\nA=1\r\n");
        // Values are compared case by case, so abc and ABC differ and the file is rewritten.
        QTest::newRow("value differs in case only") << QByteArray("[MAIN]\r\nA=abc\r\n") << "A"
                                                    << "ABC" << QByteArray("[MAIN]\r\nA=ABC\r\n");
        // A=1 in the second section spelled [main] does not count; the key is added to the first
        // [MAIN] section.
        QTest::newRow("same value in a later section of that name")
            << QByteArray("[MAIN]\r\n[main]\r\nA=1\r\n") << "A"
            << "1" << QByteArray("[MAIN]\r\nA=1\r\n[main]\r\nA=1\r\n");
    }
    void unchangedValueLeavesTheFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        qvtest::ProgramFolder pf;
        // st0 records the file's inode before the write.
        pf.writeFile(kIni, before);
        struct stat st0 {
        };
        QCOMPARE(::stat(QFile::encodeName(pf.nativeOf(kIni)).constData(), &st0), 0);
        // Rows with an empty after expect no change; the other rows expect the rewritten bytes.
        if (after.isEmpty()) {
            // No write is attempted: one that failed would have said so.
            setWriteFaultForTests([](const QString&) { return true; });
            const Status s = profile::writeString(kIni, QStringLiteral("MAIN"), key, value);
            // The hook is cleared before any check, so a failed check cannot leave it armed for
            // later slots.
            setWriteFaultForTests({});
            QVERIFY(s.ok());
            QCOMPARE(pf.readFile(kIni), before);
            struct stat st1 {
            };
            QCOMPARE(::stat(QFile::encodeName(pf.nativeOf(kIni)).constData(), &st1), 0);
            // The same inode shows the file was not replaced by a new one.
            QCOMPARE(st1.st_ino, st0.st_ino);
        } else {
            QVERIFY(profile::writeString(kIni, QStringLiteral("MAIN"), key, value).ok());
            QCOMPARE(pf.readFile(kIni), after);
        }
        // Whichever branch ran, reading the key gives the value that was set.
        QCOMPARE(profile::getString(kIni, QStringLiteral("MAIN"), key, QStringLiteral("default")).value(), value);
    }

    // A file unchanged since the last look is not read again: the read-fault hook is asked
    // once for the look and once more for each real read.
    void unchangedFileIsNotReadAgain()
    {
        // Two keys, so a read of the second key can be served from the version already read.
        qvtest::ProgramFolder pf;
        pf.writeFile(kIni, "[MAIN]\r\nA=1\r\nB=2\r\n");
        // -1 is the same setting the settled rows of readsSeeEveryChange use. It lets the version
        // read now be kept, though the file was written just before.
        setSettleSecondsForTests(-1);
        int asked = 0;
        // The hook counts each time it is asked and never makes a read fail.
        setReadFaultForTests([&asked](const QString&) {
            ++asked;
            return false;
        });
        QCOMPARE(profile::getString(kIni, QStringLiteral("MAIN"), QStringLiteral("A"), QString()).value(),
            QStringLiteral("1"));
        // The first read asks twice: once to look at the file and once to read it.
        QCOMPARE(asked, 2);
        QCOMPARE(profile::getString(kIni, QStringLiteral("MAIN"), QStringLiteral("B"), QString()).value(),
            QStringLiteral("2"));
        QCOMPARE(profile::getInt(kIni, QStringLiteral("MAIN"), QStringLiteral("A"), 0).value(), 1);
        // The next two reads, for B and for A as an int, each ask only once, for the look: 2 + 1 +
        // 1 = 4.
        QCOMPARE(asked, 4);
        // Files the program writes beside it (a save's work files and backups go to the
        // program folder) leave it as it was read.
        QVERIFY(writeFileAtomic(QStringLiteral("C:\\Quorvane\\beside.mnu"), "#A:\r\n").ok());
        QVERIFY(copyFile(QStringLiteral("C:\\Quorvane\\beside.mnu"), QStringLiteral("C:\\Quorvane\\copy.mnu")).ok());
        QCOMPARE(profile::getString(kIni, QStringLiteral("MAIN"), QStringLiteral("A"), QString()).value(),
            QStringLiteral("1"));
        // Only the look is asked for, 4 + 1 = 5, so the files beside it did not cause a new read.
        QCOMPARE(asked, 5);
        // The program's own write is seen at once, though the file system's times may not
        // have moved.
        QVERIFY(profile::writeString(kIni, QStringLiteral("MAIN"), QStringLiteral("B"), QStringLiteral("3")).ok());
        // The count starts again at zero to measure only the read that follows the write.
        asked = 0;
        QCOMPARE(profile::getString(kIni, QStringLiteral("MAIN"), QStringLiteral("B"), QString()).value(),
            QStringLiteral("3"));
        // The read after the write asks twice again, a look and a real read, and gives the new
        // value 3.
        QCOMPARE(asked, 2);
        // A failing read is a failure also of a file read before.
        setReadFaultForTests([](const QString&) { return true; });
        // The failure comes back as vbErrPermissionDenied, not as the earlier value.
        QCOMPARE(profile::getString(kIni, QStringLiteral("MAIN"), QStringLiteral("A"), QString()).error().number(),
            int(vbErrPermissionDenied));
        // Once the hook is cleared, the same read works again.
        setReadFaultForTests({});
        QCOMPARE(profile::getString(kIni, QStringLiteral("MAIN"), QStringLiteral("A"), QString()).value(),
            QStringLiteral("1"));
    }

    // Whatever changes the file between two reads, the second read gives what a plain read
    // of the file gives.
    void readsSeeEveryChange_data()
    {
        // change names what happens to the file between two reads.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("settled");  // versions kept even of files changed just now
        QTest::newRow("written by the program") << "write" << true;
        QTest::newRow("a key deleted by the program") << "delete" << true;
        QTest::newRow("replaced by another file of the same size") << "replace" << true;
        // The in-place rows use a settle time of 2 seconds instead of -1. The file was changed
        // just after the first read and keeps its size, and in the next row even its content time.
        QTest::newRow("rewritten in place, same size, just after the read") << "inPlace" << false;
        QTest::newRow("rewritten in place, same size, content time set back") << "inPlaceOldTimes" << false;
        QTest::newRow("grown in place") << "grow" << true;
        QTest::newRow("removed") << "remove" << true;
    }
    void readsSeeEveryChange()
    {
        QFETCH(QString, change);
        QFETCH(bool, settled);
        qvtest::ProgramFolder pf;
        // The file is 20 bytes, and byte 10 is the 1 of A=1.
        const QByteArray before("[MAIN]\r\nA=1\r\nB=2\r\n");
        pf.writeFile(kIni, before);
        // Settled rows use -1; the rest use a settle time of 2.
        setSettleSecondsForTests(settled ? -1 : 2);
        const QString native = pf.nativeOf(kIni);
        const auto read = [](const char* key) {
            return profile::getString(kIni, QStringLiteral("MAIN"), QLatin1String(key), QStringLiteral("none")).value();
        };
        // This first read may leave a kept version of the file behind.
        QCOMPARE(read("A"), QStringLiteral("1"));
        struct stat st0 {
        };
        QCOMPARE(::stat(QFile::encodeName(native).constData(), &st0), 0);
        if (change == QLatin1String("write")) {
            QVERIFY(profile::writeString(kIni, QStringLiteral("MAIN"), QStringLiteral("A"), QStringLiteral("7")).ok());
        } else if (change == QLatin1String("delete")) {
            // writeTextLines rewrites the whole file without the A line.
            QVERIFY(writeTextLines(kIni, {QStringLiteral("[MAIN]"), QStringLiteral("B=2")}).ok());
        } else if (change == QLatin1String("replace")) {
            // The new file is the same 20 bytes long with A=7, and rename puts it in place of the
            // old one.
            pf.writeFile(QStringLiteral("C:\\Quorvane\\new.ini"), "[MAIN]\r\nA=7\r\nB=2\r\n");
            QCOMPARE(::rename(QFile::encodeName(pf.nativeOf(QStringLiteral("C:\\Quorvane\\new.ini"))).constData(),
                         QFile::encodeName(native).constData()),
                0);
        } else if (change == QLatin1String("remove")) {
            QVERIFY(QFile::remove(native));
        } else {
            QFile f(native);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Offset 10 is the 1 of A=1. Writing "7" there keeps the size at 20 bytes. The grow
            // text also writes over B=2 with the same bytes and adds C=3, so the file gets longer.
            QVERIFY(f.seek(10));
            QVERIFY(f.write(change == QLatin1String("grow") ? "7\r\nB=2\r\nC=3\r\n" : "7") > 0);
            f.close();
            if (change == QLatin1String("inPlaceOldTimes")) {
                // The content time as it was; the status time cannot be set back and moves.
                const struct timespec times[2] = {st0.st_atim, st0.st_mtim};
                // The access and content times from st0 are written back; the flag 0 acts on the
                // path itself.
                QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(native).constData(), times, 0), 0);
            }
        }
        // A removed file is treated as empty.
        const QByteArray now = QFile::exists(native) ? pf.readFile(kIni) : QByteArray();
        // The expected value comes from a plain read of the bytes now on disk, with "none" when
        // there are no bytes or no A line.
        const QString expected = now.isEmpty() ? QStringLiteral("none")
            : now.contains("A=7")              ? QStringLiteral("7")
            : now.contains("A=1")              ? QStringLiteral("1")
                                               : QStringLiteral("none");
        QCOMPARE(read("A"), expected);
        // Checks that each change really took effect, so the read above was not merely comparing
        // two unchanged versions; a removed file has no value to check.
        if (change != QLatin1String("remove"))
            QCOMPARE(expected, change == QLatin1String("delete") ? QStringLiteral("none") : QStringLiteral("7"));
    }

    void refusesLineBreaks_data()
    {
        // Each row is the file before the write, or empty for no file, and a section, key or value
        // that must be refused.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const QByteArray file("[MAIN]\r\nCC2Dir=C:\\CC2\r\n");
        // The value would end its line and put an [APPS] header after it.
        QTest::newRow("value with CR-LF, a header after it") << file << "MAIN"
                                                             << "CC2Dir"
                                                             << "C:\\CC2\r\n[APPS]";
        // The value would add a line, Virgin=1, that reads as a key.
        QTest::newRow("value with LF, a key after it") << file << "MAIN"
                                                       << "CC2Dir"
                                                       << "x\nVirgin=1";
        QTest::newRow("value with CR") << file << "MAIN"
                                       << "CC2Dir"
                                       << "x\r";
        QTest::newRow("key with LF") << file << "MAIN"
                                     << "A\nB"
                                     << "1";
        QTest::newRow("key with CR") << file << "MAIN"
                                     << "\rA"
                                     << "1";
        QTest::newRow("section with LF") << file << "MAIN]\n[X"
                                         << "A"
                                         << "1";
        // Refused even when no file exists yet, so no file is created.
        QTest::newRow("section with CR, no file yet") << QByteArray() << "S\r"
                                                      << "A"
                                                      << "1";
        // Names that would read back as something else.
        QTest::newRow("key beginning with [") << file << "MAIN"
                                              << "[APPS]"
                                              << "1";
        // The key is refused even when blanks come before the [.
        QTest::newRow("key beginning with [ after blanks") << file << "MAIN"
                                                           << "  [X"
                                                           << "1";
        // A key holding = would read back as the key A with a different value.
        QTest::newRow("key holding =") << file << "MAIN"
                                       << "A=B"
                                       << "1";
        // A section name holding ] would end the header early.
        QTest::newRow("section holding ]") << file << "MA]IN"
                                           << "A"
                                           << "1";
        QTest::newRow("section holding ], no file yet") << QByteArray() << "S]"
                                                        << "A"
                                                        << "1";
    }
    // Each bad write fails with vbErrInvalidCall and leaves the disk as it was: an existing file
    // keeps its bytes, and a missing file is not created.
    void refusesLineBreaks()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        qvtest::ProgramFolder pf;
        if (!before.isEmpty())
            pf.writeFile(kIni, before);
        const Status s = profile::writeString(kIni, section, key, value);
        QVERIFY(!s.ok());
        QCOMPARE(s.error().number(), int(vbErrInvalidCall));
        if (before.isEmpty())
            QVERIFY(!QFile::exists(pf.nativeOf(kIni)));
        else
            QCOMPARE(pf.readFile(kIni), before);
    }
};

// Runs the test slots without making a GUI application; the moc output is included because
// TestProfile, a Q_OBJECT class, is declared in this file.
QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
