/*
 * Checks how Windows-form paths map onto native paths and back. toNative resolves each component
 * below a drive without regard to case, prefers an exact spelling, appends a missing tail as
 * given, sends Z: to the native root and refuses paths with no mapped drive. What it keeps of
 * folders it has already resolved, including a stat it can hand back, must still follow renames,
 * removals and new files made outside the program. toWindows, drives read from a prefix,
 * normalizeWinPath, foldCase and wildcardMatch are checked against fixed tables, each test in its
 * own qvtest::ProgramFolder.
 */
#include "testsupport/qvtest.h"
#include "platform/fileops.h"
#include "platform/winpath.h"
#include "platform/casefold.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace plat;

class TestWinPath : public QObject
{
    Q_OBJECT

    void touch(const QString& native)
    {
        // Makes the parent folders first, because opening a QFile for writing creates the file but
        // not its folders; the empty file is closed when f goes out of scope.
        QDir().mkpath(QFileInfo(native).path());
        QFile f(native);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    // The answer is built on the canonical drive folder and keeps the spelling found on disk,
    // CC2/Icons/a.bmp, whatever case was asked.
    void resolvesEveryComponentWithoutRegardToCase()
    {
        qvtest::ProgramFolder pf;
        touch(pf.driveC() + QStringLiteral("/CC2/Icons/a.bmp"));
        const Result<QString> n = toNative(QStringLiteral("C:\\CC2\\ICONS\\a.BMP"));
        QVERIFY(n.ok());
        QCOMPARE(n.value(), QFileInfo(pf.driveC()).canonicalFilePath() + QStringLiteral("/CC2/Icons/a.bmp"));
        QVERIFY(QFile::exists(n.value()));
    }

    // Z: maps straight onto the native root with either slash and either letter case, and 'Z:\'
    // alone gives '/'.
    void driveZIsTheRoot()
    {
        qvtest::ProgramFolder pf;
        QCOMPARE(toNative(QStringLiteral("Z:\\tmp\\x")).value(), QStringLiteral("/tmp/x"));
        QCOMPARE(toNative(QStringLiteral("z:/tmp/x")).value(), QStringLiteral("/tmp/x"));
        QCOMPARE(toNative(QStringLiteral("Z:\\")).value(), QStringLiteral("/"));
    }

    // No row carries a drive letter the program folder maps: a relative name, a rooted path
    // without a drive, a bare name, drive Q: and a network name.
    void pathsWithoutAMappedDriveResolveNowhere_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("relative") << QStringLiteral("CC2\\a.bmp");
        QTest::newRow("rooted without drive") << QStringLiteral("\\tmp\\x");
        QTest::newRow("bare name") << QStringLiteral("a.bmp");
        QTest::newRow("unmapped drive") << QStringLiteral("Q:\\x");
        QTest::newRow("network name") << QStringLiteral("\\\\server\\share\\x");
    }
    void pathsWithoutAMappedDriveResolveNowhere()
    {
        QFETCH(QString, path);
        qvtest::ProgramFolder pf;
        // A file of that name in the working folder must not be found.
        const QString old = QDir::currentPath();
        // The working folder is restored right after the call and before any check, so a failing
        // check cannot leave the process in drive C's folder.
        QDir::setCurrent(pf.driveC());
        const Result<QString> n = toNative(path);
        QDir::setCurrent(old);
        QVERIFY(!n.ok());
        // The failure is an error carrying vbErrPathNotFound, not an empty answer.
        QCOMPARE(n.error().number(), int(vbErrPathNotFound));
    }

    // Only CC2 exists. It is matched from 'cc2' and given its disk spelling, while
    // NewFolder\b.txt, which is not there, is appended in the case asked for.
    void missingTailIsAppendedAsGiven()
    {
        qvtest::ProgramFolder pf;
        QDir().mkpath(pf.driveC() + QStringLiteral("/CC2"));
        const QString base = QFileInfo(pf.driveC()).canonicalFilePath();
        QCOMPARE(toNative(QStringLiteral("C:\\cc2\\NewFolder\\b.txt")).value(),
            base + QStringLiteral("/CC2/NewFolder/b.txt"));
    }

    // Name.txt and name.txt both exist, so each exact spelling must find its own file rather than
    // the first match in the listing.
    void exactSpellingWinsOverAnotherCase()
    {
        qvtest::ProgramFolder pf;
        touch(pf.driveC() + QStringLiteral("/d/Name.txt"));
        touch(pf.driveC() + QStringLiteral("/d/name.txt"));
        const QString base = QFileInfo(pf.driveC()).canonicalFilePath();
        QCOMPARE(toNative(QStringLiteral("C:\\d\\name.txt")).value(), base + QStringLiteral("/d/name.txt"));
        QCOMPARE(toNative(QStringLiteral("C:\\d\\Name.txt")).value(), base + QStringLiteral("/d/Name.txt"));
        // Neither spelling exact: one of the two, always the same.
        const QString any = toNative(QStringLiteral("C:\\D\\NAME.TXT")).value();
        QVERIFY(any == base + QStringLiteral("/d/Name.txt") || any == base + QStringLiteral("/d/name.txt"));
        QCOMPARE(toNative(QStringLiteral("C:\\D\\NAME.TXT")).value(), any);
    }

    // A first resolution lets the resolver keep Maps/Old. After the rename, 'old' must find the
    // newly made OLD with its A.txt, and RENAMED must find the moved a.txt, rather than anything
    // kept from before.
    void cachesFollowChangesMadeOutsideTheProgram()
    {
        qvtest::ProgramFolder pf;
        touch(pf.driveC() + QStringLiteral("/Maps/Old/a.txt"));
        const QString base = QFileInfo(pf.driveC()).canonicalFilePath();
        QCOMPARE(toNative(QStringLiteral("C:\\MAPS\\OLD\\A.TXT")).value(), base + QStringLiteral("/Maps/Old/a.txt"));
        // Renamed behind the resolver's back: the old folder is gone, a new one is there.
        QVERIFY(QDir().rename(base + QStringLiteral("/Maps/Old"), base + QStringLiteral("/Maps/Renamed")));
        touch(base + QStringLiteral("/Maps/OLD/A.txt"));
        QCOMPARE(toNative(QStringLiteral("C:\\maps\\old\\a.txt")).value(), base + QStringLiteral("/Maps/OLD/A.txt"));
        QCOMPARE(
            toNative(QStringLiteral("C:\\MAPS\\RENAMED\\A.TXT")).value(), base + QStringLiteral("/Maps/Renamed/a.txt"));
    }

    // A folder asked for again (in the same spelling) is answered from what the resolver
    // keeps of it; another program's change to it must still be seen.
    void aFolderAskedForAgainSeesChangesMadeOutside_data()
    {
        QTest::addColumn<QString>("asked");  // the name, as the program asks for it
        QTest::addColumn<QString>("change");  // what another program does in between
        QTest::addColumn<QString>("expected");  // below drive C, after the change
        // Each change is tried with the folder asked for both in its disk spelling and in another
        // case, which gives six rows. Rows whose folder text starts with an upper-case C are named
        // 'exact folder'.
        for (const QString& folder : {QStringLiteral("CC2\\Icons"), QStringLiteral("cc2\\ICONS")}) {
            const QString asked = QStringLiteral("C:\\") + folder + QStringLiteral("\\A.BMP");
            const char* how = folder.startsWith(QLatin1Char('C')) ? "exact folder: " : "other case: ";
            // A new A.BMP matches the asked name exactly, so it must win over the a.bmp resolved
            // before.
            QTest::newRow(qPrintable(QLatin1String(how) + QStringLiteral("exact name made")))
                << asked << QStringLiteral("make A.BMP") << QStringLiteral("/CC2/Icons/A.BMP");
            // With a.bmp gone, no file matches, so the name is appended as asked, A.BMP.
            QTest::newRow(qPrintable(QLatin1String(how) + QStringLiteral("name removed")))
                << asked << QStringLiteral("remove a.bmp") << QStringLiteral("/CC2/Icons/A.BMP");
            // Icons is moved away and a new ICONS holding a.Bmp takes its place; the answer must
            // follow into the new folder.
            QTest::newRow(qPrintable(QLatin1String(how) + QStringLiteral("folder replaced")))
                << asked << QStringLiteral("replace folder") << QStringLiteral("/CC2/ICONS/a.Bmp");
        }
    }
    void aFolderAskedForAgainSeesChangesMadeOutside()
    {
        QFETCH(QString, asked);
        QFETCH(QString, change);
        QFETCH(QString, expected);
        qvtest::ProgramFolder pf;
        const QString base = QFileInfo(pf.driveC()).canonicalFilePath();
        touch(base + QStringLiteral("/CC2/Icons/a.bmp"));
        touch(base + QStringLiteral("/CC2/Icons/b.bmp"));
        const QString before = base + QStringLiteral("/CC2/Icons/a.bmp");
        // The name is asked for twice and then b.bmp in the same folder, so the resolver holds the
        // folder and its listing before the change is made.
        QCOMPARE(toNative(asked).value(), before);
        QCOMPARE(toNative(asked).value(), before);
        QCOMPARE(toNative(QString(asked).replace(QStringLiteral("A.BMP"), QStringLiteral("b.bmp"))).value(),
            base + QStringLiteral("/CC2/Icons/b.bmp"));

        if (change == QLatin1String("make A.BMP")) {
            touch(base + QStringLiteral("/CC2/Icons/A.BMP"));
        } else if (change == QLatin1String("remove a.bmp")) {
            QVERIFY(QFile::remove(before));
        } else {
            QVERIFY(QDir().rename(base + QStringLiteral("/CC2/Icons"), base + QStringLiteral("/CC2/Old")));
            touch(base + QStringLiteral("/CC2/ICONS/a.Bmp"));
        }
        QCOMPARE(toNative(asked).value(), base + expected);
    }

    // A caller about to stat the answer gets the stat taken while resolving, when there was
    // one: the answer and the details must be those a resolution and a stat of it give,
    // before and after another program's change.
    void aStatTakenWhileResolvingAgreesWithResolving_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("change");
        // Another name of the folder asked for first in another case, so that the folder
        // and its listing are known.
        QTest::addColumn<bool>("folderKnown");
        // Rows cover an exact name, a name differing only in case, and a folder asked for in
        // another case. Each meets all five changes, with and without the folder known first: 3 ×
        // 5 × 2 gives 30 rows.
        for (const QString& asked : {QStringLiteral("C:\\CC2\\Icons\\a.bmp"), QStringLiteral("C:\\CC2\\Icons\\A.BMP"),
                 QStringLiteral("C:\\cc2\\ICONS\\a.bmp")}) {
            for (const QString& change : {QStringLiteral("none"), QStringLiteral("make A.BMP"),
                     QStringLiteral("remove a.bmp"), QStringLiteral("a.bmp becomes a folder"),
                     QStringLiteral("a.bmp renamed a.BMP")}) {
                for (const bool known : {false, true})
                    QTest::addRow("%s, %s%s", qPrintable(asked), qPrintable(change), known ? ", folder known" : "")
                        << asked << change << known;
            }
        }
    }
    void aStatTakenWhileResolvingAgreesWithResolving()
    {
        QFETCH(QString, asked);
        QFETCH(QString, change);
        QFETCH(bool, folderKnown);
        qvtest::ProgramFolder pf;
        const QString base = QFileInfo(pf.driveC()).canonicalFilePath();
        touch(base + QStringLiteral("/CC2/Icons/a.bmp"));
        touch(base + QStringLiteral("/CC2/Icons/b.bmp"));
        // Resolves the same path three ways and checks that the answers agree, and that any stat
        // handed back is a stat of the answer.
        auto agrees = [&] {
            // A caller wanting only the stat asks first, so that what it leaves behind is
            // what the others are answered from; its answer may then lack the name only.
            struct stat only {
            };
            bool onlyStatted = false;
            const Result<QString> statOnly = toNative(asked, only, onlyStatted, false);
            struct stat st {
            };
            bool statted = false;
            const Result<QString> withStat = toNative(asked, st, statted);
            const Result<QString> plain = toNative(asked);
            QVERIFY(statOnly.ok() && withStat.ok() && plain.ok());
            QCOMPARE(withStat.value(), plain.value());
            // When this call handed back a stat, its answer may lack the name, so the path is
            // compared only when no stat came back.
            if (!onlyStatted)
                QCOMPARE(statOnly.value(), plain.value());
            struct stat direct {
            };
            // A direct stat of the plain answer is the reference. Any stat a resolution handed
            // back must belong to an existing entry with the same inode and mode, so a kept stat
            // of a removed file, or of a file replaced by a folder, fails here.
            const bool exists = ::stat(QFile::encodeName(plain.value()).constData(), &direct) == 0;
            for (const auto& [taken, details] : {std::pair{statted, &st}, std::pair{onlyStatted, &only}}) {
                if (taken) {
                    QVERIFY(exists);
                    QCOMPARE(details->st_ino, direct.st_ino);
                    QCOMPARE(details->st_mode, direct.st_mode);
                }
            }
        };
        // chopped(5) drops the file name, for example 'C:\CC2\Icons\a.bmp' becomes
        // 'C:\CC2\Icons\', and 'B.bmp' is added. Since no file is spelt B.bmp, resolving it makes
        // the resolver read the folder's listing.
        if (folderKnown)
            QVERIFY(toNative(QString(asked).chopped(5) + QStringLiteral("B.bmp")).ok());
        // Twice, so that the second is answered from what the first kept.
        agrees();
        agrees();
        if (change == QLatin1String("make A.BMP")) {
            touch(base + QStringLiteral("/CC2/Icons/A.BMP"));
        } else if (change == QLatin1String("remove a.bmp")) {
            QVERIFY(QFile::remove(base + QStringLiteral("/CC2/Icons/a.bmp")));
        } else if (change == QLatin1String("a.bmp becomes a folder")) {
            QVERIFY(QFile::remove(base + QStringLiteral("/CC2/Icons/a.bmp")));
            QVERIFY(QDir().mkpath(base + QStringLiteral("/CC2/Icons/a.bmp")));
        } else if (change == QLatin1String("a.bmp renamed a.BMP")) {
            QVERIFY(QFile::rename(
                base + QStringLiteral("/CC2/Icons/a.bmp"), base + QStringLiteral("/CC2/Icons/a.BMP")));
        }
        // After the change the same three-way agreement must hold, using whatever the two earlier
        // calls left behind.
        agrees();
        // After the rename only a.BMP is left, so A.BMP must reach it by its new spelling and not
        // by the a.bmp resolved before.
        if (change == QLatin1String("a.bmp renamed a.BMP") && asked.endsWith(QLatin1String("A.BMP")))
            QCOMPARE(toNative(asked).value(), base + QStringLiteral("/CC2/Icons/a.BMP"));
    }

    // Paths below drive C's canonical folder come back under C:, the folder itself as 'C:\', and
    // every other native path under Z:.
    void nativePathsComeBackInWindowsForm()
    {
        qvtest::ProgramFolder pf;
        const QString base = QFileInfo(pf.driveC()).canonicalFilePath();
        QCOMPARE(toWindows(base + QStringLiteral("/CC2/x.mnu")), QStringLiteral("C:\\CC2\\x.mnu"));
        QCOMPARE(toWindows(base), QStringLiteral("C:\\"));
        QCOMPARE(toWindows(QStringLiteral("/tmp/x")), QStringLiteral("Z:\\tmp\\x"));
        QCOMPARE(toWindows(QStringLiteral("/")), QStringLiteral("Z:\\"));
    }

    // A native name may hold "\", which Windows form reads as the end of a folder's name:
    // the name keeps it as a character of its own there, and finds its file again, not a
    // file "slash.bmp" in a folder "Back".
    void aBackslashInANativeNameStaysInItsName()
    {
        qvtest::ProgramFolder pf;
        const QString icons = pf.driveC() + QStringLiteral("/CC2/Icons");
        QDir().mkpath(icons + QStringLiteral("/Back"));
        // A real folder Back holding slash.bmp sits next to a file whose single native name is
        // 'Back\slash.bmp'. Any mapping that splits the name at its backslash would reach the
        // content 'in a folder' instead.
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Back\\slash.bmp"), "in a folder");
        {
            QFile f(icons + QStringLiteral("/Back\\slash.bmp"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("one name");
        }
        // The expected Windows name has QChar(0xF05C) where the native name has its backslash,
        // which the toWindows check below confirms.
        const QString name = QStringLiteral("Back") + QChar(0xF05C) + QStringLiteral("slash.bmp");
        const QString path = QStringLiteral("C:\\CC2\\Icons\\") + name;
        QCOMPARE(toWindows(QFileInfo(icons).canonicalFilePath() + QStringLiteral("/Back\\slash.bmp")), path);

        // Listing *.bmp in Icons returns only the one-name file, under its Windows-form name;
        // slash.bmp inside Back is one level down and is not listed.
        const Result<QList<FileInfo>> listed = listFolder(QStringLiteral("C:\\CC2\\Icons"), QStringLiteral("*.bmp"), 0);
        QVERIFY(listed.ok());
        QCOMPARE(listed.value().size(), 1);
        QCOMPARE(listed.value().first().name, name);

        QCOMPARE(readFile(path).value(), QByteArray("one name"));
        // An upper-cased path still reaches the same file, so the mapped character survives
        // resolution without regard to case.
        QCOMPARE(readFile(QStringLiteral("c:\\cc2\\ICONS\\") + name.toUpper()).value(), QByteArray("one name"));
        QCOMPARE(toNative(path).value(), QFileInfo(icons).canonicalFilePath() + QStringLiteral("/Back\\slash.bmp"));

        // A name the folder lacks is made with its "\", and a copy by the listed name
        // copies that file.
        QVERIFY(
            writeFileAtomic(QStringLiteral("C:\\CC2\\Icons\\New") + QChar(0xF05C) + QStringLiteral("one.bmp"), "new")
                .ok());
        QVERIFY(QFile::exists(icons + QStringLiteral("/New\\one.bmp")));
        QDir().mkpath(pf.driveC() + QStringLiteral("/Kept"));
        // copyNewFiles gets the listed Windows-form name and must write the file into Kept under
        // its native name, backslash included.
        const Result<CopyNewCounts> copied
            = copyNewFiles(QStringLiteral("C:\\CC2\\Icons"), {name}, QStringLiteral("C:\\Kept"));
        QVERIFY(copied.ok());
        QCOMPARE(copied.value().copied, 1);
        QFile kept(pf.driveC() + QStringLiteral("/Kept/Back\\slash.bmp"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("one name"));
    }

    // The prefix's dosdevices gets a link for d: to a real folder, one for e: to a missing target,
    // and an entry named 'c::'. The letters must come out as C, D and Z, so neither the dangling
    // link nor the 'c::' entry yields a drive.
    void drivesComeFromThePrefix()
    {
        qvtest::ProgramFolder pf;
        QDir().mkpath(pf.prefix() + QStringLiteral("/maps"));
        QFile::link(pf.prefix() + QStringLiteral("/maps"), pf.prefix() + QStringLiteral("/dosdevices/d:"));
        QFile::link(QStringLiteral("/nowhere-at-all"), pf.prefix() + QStringLiteral("/dosdevices/e:"));
        QFile::link(QStringLiteral("/dev/null"), pf.prefix() + QStringLiteral("/dosdevices/c::"));
        setWinePrefix(pf.prefix());
        QString letters;
        for (const Drive& d : mappedDrives())
            letters += d.letter;
        QCOMPARE(letters, QStringLiteral("CDZ"));
        QCOMPARE(firstDriveRoot(), QStringLiteral("C:\\"));
        // A native path inside the d: link's target comes back under D:.
        QCOMPARE(toWindows(pf.prefix() + QStringLiteral("/maps/town.fcw")), QStringLiteral("D:\\town.fcw"));

        // With an empty prefix, only Z is mapped, and the first drive root becomes 'Z:\'.
        QTemporaryDir empty;
        setWinePrefix(empty.path());
        QCOMPARE(mappedDrives().size(), 1);
        QCOMPARE(firstDriveRoot(), QStringLiteral("Z:\\"));
    }

    // Slashes become backslashes, the letter is upper-cased, doubled separators collapse, '.' and
    // '..' fold away with '..' stopping at the root, a trailing backslash stays, a bare drive
    // gains its root, and a path without a drive keeps its form.
    void normalisation_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("slashes") << QStringLiteral("c:/CC2/Icons") << QStringLiteral("C:\\CC2\\Icons");
        QTest::newRow("doubled") << QStringLiteral("C:\\\\CC2\\\\a.bmp") << QStringLiteral("C:\\CC2\\a.bmp");
        QTest::newRow("dots") << QStringLiteral("C:\\CC2\\.\\Icons\\..\\a.bmp") << QStringLiteral("C:\\CC2\\a.bmp");
        QTest::newRow("above root") << QStringLiteral("C:\\..\\..\\a") << QStringLiteral("C:\\a");
        QTest::newRow("trailing kept") << QStringLiteral("C:\\MAPS\\") << QStringLiteral("C:\\MAPS\\");
        QTest::newRow("drive relative") << QStringLiteral("c:CC2") << QStringLiteral("C:\\CC2");
        QTest::newRow("root") << QStringLiteral("c:") << QStringLiteral("C:\\");
        QTest::newRow("no drive") << QStringLiteral("Icons/a.bmp") << QStringLiteral("Icons\\a.bmp");
    }
    void normalisation()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(normalizeWinPath(in), out);
    }

    // The folding every listing, key and sorted list uses: the same text as Qt's, for plain
    // names and for any other text.
    void foldCaseIsQtsCaseFolding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("lower case") << QStringLiteral("pic001.bmp");
        QTest::newRow("upper case") << QStringLiteral("PIC001.BMP");
        QTest::newRow("mixed, digits and signs") << QStringLiteral("_#Icons\\Tree@[]{Z}a~:;.bmp");
        QTest::newRow("letters around A and Z") << QStringLiteral("@AZ[`az{");
        // Letters beyond ASCII are included, so the comparison covers more than the A to Z range.
        QTest::newRow("accented") << QStringLiteral("Caf\u00C9 \u00DF\u0130\u03A3");
        // ASCII letters are followed by a non-ASCII one in the same text, so both kinds must fold
        // within one call.
        QTest::newRow("ASCII then beyond") << QStringLiteral("ABC\u00C4");
        QTest::newRow("sharp s and ligature") << QStringLiteral("STRA\u1E9EE \uFB00");
    }
    void foldCaseIsQtsCaseFolding()
    {
        QFETCH(QString, text);
        QCOMPARE(foldCase(text), text.toCaseFolded());
    }

    // Matching ignores case, '*.*' and a trailing '.*' also accept a name with no dot, '?' needs
    // exactly one character, and an extension must match in full, so *.bmp rejects x.bmpx.
    void wildcards_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("match");
        QTest::newRow("extension any case") << QStringLiteral("*.mnu") << QStringLiteral("CC2DD2.MNU") << true;
        QTest::newRow("star dot star, no dot") << QStringLiteral("*.*") << QStringLiteral("README") << true;
        QTest::newRow("star") << QStringLiteral("*") << QStringLiteral("a.b.c") << true;
        QTest::newRow("question marks") << QStringLiteral("a?c.bmp") << QStringLiteral("ABC.BMP") << true;
        QTest::newRow("question needs a char") << QStringLiteral("a?c") << QStringLiteral("ac") << false;
        QTest::newRow("longer extension") << QStringLiteral("*.bmp") << QStringLiteral("x.bmpx") << false;
        QTest::newRow("trailing dot star") << QStringLiteral("abc.*") << QStringLiteral("abc") << true;
        QTest::newRow("middle star") << QStringLiteral("c*2.mnu") << QStringLiteral("CC2DD2.mnu") << true;
        QTest::newRow("no match") << QStringLiteral("*.mnc") << QStringLiteral("fcw32.mnu") << false;
        QTest::newRow("exact") << QStringLiteral("fcw32.exe") << QStringLiteral("FCW32.EXE") << true;
        // Case is ignored beyond ASCII too, so Ä in the pattern matches ä in the name.
        QTest::newRow("non-latin letters") << QStringLiteral("ÄPFEL.*") << QStringLiteral("äpfel.bmp") << true;
    }
    void wildcards()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(bool, match);
        QCOMPARE(wildcardMatch(pattern, name), match);
    }
};

QTEST_GUILESS_MAIN(TestWinPath)
#include "tst_winpath.moc"
