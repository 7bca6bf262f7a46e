#include "commands/CommandGrid.h"
#include "commands/fraCommands.h"
#include "commands/frmMainCommands.h"
#include "grid/GridView.h"
#include "grid/core/Spread.h"
#include "grid/core/modUtilSpread.h"
#include "grid/tests/gridfixture.h"

#include "buttonedit/core/commandrow.h"
#include "buttonedit/frmPopupText.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "testsupport/qvtest.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
const QString kList = QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn");

// The panel in a window of its own: a pool frame with a pool view, the Commands button, and
// a re-layout that puts the panel in the right half of the pool frame.
struct Panel {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::RecordedShell shell;
    QWidget window;
    QWidget* fraPool;
    QWidget* poolView;
    QPushButton* chkCommands;
    QAction menuItem{QStringLiteral("&Command Lines List [F5]"), nullptr};
    int aligns = 0;
    std::unique_ptr<frmMainCommands> c;
    QList<commandrow::Row> drags;

    explicit Panel(const QByteArray& list, const QByteArray& ini = QByteArray())
    {
        plat::setTwipsPerPixelForTests(15, 15);
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        pf.writeFile(kIni, "[CMDBLDR]\r\nCmdDir=Cmd\r\nMasterCommandFile=commands.qvn\r\n" + ini);
        pf.makeFolder(QStringLiteral("C:\\Quorvane\\Cmd"));
        pf.makeFolder(QStringLiteral("C:\\CC2\\System"));
        if (!list.isNull())
            pf.writeFile(kList, list);
        window.resize(1000, 700);
        fraPool = new QWidget(&window);
        fraPool->setObjectName(QStringLiteral("fraPool"));
        fraPool->setGeometry(0, 0, 1000, 700);
        poolView = new QWidget(fraPool);
        poolView->setObjectName(QStringLiteral("PoolImageView"));
        poolView->setGeometry(0, 47, 480, 640);
        chkCommands = new QPushButton(QStringLiteral("Commands"), &window);
        chkCommands->setObjectName(QStringLiteral("chkCommands"));
        chkCommands->setCheckable(true);
        frmMainCommands::Host host{fraPool, poolView, chkCommands, [this](bool) { alignBars(); }};
        c = std::make_unique<frmMainCommands>(host);
        c->attachMenuItem(&menuItem);
        c->dragStarter = [this](QWidget*, QMimeData* data) {
            if (const std::optional<commandrow::Row> row = commandrow::fromMimeData(data))
                drags << *row;
            delete data;
        };
        window.show();
    }
    ~Panel()
    {
        c.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }
    void alignBars()
    {
        ++aligns;
        fraCommands* p = c->panel();
        if (p->isHidden() || c->wide())
            return;
        p->setGeometry(500, 50, 490, 640);
        narrowbuilder::Input in = c->narrowInput();
        in.width = 490 * 15;
        in.height = 640 * 15;
        c->applyNarrow(narrowbuilder::layOut(in));
    }
    void open()
    {
        chkCommands->setChecked(true);
        QVERIFY(c->panel()->isVisible());
    }
    template <class W> W* find(const char* name) const
    {
        W* w = window.findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qWarning("no control %s", name);
        return w;
    }
    GridView* grid(const char* name) const { return find<GridView>(name); }
    Spread& cmds() { return c->sprCommands(); }
    QByteArray file() const { return pf.readFile(kList); }
    // The centre of a data cell, or of a header section for row 0.
    QPoint cell(GridView* g, int col, int row) const
    {
        if (row == 0)
            return QPoint(g->horizontalHeader()->sectionViewportPosition(col - 1) + 5, 5);
        return g->visualRect(g->model()->index(row - 1, col - 1)).center();
    }
    void press(GridView* g, int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(g->viewport(), button, Qt::NoModifier, cell(g, col, row));
    }
    void move(GridView* g, int col, int row)
    {
        QMouseEvent e(QEvent::MouseMove, cell(g, col, row) + QPoint(3, 0),
            g->viewport()->mapToGlobal(cell(g, col, row)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(g->viewport(), &e);
    }
    void release(GridView* g, int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(g->viewport(), button, Qt::NoModifier, cell(g, col, row));
    }
    void headerClick(GridView* g, int col)
    {
        QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {}, cell(g, col, 0));
    }
};

// A double-click with the left button, as the window system sends it: two presses within the
// double-click time by the events' own clock, whatever the program does in between (between
// runs after the first click; a busy program lets its events run late).
void doubleClick(QWindow* window, QPoint at, const std::function<void()>& between)
{
    int& clock = QTest::lastMouseTimestamp;
    const QPointF global = window->mapToGlobal(QPointF(at));
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held, int time) {
        qt_handleMouseEvent(window, QPointF(at), global, held, Qt::LeftButton, type, Qt::NoModifier, time);
    };
    // Far enough from any earlier click to be no double-click with it.
    clock += QTest::mouseDoubleClickInterval;
    send(QEvent::MouseButtonPress, Qt::LeftButton, clock);
    send(QEvent::MouseButtonRelease, Qt::NoButton, clock + 40);
    between();
    send(QEvent::MouseButtonPress, Qt::LeftButton, clock + 100);
    send(QEvent::MouseButtonRelease, Qt::NoButton, clock + 140);
    clock += 140 + QTest::mouseDoubleClickInterval;
}

const QByteArray kThree = "Trim it`|TRI`Edit`\r\nLine`LINE`Draw`user\r\nArc`ARC`none`\r\n";

}  // namespace

class TestFrmMainCommands : public QObject
{
    Q_OBJECT

private slots:
    void init() { gbConfirmCommandListDeletes = true; }

    // The Commands button shows and hides the panel; the menu item's mark follows.
    void openAndClose()
    {
        Panel p(kThree);
        QCOMPARE(p.c->g_frmCommandSortForm.get(), nullptr);
        p.open();
        QVERIFY(p.menuItem.isChecked());
        QVERIFY(p.menuItem.isEnabled());
        QCOMPARE(p.cmds().MaxRows(), 3);
        QCOMPARE(p.cmds().GetText(0, 0), QStringLiteral("3"));
        QVERIFY(p.c->g_frmCommandSortForm && p.c->g_frmMncSortForm);
        QVERIFY(p.c->sprModifiers().ColHidden(3));
        QVERIFY(p.cmds().ColHidden(5));
        QCOMPARE(p.find<QPushButton>("cmdOpenCmdBldr")->text(), QStringLiteral("<"));
        QCOMPARE(p.aligns, 1);
        p.menuItem.trigger();
        QVERIFY(!p.chkCommands->isChecked());
        QVERIFY(p.c->panel()->isHidden());
        QVERIFY(!p.menuItem.isChecked());
        QVERIFY(p.poolView->isVisible());
        QCOMPARE(p.c->g_frmCommandSortForm.get(), nullptr);
        QCOMPARE(p.aligns, 2);
        p.menuItem.trigger();
        QVERIFY(p.c->panel()->isVisible());
        QVERIFY(p.menuItem.isChecked());
        QVERIFY(p.prompts.boxes.isEmpty());
    }

    // Opening reloads both lists: lines written meanwhile appear, filters are gone.
    void openingReloads()
    {
        Panel p(kThree);
        p.open();
        p.find<QLineEdit>("txtFindCommand")->setText(QStringLiteral("LINE"));
        QTest::mouseClick(p.find<QPushButton>("cmdFilterCommand"), Qt::LeftButton);
        QCOMPARE(p.cmds().MaxRows(), 1);
        p.chkCommands->setChecked(false);
        p.pf.writeFile(kList, kThree + "New`NEW`none`\r\n");
        p.pf.writeFile(QStringLiteral("C:\\CC2\\System\\b.mnc"), "x");
        p.open();
        QCOMPARE(p.cmds().MaxRows(), 4);
        QCOMPARE(p.c->sprMNC().MaxRows(), 1);
    }

    // The right-click menu list: the folder's *.mnc files sorted by name, headed with
    // their number; a missing folder gives an empty list headed "MNC (0)".
    void rightClickMenus_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("sorted") << L({"C:\\CC2\\System\\rclick.mnc", "C:\\CC2\\System\\Doors.mnc",
            "C:\\CC2\\System\\notes.txt", "C:\\CC2\\System\\Sub\\deep.mnc"})
                                << QByteArray() << L({"Doors.mnc", "rclick.mnc"});
        QTest::newRow("empty folder") << QStringList() << QByteArray() << QStringList();
        QTest::newRow("missing folder") << L({"C:\\CC2\\System\\a.mnc"}) << QByteArray("MNCDir=Gone\r\n")
                                        << QStringList();
        QTest::newRow("other folder") << L({"C:\\CC2\\Menus\\m.mnc"}) << QByteArray("MNCDir=Menus\r\n") << L({"m.mnc"});
    }
    void rightClickMenus()
    {
        QFETCH(QStringList, files);
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, names);
        Panel p(kThree, ini);
        for (const QString& f : files)
            p.pf.writeFile(f, "x");
        p.open();
        Spread& mnc = p.c->sprMNC();
        QCOMPARE(columnOf(mnc, 1), names);
        QCOMPARE(mnc.GetText(1, 0), QStringLiteral("MNC (%1)").arg(names.size()));
        for (int r = 1; r <= mnc.MaxRows(); ++r)
            QVERIFY(mnc.GetText(2, r).endsWith(QLatin1Char('\\')));
        QCOMPARE(mnc.GetText(2, 0).size(), 44);
        QVERIFY(p.prompts.boxes.isEmpty());
    }

    // A row's menu file goes into a command by its whole path under the host folder (the
    // row's folder and name): a path the menu file cannot hold is left out and named in one
    // box, also when only the host folder's own name holds the character.
    void rightClickMenusAreCheckedByThePathWritten()
    {
        Panel p(kThree);
        gsCC2Path = QStringLiteral("C:\\CC2✓");
        p.pf.writeFile(QStringLiteral("C:\\CC2✓\\System\\Doors.mnc"), "x");
        p.open();
        Spread& mnc = p.c->sprMNC();
        QCOMPARE(columnOf(mnc, 1), QStringList());
        QCOMPARE(mnc.GetText(1, 0), QStringLiteral("MNC (0)"));
        QCOMPARE(p.prompts.texts(),
            QStringList{QStringLiteral("Left out, as their names would be saved in files that hold only Western "
                                       "European characters (Windows code page 1252):\r\n"
                                       "C:\\CC2✓\\System\\Doors.mnc: \"✓\" (U+2713)")});
    }

    // The drop options read at start-up.
    void startupOptions_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("selected");  // -1: no option selected
        QTest::addColumn<bool>("dragCat");
        QTest::addColumn<bool>("reported");
        QTest::newRow("defaults") << QByteArray() << 0 << 0 << false << false;
        QTest::newRow("Overwrite, category")
            << QByteArray("CB_Overwrite=1\r\nCB_DragCat=1\r\n") << 1 << 1 << true << false;
        QTest::newRow("Prepend") << QByteArray("CB_Overwrite=2\r\nCB_DragCat=0\r\n") << 2 << 2 << false << false;
        QTest::newRow("not a number") << QByteArray("CB_Overwrite=abc\r\n") << 0 << 0 << false << true;
        QTest::newRow("no such option") << QByteArray("CB_Overwrite=7\r\n") << 7 << -1 << false << true;
    }
    void startupOptions()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, mode);
        QFETCH(int, selected);
        QFETCH(bool, dragCat);
        QFETCH(bool, reported);
        Panel p(kThree, ini);
        QCOMPARE(int(p.c->g_iCBOverwrite), mode);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(p.c->panel()->optDragOption[i]->isChecked(), i == selected);
        QCOMPARE(p.c->dragCategory(), dragCat);
        QCOMPARE(p.prompts.boxes.size(), reported ? 1 : 0);
        if (reported)
            QVERIFY(p.prompts.texts().first().contains(QStringLiteral("frmMain.SetCommandListOptions")));
    }

    // The option buttons and the category box write their settings when clicked.
    void optionClicksAreStored()
    {
        Panel p(kThree);
        QTest::mouseClick(p.find<QRadioButton>("optDragOption(2)"), Qt::LeftButton);
        QCOMPARE(int(p.c->g_iCBOverwrite), 2);
        QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("CB_Overwrite"), QString(), QStringLiteral("CMDBLDR")),
            QStringLiteral("2"));
        QTest::mouseClick(p.find<QCheckBox>("chkDragCat"), Qt::LeftButton);
        QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("CB_DragCat"), QString(), QStringLiteral("CMDBLDR")),
            QStringLiteral("1"));
        QTest::mouseClick(p.find<QCheckBox>("chkDragCat"), Qt::LeftButton);
        QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("CB_DragCat"), QString(), QStringLiteral("CMDBLDR")),
            QStringLiteral("0"));
    }

    // Arming and starting row drags: one drag for a press and a move, none otherwise.
    void rowDrags_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("releaseFirst");
        QTest::addColumn<int>("drags");
        QTest::newRow("command row") << "sprCommands" << 2 << int(Qt::LeftButton) << false << 1;
        QTest::newRow("command row, up before moving") << "sprCommands" << 2 << int(Qt::LeftButton) << true << 0;
        QTest::newRow("Usr column") << "sprCommands" << 1 << int(Qt::LeftButton) << false << 0;
        QTest::newRow("modifier row") << "sprModifiers" << 1 << int(Qt::LeftButton) << false << 1;
        QTest::newRow("modifier, right button") << "sprModifiers" << 1 << int(Qt::RightButton) << false << 0;
        QTest::newRow("menu file row") << "sprMNC" << 1 << int(Qt::LeftButton) << false << 1;
        QTest::newRow("menu file, right button") << "sprMNC" << 1 << int(Qt::RightButton) << false << 0;
        QTest::newRow("menu file, up before moving") << "sprMNC" << 1 << int(Qt::LeftButton) << true << 0;
    }
    void rowDrags()
    {
        QFETCH(QString, grid);
        QFETCH(int, col);
        QFETCH(int, button);
        QFETCH(bool, releaseFirst);
        QFETCH(int, drags);
        Panel p(kThree);
        p.pf.writeFile(QStringLiteral("C:\\CC2\\System\\a.mnc"), "x");
        p.open();
        GridView* g = p.grid(grid.toLatin1().constData());
        QVERIFY(g);
        // The menu list holds one file.
        const int row = grid == QLatin1String("sprMNC") ? 1 : 2;
        p.press(g, col, row, Qt::MouseButton(button));
        if (releaseFirst)
            p.release(g, col, row, Qt::MouseButton(button));
        p.move(g, col, row);
        p.move(g, col, row);
        if (!releaseFirst)
            p.release(g, col, row, Qt::MouseButton(button));
        QCOMPARE(p.drags.size(), drags);
        QVERIFY(!p.c->commandDragArmed() && !p.c->modifierDragArmed() && !p.c->mncDragArmed());
    }

    // What each grid's drag carries: the active row's cells.
    void dragCarriesTheRow()
    {
        Panel p(kThree);
        p.pf.writeFile(QStringLiteral("C:\\CC2\\System\\Doors.mnc"), "x");
        p.open();
        for (const char* name : {"sprCommands", "sprModifiers", "sprMNC"}) {
            GridView* g = p.grid(name);
            const int row = g == p.grid("sprCommands") ? 2 : 1;
            p.press(g, 1 + (g == p.grid("sprCommands")), row);
            p.move(g, 2, row);
            p.release(g, 2, row);
        }
        QCOMPARE(p.drags.size(), 3);
        commandrow::Row command;
        command.kind = commandrow::Kind::Command;
        command.command = QStringLiteral("LINE");
        command.tooltip = QStringLiteral("Line");
        command.category = QStringLiteral("Draw");
        QCOMPARE(p.drags[0], command);
        commandrow::Row modifier;
        modifier.kind = commandrow::Kind::Modifier;
        modifier.modifier = QStringLiteral("~");
        modifier.position = QStringLiteral("first");
        QCOMPARE(p.drags[1], modifier);
        QCOMPARE(p.drags[2].kind, commandrow::Kind::MenuFile);
        QCOMPARE(p.drags[2].menuFile, QStringLiteral("Doors.mnc"));
        QCOMPARE(p.drags[2].folder, p.c->sprMNC().GetText(2, 1));
        QVERIFY(p.drags[2].folder.endsWith(QStringLiteral("System\\")));
    }

    // The click right after a "Bad Tooltip" message neither arms a drag nor changes the
    // grid's mode; the click after it does.
    void clickAfterBadTooltip()
    {
        Panel p(kThree);
        p.open();
        GridView* g = p.grid("sprCommands");
        p.cmds().setOperationMode(GridModel::Normal);
        QVERIFY(p.cmds().model().setData(p.cmds().model().index(0, 2), QStringLiteral("a;b")));
        QCOMPARE(p.prompts.boxes.size(), 1);
        p.press(g, 2, 2);
        QCOMPARE(p.cmds().OperationMode(), int(GridModel::Normal));
        p.move(g, 2, 2);
        p.release(g, 2, 2);
        QVERIFY(p.drags.isEmpty());
        p.press(g, 2, 2);
        QCOMPARE(p.cmds().OperationMode(), int(GridModel::Single));
        p.move(g, 2, 2);
        p.release(g, 2, 2);
        QCOMPARE(p.drags.size(), 1);
        // A click on the Usr column is for its box: cell-editing mode.
        p.press(g, 1, 1);
        QCOMPARE(p.cmds().OperationMode(), int(GridModel::Normal));
        p.release(g, 1, 1);
    }

    // The first header sort after opening goes descending, then each flips whatever the
    // column; the active row's command is selected again, its first occurrence.
    void headerSorts()
    {
        Panel p("b`B`none`\r\na`A`none`\r\nc`C`none`\r\nd`A`none`\r\n");
        p.open();
        GridView* g = p.grid("sprCommands");
        modUtilSpread::SelectSprRow(p.cmds(), 4, -1, false);  // the second "A"
        p.headerClick(g, 2);
        QCOMPARE(columnOf(p.cmds(), 2), L({"C", "B", "A", "A"}));
        QCOMPARE(p.cmds().ActiveRow(), 3);
        QCOMPARE(p.cmds().GetText(3, 3), QStringLiteral("a"));  // stable: a before d
        p.headerClick(g, 3);
        QCOMPARE(columnOf(p.cmds(), 3), L({"a", "b", "c", "d"}));
        QCOMPARE(p.cmds().GetText(2, p.cmds().ActiveRow()), QStringLiteral("A"));
        QCOMPARE(p.cmds().ActiveRow(), 1);
        p.headerClick(g, 2);
        QCOMPARE(columnOf(p.cmds(), 2), L({"C", "B", "A", "A"}));
        // Closing and opening starts the direction anew.
        p.chkCommands->setChecked(false);
        p.open();
        p.headerClick(g, 3);
        QCOMPARE(columnOf(p.cmds(), 3), L({"d", "c", "b", "a"}));
    }

    // The right-click menu grid sorts by its header too, reselecting the file name.
    void menuGridHeaderSort()
    {
        Panel p(kThree);
        for (const char* f : {"C:\\CC2\\System\\b.mnc", "C:\\CC2\\System\\a.mnc", "C:\\CC2\\System\\c.mnc"})
            p.pf.writeFile(QString::fromLatin1(f), "x");
        p.open();
        Spread& mnc = p.c->sprMNC();
        QCOMPARE(columnOf(mnc, 1), L({"a.mnc", "b.mnc", "c.mnc"}));
        modUtilSpread::SelectSprRow(mnc, 1, -1, false);
        p.headerClick(p.grid("sprMNC"), 1);
        QCOMPARE(columnOf(mnc, 1), L({"c.mnc", "b.mnc", "a.mnc"}));
        QCOMPARE(mnc.ActiveRow(), 3);
    }

    // Two quick right-clicks on a header come through the window as Qt makes them: a press
    // and a double-click. Neither is a left click: the grid's order stays.
    void quickRightClicksOnAHeaderSortNothing_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::newRow("command grid") << "sprCommands" << 2;
        QTest::newRow("right-click menu grid") << "sprMNC" << 1;
    }
    void quickRightClicksOnAHeaderSortNothing()
    {
        QFETCH(QString, grid);
        QFETCH(int, col);
        Panel p("b`B`none`\r\na`A`none`\r\nc`C`none`\r\n");
        for (const char* f : {"C:\\CC2\\System\\b.mnc", "C:\\CC2\\System\\a.mnc"})
            p.pf.writeFile(QString::fromLatin1(f), "x");
        p.open();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        GridView* g = p.grid(grid.toLatin1().constData());
        Spread& spr = g->spread();
        const QStringList before = columnOf(spr, col);
        int modals = 0;
        p.prompts.onModal = [&](QDialog&) { return ++modals, 0; };
        const QPoint at = g->horizontalHeader()->viewport()->mapTo(&p.window, p.cell(g, col, 0));
        QTest::mouseDClick(p.window.windowHandle(), Qt::RightButton, {}, at);
        QCOMPARE(columnOf(spr, col), before);
        QCOMPARE(modals, 0);
        QVERIFY(p.prompts.boxes.isEmpty());
    }

    // The find, filter and view buttons of the command grid.
    void findAndFilter_data()
    {
        QTest::addColumn<QString>("box");  // txtFindCommand, txtFindTooltip or cbFindCat
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("commands");  // the rows left
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("message");
        const QStringList all = L({"|TRI", "LINE", "ARC", "LINE2"});
        QTest::newRow("typing finds") << "txtFindCommand"
                                      << "IN"
                                      << "" << all << 2 << "";
        QTest::newRow("typing a tooltip finds") << "txtFindTooltip"
                                                << "arc"
                                                << "" << all << 3 << "";
        QTest::newRow("find next wraps") << "txtFindCommand"
                                         << "line2"
                                         << "cmdFindCommand" << all << 4 << "";
        QTest::newRow("filter by command") << "txtFindCommand"
                                           << "LINE"
                                           << "cmdFilterCommand" << L({"LINE", "LINE2"}) << 1 << "";
        // Typing found ARC on its way; that row stays selected.
        QTest::newRow("filter by command, parts") << "txtFindCommand"
                                                  << "ARC;TRI"
                                                  << "cmdFilterCommand" << L({"|TRI", "ARC"}) << 2 << "";
        QTest::newRow("filter by command, empty") << "txtFindCommand"
                                                  << ""
                                                  << "cmdFilterCommand" << all << 0 << "Enter something in Text box";
        QTest::newRow("filter by tooltip") << "txtFindTooltip"
                                           << "line"
                                           << "cmdFilterTooltip" << L({"LINE", "LINE2"}) << 1 << "";
        QTest::newRow("filter by category") << "cbFindCat"
                                            << "Draw"
                                            << "cmdFilterCat" << L({"LINE", "LINE2"}) << 1 << "";
        QTest::newRow("BLANK finds the empty category") << "cbFindCat"
                                                        << "BLANK: No Category"
                                                        << "cmdFindCat" << all << 3 << "";
        QTest::newRow("BLANK filters the empty category") << "cbFindCat"
                                                          << "BLANK: No Category"
                                                          << "cmdFilterCat" << L({"ARC"}) << 1 << "";
        QTest::newRow("User") << ""
                              << ""
                              << "cmdShowUserCommands" << L({"LINE", "LINE2"}) << 1 << "";
        QTest::newRow("Non-User") << ""
                                  << ""
                                  << "cmdShowNonUserCommands" << L({"|TRI", "ARC"}) << 1 << "";
        QTest::newRow("invalid pattern") << "txtFindCommand"
                                         << "[z-a]"
                                         << "cmdFilterCommand" << all << 0 << "not a valid pattern";
    }
    void findAndFilter()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(QStringList, commands);
        QFETCH(int, active);
        QFETCH(QString, message);
        Panel p(kThree + "Line two`LINE2`Draw`user\r\n");
        p.open();
        if (box == QLatin1String("cbFindCat")) {
            QComboBox* cb = p.find<QComboBox>("cbFindCat");
            cb->setCurrentIndex(cb->findText(text));
            QCOMPARE(cb->currentText(), text);
        } else if (!box.isEmpty()) {
            QLineEdit* edit = p.window.findChild<QLineEdit*>(box);
            QTest::keyClicks(edit, text);
            // Typing a pattern that is not one yet says so once per keystroke at most.
            p.prompts.boxes.clear();
        }
        if (!button.isEmpty()) {
            if (button == QLatin1String("cmdFindCommand"))
                modUtilSpread::SelectSprRow(p.cmds(), 2, -1, false);
            QTest::mouseClick(p.window.findChild<QPushButton*>(button), Qt::LeftButton);
        }
        QCOMPARE(columnOf(p.cmds(), 2), commands);
        QCOMPARE(p.cmds().GetText(0, 0), QString::number(commands.size()));
        if (active)
            QCOMPARE(p.cmds().ActiveRow(), active);
        QCOMPARE(p.prompts.boxes.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(p.prompts.texts().first().contains(message), qPrintable(p.prompts.texts().first()));
        // The file is never touched by a find or a filter.
        QCOMPARE(p.file(), kThree + "Line two`LINE2`Draw`user\r\n");
    }

    // Typing into the category box finds as it goes; picking an entry from its list waits
    // for a button.
    void categoryTypingFinds()
    {
        Panel p(kThree);
        p.open();
        QComboBox* cb = p.find<QComboBox>("cbFindCat");
        QCOMPARE(cb->itemText(0), QStringLiteral("BLANK: No Category"));
        QCOMPARE(cb->count(), 3);
        modUtilSpread::SelectSprRow(p.cmds(), 3, -1, false);
        cb->setCurrentIndex(cb->findText(QStringLiteral("Draw")));
        QCOMPARE(p.cmds().ActiveRow(), 3);
        cb->lineEdit()->clear();
        QTest::keyClicks(cb->lineEdit(), QStringLiteral("edi"));
        QCOMPARE(p.cmds().ActiveRow(), 1);
    }

    // "All" reloads and keeps the row; filters add up until then.
    void allKeepsTheRow()
    {
        Panel p(kThree + "Line two`LINE2`Draw`user\r\n");
        p.open();
        QTest::mouseClick(p.find<QPushButton>("cmdShowUserCommands"), Qt::LeftButton);
        p.find<QLineEdit>("txtFindCommand")->setText(QStringLiteral("2"));
        QTest::mouseClick(p.find<QPushButton>("cmdFilterCommand"), Qt::LeftButton);
        QCOMPARE(columnOf(p.cmds(), 2), L({"LINE2"}));
        QTest::mouseClick(p.find<QPushButton>("cmdShowAllCommands"), Qt::LeftButton);
        QCOMPARE(p.cmds().MaxRows(), 4);
        QCOMPARE(p.cmds().ActiveRow(), 4);
    }

    // Keys of the command grid: Delete deletes, Ctrl+X clears, Ctrl+Shift+X nothing.
    void commandKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("Ctrl+X clears") << int(Qt::Key_X) << int(Qt::ControlModifier) << 2 << kThree;
        QTest::newRow("Ctrl+Shift+X nothing")
            << int(Qt::Key_X) << int(Qt::ControlModifier | Qt::ShiftModifier) << 3 << kThree;
        QTest::newRow("Delete deletes") << int(Qt::Key_Delete) << 0 << 2
                                        << QByteArray("Trim it`|TRI`Edit`\r\nArc`ARC`none`\r\n");
    }
    void commandKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, rows);
        QFETCH(QByteArray, file);
        Panel p(kThree);
        gbConfirmCommandListDeletes = false;
        p.open();
        GridView* g = p.grid("sprCommands");
        modUtilSpread::SelectSprRow(p.cmds(), 2, -1, false);
        g->setFocus();
        QTest::keyClick(g, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(p.cmds().MaxRows(), rows);
        QCOMPARE(p.file(), file);
        QVERIFY(p.prompts.boxes.isEmpty());
    }

    // The delete question follows the menu's toggle.
    void deleteAsksWhileConfirming()
    {
        Panel p(kThree);
        p.open();
        p.prompts.answers = {modPrompt::vbNo};
        modUtilSpread::SelectSprRow(p.cmds(), 2, -1, false);
        QTest::mouseClick(p.find<QPushButton>("cmdDeleteCmd"), Qt::LeftButton);
        QCOMPARE(p.prompts.texts(), QStringList{QStringLiteral("Delete the command\r\n\r\nLine\r\n\r\nat row #2?")});
        QCOMPARE(p.file(), kThree);
        QCOMPARE(p.cmds().MaxRows(), 3);
    }

    // Add and Clear through the buttons.
    void addAndClear()
    {
        Panel p(kThree);
        p.open();
        QTest::mouseClick(p.find<QPushButton>("cmdAddCmd"), Qt::LeftButton);
        QCOMPARE(p.cmds().MaxRows(), 4);
        QCOMPARE(p.cmds().GetText(1, 4), QStringLiteral("1"));
        QCOMPARE(p.cmds().ActiveRow(), 4);
        QTest::mouseClick(p.find<QPushButton>("cmdClearCmd"), Qt::LeftButton);
        QCOMPARE(p.cmds().MaxRows(), 3);
        QCOMPARE(p.file(), kThree);
    }

    // Letters in the right-click menu grid jump to the next file starting with them and
    // wrap; digits do nothing; Enter opens the file in the text editor.
    void menuGridKeys()
    {
        Panel p(kThree);
        for (const char* f : {"C:\\CC2\\System\\apple.mnc", "C:\\CC2\\System\\beta.mnc", "C:\\CC2\\System\\Avocado.mnc",
                 "C:\\CC2\\System\\1.mnc"})
            p.pf.writeFile(QString::fromLatin1(f), "x");
        p.open();
        Spread& mnc = p.c->sprMNC();
        QCOMPARE(columnOf(mnc, 1), L({"1.mnc", "apple.mnc", "Avocado.mnc", "beta.mnc"}));
        GridView* g = p.grid("sprMNC");
        modUtilSpread::SelectSprRow(mnc, 1, -1, false);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_A);
        QCOMPARE(mnc.ActiveRow(), 2);
        QTest::keyClick(g, Qt::Key_A);
        QCOMPARE(mnc.ActiveRow(), 3);
        QTest::keyClick(g, Qt::Key_A);
        QCOMPARE(mnc.ActiveRow(), 2);
        QTest::keyClick(g, Qt::Key_1);
        QCOMPARE(mnc.ActiveRow(), 2);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(p.shell.shell().calls.size(), 1);
        QCOMPARE(p.shell.shell().calls.first().kind, QStringLiteral("edit"));
        QVERIFY(p.shell.shell().calls.first().program.endsWith(QStringLiteral("apple.mnc"))
            || p.shell.shell().calls.first().arguments.join(QLatin1Char(' ')).endsWith(QStringLiteral("apple.mnc")));
    }

    // The right-click menu list shows whole rows only, in both forms of the builder, with its
    // scroll bar across the bottom or not, and a double-click on any row in sight opens that
    // row's file, wherever the list is scrolled to. A row shown in part is scrolled into view
    // a moment after it is pressed: a program busy then reads the second press of the
    // double-click after that, on the row moved under the pointer.
    void menuGridDoubleClickOpensTheRowUnderThePointer_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << QByteArray() << 490;
        QTest::newRow("narrow, the paths in sight") << QByteArray() << 980;
        QTest::newRow("wide") << QByteArray("Mode=Wide\r\n") << 490;
    }
    void menuGridDoubleClickOpensTheRowUnderThePointer()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, width);
        Panel p(kThree, ini);
        QStringList names;
        for (char letter = 'a'; letter <= 'h'; ++letter) {
            names << QStringLiteral("%1.mnc").arg(QLatin1Char(letter));
            p.pf.writeFile(QStringLiteral("C:\\CC2\\System\\") + names.last(), "x");
        }
        p.open();
        if (!p.c->wide()) {
            // The builder as wide as the window gives it.
            p.c->panel()->setGeometry(1000 - width - 10, 50, width, 640);
            narrowbuilder::Input in = p.c->narrowInput();
            in.width = width * 15;
            in.height = 640 * 15;
            p.c->applyNarrow(narrowbuilder::layOut(in));
        }
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        QCoreApplication::processEvents();
        GridView* g = p.grid("sprMNC");
        QWidget* rows = g->viewport();
        QCOMPARE(p.c->sprMNC().MaxRows(), int(names.size()));

        const auto& calls = p.shell.shell().calls;
        for (int top = 0; top <= g->verticalScrollBar()->maximum(); ++top) {
            g->verticalScrollBar()->setValue(top);
            QCoreApplication::processEvents();
            for (int y = 0; y < rows->height(); ++y) {
                const int row = g->rowAt(y);
                if (row < 0 || (y > 0 && g->rowAt(y - 1) == row))
                    continue;
                const QRect rect = g->visualRect(g->model()->index(row, 0));
                // The middle of the part of the row in sight.
                const QPoint at = rows->mapTo(&p.window, rect.intersected(rows->rect()).center());
                const qsizetype before = calls.size();
                doubleClick(p.window.windowHandle(), at, [&] {
                    if (rows->rect().contains(rect))
                        return;
                    // Until the rows move, or as long as a view takes to move them: the second
                    // press comes then either way.
                    const int scrolled = g->verticalScrollBar()->value();
                    [[maybe_unused]] const bool moved
                        = QTest::qWaitFor([&] { return g->verticalScrollBar()->value() != scrolled; },
                            QGuiApplication::styleHints()->mouseDoubleClickInterval() + 500);
                });
                QCoreApplication::processEvents();
                const QString where = QStringLiteral("a double-click on %1 with %2 at the top")
                                          .arg(names.at(row), names.at(top));
                QVERIFY2(calls.size() == before + 1, qPrintable(where + QStringLiteral(" opened nothing")));
                const QString opened = calls.last().arguments.isEmpty() ? calls.last().program
                                                                        : calls.last().arguments.last();
                QVERIFY2(opened.endsWith(QStringLiteral("\\") + names.at(row)),
                    qPrintable(where + QStringLiteral(" opened ") + opened));
                g->verticalScrollBar()->setValue(top);
                QCoreApplication::processEvents();
            }
        }
        // The rows fill the list's height to its bottom edge.
        const int rowHeight = g->verticalHeader()->defaultSectionSize();
        QVERIFY2(rows->height() >= rowHeight && rows->height() % rowHeight == 0,
            qPrintable(QStringLiteral("%1 pixels of rows, each %2 high").arg(rows->height()).arg(rowHeight)));
    }

    // Right-clicks: nothing on the Usr column or a header; the popup editor on a Command
    // cell writes back only a text accepted and changed.
    void popupEditor_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("closeKey");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("Usr column") << 1 << 2 << "" << 0 << false << kThree;
        QTest::newRow("header") << 2 << 0 << "" << 0 << false << kThree;
        QTest::newRow("Esc writes nothing") << 2 << 3 << "ARC2" << int(Qt::Key_Escape) << true << kThree;
        QTest::newRow("Enter writes the row")
            << 2 << 3 << "ARC2" << int(Qt::Key_Return) << true
            << QByteArray("Trim it`|TRI`Edit`\r\nLine`LINE`Draw`user\r\nArc`ARC2`none`user\r\n");
    }
    void popupEditor()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, closeKey);
        QFETCH(bool, opened);
        QFETCH(QByteArray, file);
        Panel p(kThree);
        p.open();
        bool seen = false;
        p.prompts.onModal = [&](QDialog& d) {
            auto* popup = qobject_cast<frmPopupText*>(&d);
            seen = popup != nullptr;
            if (!popup)
                return 0;
            popup->txtPopup->setText(typed);
            QTest::keyClick(popup->txtPopup, Qt::Key(closeKey));
            return 0;
        };
        GridView* g = p.grid("sprCommands");
        if (row == 0) {
            QWidget* header = g->horizontalHeader()->viewport();
            QContextMenuEvent e(QContextMenuEvent::Mouse, p.cell(g, col, 0), header->mapToGlobal(p.cell(g, col, 0)));
            QCoreApplication::sendEvent(header, &e);
        } else {
            p.press(g, col, row, Qt::RightButton);
            p.release(g, col, row, Qt::RightButton);
        }
        QCOMPARE(seen, opened);
        QCOMPARE(p.file(), file);
        QVERIFY(!p.cmds().ChangeMade());
    }

    // The scan hides the top row's controls while its bar shows, and every scan button
    // reloads the grid whatever the scan's result.
    void scanControls()
    {
        Panel p(kThree);
        p.open();
        p.c->HideControlsForProgress(false);
        for (const char* name :
            {"cmdOpenCmdBldr", "fraDragOptions", "cmdClearCmd", "cmdDeleteCmd", "cmdAddCmd", "chkDragCat"})
            QVERIFY2(p.find<QWidget>(name)->isHidden(), name);
        QVERIFY(p.find<QWidget>("sprCommands")->isVisible());
        p.c->HideControlsForProgress(true);
        for (const char* name :
            {"cmdOpenCmdBldr", "fraDragOptions", "cmdClearCmd", "cmdDeleteCmd", "cmdAddCmd", "chkDragCat"})
            QVERIFY2(p.find<QWidget>(name)->isVisible(), name);
    }

    // A scan button runs the scan in its mode and reloads the grid from the list it wrote.
    void scanButtonReloads()
    {
        Panel p(kThree, "[APPS]\r\nIconPoolCC2=fcw32.mnu\r\n");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        p.pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.mnu"), "#0,LINE:[Line]LINE;\r\n&Draw:\r\nCircle: CIRCLE;\r\n");
        p.open();
        QTest::mouseClick(p.find<QPushButton>("cmdScan(2)"), Qt::LeftButton);
        const QList<QByteArray> lines = p.file().split('\n');
        QCOMPARE(p.cmds().MaxRows(), lines.size() - 1);
        QCOMPARE(columnOf(p.cmds(), 3), L({"Circle", "Line"}));
        QVERIFY(!columnOf(p.cmds(), 2).contains(QStringLiteral("|TRI")));
        QVERIFY(p.find<QWidget>("cmdAddCmd")->isVisible());
    }

    // The open button switches the form and stores it; a stored "wide" is not "Wide".
    void wideSwitch_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("opensWide");
        QTest::newRow("Narrow") << QByteArray("Mode=Narrow\r\n") << false;
        QTest::newRow("none stored") << QByteArray() << false;
        QTest::newRow("Wide") << QByteArray("Mode=Wide\r\n") << true;
        QTest::newRow("wide, other case") << QByteArray("Mode=wide\r\n") << false;
    }
    void wideSwitch()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, opensWide);
        Panel p(kThree, ini);
        p.open();
        QPushButton* open = p.find<QPushButton>("cmdOpenCmdBldr");
        const auto mode = [] {
            return modIniUtil::sGetStringFromIni(QStringLiteral("Mode"), QString(), QStringLiteral("CMDBLDR"));
        };
        QCOMPARE(open->text(), opensWide ? QStringLiteral(">") : QStringLiteral("<"));
        QCOMPARE(p.poolView->isHidden(), opensWide);
        QCOMPARE(p.find<QWidget>("fraModifiers")->isVisible(), opensWide);
        QCOMPARE(p.c->wideModeOpen(), opensWide);
        if (!opensWide) {
            QTest::mouseClick(open, Qt::LeftButton);
            QCOMPARE(open->text(), QStringLiteral(">"));
            QCOMPARE(mode(), QStringLiteral("Wide"));
            QVERIFY(p.poolView->isHidden());
            QVERIFY(p.c->wideModeOpen());
        }
        // Wide: the builder covers the pool area under its buttons.
        QCOMPARE(p.c->panel()->geometry(), QRect(0, 47 + 3, 1000, 700 - 48 - 2));
        QVERIFY(p.find<QWidget>("fraModifiers")->isVisible());
        // A forced call from the window's layout keeps the caption and stores "Wide" again.
        modIniUtil::WriteToIni(QStringLiteral("Mode"), QStringLiteral("x"), QStringLiteral("CMDBLDR"));
        p.c->WideViewCmdBldr(false, true);
        QCOMPARE(open->text(), QStringLiteral(">"));
        QCOMPARE(mode(), QStringLiteral("Wide"));
        const int aligns = p.aligns;
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(open->text(), QStringLiteral("<"));
        QCOMPARE(mode(), QStringLiteral("Narrow"));
        QVERIFY(p.poolView->isVisible());
        QCOMPARE(p.aligns, aligns + 1);
        QVERIFY(p.find<QWidget>("fraModifiers")->isHidden());
        // Closing shows the pool view; the stored form stays for the next time.
        p.chkCommands->setChecked(false);
        QCOMPARE(mode(), QStringLiteral("Narrow"));
    }
};

QTEST_MAIN(TestFrmMainCommands)
#include "tst_frmMainCommands.moc"
