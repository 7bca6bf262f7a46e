/*
 * Drives the DirFrame file picker through its child widgets and public methods to check browsing,
 * masks, guarded deletes, the go-to buttons and control locking. Each test works against a
 * PickerFixture that builds a drive C tree holding the host and program folders. Where message
 * boxes matter, a test also creates a qvtest::Prompts that records the boxes and can give scripted
 * answers. Parts finds the frame's children by object name. showInCC2 must run after construction
 * and before any check that expects the host folder listing. Paths handed in with mixed case come
 * back from FilePath lower-cased.
 */
#include "files/tests/filesfixture.h"

#include "files/DirFrame.h"
#include "files/DirListBox.h"
#include "files/DriveListBox.h"
#include "files/FileListBox.h"
#include "files/modMainFiles.h"

#include "services/core/modIniUtil.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A double-click as the user makes it: a click, then the second press.
void doubleClick(QWidget* w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at)
{
    QTest::mouseClick(w, b, m, at);
    QTest::mouseDClick(w, b, m, at);
}

// Looks the children up by object name once, when it is built, and never refreshes them. A Parts
// must not outlive its frame, and a child whose name no longer matches leaves a null member.
struct Parts {
    explicit Parts(DirFrame& f)
        : drive(f.findChild<DriveListBox*>(QStringLiteral("lbDrive"))),
          dir(f.findChild<DirListBox*>(QStringLiteral("lbDir"))),
          files(f.findChild<FileListBox*>(QStringLiteral("lbFileName"))),
          mask(f.findChild<QLineEdit*>(QStringLiteral("txtFileMask"))),
          path(f.findChild<QLineEdit*>(QStringLiteral("txtPath"))),
          gotoCC2(f.findChild<QPushButton*>(QStringLiteral("cmdGotoCC2"))),
          gotoSets(f.findChild<QPushButton*>(QStringLiteral("cmdGotoDefaultSets"))),
          gotoPools(f.findChild<QPushButton*>(QStringLiteral("cmdGotoDefaultPools")))
    { }
    DriveListBox* drive;
    DirListBox* dir;
    FileListBox* files;
    QLineEdit* mask;
    QLineEdit* path;
    QPushButton* gotoCC2;
    QPushButton* gotoSets;
    QPushButton* gotoPools;

    // Reads the file list back through ListCount and List in display order, so comparisons see
    // names exactly as the list holds them.
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < files->ListCount(); ++i)
            out << files->List(i);
        return out;
    }
    // Compares trimmed text, so spaces around a row's text don't matter. Returns -1 when no row
    // matches, which clickRow then rejects.
    int dirRow(const QString& text) const
    {
        for (int i = 0; i < dir->count(); ++i)
            if (dir->item(i)->text().trimmed() == text)
                return i;
        return -1;
    }
};

// Clicks the centre of the row's visual rectangle inside the viewport, where a real click arrives.
// A failed QVERIFY here records the failure and returns from this helper only.
void clickRow(QListWidget* list, int row)
{
    QVERIFY(row >= 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// The folder a run inside a mount namespace finds read-only (aFileInAReadOnlyFolderStays).
constexpr char kReadOnlyFolder[] = "QV_TEST_READ_ONLY_FOLDER";

// C:\Ro\keep.mnu, in a folder that may not be written, is not deleted: the refusal is
// reported as the one the system gives.
void fileInReadOnlyFolderStays()
{
    // Only the last box is checked, so any confirmation box shown before the error box doesn't
    // affect the result.
    qvtest::Prompts prompts;
    DirFrame f;
    const bool deleted = f.bDeleteFile(QStringLiteral("C:\\Ro\\keep.mnu"));
    QVERIFY(!deleted);
    QVERIFY(plat::pathExists(QStringLiteral("C:\\Ro\\keep.mnu")));
    QVERIFY(!prompts.boxes.isEmpty());
    QVERIFY2(
        prompts.boxes.last().text.contains(QStringLiteral("Error Code [70]")), qPrintable(prompts.boxes.last().text));
}

// The frame shown, in the host folder.
void showInCC2(DirFrame& f)
{
    // The window is exposed before anything is set, so later clicks land on laid-out rows.
    // SetDrive comes first so that SetDir then moves within drive C.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.SetDrive(QStringLiteral("C"));
    f.SetDir(QStringLiteral("C:\\CC2"));
}

}  // namespace

class TestDirFrame : public QObject
{
    Q_OBJECT

private slots:
    // Stale values in the two result globals must be emptied by construction. The drive box shows
    // the current folder's first two characters lower-cased, so C:\Work would give c:.
    void creationClearsTheResultsAndStartsInTheCurrentFolder()
    {
        PickerFixture fx;
        gsDirResult = QStringLiteral("c:\\old");
        gsDirFile = QStringLiteral("old.mnu");
        DirFrame f;
        Parts p(f);
        QCOMPARE(gsDirResult, QString());
        QCOMPARE(gsDirFile, QString());
        QCOMPARE(f.FilePath(), plat::currentFolder());
        QCOMPARE(p.drive->Drive(), plat::currentFolder().left(2).toLower());
        QCOMPARE(f.FileMask(), QStringLiteral("*.*"));
        QVERIFY(p.path->isHidden());
        QCOMPARE(f.msOldDrive, QString());
        // mbDblClick starts true, which doubleClickRaisesTheEvent relies on for its first
        // double-click.
        QVERIFY(f.mbDblClick);
    }

    void browsingKeepsTheFileFolderInLowerCase()
    {
        PickerFixture fx;
        DirFrame f;
        Parts p(f);
        showInCC2(f);
        // showInCC2 passed C:\CC2, so lower-casing gives c:\cc2, and msOldDrive records the drive
        // c: that was set.
        QCOMPARE(f.FilePath(), QStringLiteral("c:\\cc2"));
        QCOMPARE(f.msOldDrive, QStringLiteral("c:"));
        QCOMPARE(p.listed(), QStringList({QStringLiteral("fcw32.mnu"), QStringLiteral("other.mnu")}));
        QCOMPARE(f.FileListCount(), 2);
        QCOMPARE(f.FileName(), QString());

        clickRow(p.dir, p.dirRow(QStringLiteral("Maps")));
        QCOMPARE(f.FilePath(), QStringLiteral("c:\\cc2\\maps"));
        QCOMPARE(p.listed(), QStringList{QStringLiteral("m.map")});
        clickRow(p.dir, p.dirRow(QStringLiteral("c:\\")));
        QCOMPARE(f.FilePath(), QStringLiteral("c:\\"));

        f.SetDir(QStringLiteral("C:\\CC2\\"));
        // The mask holds several patterns joined by ';'. In c:\cc2 only fcw* matches anything, so
        // fcw32.mnu is listed and other.mnu drops out.
        QVERIFY(f.SetMask(QStringLiteral("*.pool;*.MAP;fcw*")).ok());
        QCOMPARE(f.FileMask(), QStringLiteral("*.pool;*.MAP;fcw*"));
        QCOMPARE(p.listed(), QStringList{QStringLiteral("fcw32.mnu")});
        // The mask survives the folder change, and in the pool folder only my.pool matches *.pool.
        f.SetDir(QStringLiteral("c:\\quorvane\\POOLS"));
        QCOMPARE(f.FilePath(), QStringLiteral("c:\\quorvane\\pools"));
        QCOMPARE(p.listed(), QStringList{QStringLiteral("my.pool")});
    }

    void invalidMaskLeavesTheListAsItWas()
    {
        PickerFixture fx;
        qvtest::Prompts prompts;
        DirFrame f;
        Parts p(f);
        showInCC2(f);
        // A typed pattern containing '|' is refused without a box: both the list and its Pattern
        // stay at *.*.
        p.mask->setText(QStringLiteral("*.mnu|"));
        QCOMPARE(p.listed(), QStringList({QStringLiteral("fcw32.mnu"), QStringLiteral("other.mnu")}));
        QCOMPARE(p.files->Pattern(), QStringLiteral("*.*"));
        // SetMask reports a refused pattern as an error result carrying vbErrInvalidPropertyValue,
        // not as a box.
        QCOMPARE(f.SetMask(QStringLiteral("a<b")).error().number(), int(plat::vbErrInvalidPropertyValue));
        QCOMPARE(p.files->Pattern(), QStringLiteral("*.*"));
        QVERIFY(prompts.boxes.isEmpty());
    }

    void missingFolderIsLoggedAndFallsBackToTheFirstDrive()
    {
        PickerFixture fx;
        fx.startLog();
        qvtest::Prompts prompts;
        DirFrame f;
        Parts p(f);
        // A missing folder writes the location and the argument to the log, shows no box, and
        // falls back to the root of drive c.
        f.SetDir(QStringLiteral("C:\\Nowhere"));
        QCOMPARE(f.FilePath(), QStringLiteral("c:\\"));
        QCOMPARE(p.drive->Drive(), QStringLiteral("c:"));
        const QString log = fx.log();
        QVERIFY(log.contains(QStringLiteral("Location [DirFrame.SetDir]")));
        QVERIFY(log.contains(QStringLiteral("sPath = C:\\Nowhere")));

        f.SetDir(QStringLiteral("Z:\\"));
        QCOMPARE(p.drive->Drive(), QStringLiteral("c:"));  // the folder list alone moves
        // An unknown drive letter leaves both the path and the drive box at c:.
        f.SetDrive(QStringLiteral("Q"));
        QCOMPARE(f.FilePath(), QStringLiteral("c:\\"));
        QCOMPARE(p.drive->Drive(), QStringLiteral("c:"));
        QVERIFY(prompts.boxes.isEmpty());
    }

    void unreadableDriveShowsThePreviousOneAgain()
    {
        PickerFixture fx;
        qvtest::Prompts prompts;
        // Drive d: is a dosdevices link to C:\Disc, and the listing fault hook fails only that
        // target. Choosing d: then gives the information box, and the drive box and msOldDrive go
        // back to c: while the path stays c:\cc2.
        fx.pf.makeFolder(QStringLiteral("C:\\Disc"));
        QFile::link(fx.pf.nativeOf(QStringLiteral("C:\\Disc")), fx.pf.prefix() + QStringLiteral("/dosdevices/d:"));
        plat::setWinePrefix(fx.pf.prefix());
        const QString disc = fx.pf.nativeOf(QStringLiteral("C:\\Disc"));
        plat::setListFaultForTests([disc](const QString& n) { return n == disc; });
        DirFrame f;
        Parts p(f);
        showInCC2(f);
        p.drive->setCurrentIndex(p.drive->findText(QStringLiteral("d:")));
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Drive [d:] may be empty")});
        QCOMPARE(prompts.boxes.first().style, int(modPrompt::vbInformation));
        QCOMPARE(p.drive->Drive(), QStringLiteral("c:"));
        QCOMPARE(f.FilePath(), QStringLiteral("c:\\cc2"));
        QCOMPARE(f.msOldDrive, QStringLiteral("c:"));
    }

    // Most rows spell a guarded file in a different way: other case, forward slashes with a ..
    // segment, a doubled separator, a symbolic link, or drive Z followed by the native drive C
    // folder. The last two rows are ordinary files that may be deleted.
    void guardedDelete_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("guarded");
        QTest::newRow("host menu file") << QStringLiteral("C:\\CC2\\fcw32.mnu") << true;
        QTest::newRow("host menu file, other case") << QStringLiteral("c:\\cc2\\FCW32.MNU") << true;
        QTest::newRow("host menu file, slashes and dots") << QStringLiteral("c:/CC2/Maps/../fcw32.mnu") << true;
        QTest::newRow("host menu file, doubled separator") << QStringLiteral("C:\\CC2\\\\fcw32.mnu") << true;
        QTest::newRow("host menu file through a link") << QStringLiteral("C:\\Alias\\FCW32.mnu") << true;
        QTest::newRow("host menu file through drive Z") << QStringLiteral("<Z>\\CC2\\fcw32.mnu") << true;
        QTest::newRow("list of all pictures") << QStringLiteral("c:\\quorvane\\pools\\ALLPICS.LST") << true;
        QTest::newRow("library picture list") << QStringLiteral("C:\\Quorvane\\dllpool.lst") << true;
        QTest::newRow("library picture list where the scans write it")
            << QStringLiteral("C:\\Quorvane\\Pools\\DllPool.Lst") << true;
        QTest::newRow("another menu file") << QStringLiteral("C:\\CC2\\other.mnu") << false;
        QTest::newRow("a pool") << QStringLiteral("c:\\quorvane\\pools\\MY.POOL") << false;
    }
    void guardedDelete()
    {
        QFETCH(QString, path);
        QFETCH(bool, guarded);
        PickerFixture fx;
        qvtest::Prompts prompts;
        // C:\Alias is a link to the host folder, so C:\Alias\FCW32.mnu reaches the guarded file by
        // another route.
        QFile::link(fx.pf.nativeOf(QStringLiteral("C:\\CC2")), fx.pf.driveC() + QStringLiteral("/Alias"));
        // The <Z> row is rewritten here to Z: plus the native path of drive C, with its slashes
        // turned into backslashes.
        path.replace(QStringLiteral("<Z>"),
            QStringLiteral("Z:") + QString(fx.pf.driveC()).replace(QLatin1Char('/'), QLatin1Char('\\')));
        DirFrame f;
        showInCC2(f);
        const bool deleted = f.bDeleteFile(path);
        QCOMPARE(deleted, !guarded);
        QCOMPARE(plat::pathExists(path), guarded);
        // Either way exactly one box appears. A guarded path gets only the information box; an
        // unguarded one gets the yes/no question, and with no scripted answer the file is deleted.
        QCOMPARE(prompts.boxes.size(), 1);
        if (guarded) {
            QCOMPARE(prompts.boxes.first().text, QStringLiteral("Can't delete ") + path);
            QCOMPARE(prompts.boxes.first().style, int(modPrompt::vbInformation));
        } else {
            QCOMPARE(prompts.boxes.first().text,
                QStringLiteral("Are your sure you want to delete ") + path + QLatin1Char('?'));
            QCOMPARE(prompts.boxes.first().style, int(modPrompt::vbYesNo | modPrompt::vbQuestion));
        }
    }

    void onlyRegisteredApplicationsAreGuarded()
    {
        PickerFixture fx;
        // Entry 1 names other.mnu, but it counts only once giNumApps reaches 2. Setting giNumApps
        // to 0 makes even fcw32.mnu ordinary.
        gsPoolFile[1] = QStringLiteral("C:\\CC2\\other.mnu");
        QVERIFY(!modMain::bIsCC2MnuFile(QStringLiteral("c:\\cc2\\other.mnu")));
        giNumApps = 2;
        QVERIFY(modMain::bIsCC2MnuFile(QStringLiteral("c:\\cc2\\other.mnu")));
        giNumApps = 500;  // never read past the table
        QVERIFY(!modMain::bIsCC2MnuFile(QStringLiteral("c:\\cc2\\none.mnu")));
        giNumApps = 0;
        QVERIFY(!modMain::bIsCC2MnuFile(QStringLiteral("C:\\CC2\\fcw32.mnu")));
    }

    // The rows show how the settings resolve. A bare pool folder name or DLLPool name is taken
    // under C:\Quorvane, and a bare AllPics name is taken inside the pool folder, not beside the
    // program. A setting with a drive is used as it stands. With a custom pool folder, the list in
    // the default pool folder is still guarded.
    void protectedLists_data()
    {
        QTest::addColumn<QString>("customPoolDir");
        QTest::addColumn<QString>("allPics");
        QTest::addColumn<QString>("dllPool");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("guarded");
        const QString pools = QStringLiteral("Pools");
        const QString all = QStringLiteral("AllPics.Lst");
        const QString dll = QStringLiteral("DllPool.Lst");
        QTest::newRow("all pictures, other case") << pools << all << dll << "c:\\quorvane\\pools\\ALLPICS.LST" << true;
        QTest::newRow("all pictures beside the program") << pools << all << dll << "C:\\Quorvane\\AllPics.Lst" << false;
        QTest::newRow("all pictures in a pool folder with a drive")
            << "C:\\Elsewhere" << all << dll << "c:\\elsewhere\\allpics.lst" << true;
        QTest::newRow("all pictures in the default pool folder as well")
            << "C:\\Elsewhere" << all << dll << "C:\\Quorvane\\Pools\\AllPics.Lst" << true;
        QTest::newRow("library list below the program") << pools << all << dll << "C:\\Quorvane\\dllpool.lst" << true;
        QTest::newRow("library list with a drive") << pools << all << "C:\\Lists\\Dll.Lst"
                                                   << "c:\\lists\\dll.lst" << true;
        QTest::newRow("a pool") << pools << all << dll << "C:\\Quorvane\\Pools\\my.pool" << false;
        // Empty settings name no list: neither the program folder nor the pool folder is one.
        QTest::newRow("no library list, the program folder") << pools << all << ""
                                                             << "C:\\Quorvane" << false;
        QTest::newRow("no list of all pictures, the pool folder")
            << pools << "" << dll << "C:\\Quorvane\\Pools" << false;
        QTest::newRow("no list of all pictures, the list")
            << pools << "" << dll << "C:\\Quorvane\\Pools\\AllPics.Lst" << false;
    }
    void protectedLists()
    {
        QFETCH(QString, customPoolDir);
        QFETCH(QString, allPics);
        QFETCH(QString, dllPool);
        QFETCH(QString, path);
        QFETCH(bool, guarded);
        PickerFixture fx;
        // The three settings are written to the ini before the check. fx.files creates the two
        // lists that are named with drives.
        QVERIFY(modIniUtil::WriteToIni(QStringLiteral("CustomPoolDir"), customPoolDir, QStringLiteral("POOLS")));
        QVERIFY(modIniUtil::WriteToIni(QStringLiteral("AllPics"), allPics, QStringLiteral("PICS")));
        QVERIFY(modIniUtil::WriteToIni(QStringLiteral("DLLPool"), dllPool, QStringLiteral("POOLS")));
        fx.files({QStringLiteral("C:\\Elsewhere\\AllPics.Lst"), QStringLiteral("C:\\Lists\\Dll.Lst")});
        QCOMPARE(modMain::isProtectedList(path), guarded);
    }

    void answeringNoKeepsTheFile()
    {
        PickerFixture fx;
        qvtest::Prompts prompts;
        // The single scripted answer is vbNo, so the question is the only box shown and nothing is
        // removed.
        prompts.answers = {modPrompt::vbNo};
        DirFrame f;
        showInCC2(f);
        QVERIFY(!f.bDeleteFile(QStringLiteral("C:\\CC2\\other.mnu")));
        QVERIFY(plat::pathExists(QStringLiteral("C:\\CC2\\other.mnu")));
        QCOMPARE(prompts.boxes.size(), 1);
    }

    void failedDeletesAreReportedAndKeepTheFile()
    {
        PickerFixture fx;
        qvtest::Prompts prompts;
        DirFrame f;
        Parts p(f);
        showInCC2(f);
        // The Delete key with no file selected names the folder itself.
        p.files->setFocus();
        QTest::keyClick(p.files, Qt::Key_Delete);
        QCOMPARE(prompts.boxes.size(), 2);
        QCOMPARE(prompts.boxes.at(0).text, QStringLiteral("Are your sure you want to delete c:\\cc2\\?"));
        QVERIFY(prompts.boxes.at(1).text.contains(QStringLiteral("[DirFrame.bDeleteFile]")));
        QVERIFY(plat::isFolder(QStringLiteral("C:\\CC2")));

        // A file gone since the list was read: reported, and the list shows what is there.
        prompts.boxes.clear();
        // The file is removed behind the list's back. bDeleteFile then shows a second box carrying
        // Error Code [53] and re-reads the list, which now holds only fcw32.mnu.
        QFile::remove(fx.pf.nativeOf(QStringLiteral("C:\\CC2\\other.mnu")));
        QVERIFY(!f.bDeleteFile(QStringLiteral("c:\\cc2\\other.mnu")));
        QCOMPARE(prompts.boxes.size(), 2);
        QVERIFY(prompts.boxes.at(1).text.contains(QStringLiteral("Error Code [53]")));
        QCOMPARE(p.listed(), QStringList{QStringLiteral("fcw32.mnu")});
    }

    // A folder's mode does not stop a process with full rights, as CI runs the tests: there
    // the folder is made read-only by a read-only bind mount, in a mount namespace of its
    // own made with the system's tools, and this test runs again inside it on that folder.
    // Another user's run makes the folder read-only by its mode.
    void aFileInAReadOnlyFolderStays()
    {
        // In the child run the variable holds the mounted folder, and it is linked as C:\Ro so the
        // shared check runs on it.
        const QString mounted = qEnvironmentVariable(kReadOnlyFolder);
        if (!mounted.isEmpty()) {
            PickerFixture fx;
            fx.link(mounted, QStringLiteral("C:\\Ro"));
            fileInReadOnlyFolderStays();
            return;
        }
        // Without root, mode 0555 is enough to refuse the delete. Because the helper's failed
        // checks return only from the helper, the mode is restored even when the check fails.
        if (::geteuid() != 0) {
            PickerFixture fx;
            fx.files({QStringLiteral("C:\\Ro\\keep.mnu")});
            const QByteArray ro = QFile::encodeName(fx.pf.nativeOf(QStringLiteral("C:\\Ro")));
            ::chmod(ro.constData(), 0555);
            fileInReadOnlyFolderStays();
            ::chmod(ro.constData(), 0755);
            return;
        }
        // Both tools are needed to make the namespace and the read-only mount, so without them the
        // test is skipped.
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("mount")).isEmpty())
            QSKIP("unshare and mount (Debian packages util-linux and mount) are not installed");
        // keep.mnu is written before the child starts, since the folder can't be written once it
        // is mounted read-only.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        {
            QFile keep(folder.filePath(QStringLiteral("keep.mnu")));
            QVERIFY(keep.open(QIODevice::WriteOnly) && keep.write("x") == 1);
        }
        // The child learns the folder from the environment variable, and its output is merged so
        // any failure text can be shown here.
        QProcess inside;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kReadOnlyFolder), folder.path());
        inside.setProcessEnvironment(env);
        inside.setProcessChannelMode(QProcess::MergedChannels);
        // The folder mounted read-only over itself; the test takes the shell's place.
        inside.start(unshare,
            {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("mount --bind \"$0\" \"$0\" && mount -o remount,ro,bind \"$0\" \"$0\" && exec \"$@\""),
                folder.path(), QCoreApplication::applicationFilePath(), QStringLiteral("TestDirFrame"),
                QStringLiteral("aFileInAReadOnlyFolderStays")});
        // The child gets two minutes at most. Its output must report this very test as passed, and
        // the file must still exist once the namespace is gone.
        const bool ended = inside.waitForFinished(120000);
        const QString said = QString::fromLocal8Bit(inside.readAll());
        QVERIFY2(ended, qPrintable(said));
        QVERIFY2(inside.exitStatus() == QProcess::NormalExit && inside.exitCode() == 0, qPrintable(said));
        QVERIFY2(
            said.contains(QStringLiteral("PASS   : TestDirFrame::aFileInAReadOnlyFolderStays()")), qPrintable(said));
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("keep.mnu"))));
    }

    void deleteKeyDeletesTheSelectedFile()
    {
        PickerFixture fx;
        qvtest::Prompts prompts;
        DirFrame f;
        Parts p(f);
        showInCC2(f);
        // Row 1 is other.mnu. Shift+Delete still asks the single question before deleting, and the
        // list is then re-read.
        clickRow(p.files, 1);
        QCOMPARE(f.PathText(), QStringLiteral("other.mnu"));
        QTest::keyClick(p.files, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Are your sure you want to delete c:\\cc2\\other.mnu?")});
        QVERIFY(!plat::pathExists(QStringLiteral("C:\\CC2\\other.mnu")));
        QCOMPARE(p.listed(), QStringList{QStringLiteral("fcw32.mnu")});
    }

    void gotoButtons()
    {
        PickerFixture fx;
        qvtest::Prompts prompts;
        DirFrame f;
        Parts p(f);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        // "Sets" makes the missing default set folder and shows it, empty.
        QTest::mouseClick(p.gotoSets, Qt::LeftButton);
        QVERIFY(plat::isFolder(QStringLiteral("C:\\Quorvane\\Sets")));
        // The folder is entered lower-cased, it is listed as empty, and mbGotoDefault is clear
        // once the jump has ended.
        QCOMPARE(f.FilePath(), QStringLiteral("c:\\quorvane\\sets"));
        QCOMPARE(p.drive->Drive(), QStringLiteral("c:"));
        QCOMPARE(f.FileListCount(), 0);
        QVERIFY(!f.mbGotoDefault);

        // The path box keeps its text; the first file is selected only when it equals it exactly.
        f.SetPathText(QStringLiteral("FCW32.MNU"));
        QTest::mouseClick(p.gotoCC2, Qt::LeftButton);
        QCOMPARE(f.FilePath(), QStringLiteral("c:\\cc2"));
        QCOMPARE(p.files->ListIndex(), -1);
        QCOMPARE(f.PathText(), QStringLiteral("FCW32.MNU"));
        f.SetPathText(QStringLiteral("fcw32.mnu"));
        // The pool folder holds no fcw32.mnu, so no name is selected. Back in the host folder the
        // exact match selects it, and mbGotoCC2 is clear afterwards.
        QTest::mouseClick(p.gotoPools, Qt::LeftButton);
        QCOMPARE(f.FilePath(), QStringLiteral("c:\\quorvane\\pools"));
        QCOMPARE(f.FileName(), QString());
        QTest::mouseClick(p.gotoCC2, Qt::LeftButton);
        QCOMPARE(f.FileName(), QStringLiteral("fcw32.mnu"));
        QVERIFY(!f.mbGotoCC2);

        // Nothing happens while the controls are disabled, even with the buttons enabled.
        f.SetDir(QStringLiteral("C:\\CC2\\Maps"));
        f.DisableControls();
        f.EnableGotoDirBtns(true);
        QTest::mouseClick(p.gotoPools, Qt::LeftButton);
        QCOMPARE(f.FilePath(), QStringLiteral("c:\\cc2\\maps"));
        QVERIFY(prompts.boxes.isEmpty());
    }

    void gotoHostFolderWithoutSettingReports()
    {
        PickerFixture fx;
        qvtest::Prompts prompts;
        // An ini holding only [MAIN] has no host folder setting for the button to use.
        fx.pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[MAIN]\r\n");
        DirFrame f;
        Parts p(f);
        const QString before = f.FilePath();
        QTest::mouseClick(p.gotoCC2, Qt::LeftButton);
        // One box for the operation, however many steps fail.
        QCOMPARE(prompts.boxes.size(), 1);
        QVERIFY(prompts.boxes.first().text.contains(QStringLiteral("[DirFrame.cmdGotoCC2_Click]")));
        // The frame stays in the folder it had before the click, and the flag is reset even though
        // the jump failed.
        QCOMPARE(f.FilePath(), before);
        QVERIFY(!f.mbGotoCC2);
    }

    void selectFileAndThePathBox()
    {
        PickerFixture fx;
        DirFrame f;
        Parts p(f);
        showInCC2(f);
        // Selection ignores case: OTHER.MNU selects other.mnu, and the path box takes the list's
        // own spelling.
        f.SelectFile(QStringLiteral("OTHER.MNU"));
        QCOMPARE(f.FileName(), QStringLiteral("other.mnu"));
        QCOMPARE(f.PathText(), QStringLiteral("other.mnu"));
        QCOMPARE(p.files->property("Tag").toString(), QStringLiteral("1"));  // as every list search leaves it
        // The file selected already, selected again: the path box shows it again.
        f.SetPathText(QStringLiteral("typed"));
        f.SelectFile(QStringLiteral("other.mnu"));
        QCOMPARE(f.PathText(), QStringLiteral("other.mnu"));
        // An unknown name falls back to the first row, fcw32.mnu, and the path box shows it.
        f.SelectFile(QStringLiteral("none.mnu"));
        QCOMPARE(f.FileName(), QStringLiteral("fcw32.mnu"));
        QCOMPARE(f.PathText(), QStringLiteral("fcw32.mnu"));

        // A folder change clears the selection and leaves the path box alone...
        f.SetDir(QStringLiteral("C:\\Quorvane\\Pools"));
        QCOMPARE(f.FileName(), QString());
        QCOMPARE(f.PathText(), QStringLiteral("fcw32.mnu"));
        // ...while SetTxtPath without its argument takes the (missing) selection.
        f.SetTxtPath();
        QCOMPARE(f.PathText(), QString());

        // The *.none mask empties the list, so SelectFile finds nothing and the typed text is left
        // in the path box.
        f.SetDir(QStringLiteral("C:\\Quorvane\\Pools"));
        f.SetMask(QStringLiteral("*.none"));
        f.SetPathText(QStringLiteral("typed.pool"));
        f.SelectFile(QStringLiteral("typed.pool"));
        QCOMPARE(f.FileName(), QString());
        QCOMPARE(f.PathText(), QStringLiteral("typed.pool"));
        f.SetTxtPath(true);
        QCOMPARE(f.PathText(), QString());  // an empty list empties the path box
    }

    void doubleClickRaisesTheEvent()
    {
        PickerFixture fx;
        DirFrame f;
        Parts p(f);
        showInCC2(f);
        // The first double-click on row 0 emits DoubleClick once. With mbDblClick false, the
        // second emits nothing, so the count stays at 1.
        QSignalSpy spy(&f, &DirFrame::DoubleClick);
        const QPoint at = p.files->visualItemRect(p.files->item(0)).center();
        doubleClick(p.files->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(spy.count(), 1);
        f.mbDblClick = false;
        doubleClick(p.files->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(spy.count(), 1);
    }

    void setters()
    {
        PickerFixture fx;
        DirFrame f;
        Parts p(f);
        QPushButton ok;
        f.SetParentOkButton(&ok);
        QCOMPARE(f.mbtnParentOK.data(), &ok);
        // SetCustom shows the path box editable. LockPathText, EnableFileMask and SetFraDirVisible
        // then each change one control that is checked directly.
        f.SetCustom();
        QVERIFY(!p.path->isHidden());
        QVERIFY(!p.path->isReadOnly());
        f.LockPathText(true);
        QVERIFY(p.path->isReadOnly());
        f.EnableFileMask(false);
        QVERIFY(!p.mask->isEnabled());
        f.SetFraDirVisible(false);
        QVERIFY(f.findChild<QWidget*>(QStringLiteral("fraDir"))->isHidden());
        f.SetFraDirVisible(true);

        f.LockPathText(false);
        // DisableControls disables the lists, the mask, the drive box and the go-to buttons. It
        // gives the folder list and the path box an E0E0E0 base and makes the path box read-only,
        // even though it was just unlocked.
        f.DisableControls();
        for (QWidget* w : {static_cast<QWidget*>(p.dir), static_cast<QWidget*>(p.files), static_cast<QWidget*>(p.mask),
                 static_cast<QWidget*>(p.drive), static_cast<QWidget*>(p.gotoCC2)})
            QVERIFY(!w->isEnabled());
        QVERIFY(p.path->isReadOnly());
        QCOMPARE(p.dir->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(p.path->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
        // EnableControls gives the folder list back the application palette's base colour and
        // enables the controls again.
        f.EnableControls();
        QVERIFY(p.dir->isEnabled());
        QVERIFY(p.gotoSets->isEnabled());
        QVERIFY(p.path->isReadOnly());  // the lock is the owner's to lift
        QCOMPARE(p.dir->palette().color(QPalette::Base), QApplication::palette(p.dir).color(QPalette::Base));
    }
};

// Creates the application and runs every private slot. Each _data slot supplies rows to the slot
// of the same name.
QTEST_MAIN(TestDirFrame)
#include "tst_DirFrame.moc"
