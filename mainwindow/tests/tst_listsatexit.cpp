// The main window's end while a Script Commands List window holds a list the user changed
// and has not saved: Commands > Script Commands List, Scan For Scripts, a description typed
// into the grid, then the main window's Exit button or its title bar's close. The list
// window's own question is asked, as its Close asks it: Yes closes the list and ends the
// program; No keeps the list, its window and the program. A list that is not changed asks
// nothing.
#include "builderdesk.h"

#include "mainwindow/frmMainFrames.h"
#include "mainwindow/modMainStartup.h"

#include "commands/scriptlists.h"
#include "testsupport/placecheck.h"
#include "testsupport/xinput.h"

#include <QWindow>

namespace {

const QString kListQuestion
    = QStringLiteral("You have not saved the list!\r\n\r\nDo you really want to close this form?");
constexpr int kDescription = 3;

// Commands > Script Commands List, and its Scan For Scripts on the demo host's scripts.
frmScriptCommandsList* openScannedList(BuilderDesk& d)
{
    d.trigger("mnuScriptCommandsList");
    frmScriptCommandsList* list = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<frmScriptCommandsList*>(w); shown && shown->isVisible())
            list = shown;
    if (!list)
        return nullptr;
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdScanForScripts")), Qt::LeftButton);
    return list;
}

// The first row's description, typed into its cell as a user types it.
void typeDescription(frmScriptCommandsList& list, const QString& text)
{
    auto* grid = list.findChild<GridView*>(QStringLiteral("sprCmds"));
    QVERIFY(grid);
    const QRect cell = grid->visualRect(grid->model()->index(0, kDescription - 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(editor, "the cell's editor did not open");
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

}  // namespace

class TestListsAtExit : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        modMain::resetExitForTests();
        // Each row is a program of its own, whose start has no list window open.
        g_iScriptListFormCount = 0;
    }
    void cleanup() { modMain::resetExitForTests(); }

    void aChangedListIsAskedAboutAtExit_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::newRow("Exit, Yes") << "exit" << true << int(modPrompt::vbYes);
        QTest::newRow("Exit, No") << "exit" << true << int(modPrompt::vbNo);
        QTest::newRow("the title bar's close, Yes") << "titleBar" << true << int(modPrompt::vbYes);
        QTest::newRow("the title bar's close, No") << "titleBar" << true << int(modPrompt::vbNo);
        QTest::newRow("a list only scanned: Exit asks nothing") << "exit" << false << 0;
    }
    void aChangedListIsAskedAboutAtExit()
    {
        QFETCH(QString, how);
        QFETCH(bool, changed);
        QFETCH(int, answer);
        BuilderDesk d("Line`LINE`Draw:Lines`user\r\n");
        frmScriptCommandsList* list = openScannedList(d);
        QVERIFY(list);
        QCOMPARE(list->spread().MaxRows(), 3);
        if (changed)
            typeDescription(*list, QStringLiteral("Map Legend"));
        if (QTest::currentTestFailed())
            return;
        if (changed)
            QCOMPARE(list->spread().GetText(kDescription, 1), QStringLiteral("Map Legend"));
        QCOMPARE(list->spread().ChangeMade(), changed);
        d.prompts.boxes.clear();
        if (answer != 0)
            d.prompts.answers = {answer};

        const QPointer<frmScriptCommandsList> alive(list);
        const QPointer<frmMain> window(d.form.get());
        const bool wasVisible = list->isVisible();
        if (how == QLatin1String("exit"))
            QTest::mouseClick(d.form->frames().cmdExit, Qt::LeftButton);
        else
            d.form->windowHandle()->close();  // as the window manager asks for it
        const bool listShown = alive && alive->isVisible();
        // An exit hands its windows over for deletion, the main window with them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!window)
            static_cast<void>(d.form.release());

        const bool ends = answer != int(modPrompt::vbNo);
        QCOMPARE(d.prompts.texts(), changed ? QStringList{kListQuestion} : QStringList());
        if (changed)
            QCOMPARE(d.prompts.boxes.at(0).style & 0xF, int(modPrompt::vbYesNo));
        QCOMPARE(d.exits.calls, ends ? 1 : 0);
        QCOMPARE(window && window->isVisible(), !ends);
        if (ends) {
            // Yes closed the list's window as its Close does.
            if (changed) {
                QVERIFY(wasVisible && !listShown);
                QCOMPARE(g_iScriptListFormCount, qint16(0));
            }
            return;
        }
        // Kept: the list, its edit and its window, and the program with them.
        QVERIFY(alive && alive->isVisible());
        QVERIFY(alive->spread().ChangeMade());
        QCOMPARE(alive->spread().GetText(kDescription, 1), QStringLiteral("Map Legend"));
        QCOMPARE(g_iScriptListFormCount, qint16(1));
    }

    // The exit's question about an unsaved list, answered to stay, leaves that list in front
    // of the maximised main window and active, where the user sees the list the question was
    // about and goes on with it; Commands > Script Commands List then opens a second window
    // and leaves the first in view, not behind the main window. The box is the real one,
    // answered by a click on No; under a window manager (the _wm run) the desktop's own stacking
    // and active window are what count.
    void aListKeptAtExitComesToTheFront_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Exit") << "exit";
        QTest::newRow("the title bar's close") << "titleBar";
    }
    void aListKeptAtExitComesToTheFront()
    {
        QFETCH(QString, how);
        BuilderDesk d("Line`LINE`Draw:Lines`user\r\n");
        d.form->showMaximized();
        QVERIFY(QTest::qWaitFor([&] { return d.form->isMaximized(); }, qvtest::kWindowManagerWaitMs));
        QVERIFY(qvtest::waitForWindowManager());
        frmScriptCommandsList* list = openScannedList(d);
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list, qvtest::kWindowManagerWaitMs));
        typeDescription(*list, QStringLiteral("Map Legend"));
        if (QTest::currentTestFailed())
            return;
        // The user goes back to the main window to end the program.
        d.form->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return d.form->isActiveWindow(); }, qvtest::kWindowManagerWaitMs));
        QVERIFY(qvtest::waitForWindowManager());
        d.prompts.boxes.clear();
        d.prompts.showRealBoxesClicking(modPrompt::vbNo);
        const QPointer<frmScriptCommandsList> alive(list);
        if (how == QLatin1String("exit"))
            QTest::mouseClick(d.form->frames().cmdExit, Qt::LeftButton);
        else
            d.form->windowHandle()->close();
        QCOMPARE(d.prompts.texts(), QStringList{kListQuestion});
        QCOMPARE(d.prompts.boxesWithoutKeyboard, 0);
        QCOMPARE(d.exits.calls, 0);
        QVERIFY(alive && alive->isVisible() && alive->spread().ChangeMade());

        const auto inFront = [&](const QWidget& w) {
            const QList<quintptr> stack = qvtest::stackingOrder();
            return stack.isEmpty() || stack.indexOf(quintptr(w.winId())) > stack.indexOf(quintptr(d.form->winId()));
        };
        const auto frontAndActive = [&] {
            const quintptr desktop = qvtest::activeWindowOfTheDesktop();
            return alive && alive->isActiveWindow() && inFront(*alive)
                && (qvtest::stackingOrder().isEmpty() || desktop == quintptr(alive->winId()));
        };
        const QString where = QStringLiteral("the list: active %1, stack %2 (list %3, main %4), desktop's active %5");
        const auto state = [&] {
            QStringList stack;
            for (quintptr id : qvtest::stackingOrder())
                stack << QString::number(id);
            return where.arg(alive && alive->isActiveWindow())
                .arg(stack.join(u' '))
                .arg(alive ? alive->winId() : 0)
                .arg(d.form->winId())
                .arg(qvtest::activeWindowOfTheDesktop());
        };
        QVERIFY2(QTest::qWaitFor(frontAndActive, qvtest::kWindowManagerWaitMs), qPrintable(state()));
        QVERIFY(qvtest::waitForWindowManager());
        QVERIFY2(frontAndActive(), qPrintable(QStringLiteral("later: ") + state()));

        // The user goes to the main window again, by a click on its title bar where the desktop
        // has one: the desktop brings it forward, over the list. The menu item then opens a
        // second list, and the first comes forward with it.
        qvtest::XInput hand;
        if (hand.ok()) {
            const QRect main = qvtest::outerOf(*d.form);
            hand.moveTo(QPoint(main.center().x(), main.top() + (d.form->geometry().top() - main.top()) / 2));
            hand.button(true);
            hand.button(false);
            hand.sync();
        } else {
            d.form->activateWindow();
        }
        QVERIFY(QTest::qWaitFor([&] { return d.form->isActiveWindow(); }, qvtest::kWindowManagerWaitMs));
        QVERIFY(qvtest::waitForWindowManager());
        if (hand.ok())
            QVERIFY2(!inFront(*alive), qPrintable(QStringLiteral("the main window did not come forward: ") + state()));
        d.trigger("mnuScriptCommandsList");
        QCOMPARE(g_iScriptListFormCount, qint16(2));
        QVERIFY(qvtest::waitForWindowManager() && qvtest::waitForWindowManager());
        QVERIFY2(alive && alive->isVisible() && inFront(*alive), qPrintable(state()));
    }

    // An end asked for from outside, where nobody may be there to answer, asks nothing and
    // names the unsaved list in the log, as it names an unsaved set.
    void anEndFromOutsideNamesTheUnsavedList()
    {
        BuilderDesk d("Line`LINE`Draw:Lines`user\r\n");
        frmScriptCommandsList* list = openScannedList(d);
        QVERIFY(list);
        typeDescription(*list, QStringLiteral("Map Legend"));
        if (QTest::currentTestFailed())
            return;
        d.prompts.boxes.clear();
        const QPointer<frmMain> window(d.form.get());
        modMain::EndFromOutside(QStringLiteral("a test's TERM"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!window)
            static_cast<void>(d.form.release());
        QCOMPARE(d.prompts.texts(), QStringList());
        QCOMPARE(d.exits.calls, 1);
        const QString log = d.pf.logText();
        QVERIFY2(log.contains(QStringLiteral("The list in the window \"Script Commands List\" had unsaved changes; "
                                             "they are not saved.")),
            qPrintable(log));
    }
};

QTEST_MAIN(TestListsAtExit)
#include "tst_listsatexit.moc"
