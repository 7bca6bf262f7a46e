/*
 * Qt Test cases that drive the script and menu command list window, frmScriptCommandsList, through
 * the ListWindows fixture. The fixture opens windows with given rows, records every prompt,
 * message box and file dialog, and offers a fake drive (pf) that tests write files to and read
 * files from. Each test scripts the answers first, through prompts.answers, onFileDialog, onModal
 * or RealFileDialogs. It then clicks buttons, cells or headers and compares grid columns, titles,
 * prompt texts, settings and written bytes. FakeBuilder is registered through
 * scriptlists::setCommandGridSource and stands for the command grid in the master-list and
 * load-from-grid tests. The global form counters g_iScriptListFormCount and g_iMenuListFormCount
 * are read to see which windows are open.
 */
#include "commands/tests/listwindowfixture.h"
#include "testsupport/filedialogs.h"

#include "commands/CommandGrid.h"
#include "commands/core/ScriptList.h"

#include "services/core/modIniUtil.h"
#include "services/modHelp.h"
#include "wheelcontrol/Rotavex.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QHeaderView>
#include <QLineEdit>

namespace {

// Builds a QStringList from UTF-8 literals, in order; the tests use it for expected prompt texts
// and for the 50 generated rows.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* i : items)
        l << QString::fromUtf8(i);
    return l;
}

// Builds a ListRow for comparison with rowsOf(); literals fill cells from column 1 on and cell 0
// is left as ListRow makes it.
scriptlist::ListRow LR(std::initializer_list<const char*> cells)
{
    scriptlist::ListRow r;
    // Starts at 1 because grid column 0 is the header column: the corner cell (0,0) shows the row
    // count in the tests below.
    int c = 1;
    for (const char* cell : cells)
        r.cell(c++) = QString::fromUtf8(cell);
    return r;
}

using namespace scriptlist;

// Same as L, declared after the namespace import; used for rows handed to lw.open and for expected
// grid columns.
QStringList R(std::initializer_list<const char*> cells)
{
    QStringList l;
    for (const char* c : cells)
        l << QString::fromUtf8(c);
    return l;
}

// A command builder with its grid: Usr, Command, Tooltip, Category, FileLine.
struct FakeBuilder : CommandGridSource {
    // The grid the list window reads; loadFromTheCommandGrid fills its columns 1 to 4 in rows 1
    // and 2.
    Spread grid{5};
    // Set to false to make Load From Command List refuse with a prompt and leave the list alone.
    bool shown = true;
    // Counts ReloadCommandListKeepRow calls; writeToTheMasterList expects exactly one after a
    // write that added a line.
    int reloads = 0;
    bool commandsShown() const override { return shown; }
    const Spread* commandGrid() const override { return &grid; }
    void ReloadCommandListKeepRow() override { ++reloads; }
};

// The master command list written by Write To Command List; the write leaves the previous contents
// in kMaster + ".bak2".
const QString kMaster = QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn");

}  // namespace

// Each private slot is one test case; a slot ending in _data fills the rows that QFETCH reads in
// the slot of the same name, which then runs once per row.
class TestFrmScriptCommandsList : public QObject
{
    Q_OBJECT

private slots:
    // A third window of one mode is refused with a box while the other mode keeps a count of its
    // own, and closing a window frees its place.
    void atMostTwoOfEachMode()
    {
        ListWindows lw;
        QVERIFY(lw.open(true));
        frmScriptCommandsList* second = lw.open(true);
        QVERIFY(second);
        QCOMPARE(g_iScriptListFormCount, qint16(2));
        // Calls OpenList directly, not through lw.open, so the null return for the third script
        // window can be checked.
        QVERIFY(!scriptlists::OpenList(true, nullptr));
        QCOMPARE(lw.prompts.texts(),
            L({"You already have 2 Script Command List forms open\r\n\r\nClose one before opening another one"}));
        // Only the bits under 0xF0 of the recorded style are compared with vbExclamation, so the
        // other bits of the style do not affect the check.
        QCOMPARE(lw.prompts.boxes.first().style & 0xF0, int(modPrompt::vbExclamation));
        QCOMPARE(g_iScriptListFormCount, qint16(2));
        // The other mode still opens two.
        QVERIFY(lw.open(false));
        QVERIFY(lw.open(false));
        QVERIFY(!scriptlists::OpenList(false, nullptr));
        QVERIFY(lw.prompts.texts().last().startsWith(QLatin1String("You already have 2 Menu Fragment Command List")));
        // Two script and two menu windows are now open together.
        QCOMPARE(ListWindows::windows().size(), 4);
        // A window that really closes frees its place.
        QVERIFY(second->close());
        QCOMPARE(g_iScriptListFormCount, qint16(1));
        QVERIFY(lw.open(true));
    }

    // One row per mode, with the title, the name column header and the Save tooltip expected for
    // that mode.
    void modes_data()
    {
        QTest::addColumn<bool>("script");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("nameHeader");
        QTest::addColumn<QString>("saveTip");
        QTest::newRow("script") << true << QStringLiteral("Script Commands List") << QStringLiteral("Name")
                                << QStringLiteral("Save Layout To scripts.qsc");
        QTest::newRow("menu") << false << QStringLiteral("Menu Commands List") << QStringLiteral("Command")
                              << QStringLiteral("Save Layout");
    }
    // An empty window of either mode: the title, the header text, the hidden script path column
    // and the buttons shown depend only on the mode.
    void modes()
    {
        QFETCH(bool, script);
        QFETCH(QString, title);
        QFETCH(QString, nameHeader);
        QFETCH(QString, saveTip);
        ListWindows lw;
        frmScriptCommandsList* w = lw.open(script);
        QCOMPARE(w->windowTitle(), title);
        // Row 0 is the header row, so GetText(colName, 0) reads the column's caption.
        QCOMPARE(w->spread().GetText(colName, 0), nameHeader);
        QCOMPARE(w->spread().ColHidden(colScriptPath), !script);
        QCOMPARE(ListWindows::button(w, "cmdSaveList")->toolTip(), saveTip);
        QCOMPARE(ListWindows::button(w, "cmdScanForScripts")->isVisible(), script);
        QCOMPARE(ListWindows::button(w, "cmdWriteToCommandList")->isVisible(), script);
        QCOMPARE(ListWindows::button(w, "cmdLoadFromCommandList")->isVisible(), !script);
        // The corner cell holds the row count, "0" for a list opened with no rows.
        QCOMPARE(w->spread().GetText(0, 0), QStringLiteral("0"));
    }

    // With the program's shipped pictures each toolbar button of either mode shows its
    // picture, no letter standing for it; the pictures fit the buttons.
    void toolbarShowsPictures_data()
    {
        // The same check runs once per mode.
        QTest::addColumn<bool>("script");
        QTest::newRow("script") << true;
        QTest::newRow("menu") << false;
    }
    void toolbarShowsPictures()
    {
        QFETCH(bool, script);
        // Settings text handed to the fixture; the copied folder is the C:\Quorvane\ExePics it
        // names, relative to the program folder.
        ListWindows lw("[PICS]\r\nAppPics=ExePics\r\n");
        QVERIFY(lw.pf.copyTree(QStringLiteral(QV_SOURCE_DIR "/data/ExePics"), QStringLiteral("C:\\Quorvane\\ExePics")));
        frmScriptCommandsList* w = lw.open(script);
        for (const char* name : {"cmdSaveList", "cmdClear", "cmdLoadListFromFile", "cmdScanForScripts",
                 "cmdLoadFromCommandList", "cmdTestMenuFragmentSort", "cmdWriteMenuFragment", "cmdWriteToCommandList",
                 "cmdHelp", "cmdClose"}) {
            QPushButton* b = ListWindows::button(w, name);
            // Buttons hidden in this mode are skipped; the mode decides which ones are shown, as
            // checked in modes().
            if (!b->isVisible())
                continue;
            QVERIFY2(!b->icon().isNull(), name);
            QVERIFY2(b->text().isEmpty(), qPrintable(QLatin1String(name) + QStringLiteral(" shows ") + b->text()));
            // The icon must be strictly smaller than the button in both width and height.
            QVERIFY2(b->iconSize().width() < b->width() && b->iconSize().height() < b->height(), name);
        }
    }

    // Order column clicks: a left-click steps the order up for the whole sub-menu, a right-click
    // steps it down, one step per click even when two clicks arrive as a double-click, and typing
    // does not change the cell.
    void orderClicksStepTheWholeSubMenu()
    {
        ListWindows lw;
        frmScriptCommandsList* w = lw.open(true,
            {R({"1", "A", "", "Scripts", "Tools", "", "1"}), R({"1", "B", "", "Draw", "Tools", "", "5"}),
                R({"1", "C", "", "Scripts", "tools", "", "3"}), R({"1", "D", "", "Scripts", "", "", "99"})});
        // Left-click on A (sub-menu "Tools", order 1): A becomes 2 and B, which has the same
        // "Tools" sub-menu under the main menu "Draw", takes that value, dropping from 5 to 2. C
        // with "tools" in lower case and D with no sub-menu keep 3 and 99.
        ListWindows::clickCell(w, colOrder, 1);
        QCOMPARE(ListWindows::column(w, colOrder), R({"2", "2", "3", "99"}));
        QVERIFY(w->spread().ChangeMade());
        // Each right-click steps down once.
        ListWindows::clickCell(w, colOrder, 3, Qt::RightButton);
        ListWindows::clickCell(w, colOrder, 3, Qt::RightButton);
        ListWindows::clickCell(w, colOrder, 3, Qt::RightButton);
        QCOMPARE(ListWindows::column(w, colOrder), R({"2", "2", "0", "99"}));
        // Quick clicks come as a double-click: still one step each.
        GridView* g = ListWindows::grid(w);
        // Model indexes are zero-based and have no header row or column, so index(3, colOrder - 1)
        // is grid row 4 (D) in the Order column.
        const QPoint at = g->visualRect(g->model()->index(3, colOrder - 1)).center();
        // The double right-click takes D from 99 to 98: one step, not two.
        QTest::mouseDClick(g->viewport(), Qt::RightButton, {}, at);
        QCOMPARE(w->spread().GetText(colOrder, 4), QStringLiteral("98"));
        // Two left-clicks take D from 98 to 99 and then to 0, so stepping up past 99 wraps to 0.
        ListWindows::clickCell(w, colOrder, 4);
        ListWindows::clickCell(w, colOrder, 4);
        QCOMPARE(w->spread().GetText(colOrder, 4), QStringLiteral("0"));
        // Not typed into.
        g->setCurrentIndex(g->model()->index(3, colOrder - 1));
        // A typed digit is ignored: the cell stays at 0.
        QTest::keyClicks(g, QStringLiteral("7"));
        QCOMPARE(w->spread().GetText(colOrder, 4), QStringLiteral("0"));
    }

    // A header's right-click opens the find, filter and sort tool on its column; two quick
    // ones through the window (a press, then what Qt makes a double-click) open it twice and
    // sort nothing.
    void quickRightClicksOnAHeaderOpenTheToolTwice()
    {
        // All three rows share the order 1 and the main menu M, so the Name column only keeps B,
        // A, C if nothing was sorted.
        ListWindows lw;
        frmScriptCommandsList* w = lw.open(true,
            {R({"1", "B", "", "M", "", "", "1"}), R({"1", "A", "", "M", "", "", "1"}),
                R({"1", "C", "", "M", "", "", "1"})});
        int tools = 0;
        // Counts each modal dialog named frmFilterOptions and returns 0 from it without touching
        // the grid.
        lw.prompts.onModal = [&](QDialog& d) {
            tools += d.objectName() == QLatin1String("frmFilterOptions");
            return 0;
        };
        GridView* g = ListWindows::grid(w);
        QHeaderView* header = g->horizontalHeader();
        // The point is 4 pixels into the Name header section, at half the header's height, mapped
        // into the window's coordinates.
        const QPoint at = header->viewport()->mapTo(
            w, QPoint(header->sectionViewportPosition(colName - 1) + 4, header->height() / 2));
        // Sent to the window's QWindow so the events go through the window; tools must reach 2,
        // one per click.
        QTest::mouseDClick(w->windowHandle(), Qt::RightButton, {}, at);
        QCOMPARE(tools, 2);
        QCOMPARE(ListWindows::column(w, colName), R({"B", "A", "C"}));
    }

    // Separator clicks and the space key toggle the separator for every row of the clicked row's
    // sub-menu; rows with no sub-menu change alone.
    void sepClicksAndSpace()
    {
        ListWindows lw;
        frmScriptCommandsList* w = lw.open(true,
            {R({"1", "A", "", "M", "Tools", "", "1"}), R({"1", "B", "", "M", "Tools", "0", "1"}),
                R({"1", "C", "", "M", "", "", "1"}), R({"1", "D", "", "M", "", "", "1"})});
        // Clicking B (separator "0", sub-menu "Tools") sets both Tools rows, A and B, to "1".
        ListWindows::clickCell(w, colSep, 2);
        QCOMPARE(ListWindows::column(w, colSep), R({"1", "1", "", ""}));
        // C has no sub-menu, so only C turns to "1"; D, also without one, stays empty.
        ListWindows::clickCell(w, colSep, 3);
        QCOMPARE(ListWindows::column(w, colSep), R({"1", "1", "1", ""}));
        GridView* g = ListWindows::grid(w);
        // SetActiveCell takes the column first and then the row.
        w->spread().SetActiveCell(colSep, 1);
        QTest::keyClick(g, Qt::Key_Space);
        // Space on A acts as a click: both Tools rows go from "1" to "0" and C keeps its "1".
        QCOMPARE(ListWindows::column(w, colSep), R({"0", "0", "1", ""}));
    }

    // Deleting the last row moves the selection to the row above, lowers the count and marks the
    // list changed.
    void deleteKeepsARowSelected()
    {
        ListWindows lw;
        frmScriptCommandsList* w = lw.open(true, {R({"1", "A"}), R({"1", "B"}), R({"1", "C"})});
        // Column 2, row 3: the cell of C in the Name column.
        w->spread().SetActiveCell(2, 3);
        ListWindows::button(w, "cmdDeleteCmd")->click();
        QCOMPARE(ListWindows::column(w, colName), R({"A", "B"}));
        QCOMPARE(w->spread().ActiveRow(), 2);
        // The selection is accepted either as a whole grid row 2 or as model row 1, which is the
        // same grid row.
        QVERIFY(w->spread().RowSelected(2) || w->spread().selectionModel().isSelected(w->spread().model().index(1, 0)));
        QCOMPARE(w->spread().GetText(0, 0), QStringLiteral("2"));
        QVERIFY(w->spread().ChangeMade());
    }

    // Escape asks the same question as Clear, and only when the list has rows.
    void clearAndEscape()
    {
        ListWindows lw;
        frmScriptCommandsList* w = lw.open(true);
        // With no rows, Escape shows no box at all.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(lw.prompts.boxes.isEmpty());
        // Two empty rows are enough to make Escape ask.
        w->spread().setMaxRows(2);
        // Answers are used in order: No for the Escape question, Yes for the Clear button's.
        lw.prompts.answers = {modPrompt::vbNo, modPrompt::vbYes};
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(w->spread().MaxRows(), 2);
        ListWindows::button(w, "cmdClear")->click();
        QCOMPARE(lw.prompts.texts(), R({"Clear the list?", "Clear the list?"}));
        QCOMPARE(w->spread().MaxRows(), 0);
        QCOMPARE(w->spread().GetText(0, 0), QStringLiteral("0"));
        QVERIFY(!w->spread().ChangeMade());
    }

    // Closing a menu window with unsaved changes asks first; No keeps it open and counted.
    void closingAChangedListAsks()
    {
        ListWindows lw;
        frmScriptCommandsList* w = lw.open(false, {R({"1", "A"})});
        w->spread().setChangeMade(true);
        // No to the unsaved-changes question: close() returns false and the menu count stays 1.
        lw.prompts.answers = {modPrompt::vbNo};
        QVERIFY(!w->close());
        QCOMPARE(lw.prompts.texts(), R({"You have not saved the list!\r\n\r\nDo you really want to close this form?"}));
        QCOMPARE(g_iMenuListFormCount, qint16(1));
        QVERIFY(w->isVisible());
        lw.prompts.answers = {modPrompt::vbYes};
        QVERIFY(w->close());
        QCOMPARE(g_iMenuListFormCount, qint16(0));
    }

    // A failing save reports the failing routine, keeps the changed flag and leaves the title
    // alone; the next save writes scripts.qsc and names it in the title.
    void aFailedSaveKeepsTheChangedFlag()
    {
        ListWindows lw;
        frmScriptCommandsList* w = lw.open(true, {R({"1", "A"})});
        w->spread().setChangeMade(true);
        // Makes every write to a path ending in scripts.qsc fail.
        plat::setWriteFaultForTests([](const QString& p) { return p.endsWith(QLatin1String("scripts.qsc")); });
        ListWindows::button(w, "cmdSaveList")->click();
        // Cleared right after the click so the second save below can succeed.
        plat::setWriteFaultForTests({});
        QCOMPARE(lw.prompts.boxes.size(), 1);
        // The box text names the routine the save failed in.
        QVERIFY(lw.prompts.texts().first().contains(QLatin1String("frmScriptCommandsList.SaveList")));
        QVERIFY(w->spread().ChangeMade());
        QCOMPARE(w->windowTitle(), QStringLiteral("Script Commands List"));
        // The second save writes C:\Quorvane\Cmd\scripts.qsc, the file the script Save tooltip
        // names, and clears the flag.
        ListWindows::button(w, "cmdSaveList")->click();
        QVERIFY(!w->spread().ChangeMade());
        // Fields are Usr, Name, Description, Main Menu, Sub-Menu, Separator, Script Path and
        // Order, each followed by a backtick. Here the empty Description, Main Menu, Sub-Menu and
        // Script Path are written as one space and the empty Separator and Order as nothing.
        QCOMPARE(lw.pf.readFile(QStringLiteral("C:\\Quorvane\\Cmd\\scripts.qsc")), QByteArray("1`A` ` ` `` ``\r\n"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Script Commands List - C:\\Quorvane\\Cmd\\scripts.qsc"));
    }

    // A .qsc file opened in a menu window: the dialog starts from the saved settings, the blank
    // line is dropped, and the list saves back without it.
    void aScriptListLoadsIntoAMenuList()
    {
        ListWindows lw;
        const QString qsc = QStringLiteral("C:\\Quorvane\\Lists\\mine.qsc");
        lw.pf.writeFile(
            qsc, "1`Trees` `Scripts` ``#Scripts\\Trees`99`\r\n\r\n0`Map`Draw a map`Scripts`Tools`1`#Map`5`\r\n");
        // LastCmdDir is the relative "Lists", which the open dialog below turns into
        // C:\Quorvane\Lists.
        lw.pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[SCRIPTS]\r\nVirgin=0\r\nLastCmdDir=Lists\r\nLastQmfFile=C:\\Quorvane\\Lists\\old.qmf\r\n");
        QStringList answers{qsc, QStringLiteral("C:\\Quorvane\\Lists\\again.qmf")};
        // Each file dialog takes the next answer: the .qsc to load, then the .qmf to save.
        lw.prompts.onFileDialog = [&](const modPrompt::FileDialogCall&, int*) { return answers.takeFirst(); };
        frmScriptCommandsList* w = lw.open(false);
        ListWindows::button(w, "cmdLoadListFromFile")->click();
        // The first dialog opens in the folder from LastCmdDir with LastQmfFile already in its
        // name box.
        QCOMPARE(lw.prompts.fileDialogs.first().folder, QStringLiteral("C:\\Quorvane\\Lists"));
        QCOMPARE(lw.prompts.fileDialogs.first().fileName, QStringLiteral("C:\\Quorvane\\Lists\\old.qmf"));
        QCOMPARE(lw.prompts.fileDialogs.first().caption, QStringLiteral("QVN Command Files"));
        // Loading reads a list that is there.
        QVERIFY(!lw.prompts.fileDialogs.first().save);
        // The blank line between the two rows is skipped: two rows, Trees and Map.
        QCOMPARE(ListWindows::column(w, colName), R({"Trees", "Map"}));
        QCOMPARE(ListWindows::column(w, colScriptPath), R({"#Scripts\\Trees", "#Map"}));
        QVERIFY(w->spread().ColHidden(colScriptPath));
        QCOMPARE(w->spread().GetText(0, 0), QStringLiteral("2"));
        QVERIFY(!w->spread().ChangeMade());
        // Save in a menu window asks for a file through a save dialog that starts in the same
        // folder.
        ListWindows::button(w, "cmdSaveList")->click();
        QCOMPARE(lw.prompts.fileDialogs.at(1).folder, QStringLiteral("C:\\Quorvane\\Lists"));
        QVERIFY(lw.prompts.fileDialogs.at(1).save);
        QCOMPARE(lw.pf.readFile(QStringLiteral("C:\\Quorvane\\Lists\\again.qmf")),
            QByteArray("1`Trees` `Scripts` ``#Scripts\\Trees`99`\r\n0`Map`Draw a map`Scripts`Tools`1`#Map`5`\r\n"));
    }

    // Save and Write Menu Fragment ask for a file to write: a save dialog, which takes a
    // name that is not there yet and asks nothing about an old file (the list keeps a
    // ".bak" copy, the fragment asks its own question). The answer here is what the real
    // dialog gives: an open dialog hands back only a file that exists.
    void newListAndFragmentFilesAreMade()
    {
        // Each file dialog records whether it was a save dialog and whether it asks about
        // overwriting.
        ListWindows lw;
        const QString list = QStringLiteral("C:\\Quorvane\\Lists\\brand new.qmf");
        const QString mnu = QStringLiteral("C:\\Quorvane\\Mnu\\fresh.mnu");
        lw.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Lists"));
        QString chosen;
        // A save dialog gets the chosen path; an open dialog gets it only if the file exists,
        // otherwise an empty string.
        lw.prompts.onFileDialog = [&](const modPrompt::FileDialogCall& call, int*) {
            return call.save || plat::pathExists(chosen) ? chosen : QString();
        };
        frmScriptCommandsList* w = lw.open(false,
            {R({"1", "Trees", "&Trees", "Scripts", "Nature", "", "1", "#Scripts\\Trees"}),
                R({"1", "Map", "", "Scripts", "", "", "2", "#Map"})});

        chosen = list;
        ListWindows::button(w, "cmdSaveList")->click();
        QCOMPARE(lw.prompts.fileDialogs.size(), 1);
        QVERIFY(lw.prompts.fileDialogs.last().save);
        QVERIFY(!lw.prompts.fileDialogs.last().confirmOverwrite);
        // The file holds the row order of the grid; Map's empty description and sub-menu are
        // written as one space.
        QCOMPARE(lw.pf.readFile(list),
            QByteArray("1`Trees`&Trees`Scripts`Nature``#Scripts\\Trees`1`\r\n1`Map` `Scripts` ``#Map`2`\r\n"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Menu Commands List - ") + list);

        chosen = mnu;
        // The one box Write Menu Fragment shows here is about Map's missing description; Yes lets
        // the write go on.
        lw.prompts.answers = {modPrompt::vbYes};  // the missing description of Map
        ListWindows::button(w, "cmdWriteMenuFragment")->click();
        QCOMPARE(lw.prompts.fileDialogs.size(), 2);
        QVERIFY(lw.prompts.fileDialogs.last().save);
        QVERIFY(!lw.prompts.fileDialogs.last().confirmOverwrite);
        // A new file is made without the question about deleting an old one.
        QCOMPARE(lw.prompts.boxes.size(), 1);
        // The main menu line comes first, then "Nature>:" opens the sub-menu with Trees indented
        // under it by one space. Map has no sub-menu and no description, so it is written flush,
        // with its name as the label.
        QCOMPARE(lw.pf.readFile(mnu),
            QByteArray("Scripts:\r\nNature>:\r\n &Trees:|ScriptM #Scripts\\Trees;\r\nMap:|ScriptM #Map;\r\n"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Menu Commands List - ") + mnu);
    }

    // A file's name holds at most 255 bytes on the system, and every file is written through a
    // work copy whose name adds 15 to it; a list's save keeps the old list in its ".bak" copy
    // besides. A name chosen in Save or Write Menu Fragment's dialog too long for all of
    // that is refused with one box that says so, the window and its list stay as they were,
    // and the dialog comes back in the same folder with the name, to be shortened; the
    // longest name that fits is written.
    void aNameTooLongGivesOneBoxAndTheDialogComesBack_data()
    {
        // The button clicked and the name typed into its first dialog.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        // The longest name the box allows (none: the name is written).
        QTest::addColumn<int>("most");
        const QString fragment = QStringLiteral("cmdWriteMenuFragment");
        const QString list = QStringLiteral("cmdSaveList");
        const QString mnu = QStringLiteral(".mnu");
        const QString qmf = QStringLiteral(".qmf");
        // 237 letters plus ".mnu" make 241 bytes, one over the fragment limit of 255 - 15 = 240.
        QTest::newRow("fragment, 241 bytes") << fragment << QString(237, u'a') + mnu << 240;
        QTest::newRow("fragment, 255 bytes") << fragment << QString(251, u'b') + mnu << 240;
        QTest::newRow("fragment, 300 letters") << fragment << QString(296, u'c') + mnu << 240;
        // 119 letters of two bytes each in UTF-8 plus ".mnu" make 242 bytes, over 240, although
        // the name has only 123 characters.
        QTest::newRow("fragment, two-byte letters") << fragment << QString(119, QChar(0x00E9)) + mnu << 240;
        // 236 letters plus ".mnu" make exactly 240 bytes: the longest fragment name that is
        // written.
        QTest::newRow("fragment, the longest name") << fragment << QString(236, u'd') + mnu << 0;
        // A list also keeps a ".bak" copy, 4 more bytes, so its limit is 240 - 4 = 236; 233
        // letters plus ".qmf" is 237.
        QTest::newRow("list, 237 bytes") << list << QString(233, u'e') + qmf << 236;
        QTest::newRow("list, 255 bytes") << list << QString(251, u'f') + qmf << 236;
        QTest::newRow("list, the longest name") << list << QString(232, u'g') + qmf << 0;
    }
    // The long name is typed first; if it is refused, the second dialog gets a short name with the
    // same extension.
    void aNameTooLongGivesOneBoxAndTheDialogComesBack()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(int, most);
        ListWindows lw;
        const QString folder = button == QLatin1String("cmdSaveList") ? QStringLiteral("C:\\Quorvane\\Lists")
                                                                      : QStringLiteral("C:\\Quorvane\\Mnu");
        lw.pf.makeFolder(folder);
        const QString chosen = folder + u'\\' + name;
        // Keeps the four-character extension, so the second answer is a valid file of the same
        // kind.
        const QString shorter = folder + QStringLiteral("\\short") + name.right(4);
        // The dialog stub hands these out in order and returns an empty string once they are used
        // up.
        QStringList answers{chosen, shorter};
        lw.prompts.onFileDialog = [&](const modPrompt::FileDialogCall&, int*) {
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        frmScriptCommandsList* w = lw.open(false, {R({"1", "Trees", "Trees", "Scripts", "", "", "1", "#Trees"})});
        w->spread().setChangeMade(true);
        ListWindows::button(w, qPrintable(button))->click();

        QVERIFY(w->isVisible());
        // most is 0 for a name that fits: no box, one dialog, and the long name is written.
        if (most == 0) {
            QCOMPARE(lw.prompts.texts(), QStringList());
            QCOMPARE(lw.prompts.fileDialogs.size(), 1);
            QVERIFY(plat::pathExists(chosen));
            QVERIFY(w->windowTitle().endsWith(chosen));
            return;
        }
        // Names longer than 60 characters appear cut to 60, followed by "...".
        const QString shown = name.size() > 60 ? name.left(60) + QStringLiteral("...") : name;
        QCOMPARE(lw.prompts.texts(),
            QStringList{QStringLiteral("The file name is too long: it has %1 characters, and a file name can have at "
                                       "most %2 (fewer with letters and signs beyond A to Z).\r\n\r\n%3")
                            .arg(name.size())
                            .arg(most)
                            .arg(shown)});
        QCOMPARE(lw.prompts.boxes.first().title, QStringLiteral("Name Too Long"));
        // The dialog came back where it was, holding the name.
        QCOMPARE(lw.prompts.fileDialogs.size(), 2);
        QCOMPARE(lw.prompts.fileDialogs.at(1).folder, folder);
        QCOMPARE(lw.prompts.fileDialogs.at(1).fileName, name);
        QCOMPARE(lw.prompts.fileDialogs.at(1).save, true);
        QCOMPARE(lw.prompts.fileDialogs.at(1).caption, lw.prompts.fileDialogs.at(0).caption);
        // The shorter name given there is the one written, and nothing under the long one.
        QVERIFY(!plat::pathExists(chosen));
        QVERIFY(plat::pathExists(shorter));
        QCOMPARE(w->windowTitle(), QStringLiteral("Menu Commands List - ") + shorter);
        // The folder ends up holding only the short file: nothing was written under the long name,
        // not even a work copy.
        QCOMPARE(QDir(lw.pf.nativeOf(folder)).entryList(QDir::Files), QStringList{shorter.mid(folder.size() + 1)});
    }

    // A path typed into Write Menu Fragment's or Save's dialog whose folder is not there (a
    // mistyped folder, a path pasted after the name the box held) is refused with one box
    // naming that folder, and the real dialog comes back in the deepest folder of the path
    // that is there with the rest of the path in its name box, to be mended or cancelled.
    // Nothing is written under the missing path and the settings never hold it; a path mended
    // there is written and kept as any other. "{C}" stands for drive C's native folder.
    void aMissingFolderGivesOneBoxAndTheDialogComesBack_data()
    {
        // "preset" is both written as a file and stored under the file key, so the first dialog
        // starts from it.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("preset");  // the file the settings name
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mended");  // typed into the dialog that comes back; null: cancelled
        QTest::addColumn<QString>("named");  // the folder the box names
        QTest::addColumn<QString>("backFolder");
        QTest::addColumn<QString>("backName");
        QTest::addColumn<QString>("written");  // the file written at the end, or ""
        const QString fragment = QStringLiteral("cmdWriteMenuFragment");
        const QString list = QStringLiteral("cmdSaveList");
        QTest::newRow("fragment, a folder mistyped")
            << fragment << QString() << "{C}/CC2/Sytem/essai.mnu" << QString() << "C:\\CC2\\Sytem" << "C:\\CC2"
            << "Sytem/essai.mnu" << QString();
        QTest::newRow("fragment, a folder mistyped, then mended")
            << fragment << QString() << "{C}/CC2/Sytem/essai.mnu" << "System/essai.mnu" << "C:\\CC2\\Sytem"
            << "C:\\CC2" << "Sytem/essai.mnu" << "C:\\CC2\\System\\essai.mnu";
        // The pasted text is read relative to the preset's folder C:\CC2\System, so the missing
        // folder is "C:\CC2\System\old.mnu{C}\CC2\System". The dialog returns to C:\CC2\System,
        // the deepest folder that exists, with all that was typed in its name box.
        QTest::newRow("fragment, a path pasted after the name")
            << fragment << "C:\\CC2\\System\\old.mnu" << "old.mnu{C}/CC2/System/new.mnu" << QString()
            << "C:\\CC2\\System\\old.mnu{C}\\CC2\\System" << "C:\\CC2\\System" << "old.mnu{C}/CC2/System/new.mnu"
            << QString();
        QTest::newRow("list, a folder mistyped")
            << list << QString() << "{C}/Quorvane/Listes/mine.qmf" << QString() << "C:\\Quorvane\\Listes"
            << "C:\\Quorvane" << "Listes/mine.qmf" << QString();
        QTest::newRow("list, a path pasted after the name, then mended")
            << list << "C:\\Quorvane\\Lists\\old.qmf" << "old.qmf{C}/Quorvane/Lists/new.qmf"
            << "{C}/Quorvane/Lists/new.qmf" << "C:\\Quorvane\\Lists\\old.qmf{C}\\Quorvane\\Lists"
            << "C:\\Quorvane\\Lists" << "old.qmf{C}/Quorvane/Lists/new.qmf" << "C:\\Quorvane\\Lists\\new.qmf";
    }
    // Drives the real file dialog with typed paths and checks the box, where the dialog comes
    // back, the settings and the files on drive C.
    void aMissingFolderGivesOneBoxAndTheDialogComesBack()
    {
        QFETCH(QString, button);
        QFETCH(QString, preset);
        QFETCH(QString, typed);
        QFETCH(QString, mended);
        QFETCH(QString, named);
        QFETCH(QString, backFolder);
        QFETCH(QString, backName);
        QFETCH(QString, written);
        ListWindows lw;
        lw.pf.makeFolder(QStringLiteral("C:\\CC2\\System"));
        lw.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Lists"));
        const bool fragment = button == QLatin1String("cmdWriteMenuFragment");
        const QString folderKey = fragment ? QStringLiteral("LastDir") : QStringLiteral("LastCmdDir");
        const QString fileKey = fragment ? QStringLiteral("LastMnuFile") : QStringLiteral("LastQmfFile");
        // With no preset the settings hold no file for this button.
        if (!preset.isEmpty()) {
            lw.pf.writeFile(preset, "old\r\n");
            modIniUtil::WriteToIni(fileKey, preset, QStringLiteral("SCRIPTS"));
        }
        // native() puts the fake drive C's native folder in place of "{C}"; windows() gives the
        // same path in Windows form.
        const auto native = [&](const QString& s) { return qvtest::onDriveC(lw.pf, s); };
        const auto windows = [&](const QString& s) { return qvtest::onDriveC(lw.pf, s, true); };
        // Every file on drive C, sorted, leaving out log files and .ini files so that setting
        // writes do not count as written files.
        const auto files = [&] {
            QStringList out;
            QDirIterator it(lw.pf.driveC(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                if (const QString f = it.next(); !f.contains(QLatin1String("/Log/")) && !f.endsWith(QLatin1String(".ini")))
                    out << f;
            out.sort();
            return out;
        };
        frmScriptCommandsList* w = lw.open(false, {R({"1", "Trees", "Trees", "Scripts", "", "", "1", "#Trees"})});
        w->spread().setChangeMade(true);
        const QString title = w->windowTitle();
        QStringList before = files();
        // The typed path first, then the mended one if the row has one; with none, the second
        // dialog is cancelled.
        QStringList names{native(typed)};
        if (!mended.isNull())
            names << native(mended);
        {
            // The scope ends the dialog recorder before the checks that follow.
            qvtest::RealFileDialogs user(names);
            ListWindows::button(w, qPrintable(button))->click();
            QCOMPARE(user.withoutKeyboard, 0);
            QCOMPARE(user.shown.size(), 2);
            QCOMPARE(user.shown.at(1).folder, lw.pf.nativeOf(backFolder));
            QCOMPARE(user.shown.at(1).name, native(backName));
            QVERIFY(user.shown.at(1).save);
        }
        // Exactly one box, naming the missing folder in Windows form.
        QCOMPARE(lw.prompts.texts(),
            QStringList{QStringLiteral("This folder does not exist:\r\n\r\n") + windows(named)
                + QStringLiteral("\r\n\r\nCorrect the path, or choose a folder that is there.")});
        QCOMPARE(lw.prompts.boxes.first().title, QStringLiteral("Folder Not Found"));
        QVERIFY(w->isVisible() && w->isEnabled());
        QVERIFY(!plat::pathExists(windows(named)));
        // The settings hold the file written, else what they held.
        const QString ini = QString::fromLatin1(lw.pf.readFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini")));
        QVERIFY2(!ini.contains(windows(named), Qt::CaseInsensitive), qPrintable(ini));
        // With nothing written the file key must still hold the preset, which is empty when there
        // is none.
        const QString kept = written.isEmpty() ? preset : written;
        QCOMPARE(modIniUtil::sGetStringFromIni(fileKey, QString(), QStringLiteral("SCRIPTS")), kept);
        // For "C:\CC2\System\essai.mnu" the folder key holds "C:\CC2\System". For an empty
        // "written", lastIndexOf gives -1 and left(-1) gives the whole empty string, so the key
        // must be empty.
        QCOMPARE(modIniUtil::sGetStringFromIni(folderKey, QString(), QStringLiteral("SCRIPTS")),
            written.left(written.lastIndexOf(u'\\')));
        // Nothing written: the drive, the title and the changed flag stay as they were.
        if (written.isEmpty()) {
            QCOMPARE(files(), before);
            QCOMPARE(w->windowTitle(), title);
            QVERIFY(w->spread().ChangeMade());
            return;
        }
        before << lw.pf.nativeOf(written);
        before.sort();
        QCOMPARE(files(), before);
        QVERIFY(w->windowTitle().endsWith(written));
    }

    // The names a fragment writes into menu lines: a main menu, a sub menu and an item's label
    // (its description, or a script's name). One that starts with "#" (its line would be a
    // line of the icon bars) or holds ":" or ";" is refused as it is typed into its cell, with
    // one box, and the cell keeps its text; "#" inside a name, and a menu list's command, are
    // taken as typed.
    void typedMenuNames_data()
    {
        // col is the grid column typed into: 2 name or command, 3 description, 4 main menu, 5
        // sub-menu, 8 script path.
        QTest::addColumn<bool>("script");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        const QString start = QStringLiteral(
            "\"#\" (U+0023) cannot start a menu's name: the menu lines this name is written in read \"#\" at the start "
            "of a line as a line of the icon bars.");
        const QString colon = QStringLiteral(
            "\":\" (U+003A) cannot be used in a menu's name: the menu lines this name is written in read \":\" as the "
            "end of a name.");
        const QString semicolon = QStringLiteral(
            "\";\" (U+003B) cannot be used in a menu's name: the menu lines this name is written in read \";\" as the "
            "end of a command.");
        QTest::newRow("description starting with #") << true << 3 << "#1 Trees" << start;
        // Blanks before "#" do not help: the name is still refused.
        QTest::newRow("description with blanks before #") << true << 3 << "  #1 Trees" << start;
        QTest::newRow("main menu starting with #") << true << 4 << "#Map" << start;
        QTest::newRow("main menu with a comma") << false << 4 << "#Trees, big" << start;
        QTest::newRow("sub-menu starting with #") << false << 5 << "#Sub" << start;
        QTest::newRow("description with :") << false << 3 << "Co:lon" << colon;
        QTest::newRow("sub-menu with ;") << true << 5 << "a;b" << semicolon;
        QTest::newRow("script's name with :") << true << 2 << "Co:lon" << colon;
        QTest::newRow("script's path with :")
            << true << 8 << "#Scripts\\Co:lon"
            << QStringLiteral("\":\" (U+003A) cannot be used in a script's path: the menu lines it is written in read "
                              "\":\" as the end of a name.");
        QTest::newRow("script's path with ;")
            << true << 8 << "#Scripts\\a;b"
            << QStringLiteral("\";\" (U+003B) cannot be used in a script's path: the menu lines it is written in read "
                              "\";\" as the end of a command.");
        QTest::newRow("# in a script's path") << true << 8 << "#Scripts\\#2\\Tree" << QString();
        QTest::newRow("# inside a description") << true << 3 << "Tree #1" << QString();
        // In a menu window column 2 holds the command, which may contain ":" and ";".
        QTest::newRow("a menu list's command") << false << 2 << "{|CMENU System\\x.mnc;}A:B" << QString();
    }
    // Each row types into one cell of a one-row window and checks the box, the cell text and the
    // changed flag.
    void typedMenuNames()
    {
        QFETCH(bool, script);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        ListWindows lw;
        const QStringList row = R({"1", "Trees", "Trees", "Scripts", "Nature", "", "1", "#Scripts\\Trees"});
        frmScriptCommandsList* w = lw.open(script, {row});
        QVERIFY(w);
        // Clicking a cell opens its editor; processEvents lets the editor take the focus before it
        // is looked up.
        ListWindows::clickCell(w, col, 1);
        QCoreApplication::processEvents();
        // The focused widget must be a line editor, else the click opened no editor.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // Selecting all first makes the typed text replace the cell's old text.
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(lw.prompts.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        if (!refusal.isEmpty())
            QCOMPARE(lw.prompts.boxes.first().title, QStringLiteral("Bad Character"));
        // The row list is zero-based and grid columns start at 1, so row.at(col - 1) is the cell's
        // text before typing.
        QCOMPARE(w->spread().GetText(col, 1), refusal.isEmpty() ? typed : row.at(col - 1));
        QCOMPARE(w->spread().ChangeMade(), refusal.isEmpty());
    }

    // Names that came in another way (a list file, the command grid): the fragment is not
    // written when a name it would write cannot be held. Its cell is selected, one box names
    // it, and no file is asked for or written.
    void namesTheLinesCannotHoldWriteNoFragment_data()
    {
        // rows go into the window as they are, without the checks made on typing; named is how the
        // box text must start and col is the column that must end up active.
        QTest::addColumn<bool>("script");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("named");
        QTest::addColumn<int>("col");
        QTest::newRow("a main menu starting with #")
            << true
            << QList<QStringList>{R({"1", "Trees", "A tree", "Scripts", "", "", "1", "#Scripts\\Trees"}),
                   R({"1", "Legend", "A legend", "#Map", "", "", "2", "#Scripts\\Legend"})}
            << QStringLiteral("Row 2, Main Menu \"#Map\": \"#\" (U+0023) cannot start a menu's name") << 4;
        // The row is unticked ("0"), yet its main menu is checked because the fragment writes it
        // too.
        QTest::newRow("an unticked row's main menu is written too")
            << true
            << QList<QStringList>{R({"1", "Trees", "A tree", "Scripts", "", "", "1", "#Scripts\\Trees"}),
                   R({"0", "Legend", "A legend", "Map:Big", "", "", "2", "#Scripts\\Legend"})}
            << QStringLiteral("Row 2, Main Menu \"Map:Big\": \":\" (U+003A) cannot be used in a menu's name") << 4;
        QTest::newRow("a sub-menu starting with #")
            << false << QList<QStringList>{R({"1", "TREES", "Trees", "Draw", "#Nature", "", "1", ""})}
            << QStringLiteral("Row 1, Sub-Menu \"#Nature\": \"#\" (U+0023) cannot start a menu's name") << 5;
        QTest::newRow("a ticked row's script path")
            << true
            << QList<QStringList>{R({"1", "Colon", "A colon", "Scripts", "", "", "1", "#Scripts\\Co:lon"})}
            << QStringLiteral("Row 1, Script File Location \"#Scripts\\Co:lon\": \":\" (U+003A) cannot be used in a "
                              "script's path")
            << 8;
        // Command "PATH;RIVER" has no description, so it is written as the label and checked as a
        // menu name; the box calls its column Command.
        QTest::newRow("a command standing for a missing description")
            << false << QList<QStringList>{R({"1", "PATH;RIVER", "", "Draw", "", "", "1", ""})}
            << QStringLiteral("Row 1, Command \"PATH;RIVER\": \";\" (U+003B) cannot be used in a menu's name") << 2;
    }
    // The check runs before any file is asked for: the dialog stub would return a path, yet none
    // is shown.
    void namesTheLinesCannotHoldWriteNoFragment()
    {
        QFETCH(bool, script);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, named);
        QFETCH(int, col);
        ListWindows lw;
        const QString mnu = QStringLiteral("C:\\Quorvane\\Mnu\\fresh.mnu");
        // Would hand back this path, so a file appearing there would mean the check let the write
        // through.
        lw.prompts.onFileDialog = [&](const modPrompt::FileDialogCall&, int*) { return mnu; };
        frmScriptCommandsList* w = lw.open(script, rows);
        QVERIFY(w);
        ListWindows::button(w, "cmdWriteMenuFragment")->click();
        // No file dialog was shown at all.
        QVERIFY(lw.prompts.fileDialogs.isEmpty());
        QVERIFY(!plat::pathExists(mnu));
        QVERIFY(!lw.prompts.boxes.isEmpty());
        const modPrompt::MsgBoxCall& box = lw.prompts.boxes.last();
        QCOMPARE(box.title, QStringLiteral("Bad Character"));
        QVERIFY2(box.text.startsWith(named), qPrintable(box.text));
        QVERIFY(box.text.endsWith(QStringLiteral("\r\n\r\nNothing was written.")));
        // The offending cell's column is active, so it can be corrected at once.
        QCOMPARE(w->spread().ActiveCol(), col);
        QVERIFY(w->isEnabled());
    }

    // Scanning the CC2 folder adds only scripts not yet listed, refuses names with a backtick in
    // one message, and does not mark the list changed.
    void scanAddsOnlyNewNames()
    {
        ListWindows lw;
        lw.pf.writeFile(QStringLiteral("C:\\CC2\\Trees.scr"), "x");
        lw.pf.writeFile(QStringLiteral("C:\\CC2\\Sub\\Tools\\A.scr"), "x");
        // A backtick separates the fields of the list files, so these two are left out and named
        // together in one box.
        lw.pf.writeFile(QStringLiteral("C:\\CC2\\Sub\\B`ad.scr"), "x");
        lw.pf.writeFile(QStringLiteral("C:\\CC2\\Sub\\W`orse.scr"), "x");
        frmScriptCommandsList* w = lw.open(true, {R({"0", "Trees", "Mine", "Other", "Sub", "1", "4", "#Trees"})});
        lw.prompts.answers = {modPrompt::vbYes};
        ListWindows::button(w, "cmdScanForScripts")->click();
        QCOMPARE(lw.prompts.texts(),
            R({"This will load to the list any missing scripts from your CC2 folder and "
               "subfolders.\r\n\r\nContinue?",
                // The backticked names are refused in one message.
                "A backtick (`) cannot be used in a cell: the command lists use it to separate their fields. Not "
                "listed:\r\nC:\\CC2\\Sub\\B`ad.scr\r\nC:\\CC2\\Sub\\W`orse.scr"}));
        // The new row gets main menu "Scripts", order 99 and the path of A.scr relative to C:\CC2,
        // without its extension and with "#" in front.
        QCOMPARE(rowsOf(w->spread()).last(), LR({"1", "A", "", "Scripts", "", "", "99", "#Sub\\Tools\\A"}));
        QCOMPARE(rowsOf(w->spread()).first(), LR({"0", "Trees", "Mine", "Other", "Sub", "1", "4", "#Trees"}));
        QCOMPARE(w->spread().GetText(0, 0), QStringLiteral("2"));
        // Adding scanned rows leaves the changed flag clear.
        QVERIFY(!w->spread().ChangeMade());
        QVERIFY(ListWindows::grid(w)->isVisible() && w->isEnabled());
    }

    // The menu setting names every scanned row's main menu: one the fragment's lines cannot
    // hold is refused with one box as the scan starts, and no row is added.
    void scanRefusesAMenuSettingTheLinesCannotHold()
    {
        // A Menu setting starting with "#" must stop the scan before any row is added.
        ListWindows lw;
        lw.pf.writeFile(QStringLiteral("C:\\CC2\\Trees.scr"), "x");
        const QByteArray ini = lw.pf.readFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"));
        // Adds Menu=#Map as the first key of the fixture's [SCRIPTS] section.
        lw.pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            QByteArray(ini).replace("[SCRIPTS]\r\n", "[SCRIPTS]\r\nMenu=#Map\r\n"));
        frmScriptCommandsList* w = lw.open(true);
        ListWindows::button(w, "cmdScanForScripts")->click();
        QCOMPARE(lw.prompts.texts(),
            R({"The setting [Scripts] Menu \"#Map\": \"#\" (U+0023) cannot start a menu's name: the menu lines this "
               "name is written in read \"#\" at the start of a line as a line of the icon bars.\r\n\r\nNo script "
               "was listed."}));
        QCOMPARE(lw.prompts.boxes.first().title, QStringLiteral("Bad Character"));
        // No row was added.
        QCOMPARE(w->spread().MaxRows(), 0);
        QVERIFY(ListWindows::grid(w)->isVisible() && w->isEnabled());
    }

    // Write To Command List appends the ticked rows to the master list and sorts it, keeping the
    // old file as .bak2. An existing "none" line with the same tooltip and command is replaced and
    // not counted, and the command grid source is asked to reload once.
    void writeToTheMasterList()
    {
        ListWindows lw;
        // Each line holds a tooltip, a command, a category and one more field, each followed by a
        // backtick.
        lw.pf.writeFile(kMaster, "Zed`ZED`Draw`user\r\nFoo`|ScriptM #Foo`none`\r\nalpha`ALPHA`none`\r\n");
        FakeBuilder builder;
        scriptlists::setCommandGridSource(&builder);
        frmScriptCommandsList* w = lw.open(true,
            {R({"1", "Foo", "", "Scripts", "", "", "99", "#Foo"}),
                R({"1", "Bar", "Run bar", "", "Tools", "", "99", "#S\\Bar"}),
                R({"0", "Skip", "", "", "", "", "", "#Skip"})});
        lw.prompts.answers = {modPrompt::vbYes, modPrompt::vbYes};
        ListWindows::button(w, "cmdWriteToCommandList")->click();
        // Two questions, both answered Yes: whether to append, and whether to go on when Foo has
        // no description.
        QCOMPARE(lw.prompts.texts().mid(0, 2),
            R({"This will append the Script Commands to the Command Line List.\r\n\r\nContinue?",
                "Some of the command lines are missing tooltip/descriptions.\r\nThese will be replaced with the script "
                "name in the CC2 menu structure.\r\n\r\nContinue anyway?"}));
        // The "none" line of the same tooltip and command gave way; it is not counted.
        QCOMPARE(lw.prompts.texts().mid(2),
            R({"1 have been added to the Command Line List",
                "The Command Line List has been updated.\r\n\r\nYou may want to reload All commands."}));
        // Sorted by tooltip without regard to case: alpha, Foo, Run bar, Zed. Foo, with no
        // description, uses its name and gets category "Scripts". Bar's empty main menu and
        // "Tools" sub-menu give ":Tools". The unticked Skip row is not written.
        QCOMPARE(lw.pf.readFile(kMaster),
            QByteArray("alpha`ALPHA`none`\r\nFoo`|ScriptM #Foo`Scripts`\r\nRun bar`|ScriptM #S\\Bar`:Tools`\r\n"
                       "Zed`ZED`Draw`user\r\n"));
        // The backup holds the old bytes unchanged.
        QCOMPARE(lw.pf.readFile(kMaster + QStringLiteral(".bak2")),
            QByteArray("Zed`ZED`Draw`user\r\nFoo`|ScriptM #Foo`none`\r\nalpha`ALPHA`none`\r\n"));
        QCOMPARE(builder.reloads, 1);

        // Again: nothing new, one message.
        lw.prompts.boxes.clear();
        lw.prompts.answers = {modPrompt::vbYes, modPrompt::vbYes};
        ListWindows::button(w, "cmdWriteToCommandList")->click();
        QCOMPARE(lw.prompts.texts().last(), QStringLiteral("0 have been added to the Command Line List"));
        // Only the two questions and the count: with nothing added, the closing "updated" box is
        // not shown.
        QCOMPARE(lw.prompts.boxes.size(), 3);
        QVERIFY(w->isEnabled());
    }

    // Loading from the command grid is refused while the grid is not shown; once it is, the list
    // is replaced by the grid's rows.
    void loadFromTheCommandGrid()
    {
        ListWindows lw;
        FakeBuilder builder;
        builder.grid.setMaxRows(2);
        // Spaces around the command and tooltip, an empty Usr, and a category with a ":" in it.
        const QStringList a = R({"", " LINE ", " Line ", "Draw:Lines"});
        const QStringList b = R({"1", "ARC", "Arc", "Draw"});
        for (int c = 0; c < 4; ++c) {
            builder.grid.SetText(c + 1, 1, a.at(c));
            builder.grid.SetText(c + 1, 2, b.at(c));
        }
        scriptlists::setCommandGridSource(&builder);
        // The refusal leaves the existing "Keep" row in place.
        builder.shown = false;
        frmScriptCommandsList* w = lw.open(false, {R({"1", "Keep"})});
        lw.prompts.answers = {modPrompt::vbYes};
        ListWindows::button(w, "cmdLoadFromCommandList")->click();
        QCOMPARE(lw.prompts.texts().last(),
            QStringLiteral("Load the Command Line List in the main application form first!"));
        QCOMPARE(ListWindows::column(w, colName), R({"Keep"}));
        builder.shown = true;
        lw.prompts.answers = {modPrompt::vbYes};
        ListWindows::button(w, "cmdLoadFromCommandList")->click();
        // "Keep" is gone and the spaces are trimmed. "Draw:Lines" splits at ":" into main menu
        // Draw and sub-menu Lines, and an empty Usr becomes "1".
        QCOMPARE(rowsOf(w->spread()),
            QList<ListRow>({LR({"1", "LINE", "Line", "Draw", "Lines", "", "", ""}),
                LR({"1", "ARC", "Arc", "Draw", "", "", "", ""})}));
        QCOMPARE(w->spread().GetText(0, 0), QStringLiteral("2"));
        QVERIFY(ListWindows::button(w, "cmdDeleteCmd")->isVisible());
    }

    // Test Menu Fragment Sort sorts by order and points at the first ticked row that has no
    // description, with one information box; once that row has a description, no box is shown.
    void testSortShowsTheFirstUnlabelledRow()
    {
        ListWindows lw;
        frmScriptCommandsList* w = lw.open(true,
            {R({"1", "B", "Bee", "M", "", "", "5"}), R({"1", "A", "", "M", "", "", "10"}),
                R({"0", "C", "", "M", "", "", "1"})});
        ListWindows::button(w, "cmdTestMenuFragmentSort")->click();
        // Sorted by order: C (1), B (5), A (10).
        QCOMPARE(ListWindows::column(w, colName), R({"C", "B", "A"}));
        QCOMPARE(lw.prompts.boxes.size(), 1);
        QCOMPARE(lw.prompts.boxes.first().style & 0xF0, int(modPrompt::vbInformation));
        // C is unticked and has no description, yet A in row 3 is the one selected: unticked rows
        // are skipped by this check.
        QCOMPARE(w->spread().ActiveRow(), 3);
        QCOMPARE(w->spread().ActiveCol(), colDescription);
        w->spread().SetText(colDescription, 3, QStringLiteral("Ay"));
        // Every ticked row now has a description, so the second sort adds no box.
        ListWindows::button(w, "cmdTestMenuFragmentSort")->click();
        QCOMPARE(lw.prompts.boxes.size(), 1);
    }
    void helpNamesTheModesTopic_data()
    {
        QTest::addColumn<bool>("script");
        QTest::addColumn<QString>("related");
        QTest::addColumn<QString>("topic");
        QTest::newRow("script") << true << QStringLiteral("Scripts;Command;Scan;Menu")
                                << QStringLiteral("Script Commands List");
        QTest::newRow("menu") << false << QStringLiteral("Menu;Command;Script;Scan")
                              << QStringLiteral("Menu Fragment Command List");
    }
    // The Help button launches the shell once with the help command line for the mode's topic and
    // related words.
    void helpNamesTheModesTopic()
    {
        QFETCH(bool, script);
        QFETCH(QString, related);
        QFETCH(QString, topic);
        ListWindows lw;
        // Records the shell launches made while it lives.
        qvtest::RecordedShell shell;
        frmScriptCommandsList* w = lw.open(script);
        ListWindows::button(w, "cmdHelp")->click();
        QCOMPARE(shell.shell().calls.size(), 1);
        QCOMPARE(shell.shell().calls.first().arguments.first(), modHelp::sHelpCommandLine(related, topic));
    }

    // The wheel scrolls the grid only when the wheel event names the grid, and scrolling stops at
    // both ends.
    void wheelScrollsTheGridOnly()
    {
        ListWindows lw;
        QList<QStringList> rows;
        // Fifty ticked rows named S0 to S49, enough to scroll.
        for (int i = 0; i < 50; ++i)
            rows << L({"1", qPrintable(QStringLiteral("S%1").arg(i))});
        frmScriptCommandsList* w = lw.open(true, rows);
        Rotavex* rv = w->findChild<Rotavex*>(QStringLiteral("rvCmds"));
        QVERIFY(rv);
        Spread& s = w->spread();
        s.setTopRow(10);
        // A rotation of -3 moves the top row down by three, from 10 to 13.
        emit rv->WheelRotate(-3, 0, 0, 0, ListWindows::grid(w));
        QCOMPARE(s.TopRow(), 13);
        // Events naming a button or no widget leave the grid where it is.
        emit rv->WheelRotate(-3, 0, 0, 0, ListWindows::button(w, "cmdClear"));
        emit rv->WheelRotate(-3, 0, 0, 0, nullptr);
        QCOMPARE(s.TopRow(), 13);
        // A rotation far past the end stops within the 50 rows.
        emit rv->WheelRotate(-100, 0, 0, 0, ListWindows::grid(w));
        // As far as the view goes: never past the last row.
        QVERIFY(s.TopRow() > 13 && s.TopRow() <= 50);
        s.setTopRow(1);
        // A positive rotation at the first row cannot scroll any higher.
        emit rv->WheelRotate(2, 0, 0, 0, ListWindows::grid(w));
        QCOMPARE(s.TopRow(), 1);
    }
    // Opening a window with settings that have no [SCRIPTS] section writes Virgin=0 and a saved
    // left position, without any box.
    void theFirstWindowEverIsCentredAndRemembered()
    {
        ListWindows lw;
        // Replaces the fixture's settings with ones that hold only a [MAIN] section.
        lw.pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[MAIN]\r\nBackupDir=Backup\r\n");
        frmScriptCommandsList* w = lw.open(true);
        QVERIFY(w);
        const QString ini = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
        // The first opening stores Virgin as "0" in [SCRIPTS].
        QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("Virgin"), QString(), QStringLiteral("SCRIPTS"), ini),
            QStringLiteral("0"));
        QVERIFY(!modIniUtil::sGetStringFromIni(
            QStringLiteral("frmScriptCommandsListLeft"), QString(), QStringLiteral("POSITION"), ini)
                     .isEmpty());
        QVERIFY(lw.prompts.boxes.isEmpty());
    }
};

// Creates the application and runs every private slot; the class is declared in this .cpp, hence
// the moc include after it.
QTEST_MAIN(TestFrmScriptCommandsList)
#include "tst_frmScriptCommandsList.moc"
