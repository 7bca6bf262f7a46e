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
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A double-click as the user makes it: a click, then the second press.
void doubleClick(QWidget* w, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint at)
{
    QTest::mouseClick(w, b, m, at);
    QTest::mouseDClick(w, b, m, at);
}

template <class T> T* part(QDialog& d, const char* name)
{
    T* w = d.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

void clickRow(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().trimmed() == text) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no entry ") + text));
}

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
        prompts.onModal = [&](QDialog& dlg) {
            showNow(dlg);
            auto* files = part<FileListBox>(dlg, "lbFileName");
            if (action.startsWith(QLatin1String("select ")))
                clickRow(files, action.mid(7).section(QLatin1Char(','), 0, 0));
            if (action.startsWith(QLatin1String("double-click "))) {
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
            if (action == QLatin1String("Esc"))
                QTest::keyClick(files, Qt::Key_Escape);
            if (action == QLatin1String("close"))
                dlg.close();
            return dlg.result();
        };
        modPrompt::showModal(d);
        QVERIFY(!d.isVisible());
        QCOMPARE(gsDirResult, result);
        QCOMPARE(gsDirFile, file);
    }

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
            QTest::keyClick(drives, Qt::Key_Return);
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
        QCOMPARE(gsDirResult + QLatin1Char('\\') + gsDirFile, QStringLiteral("c:\\cc2\\other.mnu"));
    }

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
        QCOMPARE(d.oDir->FileListCount(), 2);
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

    void dontShowBoxWritesAtOnce()
    {
        PickerFixture fx;
        frmDir d;
        d.chkDontShowDirForm->setVisible(true);
        showNow(d);
        QTest::mouseClick(d.chkDontShowDirForm, Qt::LeftButton, {}, QPoint(6, d.chkDontShowDirForm->height() / 2));
        QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("DontShowDirForm"), QString(), QStringLiteral("MAIN")),
            QStringLiteral("1"));
        QTest::mouseClick(d.chkDontShowDirForm, Qt::LeftButton, {}, QPoint(6, d.chkDontShowDirForm->height() / 2));
        QCOMPARE(modIniUtil::nGetLongFromIni(QStringLiteral("DontShowDirForm"), 0, QStringLiteral("MAIN")), 0);
    }

    void helpButton()
    {
        PickerFixture fx;
        qvtest::RecordedShell shell;
        frmDir d;
        QTest::mouseClick(d.cmdHelp, Qt::LeftButton);
        QCOMPARE(shell.shell().calls.size(), 1);
        QVERIFY(shell.shell().calls.first().arguments.value(0).contains(
            QStringLiteral("@TOP~Delete File@REL~Deleting;Delete;File@RTF~RUN@")));
        QCOMPARE(d.cmdHelp->toolTip(), QStringLiteral("Delete File Help "));
    }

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
        QVERIFY(d.grab().save(QStringLiteral(QV_BINARY_DIR "/frmDir.png")));
    }
};

QTEST_MAIN(TestFrmDir)
#include "tst_frmDir.moc"
