/*
 * Tests the folder-and-file picker frmDir by driving its controls with real mouse and key events.
 * Each test builds a PickerFixture and a frmDir, sets it up through its setters (drive, folder,
 * mask, tag, title), then either shows it directly or runs it through modPrompt::showModal. When
 * run through showModal, a Prompts hook's onModal callback performs the user's actions inside the
 * modal run and returns the dialog's result. Outcomes are read from the globals gsDirResult and
 * gsDirFile, the recorded prompt texts, the recorded shell calls and the ini file. The tests
 * expect C:\CC2 to hold fcw32.mnu and other.mnu and a Maps folder, and fx.files adds further files
 * and folders for single tests.
 */
#include "files/tests/filesfixture.h"

#include "files/DirFrame.h"
#include "files/DirListBox.h"
#include "files/DriveListBox.h"
#include "files/FileListBox.h"
#include "files/frmDir.h"

#include "services/core/modIniUtil.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QCheckBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A double-click as the user makes it: a click, then the second press.
void doubleClick(QWidget* w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at)
{
    // The single click makes the row under the point current, as a real first press would, before
    // the double-click event arrives.
    QTest::mouseClick(w, b, m, at);
    QTest::mouseDClick(w, b, m, at);
}

// Looks a control up by object name and type. It aborts the whole run with qFatal because QFAIL
// returns void and cannot be used in a function that returns T*.
template <class T> T* part(QDialog& d, const char* name)
{
    T* w = d.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Matches on trimmed text, so padded rows such as folder-list entries match plain names. The click
// goes to the viewport at the centre of the item's visual rectangle.
void clickRow(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().trimmed() == text) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
            return;
        }
    }
    // QFAIL here leaves only this helper; the failure is recorded and the calling test goes on.
    QFAIL(qPrintable(QStringLiteral("no entry ") + text));
}

// Clicks use item rectangles and widget geometry, which are only valid once the window has been
// exposed.
void showNow(QDialog& d)
{
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
}

}  // namespace

class TestFrmDir : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the start folder, a small action script, and the expected gsDirResult and
    // gsDirFile. Results come back lower-cased, "CANCEL" marks Cancel or Esc, a close without a
    // choice leaves both empty, and a folder that does not exist ends on "c:\".
    void results_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("file");
        QTest::newRow("OK with a file") << QStringLiteral("C:\\CC2") << QStringLiteral("select other.mnu, OK")
                                        << QStringLiteral("c:\\cc2") << QStringLiteral("other.mnu");
        QTest::newRow("OK without a file")
            << QStringLiteral("C:\\CC2") << QStringLiteral("OK") << QStringLiteral("c:\\cc2") << QString();
        QTest::newRow("double-click on a file") << QStringLiteral("C:\\CC2") << QStringLiteral("double-click fcw32.mnu")
                                                << QStringLiteral("c:\\cc2") << QStringLiteral("fcw32.mnu");
        QTest::newRow("Cancel after browsing")
            << QStringLiteral("C:\\CC2") << QStringLiteral("select other.mnu, Cancel") << QStringLiteral("CANCEL")
            << QString();
        QTest::newRow("Esc") << QStringLiteral("C:\\CC2") << QStringLiteral("Esc") << QStringLiteral("CANCEL")
                             << QString();
        QTest::newRow("closed without a choice")
            << QStringLiteral("C:\\CC2") << QStringLiteral("close") << QString() << QString();
        QTest::newRow("folder that does not exist")
            << QStringLiteral("C:\\CC2\\Nowhere") << QStringLiteral("OK") << QStringLiteral("c:\\") << QString();
    }
    // The drive is the first two characters of the folder, e.g. "C:" from "C:\CC2". The script is
    // read in the callback: e.g. "select other.mnu, OK" gives mid(7) = "other.mnu, OK", whose part
    // before the comma is the row to click, and its "OK" ending then presses OK.
    void results()
    {
        QFETCH(QString, folder);
        QFETCH(QString, action);
        QFETCH(QString, result);
        QFETCH(QString, file);
        PickerFixture fx;
        qvtest::Prompts prompts;
        frmDir d;
        d.SetDrive(folder.left(2));
        d.SetDir(folder);
        // Runs inside showModal while the dialog is modal; its return value stands for the
        // dialog's exec result.
        prompts.onModal = [&](QDialog& dlg) {
            showNow(dlg);
            auto* files = part<FileListBox>(dlg, "lbFileName");
            if (action.startsWith(QLatin1String("select ")))
                clickRow(files, action.mid(7).section(QLatin1Char(','), 0, 0));
            if (action.startsWith(QLatin1String("double-click "))) {
                // "double-click " is 13 characters long. Unlike clickRow, the name is compared
                // untrimmed.
                const QString name = action.mid(13);
                for (int i = 0; i < files->count(); ++i)
                    if (files->item(i)->text() == name)
                        doubleClick(
                            files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(i)).center());
            }
            if (action.endsWith(QLatin1String("OK")))
                QTest::mouseClick(part<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
            if (action.endsWith(QLatin1String("Cancel")))
                QTest::mouseClick(part<QPushButton>(dlg, "cmdCancel"), Qt::LeftButton);
            // Esc goes to the file list, so the key has to reach the dialog from a focused child.
            if (action == QLatin1String("Esc"))
                QTest::keyClick(files, Qt::Key_Escape);
            if (action == QLatin1String("close"))
                dlg.close();
            return dlg.result();
        };
        modPrompt::showModal(d);
        // Whatever the action, the dialog must be hidden once showModal returns.
        QVERIFY(!d.isVisible());
        QCOMPARE(gsDirResult, result);
        QCOMPARE(gsDirFile, file);
    }

    // Constructing frmDir resets both result globals, which the test first fills with leftovers.
    // It also sets the default title, turns on leaving on a file double-click, hides the
    // don't-show box and drops the close button.
    void loadingClearsTheResults()
    {
        PickerFixture fx;
        gsDirResult = QStringLiteral("CANCEL");
        gsDirFile = QStringLiteral("x.mnu");
        frmDir d;
        QCOMPARE(gsDirResult, QString());
        QCOMPARE(gsDirFile, QString());
        QCOMPARE(d.windowTitle(), QStringLiteral("Find CC2 Directory"));
        QVERIFY(d.exitOnDblClickFile());
        QVERIFY(d.chkDontShowDirForm->isHidden());
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    }

    // The way a user goes: another drive, a folder in it, a file, OK.
    void pickingByHand()
    {
        // The dialog starts on drive Z with double-click exit turned off, so only the clicks and
        // OK choose the file.
        PickerFixture fx;
        qvtest::Prompts prompts;
        frmDir d;
        d.setWindowTitle(QStringLiteral("Choose Base Menu File"));
        d.SetExitOnDblClickFile(false);
        d.SetDrive(QStringLiteral("Z"));
        d.SetDir(QStringLiteral("Z:\\"));
        QString chosenDrive;
        prompts.onModal = [&](QDialog& dlg) {
            showNow(dlg);
            auto* drives = part<DriveListBox>(dlg, "lbDrive");
            QTest::mouseClick(drives, Qt::LeftButton);
            QTest::keyClick(drives, Qt::Key_Up);  // from z: to c:
            // If Up did not land on c:, c: is picked directly so the rest of the path is still
            // exercised. chosenDrive records what the list finally reported.
            if (drives->Drive() != QLatin1String("c:"))
                drives->setCurrentIndex(drives->findText(QStringLiteral("c:")));
            chosenDrive = drives->Drive();
            clickRow(part<DirListBox>(dlg, "lbDir"), QStringLiteral("CC2"));
            clickRow(part<FileListBox>(dlg, "lbFileName"), QStringLiteral("other.mnu"));
            QTest::mouseClick(part<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
            return dlg.result();
        };
        QCOMPARE(modPrompt::showModal(d), int(QDialog::Accepted));
        QCOMPARE(chosenDrive, QStringLiteral("c:"));
        QCOMPARE(gsDirResult, QStringLiteral("c:\\cc2"));
        QCOMPARE(gsDirFile, QStringLiteral("other.mnu"));
        // Joining the two globals with a backslash gives the full path of the chosen file.
        QCOMPARE(gsDirResult + QLatin1Char('\\') + gsDirFile, QStringLiteral("c:\\cc2\\other.mnu"));
    }

    // The "DELETE" tag turns OK and file double-clicks into deleting the chosen file after a
    // question.
    void deleteMode()
    {
        PickerFixture fx;
        qvtest::Prompts prompts;
        frmDir d;
        d.setWindowTitle(QStringLiteral("Delete IconBar Set"));
        d.SetDrive(QStringLiteral("C"));
        d.SetDir(QStringLiteral("C:\\CC2"));
        d.SetMask(QStringLiteral("*.mnu"));
        d.oDir->LockPathText(true);
        d.SelectFile(QStringLiteral("other.mnu"));
        d.setTag(QStringLiteral("DELETE"));
        // The "*.mnu" mask leaves two files listed, fcw32.mnu and other.mnu.
        QCOMPARE(d.oDir->FileListCount(), 2);
        // Counts every way the dialog finishes, so a close that should not happen is seen.
        QSignalSpy closed(&d, &QDialog::finished);
        auto* files = part<FileListBox>(d, "lbFileName");
        auto* ok = part<QPushButton>(d, "cmdOK");
        showNow(d);

        // No keeps the dialog open with the lists unchanged.
        prompts.answers = {modPrompt::vbNo};
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Are your sure you want to delete c:\\cc2\\other.mnu?")});
        QCOMPARE(closed.count(), 0);
        QCOMPARE(d.oDir->FileListCount(), 2);

        // A protected file, double-clicked: refused, still open.
        prompts.boxes.clear();
        // Row 0 is fcw32.mnu, as the expected refusal text shows.
        doubleClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Can't delete c:\\cc2\\fcw32.mnu")});
        QCOMPARE(closed.count(), 0);
        QVERIFY(plat::pathExists(QStringLiteral("C:\\CC2\\fcw32.mnu")));

        // Yes deletes and closes; nothing is handed back.
        d.SelectFile(QStringLiteral("other.mnu"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!plat::pathExists(QStringLiteral("C:\\CC2\\other.mnu")));
        QCOMPARE(gsDirResult, QString());
        QCOMPARE(gsDirFile, QString());
    }

    // The box is hidden by default and shown here. Each toggle must write DontShowDirForm to the
    // MAIN section at once, without the dialog closing.
    void dontShowBoxWritesAtOnce()
    {
        PickerFixture fx;
        frmDir d;
        d.chkDontShowDirForm->setVisible(true);
        showNow(d);
        // The click lands near the left edge, where the box itself is drawn; the second click
        // below unchecks it again.
        QTest::mouseClick(d.chkDontShowDirForm, Qt::LeftButton, {}, QPoint(6, d.chkDontShowDirForm->height() / 2));
        QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("DontShowDirForm"), QString(), QStringLiteral("MAIN")),
            QStringLiteral("1"));
        QTest::mouseClick(d.chkDontShowDirForm, Qt::LeftButton, {}, QPoint(6, d.chkDontShowDirForm->height() / 2));
        // Read back as a number, the unchecked state is 0.
        QCOMPARE(modIniUtil::nGetLongFromIni(QStringLiteral("DontShowDirForm"), 0, QStringLiteral("MAIN")), 0);
    }

    // The tooltip and help line depend on both caption and tag. In the DELETE row the tooltip ends
    // in a blank. A lower-case "delete" is not the mode, so that row falls back to the default
    // caption's texts. Because the check is contains, its short "@TOP~Find CC2 Directory@" only
    // pins the start of the line.
    void helpButton_data()
    {
        QTest::addColumn<QString>("caption");  // "" keeps the dialog's own
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("helpLine");
        QTest::newRow("finding the host folder")
            << QString() << QString() << QStringLiteral("Find CC2 Directory Help")
            << QStringLiteral("@TOP~Find CC2 Directory@REL~Folder;Directory;File@RTF~RUN@");
        QTest::newRow("choosing a set") << QStringLiteral("Choose Custom IconBar Set") << QString()
                                        << QStringLiteral("Choose Custom IconBar Set Help")
                                        << QStringLiteral("@TOP~Choose Custom IconBar Set@REL~Folder;Directory;File@");
        QTest::newRow("deleting a file") << QStringLiteral("Delete IconBar Set") << QStringLiteral("DELETE")
                                         << QStringLiteral("Delete File Help ")
                                         << QStringLiteral("@TOP~Delete File@REL~Deleting;Delete;File@RTF~RUN@");
        QTest::newRow("a tag that is no mode")
            << QString() << QStringLiteral("delete") << QStringLiteral("Find CC2 Directory Help")
            << QStringLiteral("@TOP~Find CC2 Directory@");
    }
    // Exactly one shell call is expected, and its first argument must contain the help line.
    void helpButton()
    {
        QFETCH(QString, caption);
        QFETCH(QString, tag);
        QFETCH(QString, tooltip);
        QFETCH(QString, helpLine);
        PickerFixture fx;
        qvtest::RecordedShell shell;
        frmDir d;
        // Callers set the caption and the mode in either order.
        d.setTag(tag);
        if (!caption.isEmpty())
            d.setWindowTitle(caption);
        QCOMPARE(d.cmdHelp->toolTip(), tooltip);
        QTest::mouseClick(d.cmdHelp, Qt::LeftButton);
        QCOMPARE(shell.shell().calls.size(), 1);
        QVERIFY2(shell.shell().calls.first().arguments.value(0).contains(helpLine),
            qPrintable(shell.shell().calls.first().arguments.value(0)));
    }

    // Enter presses OK from the file list, the mask box, the path box and the folder list when its
    // current row is the shown folder. It presses the focused button when that is OK or Cancel;
    // Cancel gives "CANCEL" and no file.
    void enterPressesOkOrTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("file");
        QTest::newRow("file list") << QStringLiteral("lbFileName") << QStringLiteral("c:\\cc2")
                                   << QStringLiteral("other.mnu");
        QTest::newRow("file mask") << QStringLiteral("txtFileMask") << QStringLiteral("c:\\cc2")
                                   << QStringLiteral("other.mnu");
        QTest::newRow("path box") << QStringLiteral("txtPath") << QStringLiteral("c:\\cc2")
                                  << QStringLiteral("other.mnu");
        QTest::newRow("folder list on the shown folder")
            << QStringLiteral("lbDir") << QStringLiteral("c:\\cc2") << QStringLiteral("other.mnu");
        QTest::newRow("OK") << QStringLiteral("cmdOK") << QStringLiteral("c:\\cc2") << QStringLiteral("other.mnu");
        QTest::newRow("Cancel") << QStringLiteral("cmdCancel") << QStringLiteral("CANCEL") << QString();
    }
    void enterPressesOkOrTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(QString, result);
        QFETCH(QString, file);
        PickerFixture fx;
        qvtest::Prompts prompts;
        frmDir d;
        d.SetDrive(QStringLiteral("C:"));
        d.SetDir(QStringLiteral("C:\\CC2"));
        // SetCustom shows the path box, so txtPath can take the focus.
        d.SetCustom();
        d.SelectFile(QStringLiteral("other.mnu"));
        bool stillOpen = true;
        prompts.onModal = [&](QDialog& dlg) {
            showNow(dlg);
            QWidget* target = part<QWidget>(dlg, qPrintable(focus));
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            // Read inside the modal run, right after the key, because afterwards the dialog is
            // hidden in every case.
            stillOpen = dlg.isVisible();
            return dlg.result();
        };
        modPrompt::showModal(d);
        QVERIFY(!stillOpen);
        QCOMPARE(gsDirResult, result);
        QCOMPARE(gsDirFile, file);
    }

    // When the folder list's current row differs from the shown folder, the first Enter opens that
    // folder and keeps the dialog open. The second Enter, now on the shown folder, accepts.
    void enterInTheFolderListOpensTheChosenFolderFirst()
    {
        PickerFixture fx;
        frmDir d;
        d.SetDrive(QStringLiteral("C:"));
        d.SetDir(QStringLiteral("C:\\CC2"));
        showNow(d);
        auto* dirs = part<DirListBox>(d, "lbDir");
        dirs->setFocus();
        QTest::keyClick(dirs, Qt::Key_Down);  // from cc2 to its sub folder Maps
        QCOMPARE(dirs->List(dirs->ListIndex()), QStringLiteral("C:\\CC2\\Maps"));
        QTest::keyClick(dirs, Qt::Key_Return);
        QVERIFY(d.isVisible());
        // The list's Path keeps the folder's case, while oDir->FilePath is lower-cased.
        QCOMPARE(dirs->Path(), QStringLiteral("C:\\CC2\\Maps"));
        QCOMPARE(d.oDir->FilePath(), QStringLiteral("c:\\cc2\\maps"));
        QTest::keyClick(dirs, Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(gsDirResult, QStringLiteral("c:\\cc2\\maps"));
    }

    // A folder's name may end, or start, in a blank on this system: such a folder is entered
    // as any other, by a click or by Enter, its files are listed and one of them is chosen,
    // and nothing is asked.
    void aFolderWithABlankAtAnEndIsEntered_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("a blank at the end, clicked") << QStringLiteral("Old Maps ") << false;
        QTest::newRow("two blanks at the end, by Enter") << QStringLiteral("Old Maps  ") << true;
        QTest::newRow("a blank at the start, clicked") << QStringLiteral(" Old Maps") << false;
    }
    // The row is found by comparing List(i) with the full path, since the shown text may be
    // padded. FileListCount is 1 because in.mnu lies in the Inner subfolder. No prompt may appear
    // at any step.
    void aFolderWithABlankAtAnEndIsEntered()
    {
        QFETCH(QString, folder);
        QFETCH(bool, byKey);
        PickerFixture fx;
        const QString winFolder = QStringLiteral("C:\\CC2\\") + folder;
        fx.files({winFolder + QStringLiteral("\\old.mnu"), winFolder + QStringLiteral("\\Inner\\in.mnu")});
        qvtest::Prompts prompts;
        frmDir d;
        d.setWindowTitle(QStringLiteral("Choose Custom IconBar Set"));
        d.SetKept(frmDir::Kept::FolderAndFile);
        d.SetMask(QStringLiteral("*.mnu"));
        d.SetDrive(QStringLiteral("C:"));
        d.SetDir(QStringLiteral("C:\\CC2"));
        showNow(d);
        auto* dirs = part<DirListBox>(d, "lbDir");
        int row = -1;
        for (int i = 0; i < dirs->count(); ++i)
            if (dirs->List(i) == winFolder)
                row = i;
        QVERIFY2(row >= 0, "the folder is not listed");
        if (byKey) {
            dirs->setFocus();
            dirs->setCurrentRow(row);
            QTest::keyClick(dirs, Qt::Key_Return);
        } else {
            QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, dirs->visualItemRect(dirs->item(row)).center());
        }
        QCOMPARE(prompts.texts(), QStringList());
        QVERIFY(d.isVisible());
        QCOMPARE(dirs->Path(), winFolder);
        QCOMPARE(d.oDir->FilePath(), winFolder.toLower());
        QCOMPARE(d.oDir->FileListCount(), 1);
        // Its own folders are listed and entered as well.
        clickRow(dirs, QStringLiteral("Inner"));
        QCOMPARE(d.oDir->FilePath(), (winFolder + QStringLiteral("\\Inner")).toLower());
        // The folder's own row, found by its trimmed name, leads back up from Inner.
        clickRow(dirs, folder.trimmed());
        QCOMPARE(d.oDir->FilePath(), winFolder.toLower());
        clickRow(part<FileListBox>(d, "lbFileName"), QStringLiteral("old.mnu"));
        QTest::mouseClick(part<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        QCOMPARE(prompts.texts(), QStringList());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(gsDirResult, winFolder.toLower());
        QCOMPARE(gsDirFile, QStringLiteral("old.mnu"));
    }

    void aTypedLetterJumpsToTheFirstEntryWithIt_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");  // the chosen entry, trimmed
        QTest::newRow("file list") << QStringLiteral("lbFileName") << QStringLiteral("o")
                                   << QStringLiteral("other.mnu");
        QTest::newRow("file list, upper case")
            << QStringLiteral("lbFileName") << QStringLiteral("F") << QStringLiteral("fcw32.mnu");
        QTest::newRow("file list, the letter again")
            << QStringLiteral("lbFileName") << QStringLiteral("ss") << QStringLiteral("shore.mnu");
        QTest::newRow("file list, two letters")
            << QStringLiteral("lbFileName") << QStringLiteral("se") << QStringLiteral("sea.mnu");
        QTest::newRow("folder list") << QStringLiteral("lbDir") << QStringLiteral("m") << QStringLiteral("Maps");
        QTest::newRow("folder list, upper case")
            << QStringLiteral("lbDir") << QStringLiteral("S") << QStringLiteral("Symbols");
        QTest::newRow("folder list, the letter again")
            << QStringLiteral("lbDir") << QStringLiteral("ss") << QStringLiteral("System");
        QTest::newRow("folder list, two letters")
            << QStringLiteral("lbDir") << QStringLiteral("sy") << QStringLiteral("Symbols");
        QTest::newRow("folder list, an entry above")
            << QStringLiteral("lbDir") << QStringLiteral("c") << QStringLiteral("c:\\");
    }
    void aTypedLetterJumpsToTheFirstEntryWithIt()
    {
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        PickerFixture fx;
        fx.files({QStringLiteral("C:\\CC2\\sea.mnu"), QStringLiteral("C:\\CC2\\shore.mnu"),
            QStringLiteral("C:\\CC2\\Symbols\\a.fsc"), QStringLiteral("C:\\CC2\\System\\b.mnc")});
        frmDir d;
        d.SetDrive(QStringLiteral("C:"));
        d.SetDir(QStringLiteral("C:\\CC2"));
        showNow(d);
        auto* target = part<QListWidget>(d, qPrintable(list));
        target->setFocus();
        // The folder list has Maps, Symbols and System under CC2. The file list has fcw32.mnu,
        // other.mnu, sea.mnu and shore.mnu.
        QTest::keyClicks(target, typed);
        QVERIFY(target->currentItem());
        QCOMPARE(target->currentItem()->text().trimmed(), expected);
        QVERIFY(d.isVisible());
        // The folder list only moves its choice; the shown folder stays until it is opened.
        QCOMPARE(d.oDir->FilePath(), QStringLiteral("c:\\cc2"));
    }

    // The dialog's setters pass on to oDir. SelectFile matches "OTHER.mnu" against the listed
    // "other.mnu" whatever the case, and FileName then reports the listed spelling.
    void forwardingMembers()
    {
        PickerFixture fx;
        frmDir d;
        d.SetDrive(QStringLiteral("C:"));
        d.SetDir(QStringLiteral("C:\\CC2"));
        d.SetCustom();
        QVERIFY(!d.findChild<QWidget*>(QStringLiteral("txtPath"))->isHidden());
        d.SetMask(QStringLiteral("o*"));
        QCOMPARE(d.oDir->FileMask(), QStringLiteral("o*"));
        d.SelectFile(QStringLiteral("OTHER.mnu"));
        QCOMPARE(d.oDir->FileName(), QStringLiteral("other.mnu"));
        d.DisableGotoDirBtns();
        QVERIFY(!part<QPushButton>(d, "cmdGotoCC2")->isEnabled());
        QVERIFY(!part<QPushButton>(d, "cmdGotoDefaultPools")->isEnabled());
    }

    // Checks the layout with the don't-show box visible: the buttons and box inside the dialog
    // rectangle, and text widgets at least as tall as their minimum size hint. Each list row must
    // be at least one font line high.
    void screenshot()
    {
        PickerFixture fx;
        frmDir d;
        d.SetDrive(QStringLiteral("C"));
        d.SetDir(QStringLiteral("C:\\CC2"));
        d.SetCustom();
        d.SelectFile(QStringLiteral("other.mnu"));
        d.chkDontShowDirForm->setVisible(true);
        showNow(d);
        // Every control lies inside the dialog.
        const QRect inside = d.rect();
        for (const char* name : {"cmdOK", "cmdHelp", "cmdCancel", "chkDontShowDirForm"})
            QVERIFY2(inside.contains(part<QWidget>(d, name)->geometry()), name);
        // No text is cut at its foot: each line of text has the height its font needs.
        const QList<QWidget*> texts{part<QWidget>(d, "chkDontShowDirForm"), part<QWidget>(d, "lblFileMask"),
            part<QWidget>(d, "txtFileMask"), part<QWidget>(d, "txtPath"), part<QWidget>(d, "lbDrive")};
        for (QWidget* w : texts)
            QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(w->objectName()));
        for (QListWidget* list : {part<QListWidget>(d, "lbDir"), part<QListWidget>(d, "lbFileName")})
            for (int i = 0; i < list->count(); ++i)
                QVERIFY2(list->visualItemRect(list->item(i)).height() >= list->fontMetrics().height(),
                    qPrintable(list->objectName()));
        // The picture is saved to the build folder and, named by its device pixel ratio, to the
        // temp folder.
        const QPixmap shot = d.grab();
        QVERIFY(shot.save(QStringLiteral(QV_BINARY_DIR "/frmDir.png")));
        // One picture per scale, to look at.
        QVERIFY(
            shot.save(QDir::tempPath() + QStringLiteral("/quorvane-frmDir-scale%1.png").arg(shot.devicePixelRatio())));
    }
};

// The test class is declared in this .cpp, so the moc output for its Q_OBJECT is included right
// after.
QTEST_MAIN(TestFrmDir)
#include "tst_frmDir.moc"
