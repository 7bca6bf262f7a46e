/*
 * Tests the main window's set handling against a small menu file: reading it into the window's
 * bars, reporting missing pictures, the shrink and zoom items and their keys, and the delete-set
 * dialog. Every test builds a Window, which writes the ini and the menu file into a program
 * folder, sets the service globals and opens a frmMain. Its destructor takes all of that down
 * again, so each test starts from the same state. Sizes are compared in twips at 15 per pixel, so
 * n pixels appear as n * 15.
 */
#include "files/DirFrame.h"
#include "files/frmDir.h"
#include "iconviews/IconBar.h"
#include "mainwindow/frmMain.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "setspools/SetsWindow.h"
#include "setspools/setreader.h"
#include "testsupport/qvtest.h"

#include "platform/screen.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

namespace {

// Written whole by every Window; bytes passed to its constructor are appended after the [APPS] and
// [ALIGNMENT] sections.
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");

// A host folder C:\CC2 whose application "Test" (slot 0) has the menu file test.mnu, the
// bars docked by their custom alignment, and a main window.
struct Window {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    // Built last in the constructor, once the ini, the globals and the menu file are in place.
    std::unique_ptr<frmMain> form;

    // The ini argument adds sections; for example "[SETS]\r\nButtonWidth=24\r\n" gives the size
    // that a later zoom starts from.
    explicit Window(const QByteArray& ini = QByteArray())
    {
        // At 15 twips per pixel a 24-pixel button is 360 twips; the destructor sets the scale back
        // to 0, 0.
        plat::setTwipsPerPixelForTests(15, 15);
        pf.writeFile(kIni, "[APPS]\r\nIconPoolTest=test.mnu\r\n[ALIGNMENT]\r\nView=Custom\r\n" + ini);
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsSetName[0] = QStringLiteral("Test");
        pf.makeFolder(gsCC2IconDir);
        // The read spreads these lines over the bars as readsIntoTheWindowsBars expects: three
        // buttons on bar 0 and one on bar 1. The Icons folder made above stays empty.
        pf.writeFile(QStringLiteral("C:\\CC2\\test.mnu"),
            "#0,A:[a]a;\r\n#2,#Icons\\Gone.bmp:[b]b;\r\n#100,C:[c]c;\r\n&File:\r\n");
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
    }
    ~Window()
    {
        // The window goes first, before the service globals it was built with are reset; the scale
        // is put back last.
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }
    IconBar* bar(int i) const { return form->findChild<IconBar*>(QStringLiteral("cc2IconBar(%1)").arg(i)); }
    QString panel(const QString& key) const { return form->findChild<QLabel*>(key)->text(); }
    // Reads a key of the [SETS] section with an empty default, so a key never written compares as
    // an empty string.
    QString stored(const QString& key) const
    {
        return modIniUtil::sGetStringFromIni(key, QString(), QStringLiteral("SETS"));
    }
    // Triggers the menu action found by its object name, as a click on the item would.
    void choose(const QString& item) const { form->findChild<QAction*>(item)->trigger(); }
};

}  // namespace

class TestSetsMenu : public QObject
{
    Q_OBJECT

private slots:
    // Loads slot 0's set with no answer prepared for any prompt, so the empty boxes list shows
    // that no message box was raised.
    void readsIntoTheWindowsBars()
    {
        Window w;
        QVERIFY(w.form->bLoadIconBarSet(0, QString()));
        QCOMPARE(w.bar(0)->ButtonCount(), qint16(3));
        QCOMPARE(w.bar(1)->ButtonCount(), qint16(1));
        // The bar's Tag records the slot the set was read from.
        QCOMPARE(w.bar(0)->property("Tag").toString(), QStringLiteral("0"));
        QCOMPARE(w.panel(QStringLiteral("MnuFile")), QStringLiteral("IconBar Set: C:\\CC2\\test.mnu"));
        QCOMPARE(w.panel(QStringLiteral("Misc")), QStringLiteral("Set Missing: [3] Icons"));
        QVERIFY(w.prompts.boxes.isEmpty());
    }

    // The option is set on the window's member directly; the ini value only makes the first load
    // start from False.
    void missingReportFollowsTheOption()
    {
        Window w("[SETS]\r\nShowMissingIconsOnLoadSet=False\r\n");
        int reports = 0;
        w.prompts.onModal = [&reports](QDialog& d) {
            // A bool adds 1 here, so only dialogs whose title contains "Missing Pictures" are
            // counted.
            reports += d.windowTitle().contains(QStringLiteral("Missing Pictures"));
            return int(QDialog::Rejected);
        };
        w.form->mbShowMissingIconsOnLoadSet = false;
        w.form->bLoadIconBarSet(0, QString());
        QCOMPARE(reports, 0);
        w.form->mbShowMissingIconsOnLoadSet = true;
        // Empties the bars between the two loads, so the second load starts from empty bars as the
        // first did.
        w.form->setsWindow().clearBarsQuietly();
        w.form->bLoadIconBarSet(0, QString());
        QCOMPARE(reports, 1);
    }

    // One pixel per step, kept within 8 to 64: 24 shrinks to 23 and zooms to 25, 8 stays 8, 64
    // stays 64, and a zoom from 2 jumps straight to 8, not to 3.
    void sizeItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("pixels");  // bar 0's buttons before
        QTest::addColumn<QString>("stored");
        QTest::newRow("shrink") << "mnuShrinkIcons" << 24 << "23";
        QTest::newRow("zoom") << "mnuZoomIcons" << 24 << "25";
        QTest::newRow("shrink stops at 8") << "mnuShrinkIcons" << 8 << "8";
        QTest::newRow("zoom stops at 64") << "mnuZoomIcons" << 64 << "64";
        QTest::newRow("zoom from below 8") << "mnuZoomIcons" << 2 << "8";
    }
    void sizeItems()
    {
        QFETCH(QString, item);
        QFETCH(int, pixels);
        QFETCH(QString, stored);
        Window w;
        // The model takes twips: 24 pixels is set as 360.
        QVERIFY(w.bar(0)->model().setButtonWidth(pixels * 15));
        QVERIFY(w.bar(0)->model().setButtonHeight(pixels * 15));
        w.choose(item);
        QCOMPARE(w.stored(QStringLiteral("ButtonWidth")), stored);
        QCOMPARE(w.stored(QStringLiteral("ButtonHeight")), stored);
        // No set is shown: the new size waits for the next read.
        QCOMPARE(w.bar(0)->ButtonWidth(), pixels * 15);
    }

    // Once a set is loaded, a zoom from the stored 24 resizes all eight bars and every one of
    // their buttons to 25 * 15 = 375 twips.
    void sizeItemsResizeTheShownSet()
    {
        Window w("[SETS]\r\nButtonWidth=24\r\nButtonHeight=24\r\n");
        QVERIFY(w.form->bLoadIconBarSet(0, QString()));
        // Marks slot 0's set as the one shown, which is what makes the zoom resize the bars and
        // not only store the size.
        giCurSet = 0;
        // Set before the zoom, so that the check below shows the resize leaves the Changed flag as
        // it was.
        w.bar(0)->setChanged(true);
        // The bars keep what they show: the file is not read again.
        w.pf.writeFile(QStringLiteral("C:\\CC2\\test.mnu"), "#0,Z:[z]z;\r\n");
        w.choose(QStringLiteral("mnuZoomIcons"));
        for (int b = 0; b < 8; ++b) {
            QCOMPARE(w.bar(b)->ButtonWidth(), 25 * 15);
            QCOMPARE(w.bar(b)->ButtonHeight(), 25 * 15);
            for (int i = 1; i <= w.bar(b)->ButtonCount(); ++i)
                QCOMPARE(w.bar(b)->element(i)->width, 25 * 15);
        }
        QCOMPARE(w.bar(0)->ButtonCount(), qint16(3));
        QCOMPARE(w.bar(1)->ButtonCount(), qint16(1));
        QCOMPARE(w.bar(0)->element(1)->toolTip, QStringLiteral("a"));
        QVERIFY(w.bar(0)->Changed());
        // The resize neither sets the auto-clear flag nor hides the bar.
        QVERIFY(!gbAutoClear);
        QVERIFY(!w.bar(0)->isHidden());
    }

    // The keys go through the same size steps as the menu items: from 24 the plus key stores 25.
    // Because no set is shown, the bar stays at 24, so the minus key then stores 23, not 24.
    void sizeItemsKeys()
    {
        Window w;
        const QAction* shrink = w.form->findChild<QAction*>(QStringLiteral("mnuShrinkIcons"));
        const QAction* zoom = w.form->findChild<QAction*>(QStringLiteral("mnuZoomIcons"));
        QCOMPARE(shrink->text(), QStringLiteral("Shrin&k Icons"));
        QCOMPARE(zoom->text(), QStringLiteral("&Zoom Icons"));
        // Ctrl+NumPad- and Ctrl+NumPad+ come through the window's key preview, which leaves
        // the key to the focused control as well; a shortcut of the item's own would take
        // the key away from it.
        QVERIFY(shrink->shortcut().isEmpty());
        QVERIFY(zoom->shortcut().isEmpty());
        QVERIFY(w.bar(0)->model().setButtonWidth(24 * 15));
        QVERIFY(w.bar(0)->model().setButtonHeight(24 * 15));
        QTest::keyClick(w.form.get(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(w.stored(QStringLiteral("ButtonWidth")), QStringLiteral("25"));
        // No set is shown: the bars keep their size, and the next step starts from it again.
        QTest::keyClick(w.form.get(), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(w.stored(QStringLiteral("ButtonWidth")), QStringLiteral("23"));
    }

    void deleteMnuFile_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("shown");
        QTest::newRow("the folder holds set files") << "*.mnu" << true;
        QTest::newRow("no file of the mask: nothing shown") << "*.pool" << false;
    }
    // DeleteMnuFile opens a file dialog only when the folder holds a file that matches the mask.
    // The static_cast relies on that frmDir being the only modal dialog raised.
    void deleteMnuFile()
    {
        QFETCH(QString, mask);
        QFETCH(bool, shown);
        Window w;
        w.pf.writeFile(QStringLiteral("C:\\CC2\\other.mnu"), "#0,A:[a]a;\r\n");
        QString tag;
        QString title;
        QString selected;
        w.prompts.onModal = [&](QDialog& d) {
            // The dialog is rejected after its Tag, title and selected file are recorded.
            auto& dir = static_cast<frmDir&>(d);
            tag = dir.Tag();
            title = dir.windowTitle();
            selected = dir.oDir->FileName();
            return int(QDialog::Rejected);
        };
        modFrmMain::DeleteMnuFile(QStringLiteral("C:\\CC2\\test.mnu"), QStringLiteral("Delete IconBar Set"), mask);
        // With the mask *.pool there is no dialog, so the tag stays empty.
        if (!shown) {
            QVERIFY(tag.isEmpty());
            return;
        }
        QCOMPARE(tag, QStringLiteral("DELETE"));
        QCOMPARE(title, QStringLiteral("Delete IconBar Set"));
        // The file passed in is preselected in the dialog's list.
        QCOMPARE(selected.toLower(), QStringLiteral("test.mnu"));
        // Cancelled: the file stays.
        QVERIFY(!w.pf.readFile(QStringLiteral("C:\\CC2\\test.mnu")).isEmpty());
    }
};

QTEST_MAIN(TestSetsMenu)
#include "tst_setsmenu.moc"
