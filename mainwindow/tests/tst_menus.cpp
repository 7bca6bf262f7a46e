/*
 * Tests the main window's menu bar, its check-mark toggles, its keyboard shortcuts and its
 * mouse-wheel routing, all against a window built from a fake program folder. The Window fixture
 * writes a settings file and a menu file, installs a fresh message handler and shows frmMain;
 * message boxes, modal dialogs and shell calls are recorded rather than shown or run. Each test
 * builds its own Window, so service globals are set up and reset once per test. The kMenuBar table
 * drives both the check of menu order and the per-item data test. Tests that need a restart call
 * Window::start, which rebuilds the window over the same settings file so stored values carry
 * over.
 */
#include "grid/GridView.h"
#include "grid/core/Spread.h"
#include "iconviews/ImageView.h"
#include "iconviews/frmZoomPoolImageSize.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainMenus.h"
#include "mainwindow/frmMainPoolFiles.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"
#include "mainwindow/mainkeys.h"
#include "platform/screen.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/texteditor.h"
#include "services/core/vbkeys.h"
#include "setspools/pooltools.h"
#include "testsupport/qvtest.h"
#include "wheelcontrol/Rotavex.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The settings file path in the program's Windows form. Tests compare it directly with logged
// "edit:" events and map it through pf.nativeOf whenever they touch the real file.
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");

// A host folder C:\CC2 with one application "Test" (test.mnu) and a shown main window.
// Message boxes, modal dialogs and started programs are recorded in one log.
struct Window {
    // Fake program folder: writeFile, readFile and makeFolder take the Windows paths the program
    // uses, and nativeOf gives the matching path on this machine.
    qvtest::ProgramFolder pf;
    // Records each message box in boxes (texts() gives their texts), answers prompts from the
    // answers queue, and passes each modal dialog to onModal.
    qvtest::Prompts prompts;
    // Records shell calls instead of starting programs; tests set result and textEditor on shell()
    // to choose how starts and text-file opens turn out.
    qvtest::RecordedShell shell;
    qvtest::ExitRecorder exits;
    // Class names of the modal dialogs seen so far, each as "modal:" plus the name; events()
    // empties it.
    QStringList log;
    // The window under test; start() replaces it and the destructor destroys it before the globals
    // are reset.
    std::unique_ptr<frmMain> form;

    // Extra settings text is appended after the [APPS] section, so callers add whole sections. For
    // example, Window("[SETS]\r\nAutoClear=1\r\n") gives a file with [APPS] first and then [SETS].
    explicit Window(const QByteArray& ini = QByteArray())
    {
        // Fixes the twips-per-pixel ratio for the length of the test; the destructor sets it back
        // to 0, 0.
        plat::setTwipsPerPixelForTests(15, 15);
        // The settings file must exist before start() below, because the window reads it while it
        // is being built.
        pf.writeFile(kIni, "[APPS]\r\nIconPoolTest=test.mnu\r\n" + ini);
        // A new message handler per test, so log paths and recorded messages from one test do not
        // reach the next.
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        pf.makeFolder(gsCC2IconDir);
        // This is the menu file that [APPS] names through IconPoolTest=test.mnu; the Restore
        // Original submenu gets one entry for it.
        pf.writeFile(QStringLiteral("C:\\CC2\\test.mnu"), "#0,A:[a]a;\r\n&File:\r\n");
        // By default every modal dialog is logged by class name and rejected, so no dialog waits
        // for input. For example, the About item leaves "modal:frmAbout" in the log. Tests that
        // need another answer replace this handler.
        prompts.onModal = [this](QDialog& d) {
            log << QStringLiteral("modal:") + QString::fromLatin1(d.metaObject()->className());
            d.reject();
            return int(QDialog::Rejected);
        };
        // Runs last, so the window sees the settings, folders and menu file written above, and any
        // dialog it opens at startup already goes through onModal.
        start();
    }
    ~Window()
    {
        // The window is destroyed first, while the service globals it was built with still hold
        // their values; only then are the globals and the twips ratio reset.
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }
    void start()
    {
        // Destroys any current window first, so at most one frmMain exists. Called again by a
        // test, this gives a restart that reads back what the first window stored.
        form.reset();
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
        form->show();
    }
    frmMainMenus& menus() const { return form->menus(); }
    // Finds a child action by object name, for example "mnuAutoClear"; gives null when there is
    // none, which menuBarItem checks before use.
    QAction* action(const QString& name) const { return form->findChild<QAction*>(name); }
    QString stored(const QString& key, const QString& section) const
    {
        // Reads the value straight from the settings file through modIniUtil, passing "?" as the
        // fallback argument, so tests see what was written and not the window's copy.
        return modIniUtil::sGetStringFromIni(key, QStringLiteral("?"), section);
    }
    // Everything the last steps showed or started, in order.
    QStringList events()
    {
        // Events come out grouped, not in the order they happened: modal dialogs first, then
        // message boxes as "box:" plus text, then shell calls as kind, colon and program, for
        // example "start:C:\CC2\fcw32.exe".
        QStringList out = log;
        for (const auto& b : std::as_const(prompts.boxes))
            out << QStringLiteral("box:") + b.text;
        for (const auto& c : std::as_const(shell.shell().calls))
            out << c.kind + QLatin1Char(':') + c.program;
        // All three sources are emptied, so the next call reports only what happened after this
        // one.
        log.clear();
        prompts.boxes.clear();
        shell.shell().calls.clear();
        return out;
    }
};

// One expected menu-bar entry; menu and item are object names, caption is the text with its &
// accelerator marks.
struct MenuRow {
    const char* menu;
    const char* item;
    const char* caption;
    // The expected enabled state; a disabled item is checked but never triggered.
    bool enabled;
    // What triggering it shows or starts (a prefix of one logged event); empty: nothing
    // that this table checks (the item's own tests do).
    const char* shows;
};

// The menu bar in menu order. The disabled items wait for the work that builds them.
const MenuRow kMenuBar[] = {
    {"mnuFile", "mnuSaveSet", "&Save Set", true, ""},
    {"mnuFile", "mnuDeleteSet", "&Delete Set", true, ""},
    {"mnuFile", "mnuSavePool", "S&ave Pool", true, "box:Warning: The custom icon pool is empty."},
    {"mnuFile", "mnuDeletePool", "D&elete Pool", true, ""},
    {"mnuFile", "mnuLaunchCC2", "Launch &CC2", true, "box:Could not load CC2"},
    {"mnuFile", "mnuIconPropertiesBrief", "Icon &Properties - Brief [F3]", true, ""},
    {"mnuFile", "mnuIconProperties", "Icon &Properties - Full [F4]", true, "modal:frmCommandLine"},
    {"mnuFile", "mnuExit", "E&xit", true, "skip"},
    {"mnuSets", "mnuNumberOfButtons", "IconBars Icons &Count [F11]", true, "modal:frmBarInfo"},
    {"mnuSets", "mnuSetMissingIcons", "&Missing Icons List", true, "box:No IconBar Set is currently loaded"},
    {"mnuSets", "mnuZoomIcons", "&Zoom Icons", true, ""},
    {"mnuSets", "mnuShrinkIcons", "Shrin&k Icons", true, ""},
    {"mnuSets", "mnuAutoClear", "Don't Au&to-Clear IconBar Sets", true, ""},
    {"mnuSets", "mnuAskToOverwriteChanges", "Ask to &Overwrite Changes", true, ""},
    {"mnuSets", "mnuShowMissingIconsOnLoadSet", "S&how Missing Icons on Load", true, ""},
    {"mnuSets", "mnuReloadCurrentIconBarSet", "&Reload Current IconBar Set", true, ""},
    {"mnuSets", "mnuClearCurrentIconBarSet", "Cl&ear Current IconBar Set", true, ""},
    {"mnuSets", "mnuMultiDeleteFromIconBarSet", "Multi-&Delete - IconBars [F7]", true, "window:frmMultiDelete"},
    {"mnuSets", "mnuSwapPullDownMenuStructure", "Swap &Pull-Down Menu Structure [F10]", true,
        "box:Load an IconBar Set first"},
    {"mnuSets", "mnuSwapIconBars", "S&wap IconBars [F9]", true, "modal:frmSwapIconBars"},
    {"mnuSets", "mnuAlignment", "IconBar &Alignment... [F2]", true, "modal:frmAlign"},
    {"mnuSets", "mnuShowLoadedIconBars", "Show &Loaded IconBars", true, ""},
    {"mnuSets", "mnuShowAllIconBars", "&Show All IconBars", true, ""},
    {"mnuSets", "mnuHideAllIconBars", "&Hide All IconBars", true, ""},
    {"mnuSets", "mnuMyIconBarAlignment", "C&ustom IconBar Alignment", true, ""},
    {"mnuSets", "mnuCC2IconBarAlignment", "CC&2 IconBar Alignment", true, ""},
    {"mnuPools", "mnuCountPoolPics", "Pool Icons &Count [F12]", true, "box:0 Icons in the "},
    {"mnuPools", "mnuPoolMissingIcons", "&Missing Icons List", true,
        "box:There are no icon pictures missing from the "},
    {"mnuPools", "mnuPoolSortOrder", "&Order Z to A", true, ""},
    {"mnuPools", "mnuShowLabels", "Hide &Labels", true, ""},
    {"mnuPools", "mnuZoomPoolIcons", "&Zoom Pool Icons  [F6]", true, "window:frmZoomPoolImageSize"},
    {"mnuPools", "mnuUnSelectAll", "&Un-Select All", true, ""},
    {"mnuPools", "mnuShowMissingIconsOnLoadPool", "S&how Missing Icons on Load", true, ""},
    {"mnuPools", "mnuClearCurrentPool", "Cl&ear Pool Area", true, ""},
    {"mnuPools", "mnuMultiDeleteFromPool", "Multi-&Delete - Pool [F8]", true, ""},
    {"mnuPools", "mnuRemoveMissingIcons", "&Remove Missing Icons", true,
        "box:This will remove any missing bitmaps from the current pool."},
    {"mnuPools", "mnuUpdateInternalBitmaps", "Update &Internal Bitmaps", true,
        "box:This will add any missing or new internal CC2 bitmaps"},
    {"mnuPools", "mnuScanAllPics", "&Scan For New Pool Icons", true, ""},
    {"mnuCommands", "mnuCommandList", "&Command Lines List [F5]", true, ""},
    {"mnuCommands", "mnuConfirmCommandListDeletes", "Confirm Command List &Deletes", true, ""},
    {"mnuCommands", "mnuScriptCommandsList", "&Script Commands List", true, "window:frmScriptCommandsList"},
    {"mnuCommands", "mnuSplitCommandLines", "Split Co&mmand Line", true, ""},
    {"mnuOptions", "mnuScanFileExclusionList", "Scan File &Exclusion List", true, "modal:frmExlusionList"},
    {"mnuOptions", "mnuInternalCC2PicSupport", "Internal CC2 &Pics - Bitmaps", true,
        "box:Quorvane may have to be restarted to see all pictures"},
    {"mnuOptions", "mnuAddApplication", "Add &Application", true, "modal:frmAddApp"},
    {"mnuOptions", "mnuRestoreOriginalMnu", "&Restore Original mnu", true, "skip"},
    {"mnuOptions", "mnuFindCC2Directory", "&Find CC2 Folder", true, ""},
    {"mnuOptions", "mnuCenterForm", "Center Form (Ctrl+Alt+C)", true, ""},
    {"mnuOptions", "mnuLoadIniFile", "&Ini File (Ctrl+Alt+I)", true, "edit:C:\\Quorvane\\Quorvane.ini"},
    {"mnuOptions", "mnuViewLog", "Today's Lo&g (Ctrl+Alt+G)", true, "edit:"},
    {"mnuHelp", "mnuIconBarSets", "Icon&Bar Sets", true, ""},
    {"mnuHelp", "mnuIconPools", "Icon &Pools", true, ""},
    {"mnuHelp", "mnuIssuesAndFixes", "&Issues And Fixes", true, ""},
    {"mnuHelp", "mnuAllHelpTopics", "&Help Topics [F1]", true, ""},
    {"mnuHelp", "mnuAbout", "&About", true, "modal:frmAbout"},
};

// The items of the menu bar as "menu/item", separators left out, sub menus as one item.
QStringList menuBarItems(const frmMain& form)
{
    // Walks the menu bar in display order and returns "menu/item" strings such as
    // "mnuFile/mnuSaveSet".
    QStringList out;
    for (QAction* top : form.menuBar()->actions()) {
        const QMenu* menu = top->menu();
        // Top-level actions that carry no menu add nothing to the list.
        if (!menu)
            continue;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            // A submenu counts as one item under the object name of its QMenu, which is how
            // mnuRestoreOriginalMnu appears in kMenuBar.
            const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
            out << menu->objectName() + QLatin1Char('/') + name;
        }
    }
    return out;
}

}  // namespace

// Qt Test class whose private slots are the test cases. Slots named with a _data suffix supply the
// rows for the slot of the same name without the suffix, which reads them with QFETCH.
class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    // Compares the whole list and its order, so an item added to the window needs a row at the
    // same place in kMenuBar.
    void menuBarInMenuOrder()
    {
        Window w;
        QStringList expected;
        for (const MenuRow& r : kMenuBar)
            expected << QString::fromLatin1(r.menu) + QLatin1Char('/') + QString::fromLatin1(r.item);
        QCOMPARE(menuBarItems(*w.form), expected);
        // Restore Original holds one item for the one application.
        const QList<QAction*> restore
            = w.form->findChild<QMenu*>(QStringLiteral("mnuRestoreOriginalMnu"))->actions();
        // One entry is expected because the settings file lists one application; the name carries
        // the index, as in "mnuRestoreOriginalMnuItem(0)", and the text names the menu file.
        QCOMPARE(restore.size(), 1);
        QCOMPARE(restore.first()->objectName(), QStringLiteral("mnuRestoreOriginalMnuItem(0)"));
        QCOMPARE(restore.first()->text(), QStringLiteral("Restore Original test.mnu"));
    }

    // One row per kMenuBar entry, named by the item's object name, so a failure names the item.
    void menuBarItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("shows");
        for (const MenuRow& r : kMenuBar)
            QTest::newRow(r.item) << QString::fromLatin1(r.item) << QString::fromLatin1(r.caption) << r.enabled
                                  << QString::fromLatin1(r.shows);
    }

    // Each item has its caption; each item that needs no later work does what it says.
    void menuBarItem()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        QFETCH(QString, shows);
        Window w;
        // A submenu has no action of its own to check or trigger, so only its title is compared.
        if (QMenu* sub = w.form->findChild<QMenu*>(item)) {
            QCOMPARE(sub->title(), caption);
            return;
        }
        QAction* a = w.action(item);
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->isEnabled(), enabled);
        // Disabled items and rows marked "skip" are not triggered.
        if (!enabled || shows == QLatin1String("skip"))
            return;
        // Drains whatever startup produced, so the check below sees only what the trigger caused.
        w.events();
        // Questions are answered No, so nothing long-running follows them.
        w.prompts.answers = {modPrompt::vbNo, modPrompt::vbNo, modPrompt::vbNo};
        a->trigger();
        // An empty expectation only proves that triggering does not crash or block.
        if (shows.isEmpty())
            return;
        // For "window:" rows the part after the seven-character prefix is a widget's object name;
        // "window:frmMultiDelete" waits for a child named frmMultiDelete, retrying for a while in
        // case it is created later.
        if (shows.startsWith(QLatin1String("window:"))) {
            QTRY_VERIFY(w.form->findChild<QWidget*>(shows.mid(7)));
            return;
        }
        // Every other row expects some event starting with the text, such as "box:0 Icons in the "
        // or "edit:C:\Quorvane\Quorvane.ini"; on failure all events are printed joined by " | ".
        const QStringList events = w.events();
        bool seen = false;
        for (const QString& e : events)
            seen = seen || e.startsWith(shows);
        QVERIFY2(seen, qPrintable(events.join(QLatin1String(" | "))));
    }

    // On a desktop without a program for text files, the items that open one say so and
    // name the file by its path on this machine, which is there.
    void textFilesWithoutATextEditor_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("whatItIs");
        QTest::newRow("today's log") << "mnuViewLog"
                                     << "today's log";
        QTest::newRow("the settings file") << "mnuLoadIniFile"
                                           << "the settings file";
    }
    void textFilesWithoutATextEditor()
    {
        QFETCH(QString, item);
        QFETCH(QString, whatItIs);
        Window w;
        // Turns off both ways a file could be opened: no text editor is present and every shell
        // start reports failure.
        w.shell.shell().textEditor = false;
        w.shell.shell().result = false;
        w.prompts.boxes.clear();
        w.action(item)->trigger();
        // The log path comes from the message handler; the settings file path is kIni.
        const QString file = item == QLatin1String("mnuViewLog") ? gMsgHandler->logFilePath() : kIni;
        // The file must exist here, so the box names a real file and not just a missing one.
        QVERIFY(QFile::exists(w.pf.nativeOf(file)));
        // Exactly one box is expected, with the text services::noTextEditorText builds from the
        // description and the native path.
        QCOMPARE(w.prompts.texts(), QStringList{services::noTextEditorText(whatItIs, w.pf.nativeOf(file))});
        // The box title must not carry "Error Code", so this case is shown apart from a generic
        // failure.
        QVERIFY(!w.prompts.boxes.constFirst().title.contains(QLatin1String("Error Code")));
        // The same native path is also written to the log file.
        QVERIFY(QString::fromLatin1(w.pf.readFile(gMsgHandler->logFilePath())).contains(w.pf.nativeOf(file)));
    }

    void helpItemsStartTheViewerWithTheirTopic_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("related");
        // Each row gives a topic marker and a related-topics marker that must appear in the help
        // viewer's arguments; the all-topics row expects both markers with nothing after the
        // tilde.
        QTest::newRow("sets") << "mnuIconBarSets"
                              << "@TOP~IconBar Set@"
                              << "@REL~Set@";
        QTest::newRow("pools") << "mnuIconPools"
                               << "@TOP~IconBar Pool@"
                               << "@REL~Pool@";
        QTest::newRow("issues") << "mnuIssuesAndFixes"
                                << "@TOP~Issues And Fixes@"
                                << "@REL~Overview@";
        QTest::newRow("all topics") << "mnuAllHelpTopics"
                                    << "@TOP~@"
                                    << "@REL~@";
    }

    void helpItemsStartTheViewerWithTheirTopic()
    {
        QFETCH(QString, item);
        QFETCH(QString, topic);
        QFETCH(QString, related);
        Window w;
        w.action(item)->trigger();
        const auto& calls = w.shell.shell().calls;
        // Triggering a help item makes exactly one shell call.
        QCOMPARE(calls.size(), 1);
        // Arguments are joined with spaces so each marker can be searched for in one string,
        // whichever argument holds it.
        const QString line = calls.first().arguments.join(QLatin1Char(' '));
        QVERIFY2(line.contains(topic), qPrintable(line));
        QVERIFY2(line.contains(related), qPrintable(line));
    }

    void toggles_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("byDefault");
        QTest::addColumn<QString>("onText");
        QTest::addColumn<QString>("offText");
        // Each row gives the item, where its value is stored, its value on a fresh start, and its
        // caption when on and when off. The defaults match kMenuBar: auto-clear starts off, so its
        // caption is "Don't Au&to-Clear IconBar Sets".
        QTest::newRow("auto-clear") << "mnuAutoClear"
                                    << "SETS"
                                    << "AutoClear" << false << "Au&to-Clear IconBar Sets"
                                    << "Don't Au&to-Clear IconBar Sets";
        QTest::newRow("ask to overwrite") << "mnuAskToOverwriteChanges"
                                          << "MAIN"
                                          << "AskToOverwriteChanges" << true << "Ask to &Overwrite Changes"
                                          << "Don't Ask to &Overwrite Changes";
        QTest::newRow("missing on set load") << "mnuShowMissingIconsOnLoadSet"
                                             << "SETS"
                                             << "ShowMissingIconsOnLoadSet" << true << "S&how Missing Icons on Load"
                                             << "Don't S&how Missing Icons on Load";
        QTest::newRow("missing on pool load") << "mnuShowMissingIconsOnLoadPool"
                                              << "POOLS"
                                              << "ShowMissingIconsOnLoadPool" << true << "S&how Missing Icons on Load"
                                              << "Don't S&how Missing Icons on Load";
        QTest::newRow("confirm deletes") << "mnuConfirmCommandListDeletes"
                                         << "CMDBLDR"
                                         << "ConfirmCommandListDeletes" << true << "Confirm Command List &Deletes"
                                         << "Don't Confirm Command List &Deletes";
        // Here "on" stores True for InternalCC2PicsAreIcons and shows the CC2 Pro caption; off,
        // the default, shows Bitmaps.
        QTest::newRow("pictures are icons") << "mnuInternalCC2PicSupport"
                                            << "MAIN"
                                            << "InternalCC2PicsAreIcons" << false << "Internal CC2 &Pics - CC2 Pro"
                                            << "Internal CC2 &Pics - Bitmaps";
    }

    // Mirror, stored text, check mark and caption agree at start, after a click and after a
    // restart.
    void toggles()
    {
        QFETCH(QString, item);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, byDefault);
        QFETCH(QString, onText);
        QFETCH(QString, offText);
        Window w;
        // Returns the variable the program itself reads for each item; the last return covers the
        // one remaining row, mnuInternalCC2PicSupport.
        const auto mirror = [&]() -> bool {
            if (item == QLatin1String("mnuAutoClear"))
                return gbAutoClear;
            if (item == QLatin1String("mnuAskToOverwriteChanges"))
                return gbAskToOverwriteChanges;
            if (item == QLatin1String("mnuShowMissingIconsOnLoadSet"))
                return w.form->mbShowMissingIconsOnLoadSet;
            if (item == QLatin1String("mnuShowMissingIconsOnLoadPool"))
                return w.form->poolFiles().showMissingIconsOnLoadPool();
            if (item == QLatin1String("mnuConfirmCommandListDeletes"))
                return gbConfirmCommandListDeletes;
            return bPicsAreIcons;
        };
        // A failing QCOMPARE returns from this lambda only; the test is already marked failed, but
        // the calls after it still run.
        const auto agrees = [&](bool on) {
            QAction* a = w.action(item);
            QCOMPARE(mirror(), on);
            QCOMPARE(a->isChecked(), on);
            QCOMPARE(a->text(), on ? onText : offText);
            // Values are always stored as "True" or "False"; the first call expects the default to
            // be written already at startup.
            QCOMPARE(w.stored(key, section), on ? QStringLiteral("True") : QStringLiteral("False"));
        };
        // Start at the default, flip it with a click, check that a restart reads the flipped value
        // back from the file, then flip back. For auto-clear: off and "False", then on with
        // caption "Au&to-Clear IconBar Sets" and "True", still on after the restart, then off
        // again.
        agrees(byDefault);
        w.action(item)->trigger();
        agrees(!byDefault);
        w.start();
        agrees(!byDefault);
        w.action(item)->trigger();
        agrees(byDefault);
    }

    void storedNumbersAreRewritten_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("rewritten");
        // Each row is a value written under [SETS] AutoClear before startup, the state it must
        // give, and the text the window must store in its place.
        QTest::newRow("1") << QByteArray("1") << true << "True";
        QTest::newRow("0") << QByteArray("0") << false << "False";
        QTest::newRow("True") << QByteArray("True") << true << "True";
        QTest::newRow("false in small letters") << QByteArray("false") << false << "False";
        // A value that is neither a number nor true or false gives the item's default, off, and is
        // rewritten as "False".
        QTest::newRow("not a value: the default") << QByteArray("maybe") << false << "False";
    }

    void storedNumbersAreRewritten()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, on);
        QFETCH(QString, rewritten);
        // The stored value goes into its own [SETS] section after [APPS].
        Window w("[SETS]\r\nAutoClear=" + stored + "\r\n");
        QCOMPARE(gbAutoClear, on);
        QCOMPARE(w.action(QStringLiteral("mnuAutoClear"))->isChecked(), on);
        QCOMPARE(w.stored(QStringLiteral("AutoClear"), QStringLiteral("SETS")), rewritten);
    }

    void picturesAreIconsAsksForARestartOnlyAfterLoading()
    {
        Window w("[MAIN]\r\nInternalCC2PicsAreIcons=True\r\n");
        QVERIFY(bPicsAreIcons);
        // Loading with the setting already on must not ask for a restart.
        QVERIFY(w.prompts.texts().filter(QStringLiteral("restarted")).isEmpty());
        w.action(QStringLiteral("mnuInternalCC2PicSupport"))->trigger();
        QVERIFY(!bPicsAreIcons);
        // Turning it off by the item asks exactly once; the filter matches the box text about
        // being restarted.
        QCOMPARE(w.prompts.texts().filter(QStringLiteral("restarted")).size(), 1);
    }

    void deleteSet_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("the file deleted: the set is cleared") << true;
        QTest::newRow("cancelled: nothing changes") << false;
    }

    void deleteSet()
    {
        QFETCH(bool, deleted);
        // The settings name the application's menu file as the set to load and choose the Custom
        // alignment.
        Window w("[ALIGNMENT]\r\nView=Custom\r\n[STARTUP]\r\nSetFile=C:\\CC2\\test.mnu\r\n");
        // On failure the message lists what loading showed or started.
        const bool loaded = w.form->bLoadIconBarSet(0, QString());
        QVERIFY2(loaded, qPrintable(w.events().join(QLatin1String(" | "))));
        giCurSet = 0;
        QString title;
        // The delete dialog is answered by hand: its title is kept, and on the deleted row the
        // menu file is removed before the dialog reports Accepted, as if the user had deleted it
        // there. The cancelled row returns Rejected and leaves the file.
        w.prompts.onModal = [&](QDialog& d) {
            title = d.windowTitle();
            if (!deleted)
                return int(QDialog::Rejected);
            QFile::remove(w.pf.nativeOf(QStringLiteral("C:\\CC2\\test.mnu")));
            return int(QDialog::Accepted);
        };
        w.action(QStringLiteral("mnuDeleteSet"))->trigger();
        QCOMPARE(title, QStringLiteral("Delete IconBar Set"));
        // A deleted set clears STARTUP SetFile and changes giCurSet to 51; a cancelled one keeps
        // both as they were.
        QCOMPARE(w.stored(QStringLiteral("SetFile"), QStringLiteral("STARTUP")),
            deleted ? QString() : QStringLiteral("C:\\CC2\\test.mnu"));
        QCOMPARE(giCurSet, deleted ? qint16(51) : qint16(0));
    }

    void poolMissingList()
    {
        Window w;
        // With this pool number the list header and the count box name the CUSTOM pool.
        giCurPool = 52;
        ImageView* pool = w.form->pools().PoolImageView;
        // Pictures above the size limit are refused.
        glMaxFileSize = 8200;
        // Only Here.bmp is written to the icon folder; Gone and Lost never exist.
        w.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Here.bmp"), "BM");
        // Adding must succeed for all three, even for the two pictures whose files are absent.
        for (const char* name : {"Gone", "Here", "Lost"})
            QVERIFY(pool->bAddIcon(QStringLiteral("#Icons\\%1.bmp").arg(QLatin1String(name)), QString(), QString(),
                QString::fromLatin1(name), QString::fromLatin1(name)));
        QString title;
        QString text;
        // Captures the title and the plain text of the dialog's rtfMain box, then closes the
        // dialog.
        w.prompts.onModal = [&](QDialog& d) {
            title = d.windowTitle();
            if (const QTextEdit* t = d.findChild<QTextEdit*>(QStringLiteral("rtfMain")))
                text = t->toPlainText();
            return int(QDialog::Rejected);
        };
        w.action(QStringLiteral("mnuPoolMissingIcons"))->trigger();
        QCOMPARE(title, QStringLiteral("Missing Pictures"));
        // The list runs from the last missing picture to the first.
        const qsizetype lost = text.indexOf(QStringLiteral("Lost.bmp"));
        const qsizetype gone = text.indexOf(QStringLiteral("Gone.bmp"));
        // The missing pictures are listed Lost before Gone, which is the reverse of the order they
        // were added.
        QVERIFY2(lost >= 0 && gone > lost, qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Here.bmp")));
        // The text begins with a pool header line and states how many of the three pictures were
        // not found: 2.
        QVERIFY(text.startsWith(QStringLiteral("POOL: CUSTOM\n")));
        QVERIFY(text.contains(QStringLiteral("The following 2 picture files were not found:")));
        // The Misc label in the window shows the same count.
        QCOMPARE(w.form->findChild<QLabel*>(QStringLiteral("Misc"))->text(), QStringLiteral("Pool Missing: [2] Icons"));
    }

    void poolCountOfAnEmptyCustomPool()
    {
        Window w;
        giCurPool = 52;
        w.prompts.boxes.clear();
        w.action(QStringLiteral("mnuCountPoolPics"))->trigger();
        QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral("0 Icons in the CUSTOM pool")});
        // The box is system-modal and informational, the two style flags added together.
        QCOMPARE(w.prompts.boxes.first().style, modPrompt::vbSystemModal + modPrompt::vbInformation);
    }

    void swapPullDownWithoutASetWritesNothing()
    {
        Window w;
        // Byte-for-byte copy of the settings file, to show that the refused swap writes nothing.
        const QByteArray before = w.pf.readFile(kIni);
        w.prompts.boxes.clear();
        // F10 is sent to the window itself and not triggered through the menu item.
        QTest::keyClick(w.form.get(), Qt::Key_F10);
        QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral("Load an IconBar Set first")});
        QCOMPARE(w.pf.readFile(kIni), before);
    }

    void launchCC2_data()
    {
        QTest::addColumn<bool>("hostFile");
        QTest::addColumn<bool>("shellStarts");
        QTest::addColumn<bool>("started");
        // Each row says whether the host program file exists, whether the shell start succeeds,
        // and whether the launch must count as started.
        QTest::newRow("started through the shell") << true << true << true;
        QTest::newRow("no host file") << false << true << false;
        // Here the file exists and a start is tried and recorded, but the shell reports failure,
        // so the box is still shown.
        QTest::newRow("the shell cannot start it (no wine)") << true << false << false;
    }

    void launchCC2()
    {
        QFETCH(bool, hostFile);
        QFETCH(bool, shellStarts);
        QFETCH(bool, started);
        Window w;
        // The file is written as FCW32.EXE, while the start below is expected with the lower-case
        // name fcw32.exe.
        if (hostFile)
            w.pf.writeFile(QStringLiteral("C:\\CC2\\FCW32.EXE"), "MZ");
        w.shell.shell().result = shellStarts;
        w.prompts.boxes.clear();
        w.action(QStringLiteral("mnuLaunchCC2"))->trigger();
        const auto& calls = w.shell.shell().calls;
        if (hostFile) {
            // A start is tried only when the file exists, and then once, with no arguments, from
            // the CC2 folder.
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls.first().kind, QStringLiteral("start"));
            QCOMPARE(calls.first().program, QStringLiteral("C:\\CC2\\fcw32.exe"));
            QVERIFY(calls.first().arguments.isEmpty());
            QCOMPARE(calls.first().workingFolder, QStringLiteral("C:\\CC2"));
        } else {
            QVERIFY(calls.isEmpty());
        }
        if (started) {
            // A successful start shows nothing; every failure shows the same "CC2 Not Found" box,
            // system-modal with the exclamation style.
            QVERIFY(w.prompts.boxes.isEmpty());
        } else {
            QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral("Could not load CC2")});
            QCOMPARE(w.prompts.boxes.first().title, QStringLiteral("CC2 Not Found"));
            QCOMPARE(w.prompts.boxes.first().style, modPrompt::vbSystemModal + modPrompt::vbExclamation);
        }
    }

    void exitClosesTheWindow()
    {
        Window w;
        w.action(QStringLiteral("mnuExit"))->trigger();
        // Waits and retries, so a close that completes later through the event loop still counts.
        QTRY_VERIFY(!w.form->isVisible());
    }

    // The key table as the window's key preview reads it: Qt's key and modifiers through the
    // one key table to the command.
    void keyTable_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Each row is a Qt key and its modifiers with the command they must map to, or None.
        // Shift+F2 maps to nothing while Ctrl, Alt or Ctrl+Shift with F2 still give Alignment.
        QTest::addColumn<int>("command");
        using C = mainkeys::Command;
        const int ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        const int shift = Qt::ShiftModifier;
        const int keypad = Qt::KeypadModifier;
        const int altGr = Qt::GroupSwitchModifier;
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << int(C::Alignment);
        QTest::newRow("Shift+F2 is the command boxes'") << int(Qt::Key_F2) << shift << int(C::None);
        QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << ctrl << int(C::Alignment);
        QTest::newRow("Alt+F2") << int(Qt::Key_F2) << alt << int(C::Alignment);
        QTest::newRow("Ctrl+Shift+F2") << int(Qt::Key_F2) << (ctrl | shift) << int(C::Alignment);
        // The keypad plus and minus zoom only with Ctrl alone besides the keypad flag; with Shift
        // added, or the main-keyboard plus, they do nothing.
        QTest::newRow("Ctrl+NumPad+") << int(Qt::Key_Plus) << (ctrl | keypad) << int(C::ZoomIcons);
        QTest::newRow("Ctrl+NumPad-") << int(Qt::Key_Minus) << (ctrl | keypad) << int(C::ShrinkIcons);
        QTest::newRow("NumPad+ alone") << int(Qt::Key_Plus) << keypad << int(C::None);
        QTest::newRow("Ctrl+Shift+NumPad+") << int(Qt::Key_Plus) << (ctrl | shift | keypad) << int(C::None);
        QTest::newRow("Ctrl and the main +") << int(Qt::Key_Plus) << ctrl << int(C::None);
        QTest::newRow("Ctrl+Alt+R") << int(Qt::Key_R) << (ctrl | alt) << int(C::EdgeRight);
        // AltGr, Qt's group-switch modifier, gives the same commands as Ctrl+Alt; adding Shift to
        // Ctrl+Alt gives none.
        QTest::newRow("AltGr+R") << int(Qt::Key_R) << altGr << int(C::EdgeRight);
        QTest::newRow("Ctrl+R alone") << int(Qt::Key_R) << ctrl << int(C::None);
        QTest::newRow("Ctrl+Alt+Shift+R") << int(Qt::Key_R) << (ctrl | alt | shift) << int(C::None);
        QTest::newRow("Ctrl+Alt+L") << int(Qt::Key_L) << (ctrl | alt) << int(C::EdgeLeft);
        QTest::newRow("Ctrl+Alt+T") << int(Qt::Key_T) << (ctrl | alt) << int(C::EdgeTop);
        QTest::newRow("Ctrl+Alt+B") << int(Qt::Key_B) << (ctrl | alt) << int(C::EdgeBottom);
        QTest::newRow("Ctrl+Alt+C") << int(Qt::Key_C) << (ctrl | alt) << int(C::CenterForm);
        QTest::newRow("AltGr+C") << int(Qt::Key_C) << altGr << int(C::CenterForm);
        QTest::newRow("Ctrl+Alt+I") << int(Qt::Key_I) << (ctrl | alt) << int(C::IniFile);
        QTest::newRow("Ctrl+Alt+G") << int(Qt::Key_G) << (ctrl | alt) << int(C::TodaysLog);
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << int(C::HelpTopics);
        QTest::newRow("Shift+F3") << int(Qt::Key_F3) << shift << int(C::IconPropertiesBrief);
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << int(C::IconProperties);
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << int(C::CommandList);
        QTest::newRow("F6") << int(Qt::Key_F6) << 0 << int(C::ZoomPoolIcons);
        QTest::newRow("F7") << int(Qt::Key_F7) << 0 << int(C::MultiDeleteSet);
        QTest::newRow("F8") << int(Qt::Key_F8) << 0 << int(C::MultiDeletePool);
        QTest::newRow("F9") << int(Qt::Key_F9) << 0 << int(C::SwapIconBars);
        QTest::newRow("F10") << int(Qt::Key_F10) << 0 << int(C::SwapPullDown);
        QTest::newRow("F11") << int(Qt::Key_F11) << 0 << int(C::NumberOfButtons);
        QTest::newRow("Alt+F12") << int(Qt::Key_F12) << alt << int(C::CountPoolPics);
        QTest::newRow("a letter") << int(Qt::Key_A) << 0 << int(C::None);
    }

    void keyTable()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, command);
        // The modifiers travel through the data table as int and are turned back into Qt flags
        // here.
        const auto m = Qt::KeyboardModifiers(modifiers);
        // Runs the same chain the window's key preview uses: vbkeys turns the Qt key and modifiers
        // into a key code and a shift state, and mainkeys::command looks up the pair.
        QCOMPARE(int(mainkeys::command(vbkeys::keyCode(key, m), vbkeys::shiftState(m))), command);
    }

    // The keys reach the window's items from whatever control has the focus, once each.
    void keysTriggerTheirItems_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("item");
        const int ctrl = Qt::ControlModifier;
        const int keypad = Qt::KeypadModifier;
        // Each row is a key and its modifiers with the menu item it must trigger; an empty item
        // means the key must trigger no item.
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << "mnuAlignment";
        QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << ctrl << "mnuAlignment";
        QTest::newRow("Alt+F2") << int(Qt::Key_F2) << int(Qt::AltModifier) << "mnuAlignment";
        QTest::newRow("Shift+F2") << int(Qt::Key_F2) << int(Qt::ShiftModifier) << "";
        QTest::newRow("Ctrl+NumPad+") << int(Qt::Key_Plus) << (ctrl | keypad) << "mnuZoomIcons";
        QTest::newRow("NumPad+") << int(Qt::Key_Plus) << keypad << "";
        QTest::newRow("Ctrl+NumPad-") << int(Qt::Key_Minus) << (ctrl | keypad) << "mnuShrinkIcons";
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "mnuAllHelpTopics";
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << "mnuIconPropertiesBrief";
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << "mnuIconProperties";
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << "mnuCommandList";
        QTest::newRow("F7") << int(Qt::Key_F7) << 0 << "mnuMultiDeleteFromIconBarSet";
        QTest::newRow("F8") << int(Qt::Key_F8) << 0 << "mnuMultiDeleteFromPool";
        QTest::newRow("F9") << int(Qt::Key_F9) << 0 << "mnuSwapIconBars";
        QTest::newRow("F11") << int(Qt::Key_F11) << 0 << "mnuNumberOfButtons";
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << "mnuCountPoolPics";
        QTest::newRow("Ctrl+Alt+I") << int(Qt::Key_I) << (ctrl | int(Qt::AltModifier)) << "mnuLoadIniFile";
    }

    void keysTriggerTheirItems()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, item);
        Window w;
        // Items that wait for later work are disabled; a key runs what the item runs once
        // it is connected.
        QList<std::pair<QAction*, std::shared_ptr<QSignalSpy>>> spies;
        // A row expecting no item has nothing to find, so it starts as found.
        bool found = item.isEmpty();
        for (QAction* a : w.form->findChildren<QAction*>()) {
            if (!a->objectName().startsWith(QLatin1String("mnu")))
                continue;
            // Every item is enabled, even those waiting for later work, so a key aimed at a
            // disabled item can still be counted.
            a->setEnabled(true);
            found = found || a->objectName() == item;
            // One spy per menu action counts its triggered signals; shared_ptr keeps each spy
            // alive inside the list.
            spies.append({a, std::make_shared<QSignalSpy>(a, &QAction::triggered)});
        }
        QVERIFY(found);
        // The key goes to the pool find box, not the window, to prove shortcuts reach items from a
        // child control.
        QLineEdit* find = w.form->pools().tools->txtFindPic;
        find->setFocus();
        QTest::keyClick(find, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QStringList fired;
        // An action that fired twice is listed twice, so the comparison also catches a key handled
        // more than once.
        for (const auto& [a, spy] : spies)
            for (int i = 0; i < spy->count(); ++i)
                fired << a->objectName();
        QCOMPARE(fired, item.isEmpty() ? QStringList() : QStringList{item});
    }

    void keysAreNotConsumed()
    {
        Window w;
        QLineEdit* find = w.form->pools().tools->txtFindPic;
        find->setFocus();
        // Plain letters must still reach the focused box and not be taken by the preview.
        QTest::keyClicks(find, QStringLiteral("ab"));
        QCOMPARE(find->text(), QStringLiteral("ab"));
        // A key the box ignores goes on to its parents: the preview still runs once.
        w.prompts.boxes.clear();
        QTest::keyClick(find, Qt::Key_F10);
        QCOMPARE(w.prompts.texts(), QStringList{QStringLiteral("Load an IconBar Set first")});
        // The same key again, now to the window itself, is a key of its own.
        QTest::keyClick(w.form.get(), Qt::Key_F10);
        // Boxes were not cleared in between, so two texts mean the second F10 produced one box of
        // its own.
        QCOMPARE(w.prompts.texts().size(), 2);
    }

    void ctrlAltEdgeKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("edge");
        const int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        QTest::newRow("Ctrl+Alt+R") << int(Qt::Key_R) << ctrlAlt << "right";
        QTest::newRow("AltGr+R") << int(Qt::Key_R) << int(Qt::GroupSwitchModifier) << "right";
        QTest::newRow("Ctrl+Alt+L") << int(Qt::Key_L) << ctrlAlt << "left";
        QTest::newRow("Ctrl+R does nothing") << int(Qt::Key_R) << int(Qt::ControlModifier) << "";
    }

    void ctrlAltEdgeKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, edge);
        Window w;
        // A fixed size and a position 50 and 40 pixels inside the work area, so any move shows and
        // the do-nothing case has a known start.
        w.form->resize(400, 300);
        const QRect work = w.form->screen()->availableGeometry();
        w.form->move(work.left() + 50, work.top() + 40);
        const QRect before = w.form->frameGeometry();
        QTest::keyClick(w.form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const QRect after = w.form->frameGeometry();
        // A right or left edge key must put that edge of the window frame within 2 pixels of the
        // same edge of the screen's work area.
        if (edge == QLatin1String("right"))
            QVERIFY2(qAbs(after.right() - work.right()) <= 2,
                qPrintable(QStringLiteral("%1 %2").arg(after.right()).arg(work.right())));
        else if (edge == QLatin1String("left"))
            QVERIFY(qAbs(after.left() - work.left()) <= 2);
        else
            QCOMPARE(after.topLeft(), before.topLeft());
    }

    void wheel_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("amount");
        QTest::addColumn<bool>("overGrid");
        QTest::addColumn<int>("expected");
        // Rows give the grid's row count, its top row, the wheel amount and whether the pointer is
        // over the grid. Negative amounts move down: 20 rows, top 5, amount -1 gives 6.
        QTest::newRow("one notch towards the user is one row") << 20 << 5 << -1 << true << 6;
        QTest::newRow("one notch away from the user") << 20 << 5 << 1 << true << 4;
        // The requested row is clamped: top 18 with -5 would be 23 but stops at 20, and top 2 with
        // +5 stops at 1.
        QTest::newRow("stops with the last row at the top") << 20 << 18 << -5 << true << 20;
        QTest::newRow("stops at the first row") << 20 << 2 << 5 << true << 1;
        QTest::newRow("an empty grid stays") << 0 << 1 << -3 << true << 1;
        QTest::newRow("a grid of one row") << 1 << 1 << -1 << true << 1;
        // Over the find box instead of the grid, the top row stays at 5.
        QTest::newRow("over another control nothing") << 20 << 5 << -1 << false << 5;
    }

    void wheel()
    {
        QFETCH(int, rows);
        QFETCH(int, top);
        QFETCH(int, amount);
        QFETCH(bool, overGrid);
        QFETCH(int, expected);
        Window w;
        Spread spr(3);
        spr.setMaxRows(rows);
        // A command grid built only for this test and registered with the menus, so the wheel
        // handler can find it.
        auto* grid = new GridView(spr, w.form->centralWidget());
        grid->setObjectName(QStringLiteral("sprCommands"));
        w.menus().registerWheelGrid(grid);
        spr.setTopRow(top);
        Rotavex* rv = w.form->findChild<Rotavex*>(QStringLiteral("rvMain"));
        QVERIFY(rv);
        QWidget* over = overGrid ? static_cast<QWidget*>(grid) : w.form->pools().tools->txtFindPic;
        // The row asked for; the grid's view may then stop earlier, where its last page
        // begins.
        QSignalSpy asked(&spr, &Spread::topRowChanged);
        // The wheel event is raised straight from the window's Rotavex, with the widget under the
        // pointer as the last argument and zero for the rest.
        emit rv->WheelRotate(qint16(amount), 0, 0, 0, over);
        // When no row was asked for, the grid's current top row is compared instead, which covers
        // the cases that must not move.
        const int row = asked.isEmpty() ? spr.TopRow() : asked.first().at(0).toInt();
        QCOMPARE(row, expected);
        // The grid is deleted here so it is gone before spr, which leaves scope before the window
        // that owns the grid.
        delete grid;
    }

    void wheelOverThePoolViewScrollsIt()
    {
        Window w;
        ImageView* pool = w.form->pools().PoolImageView;
        // A scroll bar range of 0 to 10 with the value at 5, so a move either way stays in range.
        pool->scrollBar()->setRange(0, 10);
        pool->scrollBar()->setValue(5);
        Rotavex* rv = w.form->findChild<Rotavex*>(QStringLiteral("rvMain"));
        emit rv->WheelRotate(qint16(-1), 0, 0, 0, pool);
        // One notch towards the user moves the pool view's scroll bar down one step, from 5 to 6.
        QCOMPARE(pool->scrollBar()->value(), 6);
    }
};

// QTEST_MAIN supplies main(), which runs every test slot of TestMenus; the moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
