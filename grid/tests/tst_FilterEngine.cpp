/*
 * Drives FilterEngine directly against a real Spread: header sorts and the shared sort order, the
 * sort-key history, the column table built at binding, Reset, Hide and Show, Refresh, Find,
 * Filter, invalid patterns and splitting of the search text. The Bound fixture fills a grid and
 * binds the engine to it with a TestOwner. It collects message boxes through qvtest::Prompts and
 * keeps a QAbstractItemModelTester on the grid's model throughout, so every row the engine removes
 * or moves is checked against the model rules. The cases of the data-driven tests are listed in
 * their _data functions.
 */
#include "grid/core/FilterEngine.h"
#include "grid/core/Spread.h"
#include "grid/tests/gridfixture.h"

#include "testsupport/qvtest.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

// Five headers. Most tests fill column 2, leave column 1 empty and bind at column 1.
const QStringList kHeaders{QStringLiteral("Usr"), QStringLiteral("Command"), QStringLiteral("Tooltip"),
    QStringLiteral("Category"), QStringLiteral("FileLine")};

// Members are built in the order declared. The prompt catcher exists before any message, the grid
// exists before the engine binds to it, and the tester is attached to the model before the
// constructor body fills it.
struct Bound {
    qvtest::Prompts prompts;
    Spread spr;
    FilterEngine tool;
    TestOwner owner;
    QAbstractItemModelTester tester{&spr.model(), QAbstractItemModelTester::FailureReportingMode::QtTest};

    explicit Bound(const QList<QStringList>& rows, const QStringList& headers = kHeaders)
    {
        fillSpread(spr, headers, rows);
        // Binds at column 1, the column each fixture starts on.
        tool.InitData(&owner, &spr, 1);
    }
    // What an owner does on a header click: the column current, the order flipped, sorted.
    void headerSort(int col)
    {
        tool.SetCurFormAndSpr(&owner, &spr);
        tool.SetCurColAndRow(0, col);
        tool.ToggleSortOrder();
        tool.SortSprByRow();
    }
    // The engine's first, second and third sort keys, in that order.
    std::array<int, 3> keys() const { return {tool.m_nFirstSortKey, tool.m_nSecondSortKey, tool.m_nThirdSortKey}; }
};

}  // namespace

class TestFilterEngine : public QObject
{
    Q_OBJECT

private slots:
    void afterInitData()
    {
        Bound b(oneColumn(L({"x"})), L({"Name"}));
        // After binding the order is ASCENDING, all three keys are the bound column, and both
        // finding and filtering use Like. Empty strings are not allowed, messages are on and
        // m_bVirginSearch is set.
        QCOMPARE(b.tool.m_sSprSortOrder, QStringLiteral("ASCENDING"));
        QCOMPARE(b.keys(), (std::array<int, 3>{1, 1, 1}));
        QCOMPARE(b.tool.currentColumn(), 1);
        QVERIFY(!b.tool.m_bExactFind && !b.tool.m_bExactFilter && !b.tool.m_bAllowEmptyString);
        QVERIFY(b.tool.m_bShowMsgs && b.tool.m_bVirginSearch);
        QCOMPARE(b.tool.comboIndex(), 0);
        // The caption is the fixed title followed by the current column's header.
        QCOMPARE(b.tool.caption(), QStringLiteral("Find, Filter & Sort Name"));
    }

    // The first header sort goes descending, then each one flips, whatever the column.
    void headerSortsAlternate()
    {
        // Column 2 holds b, a, c. The first header sort turns ASCENDING into DESCENDING, which
        // gives c, b, a.
        Bound b({L({"", "b", "2"}), L({"", "a", "1"}), L({"", "c", "3"})});
        b.headerSort(2);
        QCOMPARE(columnOf(b.spr, 2), L({"c", "b", "a"}));
        b.headerSort(2);
        QCOMPARE(columnOf(b.spr, 2), L({"a", "b", "c"}));
        // There is one order for all columns: the third sort, now on column 3, flips ASC back to
        // DESC and gives 3, 2, 1.
        b.headerSort(3);
        QCOMPARE(columnOf(b.spr, 3), L({"3", "2", "1"}));
        // The window's toggle flips the same order.
        QCOMPARE(b.tool.m_sSprSortOrder, QStringLiteral("DESCENDING"));
        b.tool.ToggleSortOrder();
        QCOMPARE(b.tool.m_sSprSortOrder, QStringLiteral("ASCENDING"));
        // An order written directly, the next header sort flips it.
        b.tool.setSortOrder(QStringLiteral("ASCENDING"));
        b.headerSort(2);
        QCOMPARE(b.tool.m_sSprSortOrder, QStringLiteral("DESCENDING"));
        // An empty order is not ASCENDING, so the next flip makes it ASCENDING.
        b.tool.setSortOrder(QString());
        b.headerSort(2);
        QCOMPARE(b.tool.m_sSprSortOrder, QStringLiteral("ASCENDING"));
    }

    // Each new key goes to the front and the older keys move down. For "header sorts 3 then 2":
    // {1,1,1}, then {3,1,1}, then {2,3,1}. Choosing entry 3 (column 4) gives {4,2,3}; choosing it
    // again gives {4,4,2}, so a repeated column is pushed as well.
    void sortKeysShift_data()
    {
        QTest::addColumn<QList<int>>("headerSorts");
        QTest::addColumn<QList<int>>("chosenEntries");  // column-list entries left, 0-based
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("fresh") << QList<int>{} << QList<int>{} << QList<int>{1, 1, 1};
        QTest::newRow("header sorts 3 then 2") << QList<int>{3, 2} << QList<int>{} << QList<int>{2, 3, 1};
        QTest::newRow("then the column list with 4") << QList<int>{3, 2} << QList<int>{3} << QList<int>{4, 2, 3};
        QTest::newRow("then once more with 4") << QList<int>{3, 2} << QList<int>{3, 3} << QList<int>{4, 4, 2};
    }
    void sortKeysShift()
    {
        QFETCH(QList<int>, headerSorts);
        QFETCH(QList<int>, chosenEntries);
        QFETCH(QList<int>, keys);
        // Four columns and no hidden ones, so list entry e stands for column e+1.
        Bound b({L({"", "a", "b", "c"})});
        for (const int c : headerSorts)
            b.headerSort(c);
        for (const int e : chosenEntries)
            b.tool.ChooseColumn(e);
        QCOMPARE(b.keys(), (std::array<int, 3>{keys.at(0), keys.at(1), keys.at(2)}));
    }

    void hiddenColumnNotInList()
    {
        Spread spr;
        fillSpread(spr, kHeaders, {L({"", "a"})});
        spr.setColHidden(5, true);
        FilterEngine tool;
        TestOwner owner;
        tool.InitData(&owner, &spr, 1);
        // Column 5 was hidden at binding, so it is left out of the list.
        QCOMPARE(tool.visibleCols().size(), std::size_t(4));
        tool.SetCurColAndRow(1, 2);
        QCOMPARE(tool.comboText(), QStringLiteral("Command"));
        // Making the hidden column 5 current leaves the list on its previous entry, while the
        // caption names FileLine.
        tool.SetCurColAndRow(1, 5);
        QCOMPARE(tool.comboText(), QStringLiteral("Command"));
        QCOMPARE(tool.caption(), QStringLiteral("Find, Filter & Sort FileLine"));
        // The table is built once: a column hidden later stays, one shown later is not added.
        spr.setColHidden(2, true);
        spr.setColHidden(5, false);
        tool.SetCurColAndRow(1, 3);
        QCOMPARE(tool.visibleCols().size(), std::size_t(4));
        QCOMPARE(tool.visibleCols().at(1).header, QStringLiteral("Command"));
    }

    // Reset shows the columns visible at binding at their stored widths and hides the rest.
    void resetRestoresColumns()
    {
        Spread spr;
        fillSpread(spr, kHeaders, {L({"", "a"})});
        spr.setColWidth(2, 20);
        spr.setColWidth(3, 30);
        spr.setColHidden(5, true);
        FilterEngine tool;
        TestOwner owner;
        tool.InitData(&owner, &spr, 1);
        // Changes made after binding; Reset undoes each of them from what was stored at InitData.
        spr.setColHidden(2, true);
        spr.setColWidth(3, 4);
        spr.setColHidden(5, false);
        qvtest::Prompts prompts;
        tool.cmdReset_Click();
        QVERIFY(!spr.ColHidden(2));
        QCOMPARE(spr.ColWidth(2), 20.0);
        QCOMPARE(spr.ColWidth(3), 30.0);
        QVERIFY(spr.ColHidden(5));
        QVERIFY(prompts.boxes.isEmpty());
        // Hide and Show work on the chosen entry, Show at its stored width.
        tool.setComboIndex(2);
        tool.cmdHide_Click();
        QVERIFY(spr.ColHidden(3));
        spr.setColWidth(3, 1);
        tool.cmdShow_Click();
        QVERIFY(!spr.ColHidden(3));
        QCOMPARE(spr.ColWidth(3), 30.0);
    }

    void refreshNeedsTheOwner()
    {
        Bound b(oneColumn(L({"x"})), L({"Name"}));
        // The owner's RefreshForm returns false: one message names the owner's caption, and
        // Refresh is then disabled.
        b.tool.cmdRefresh_Click();
        QCOMPARE(b.prompts.texts(), QStringList{QStringLiteral("CAN'T REFRESH THIS FORM: Script Commands")});
        QVERIFY(!b.tool.refreshEnabled());
        b.owner.refreshes = true;
        // A second fixture whose owner refreshes: RefreshForm is called once, no message is shown,
        // and Refresh stays enabled.
        Bound c(oneColumn(L({"x"})), L({"Name"}));
        c.owner.refreshes = true;
        c.tool.cmdRefresh_Click();
        QCOMPARE(c.owner.refreshed, 1);
        QVERIFY(c.prompts.boxes.isEmpty());
        QVERIFY(c.tool.refreshEnabled());
    }

    // Repeated Finds walk down the column; after the last hit one message, then the top again.
    void findWalksTheColumn_data()
    {
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("rows");  // selected row after each press, 0: the message
        QTest::addColumn<QString>("message");
        // Like wraps the text in * and ignores case. mid hits rows 1, 2 and 3, the fourth press
        // gives the message, and the fifth starts again at row 1.
        QTest::newRow("contains") << false << L({"Middle", "pyramid", "Mid"}) << QStringLiteral("mid")
                                  << QList<int>{1, 2, 3, 0, 1} << QStringLiteral("[*mid*] not found");
        // Exact compares the whole cell after trimming, without regard to case. "  ABC " at row 2
        // matches and "abcd" does not. The message starts with the column header.
        QTest::newRow("whole cell trimmed") << true << L({"abcd", "  ABC ", "x"}) << QStringLiteral("abc")
                                            << QList<int>{2, 0, 2} << QStringLiteral("Command: [abc] not found");
        // ? stands for one character, so xabcx matches *a?c* and ac does not.
        QTest::newRow("wildcard") << false << L({"xabcx", "ac"}) << QStringLiteral("a?c") << QList<int>{1, 0}
                                  << QStringLiteral("[*a?c*] not found");
        // # stands for one digit, so a1 matches and abc does not.
        QTest::newRow("digit") << false << L({"abc", "a1"}) << QStringLiteral("#") << QList<int>{2, 0}
                               << QStringLiteral("[*#*] not found");
    }
    void findWalksTheColumn()
    {
        QFETCH(bool, exact);
        QFETCH(QStringList, cells);
        QFETCH(QString, text);
        QFETCH(QList<int>, rows);
        QFETCH(QString, message);
        QList<QStringList> grid;
        for (const QString& c : cells)
            grid << QStringList{QString(), c};
        Bound b(grid);
        // Column 2 is made current, starting from row 1.
        b.tool.SetCurColAndRow(1, 2);
        b.tool.m_bExactFind = exact;
        b.tool.setSearchText(text);
        for (const int expected : rows) {
            b.prompts.boxes.clear();
            b.tool.cmdFind_Click();
            if (expected == 0) {
                QCOMPARE(b.prompts.texts(), QStringList{message});
                QVERIFY(!b.tool.m_bFound);
                continue;
            }
            QVERIFY(b.prompts.boxes.isEmpty());
            QVERIFY(b.tool.m_bFound);
            // A hit makes the row active, the only row selected, and the top row shown.
            QCOMPARE(b.spr.ActiveRow(), expected);
            QCOMPARE(b.spr.SelectedRows(), QList<int>{expected});
            QCOMPARE(b.spr.TopRow(), expected);
        }
    }

    void changedTextRestartsAtTheTop()
    {
        Bound b({L({"", "arc"}), L({"", "arc"})});
        b.tool.SetCurColAndRow(1, 2);
        b.tool.setSearchText(QStringLiteral("arc"));
        // Two presses with arc reach row 2. Changing the text, even to a prefix, makes the next
        // Find start again from row 1.
        b.tool.cmdFind_Click();
        b.tool.cmdFind_Click();
        QCOMPARE(b.spr.ActiveRow(), 2);
        b.tool.setSearchText(QStringLiteral("ar"));
        b.tool.cmdFind_Click();
        QCOMPARE(b.spr.ActiveRow(), 1);
    }

    void silentFind()
    {
        Bound b({L({"", "x"})});
        b.tool.SetCurColAndRow(1, 2);
        // With messages off, a miss shows no box but still clears m_bFound.
        b.tool.m_bShowMsgs = false;
        b.tool.setSearchText(QStringLiteral("zz"));
        b.tool.cmdFind_Click();
        QVERIFY(b.prompts.boxes.isEmpty());
        QVERIFY(!b.tool.m_bFound);
    }

    void enterSomething_data()
    {
        QTest::addColumn<bool>("find");
        QTest::addColumn<bool>("allowEmpty");
        QTest::addColumn<bool>("message");
        // With empty search text, Find always asks for text whatever the allow-empty setting.
        // Filter asks only when empty strings are not allowed.
        QTest::newRow("find") << true << false << true;
        QTest::newRow("find ignores allow-empty") << true << true << true;
        QTest::newRow("filter") << false << false << true;
        QTest::newRow("filter allowed empty") << false << true << false;
    }
    void enterSomething()
    {
        QFETCH(bool, find);
        QFETCH(bool, allowEmpty);
        QFETCH(bool, message);
        Bound b({L({"", "a"}), L({"", ""})});
        b.tool.SetCurColAndRow(1, 2);
        b.tool.setAllowEmptyString(allowEmpty);
        if (find)
            b.tool.cmdFind_Click();
        else
            b.tool.cmdFilter_Click();
        QCOMPARE(
            b.prompts.texts(), message ? QStringList{QStringLiteral("Enter something in Text box")} : QStringList());
        // When a box is shown, its style masked with 0xF0 must equal 64. With no box the check
        // passes on its own.
        QCOMPARE(b.prompts.boxes.isEmpty() ? 64 : b.prompts.boxes.first().style & 0xF0, 64);
        if (message)
            QCOMPARE(b.spr.MaxRows(), 2);
        else
            QCOMPARE(columnOf(b.spr, 2), QStringList{QString()});  // the empty cell stays
        // Neither path makes a row active.
        QCOMPARE(b.spr.ActiveRow(), 0);
    }

    void filter_data()
    {
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("allowEmpty");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("kept");
        // Filter splits the text at ';' and keeps a cell that matches any part.
        const QStringList cells = L({"Arc", "LINE", "circle", "", "  ", "spline arc", "a", "A "});
        // Like finds a part anywhere in the cell, ignoring case: arc keeps Arc and spline arc, and
        // line keeps LINE.
        QTest::newRow("like parts") << false << false << cells << QStringLiteral("arc;line")
                                    << L({"Arc", "LINE", "spline arc"});
        // An empty part keeps every row when empty strings are not allowed.
        QTest::newRow("like empty part keeps all") << false << false << cells << QStringLiteral("arc;") << cells;
        // When they are allowed, the empty part matches only the empty cell, not the blank "  ".
        QTest::newRow("like empty part allowed")
            << false << true << cells << QStringLiteral("arc;") << L({"Arc", "", "spline arc"});
        QTest::newRow("like empty text allowed") << false << true << cells << QString() << L({""});
        // Exact trims the cell but not the part. Part a keeps a and "A ", while part " arc" with
        // its leading space matches nothing.
        QTest::newRow("exact part keeps its space")
            << true << false << cells << QStringLiteral("a; arc") << L({"a", "A "});
        // The blank cell trims to empty, so Exact with empty text keeps both it and the empty
        // cell.
        QTest::newRow("exact empty text allowed") << true << true << cells << QString() << L({"", "  "});
        QTest::newRow("nothing matches") << false << false << cells << QStringLiteral("zzz") << QStringList();
        // [a-i] stands for one character in that range: circle contains cir, and Arc does not
        // match.
        QTest::newRow("wildcards") << false << false << cells << QStringLiteral("c[a-i]r") << L({"circle"});
        QTest::newRow("empty grid") << false << false << QStringList() << QStringLiteral("a") << QStringList();
    }
    void filter()
    {
        QFETCH(bool, exact);
        QFETCH(bool, allowEmpty);
        QFETCH(QStringList, cells);
        QFETCH(QString, text);
        QFETCH(QStringList, kept);
        Bound b(oneColumn(cells), L({"Name"}));
        b.tool.m_bExactFilter = exact;
        b.tool.setAllowEmptyString(allowEmpty);
        b.tool.setSearchText(text);
        b.tool.cmdFilter_Click();
        QCOMPARE(columnOf(b.spr, 1), kept);
        // No message in any case, not even when no row is left.
        QVERIFY(b.prompts.boxes.isEmpty());
    }

    // Filters add up until the grid is loaded again.
    void filtersAddUp()
    {
        // The rows are (1,arc,Draw), (,arc3,Edit), (1,line,Draw) and (,arc,Draw). arc in column 2
        // keeps 3 rows, draw in column 3 then keeps the two arc rows, and 1 in column 1 keeps only
        // the first.
        Bound b({L({"1", "arc", "Draw"}), L({"", "arc3", "Edit"}), L({"1", "line", "Draw"}), L({"", "arc", "Draw"})});
        b.tool.SetCurColAndRow(1, 2);
        b.tool.setSearchText(QStringLiteral("arc"));
        b.tool.cmdFilter_Click();
        QCOMPARE(b.spr.MaxRows(), 3);
        b.tool.SetCurColAndRow(1, 3);
        b.tool.setSearchText(QStringLiteral("draw"));
        b.tool.cmdFilter_Click();
        QCOMPARE(columnOf(b.spr, 2), L({"arc", "arc"}));
        b.tool.SetCurColAndRow(1, 1);
        b.tool.setSearchText(QStringLiteral("1"));
        b.tool.cmdFilter_Click();
        QCOMPARE(b.spr.MaxRows(), 1);
        QCOMPARE(b.spr.GetText(1, 1), QStringLiteral("1"));
    }

    // A pattern that is not valid says so once and selects or removes nothing.
    void invalidPattern_data()
    {
        QTest::addColumn<bool>("find");
        QTest::addColumn<QString>("text");
        QTest::newRow("find lone bracket") << true << QStringLiteral("[");
        QTest::newRow("find high to low") << true << QStringLiteral("[z-a]");
        QTest::newRow("filter lone bracket") << false << QStringLiteral("[");
        QTest::newRow("filter one bad part") << false << QStringLiteral("arc;[b");
    }
    void invalidPattern()
    {
        QFETCH(bool, find);
        QFETCH(QString, text);
        // The cells are arc, [ and b. Every case must leave all three rows, with nothing active or
        // selected.
        Bound b(oneColumn(L({"arc", "[", "b"})), L({"Name"}));
        b.tool.setSearchText(text);
        if (find)
            b.tool.cmdFind_Click();
        else
            b.tool.cmdFilter_Click();
        QCOMPARE(b.prompts.boxes.size(), 1);
        // The one message quotes the text from its first '['. For "arc;[b" the bad part stops the
        // whole filter, and the valid arc part removes nothing either.
        QVERIFY(b.prompts.boxes.first().text.contains(text.mid(text.indexOf(QLatin1Char('[')))));
        QCOMPARE(b.spr.MaxRows(), 3);
        QCOMPARE(b.spr.ActiveRow(), 0);
        QVERIFY(b.spr.SelectedRows().isEmpty());
        QVERIFY(!b.tool.m_bFound);
    }

    void tokens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("two") << QStringLiteral("a;b") << L({"a", "b"});
        QTest::newRow("empty last") << QStringLiteral("a;") << L({"a", ""});
        QTest::newRow("lone separator") << QStringLiteral(";") << L({"", ""});
        QTest::newRow("empty text") << QString() << L({""});
        QTest::newRow("not trimmed") << QStringLiteral(" a ; b") << L({" a ", " b"});
    }
    void tokens()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tokens);
        // A fresh engine with no grid bound can split text.
        FilterEngine tool;
        QCOMPARE(tool.nTokenizeSearchText(text), int(tokens.size()));
        QCOMPARE(tool.tokens(), tokens);
    }
};

QTEST_MAIN(TestFilterEngine)
#include "tst_FilterEngine.moc"
