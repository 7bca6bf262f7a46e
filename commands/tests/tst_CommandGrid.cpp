/*
 * Tests CommandGrid against a command list file in a fake program folder, where each line holds
 * tooltip, command, category and an optional user marker, separated by backticks. Builder writes
 * the ini and the optional list, sets the grid options and loads the list, all before a test acts.
 * Tests then type into cells or tick the Usr box through the model, press the grid's buttons, and
 * read the file back to check which lines were written. Prompts records each message box and hands
 * out queued answers to questions, so both what the user is told and what they answer are part of
 * each case.
 */
#include "commands/CommandGrid.h"
#include "grid/core/Spread.h"
#include "grid/tests/gridfixture.h"
#include "grid/core/modUtilSpread.h"

#include "platform/textfile.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "testsupport/qvtest.h"

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QTest>

namespace {

// Matches the CmdDir and MasterCommandFile written to the ini in Builder, so the list the grid
// loads is the one file() reads back.
const QString kList = QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn");
// A work copy beside the list; staleWorkCopyIgnored puts one there to show an edit neither reads
// it nor leaves it behind.
const QString kWork = QStringLiteral("C:\\Quorvane\\Cmd\\commands.wrk");

// Members are built in declaration order: pf and prompts exist before the grid loads, and spr
// exists before grid and tester take it.
struct Builder {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    Spread spr;
    CommandGrid grid{spr};
    // In QtTest mode the tester fails the running test on any inconsistent model change during
    // loads, inserts and removals.
    QAbstractItemModelTester tester{&spr.model(), QAbstractItemModelTester::FailureReportingMode::QtTest};

    explicit Builder(const QByteArray& list)
    {
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[CMDBLDR]\r\nCmdDir=Cmd\r\nMasterCommandFile=commands.qvn\r\n");
        pf.makeFolder(QStringLiteral("C:\\Quorvane\\Cmd"));
        // A null array means no list file at all, as missingListLoadsQuietly needs; an empty but
        // non-null one would still write a file.
        if (!list.isNull())
            pf.writeFile(kList, list);
        grid.SetCommandGridOptions();
        grid.LoadCommandList();
    }
    QByteArray file() const { return pf.readFile(kList); }
    // What the user types into a cell.
    void type(int col, int row, const QString& text)
    {
        // col and row count from 1 as Spread does, so cell (2, 3) is model index (2, 1). A failed
        // QVERIFY returns only from this helper.
        QVERIFY(spr.model().setData(spr.model().index(row - 1, col - 1), text));
    }
    void tick(int row, bool on)
    {
        QVERIFY(
            spr.model().setData(spr.model().index(row - 1, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
    // Column 0 and row 0 are headers; GetText(0, 0), the corner, shows the row count.
    QString cell(int col, int row) const { return spr.GetText(col, row); }
};

}  // namespace

class TestCommandGrid : public QObject
{
    Q_OBJECT

private slots:
    void load_data()
    {
        QTest::addColumn<QByteArray>("list");
        // FileLine is the 1-based line of the file the row writes back to.
        QTest::addColumn<QStringList>("row");  // Usr, Command, Tooltip, Category, FileLine of the last row
        QTest::addColumn<int>("rows");
        // "Trim`|TRI`none`user" gives tooltip Trim, command |TRI, category "none" shown empty, and
        // the marker ticks Usr as "1".
        QTest::newRow("user line") << QByteArray("Trim`|TRI`none`user\r\n") << L({"1", "|TRI", "Trim", "", "1"}) << 1;
        // The empty second line still makes a row, so row 3 keeps FileLine 3.
        QTest::newRow("blank lines kept as rows")
            << QByteArray("a`A`none`\r\n\r\nb`B`Draw`\r\n") << L({"", "B", "b", "Draw", "3"}) << 3;
        // The marker is matched by case: "User" leaves Usr empty.
        QTest::newRow("User is not user") << QByteArray("a`A`none`User\r\n") << L({"", "A", "a", "", "1"}) << 1;
        // With only three fields the category shows empty even though Draw was given.
        QTest::newRow("no closing backtick") << QByteArray("a`A`Draw\r\n") << L({"", "A", "a", "", "1"}) << 1;
        // Bare LF ends lines, and a last line without an ending still loads.
        QTest::newRow("LF line ends") << QByteArray("a`A`none`\nb`B`none`user") << L({"1", "B", "b", "", "2"}) << 2;
    }
    void load()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, row);
        QFETCH(int, rows);
        Builder b(list);
        QCOMPARE(b.spr.MaxRows(), rows);
        QCOMPARE(b.spr.GetText(0, 0), QString::number(rows));
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(b.cell(c, rows), row.at(c - 1));
        // FileLine is kept for writing back but hidden.
        QVERIFY(b.spr.ColHidden(5));
        QVERIFY(b.prompts.boxes.isEmpty());
        QCOMPARE(
            modIniUtil::sGetStringFromIni(QStringLiteral("MasterCommandFile"), QString(), QStringLiteral("CMDBLDR")),
            QStringLiteral("commands.qvn"));
    }

    void missingListLoadsQuietly()
    {
        Builder b{QByteArray()};
        QCOMPARE(b.spr.MaxRows(), 0);
        QCOMPARE(b.spr.GetText(0, 0), QStringLiteral("0"));
        QVERIFY(b.prompts.boxes.isEmpty());
    }

    void categories()
    {
        Builder b("a`A`Draw`\r\nb`B`draw`\r\nc`C`none`\r\nd`D`MACRO`\r\ne`E`Edit:Copy`\r\n");
        // "draw" folds into the first spelling Draw, "none" becomes the BLANK entry at the head,
        // and the rest follow in order.
        QCOMPARE(b.grid.categories(),
            (QStringList{QStringLiteral("BLANK: No Category"), QStringLiteral("Draw"), QStringLiteral("Edit:Copy"),
                QStringLiteral("MACRO")}));
    }

    // Written back unchanged, a line reads the same.
    void unchangedRowWritesTheSameLine()
    {
        Builder b("Trim`|TRI`none`user\r\nx`X`none`\r\n");
        b.grid.ReplaceRowInFile(1, 1, false);
        QCOMPARE(b.file(), QByteArray("Trim`|TRI`none`user\r\nx`X`none`\r\n"));
    }

    void editMakesAUserRow()
    {
        Builder b("a`A`none`\r\n\r\nb`B`Draw`\r\n");
        b.type(2, 3, QStringLiteral("B2"));
        QCOMPARE(b.cell(1, 3), QStringLiteral("1"));
        QCOMPARE(b.file(), QByteArray("a`A`none`\r\n\r\nb`B2`Draw`user\r\n"));
        // Unticking the box alone takes the marker away.
        b.tick(3, false);
        QCOMPARE(b.file(), QByteArray("a`A`none`\r\n\r\nb`B2`Draw`\r\n"));
    }

    // The semicolons go, with one box, and the rest of the edit is written at once: the
    // file holds what the cell shows.
    void semicolonRefused()
    {
        Builder b("a`A`none`\r\n");
        b.type(3, 1, QStringLiteral("x;y;"));
        // Two semicolons bring a single box, and the cell keeps the text without them.
        QCOMPARE(b.prompts.texts(), QStringList{QStringLiteral("Semicolon cannot be used in a tooltip")});
        QCOMPARE(b.prompts.boxes.first().title, QStringLiteral("Bad Tooltip"));
        QCOMPARE(b.cell(3, 1), QStringLiteral("xy"));
        QVERIFY(b.grid.mbBadTooltipShown);
        QCOMPARE(b.file(), QByteArray("xy`A`none`user\r\n"));
        b.type(2, 1, QStringLiteral("A2"));
        QCOMPARE(b.file(), QByteArray("xy`A2`none`user\r\n"));
    }

    void addThenTwoEditsAppendsOneLine()
    {
        Builder b("a`A`none`\r\n");
        // Add appends a ticked row and selects it, but writes nothing until the row is edited.
        b.grid.cmdAddCmd_Click();
        QCOMPARE(b.spr.MaxRows(), 2);
        QCOMPARE(b.spr.GetText(0, 0), QStringLiteral("2"));
        QCOMPARE(b.spr.SelectedRows(), QList<int>{2});
        QCOMPARE(b.cell(1, 2), QStringLiteral("1"));
        QCOMPARE(b.file(), QByteArray("a`A`none`\r\n"));
        b.type(2, 2, QStringLiteral("NEW"));
        QCOMPARE(b.cell(5, 2), QStringLiteral("2"));
        b.type(3, 2, QStringLiteral("New one"));
        QCOMPARE(b.file(), QByteArray("a`A`none`\r\nNew one`NEW`none`user\r\n"));
    }

    void twoAddsEditedInReverseOrder()
    {
        Builder b("a`A`none`\r\n");
        b.grid.cmdAddCmd_Click();
        b.grid.cmdAddCmd_Click();
        b.type(2, 3, QStringLiteral("SECOND"));
        b.type(2, 2, QStringLiteral("FIRST"));
        QCOMPARE(b.file(), QByteArray("a`A`none`\r\n`SECOND`none`user\r\n`FIRST`none`user\r\n"));
        QCOMPARE(b.cell(5, 3), QStringLiteral("2"));
        QCOMPARE(b.cell(5, 2), QStringLiteral("3"));
    }

    // The second of two identical lines goes; the first row still writes to its own line.
    void deleteSecondOfTwoIdenticalLines()
    {
        Builder b("t`C`none`\r\nx`X`none`\r\nt`C`none`\r\n");
        // The queued answer is taken by the delete question.
        b.prompts.answers = {modPrompt::vbYes};
        modUtilSpread::SelectSprRow(b.spr, 3, -1, false);
        b.grid.cmdDeleteCmd_Click();
        QCOMPARE(b.prompts.texts(), QStringList{QStringLiteral("Delete the command\r\n\r\nt\r\n\r\nat row #3?")});
        QCOMPARE(b.file(), QByteArray("t`C`none`\r\nx`X`none`\r\n"));
        QCOMPARE(b.spr.MaxRows(), 2);
        b.type(2, 1, QStringLiteral("C1"));
        QCOMPARE(b.file(), QByteArray("t`C1`none`user\r\nx`X`none`\r\n"));
    }

    // Lines below a deleted one move up; their rows follow.
    void deleteThenEditBelow()
    {
        Builder b("a`A`none`\r\nb`B`none`\r\nc`C`none`\r\n");
        gbConfirmCommandListDeletes = false;
        modUtilSpread::SelectSprRow(b.spr, 1, -1, false);
        b.grid.cmdDeleteCmd_Click();
        QCOMPARE(b.spr.SelectedRows(), QList<int>{1});
        QCOMPARE(b.cell(5, 2), QStringLiteral("2"));
        b.type(2, 2, QStringLiteral("C2"));
        QCOMPARE(b.file(), QByteArray("b`B`none`\r\nc`C2`none`user\r\n"));
        QVERIFY(b.prompts.boxes.isEmpty());
    }

    void deleteAnsweredNoChangesNothing()
    {
        Builder b("a`A`none`\r\n");
        b.prompts.answers = {modPrompt::vbNo};
        modUtilSpread::SelectSprRow(b.spr, 1, -1, false);
        b.grid.cmdDeleteCmd_Click();
        QCOMPARE(b.prompts.boxes.size(), 1);
        QCOMPARE(b.spr.MaxRows(), 1);
        QCOMPARE(b.file(), QByteArray("a`A`none`\r\n"));
    }

    // A row whose line is no longer in the file: the user is told, and the row stays.
    void deleteOfALineNotInTheFile()
    {
        Builder b("a`A`none`\r\nb`B`none`\r\n");
        // The file is changed behind the grid, so row 2 no longer matches its line and the delete
        // must refuse.
        b.pf.writeFile(kList, "a`A`none`\r\nb`B changed elsewhere`none`\r\n");
        gbConfirmCommandListDeletes = false;
        modUtilSpread::SelectSprRow(b.spr, 2, -1, false);
        b.grid.cmdDeleteCmd_Click();
        QCOMPARE(b.prompts.boxes.size(), 1);
        QVERIFY(b.prompts.boxes.first().text.contains(QStringLiteral("nothing was deleted")));
        QCOMPARE(b.spr.MaxRows(), 2);
        QCOMPARE(b.file(), QByteArray("a`A`none`\r\nb`B changed elsewhere`none`\r\n"));
    }

    void clearLeavesTheFile()
    {
        Builder b("a`A`none`\r\nb`B`none`\r\n");
        modUtilSpread::SelectSprRow(b.spr, 1, -1, false);
        // Clear drops the row from the grid only; reloading brings it back from the untouched
        // file.
        b.grid.cmdClearCmd_Click();
        QCOMPARE(b.spr.MaxRows(), 1);
        QCOMPARE(b.spr.GetText(0, 0), QStringLiteral("1"));
        QCOMPARE(b.file(), QByteArray("a`A`none`\r\nb`B`none`\r\n"));
        b.grid.LoadCommandList();
        QCOMPARE(b.spr.MaxRows(), 2);
    }

    void staleWorkCopyIgnored()
    {
        Builder b("a`A`none`\r\n");
        b.pf.writeFile(kWork, "stale`S`none`\r\n");
        // The edit rewrites the list itself and removes the work copy.
        b.type(2, 1, QStringLiteral("A2"));
        QCOMPARE(b.file(), QByteArray("a`A2`none`user\r\n"));
        QVERIFY(!QFileInfo::exists(b.pf.nativeOf(kWork)));
        b.grid.LoadCommandList();
        QCOMPARE(b.spr.MaxRows(), 1);
    }

    void failedWriteReported()
    {
        Builder b("a`A`none`\r\n");
        qvtest::ExitRecorder exit;
        b.prompts.answers = {modPrompt::vbYes};
        // Writes fail for any .qvn path; the hook is cleared before the checks so no later write
        // is affected.
        plat::setWriteFaultForTests([](const QString& native) { return native.endsWith(QLatin1String(".qvn")); });
        b.type(2, 1, QStringLiteral("A2"));
        plat::setWriteFaultForTests({});
        QCOMPARE(b.prompts.boxes.size(), 1);
        // The box names the routine that failed, and neither the file nor the row count changes.
        QVERIFY(b.prompts.boxes.first().text.contains(QStringLiteral("frmMain.ReplaceRowInFile")));
        QCOMPARE(b.file(), QByteArray("a`A`none`\r\n"));
        QCOMPARE(b.spr.GetText(0, 0), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestCommandGrid)
#include "tst_CommandGrid.moc"
