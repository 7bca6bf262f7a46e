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

#include <algorithm>

namespace {

const QString kListQuestion
    = QStringLiteral("You have not saved the list!\r\n\r\nDo you really want to close this form?");
constexpr int kDescription = 3;

// Commands > Script Commands List, and its Scan For Scripts on the demo host's scripts: the
// window it opens.
frmScriptCommandsList* openScannedList(BuilderDesk& d)
{
    QList<QWidget*> before = QApplication::topLevelWidgets();
    d.trigger("mnuScriptCommandsList");
    frmScriptCommandsList* list = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<frmScriptCommandsList*>(w); shown && shown->isVisible() && !before.contains(w))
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

// The main window maximised, and a list window opened over it, scanned, and its first
// description typed: that list.
void openEditedList(BuilderDesk& d, frmScriptCommandsList*& list)
{
    d.form->showMaximized();
    QVERIFY(QTest::qWaitFor([&] { return d.form->isMaximized(); }, qvtest::kWindowManagerWaitMs));
    QVERIFY(qvtest::waitForWindowManager());
    list = openScannedList(d);
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowExposed(list, qvtest::kWindowManagerWaitMs));
    typeDescription(*list, QStringLiteral("Map Legend"));
}

// The user goes back to the main window by a click on its title bar, where the desktop has
// one, at a place no other window covers: the desktop brings it forward. Without a hand on
// the X server the window is activated. Returns once it is the active window.
void clickTheMainWindow(BuilderDesk& d, qvtest::XInput& hand, const QList<const QWidget*>& others)
{
    if (hand.ok()) {
        const QRect main = qvtest::outerOf(*d.form);
        const int titleBar = main.top() + (d.form->geometry().top() - main.top()) / 2;
        // Its middle, else the first place from the left, clear of the window menu's button.
        QList<int> places{main.center().x()};
        for (int x = main.left() + main.width() / 8; x < main.right() - main.width() / 8; x += 10)
            places << x;
        QPoint at;
        for (int x : places) {
            const bool covered = std::any_of(others.cbegin(), others.cend(),
                [&](const QWidget* w) { return qvtest::outerOf(*w).contains(x, titleBar); });
            if (!covered) {
                at = QPoint(x, titleBar);
                break;
            }
        }
        QVERIFY2(!at.isNull(), "other windows cover the main window's title bar");
        hand.moveTo(at);
        hand.button(true);
        hand.button(false);
        hand.sync();
    } else {
        d.form->activateWindow();
    }
    QVERIFY(QTest::qWaitFor([&] { return d.form->isActiveWindow(); }, qvtest::kWindowManagerWaitMs));
    QVERIFY(qvtest::waitForWindowManager());
}

// The two ways the user ends the program from the main window.
void addEndings()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit") << "exit";
    QTest::newRow("the title bar's close") << "titleBar";
}
void askToEnd(BuilderDesk& d, const QString& how)
{
    if (how == QLatin1String("exit"))
        QTest::mouseClick(d.form->frames().cmdExit, Qt::LeftButton);
    else
        d.form->windowHandle()->close();  // as the window manager asks for it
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
        askToEnd(d, how);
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
    void aListKeptAtExitComesToTheFront_data() { addEndings(); }
    void aListKeptAtExitComesToTheFront()
    {
        QFETCH(QString, how);
        BuilderDesk d("Line`LINE`Draw:Lines`user\r\n");
        frmScriptCommandsList* list = nullptr;
        openEditedList(d, list);
        if (QTest::currentTestFailed())
            return;
        // The user goes back to the main window to end the program.
        d.form->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return d.form->isActiveWindow(); }, qvtest::kWindowManagerWaitMs));
        QVERIFY(qvtest::waitForWindowManager());
        d.prompts.boxes.clear();
        d.prompts.showRealBoxesClicking(modPrompt::vbNo);
        const QPointer<frmScriptCommandsList> alive(list);
        askToEnd(d, how);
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
        clickTheMainWindow(d, hand, {});
        if (QTest::currentTestFailed())
            return;
        if (hand.ok())
            QVERIFY2(!inFront(*alive), qPrintable(QStringLiteral("the main window did not come forward: ") + state()));
        d.trigger("mnuScriptCommandsList");
        QCOMPARE(g_iScriptListFormCount, qint16(2));
        QVERIFY(qvtest::waitForWindowManager() && qvtest::waitForWindowManager());
        QVERIFY2(alive && alive->isVisible() && inFront(*alive), qPrintable(state()));
    }

    // Two lists open, the first with an edited description, and the user back in the maximised
    // main window, which covers them both: the exit's question about the unsaved list stays
    // with that list, not with the main window the user asked from. The real box belongs to
    // the list, and under a window manager (the _wm run) the desktop stacks the list directly
    // under the box, over the main window, while the box is up: the user sees which list
    // Yes would close unsaved. The other list stays where it was.
    void theQuestionAtExitStaysOverItsList_data() { addEndings(); }
    void theQuestionAtExitStaysOverItsList()
    {
        QFETCH(QString, how);
        BuilderDesk d("Line`LINE`Draw:Lines`user\r\n");
        frmScriptCommandsList* edited = nullptr;
        openEditedList(d, edited);
        if (QTest::currentTestFailed())
            return;
        frmScriptCommandsList* other = openScannedList(d);
        QVERIFY(other && other != edited);
        QVERIFY(QTest::qWaitForWindowExposed(other, qvtest::kWindowManagerWaitMs));
        QVERIFY(!other->spread().ChangeMade());
        qvtest::XInput hand;
        QVERIFY(qvtest::waitForWindowManager());
        clickTheMainWindow(d, hand, {edited, other});
        if (QTest::currentTestFailed())
            return;
        const QList<quintptr> before = qvtest::stackingOrder();
        const auto above = [](const QList<quintptr>& stack, const QWidget& upper, const QWidget& lower) {
            return stack.indexOf(quintptr(upper.winId())) > stack.indexOf(quintptr(lower.winId()));
        };
        if (!before.isEmpty())
            QVERIFY(above(before, *d.form, *edited) && above(before, *d.form, *other));

        // While the real box is up: what it was handed, and the desktop's stacking.
        QWidget* boxOwner = nullptr;
        bool boxEnabled = false;
        QList<quintptr> stack;
        quintptr boxId = 0;
        d.prompts.boxes.clear();
        d.prompts.whileRealBoxUp = [&](QWidget& box) {
            const QWindow* parent = box.windowHandle()->transientParent();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (parent && w->windowHandle() == parent)
                    boxOwner = w;
            boxEnabled = box.isEnabled();
            boxId = quintptr(box.winId());
            if (qvtest::waitForWindowManager())
                stack = qvtest::stackingOrder();
        };
        d.prompts.showRealBoxesClicking(modPrompt::vbNo);
        const QPointer<frmScriptCommandsList> alive(edited);
        askToEnd(d, how);
        QCOMPARE(d.prompts.texts(), QStringList{kListQuestion});
        QCOMPARE(d.prompts.boxesWithoutKeyboard, 0);
        QCOMPARE(d.exits.calls, 0);
        QVERIFY(alive && alive->isVisible() && alive->spread().ChangeMade());
        if (!before.isEmpty()) {
            QStringList ids;
            for (quintptr id : stack)
                ids << QString::number(id);
            const QString where = QStringLiteral("stack %1: box %2, edited list %3, other list %4, main %5")
                                      .arg(ids.join(u' '))
                                      .arg(boxId)
                                      .arg(edited->winId())
                                      .arg(other->winId())
                                      .arg(d.form->winId());
            const qsizetype box = stack.indexOf(boxId);
            QVERIFY2(box > 0 && stack.at(box - 1) == quintptr(edited->winId()), qPrintable(where));
            QVERIFY2(above(stack, *edited, *d.form), qPrintable(where));
        }
        // What the real box was handed.
        QCOMPARE(boxOwner, static_cast<QWidget*>(edited));
        QVERIFY(boxEnabled);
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
