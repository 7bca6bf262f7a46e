/*
 * Tests the script list: its backtick-separated list lines and files, stepping an Order value,
 * edits that apply to a whole sub menu group, the sort before the menu fragment, and the search
 * for a ticked row without a description. The grid cases run on a Spread filled by setRows. Each
 * _data slot feeds the slot of the same name.
 */
#include "commands/core/ScriptList.h"
#include "grid/core/Spread.h"

#include "platform/fileops.h"
#include "testsupport/qvtest.h"

#include <QTest>

#include <memory>

namespace {

QStringList L(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* i : items)
        l << QString::fromUtf8(i);
    return l;
}

using namespace scriptlist;

// Cells are filled from column 1 in the order given; the rest stay empty.
ListRow row(std::initializer_list<const char*> cells)
{
    ListRow r;
    int c = 1;
    for (const char* cell : cells)
        r.cell(c++) = QString::fromUtf8(cell);
    return r;
}

// Use, Name, Description, Main Menu, Sub-Menu, Sep, Order, Script path.
std::unique_ptr<Spread> gridOf(const QList<ListRow>& rows)
{
    auto s = std::make_unique<Spread>(kColumns);
    setRows(*s, rows);
    return s;
}

// Collects one column's text from rows 1 through MaxRows.
QStringList column(const Spread& s, int col)
{
    QStringList out;
    for (int r = 1; r <= s.MaxRows(); ++r)
        out << s.GetText(col, r);
    return out;
}

}  // namespace

class TestScriptList : public QObject
{
    Q_OBJECT

private slots:
    void listLines_data()
    {
        QTest::addColumn<ListRow>("row");
        QTest::addColumn<QString>("line");
        // In the line, Script path comes before Order, even though the row's cells end with Order
        // and then Script path. An empty Description or Sub-Menu is written as one space, while an
        // empty Sep stays empty.
        QTest::newRow("scanned script") << row({"1", "MyScript", "", "Scripts", "", "", "99", "#Scripts\\MyScript"})
                                        << QStringLiteral("1`MyScript` `Scripts` ``#Scripts\\MyScript`99`");
        // An empty row writes Use as 0, and every blank field as a space except Sep and Order,
        // which stay empty.
        QTest::newRow("all empty") << ListRow() << QStringLiteral("0` ` ` ` `` ``");
        QTest::newRow("blanks trimmed, Sep and Order kept")
            << row({"0", "  Map ", " Draw a map ", " Tools", "Sub ", "1", "7", " #T\\Map "})
            << QStringLiteral("0`Map`Draw a map`Tools`Sub`1`#T\\Map`7`");
        // A Sep of "0" is kept, an empty path becomes a space, and an empty order stays empty.
        QTest::newRow("menu row without path") << row({"1", "LINE", "Line", "Draw", "Lines", "0", "", ""})
                                               << QStringLiteral("1`LINE`Line`Draw`Lines`0` ``");
    }
    void listLines()
    {
        QFETCH(ListRow, row);
        QFETCH(QString, line);
        QCOMPARE(formatListLine(row), line);
        // Reading the line back gives the row with its cells trimmed and blanks empty.
        ListRow back = row;
        for (int c = 1; c <= kColumns; ++c)
            back.cell(c) = back.cell(c).trimmed();
        if (back.cell(colUse).isEmpty())
            back.cell(colUse) = QStringLiteral("0");
        QCOMPARE(parseListLine(line), back);
    }

    void shortLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<ListRow>("row");
        // The third field has no closing backtick, so it is dropped.
        QTest::newRow("three fields, the third without backtick")
            << QStringLiteral("1`Name`Desc") << row({"1", "Name"});
        // Text after the last backtick is ignored, and the "5" after the path lands in Order.
        QTest::newRow("text after the last backtick dropped")
            << QStringLiteral("1`A`B`Menu`Sub`1`#A`5`trailing") << row({"1", "A", "B", "Menu", "Sub", "1", "5", "#A"});
        QTest::newRow("seven fields: no order")
            << QStringLiteral("1`A`B`Menu`Sub`1`#A`") << row({"1", "A", "B", "Menu", "Sub", "1", "", "#A"});
        // A line without any backtick gives an empty row; even Use stays empty.
        QTest::newRow("no backtick at all") << QStringLiteral("just text") << ListRow();
        QTest::newRow("fields trimmed") << QStringLiteral(" 1 ` A `") << row({"1", "A"});
    }
    void shortLines()
    {
        QFETCH(QString, line);
        QFETCH(ListRow, row);
        QCOMPARE(parseListLine(line), row);
    }

    void emptyLinesAreSkippedNotTheEnd()
    {
        // Empty and blank lines are skipped without ending the read, and a last line without CRLF
        // is still read.
        const QList<ListRow> rows = parseListFile("1`A` ` ` `` ``\r\n0`B` ` ` `` ``\r\n\r\n   \r\n1`C` ` ` `` ``");
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(2).cell(colName), QStringLiteral("C"));
    }

    void saveKeepsBackupAndFailedSaveKeepsFile()
    {
        qvtest::ProgramFolder pf;
        const QString path = QStringLiteral("C:\\Lists\\a.qmf");
        pf.writeFile(path, "old\r\n");
        const QList<ListRow> rows{row({"1", "A"}), ListRow()};
        // Every row is written with CRLF, and the old file is kept as path plus ".bak". Reading
        // back gives blank fields as empty text and the empty row as Use "0".
        QVERIFY(saveListFile(path, rows));
        QCOMPARE(pf.readFile(path), QByteArray("1`A` ` ` `` ``\r\n0` ` ` ` `` ``\r\n"));
        QCOMPARE(pf.readFile(path + QStringLiteral(".bak")), QByteArray("old\r\n"));
        QCOMPARE(readListFile(path).value(), QList<ListRow>({row({"1", "A", "", "", "", "", "", ""}), row({"0"})}));

        // An empty list saves as an empty file.
        QVERIFY(saveListFile(path, {}));
        QCOMPARE(pf.readFile(path), QByteArray());

        // With every write failing, the save fails and the file keeps the empty contents of the
        // save before.
        plat::setWriteFaultForTests([](const QString&) { return true; });
        const plat::Status failed = saveListFile(path, rows);
        plat::setWriteFaultForTests({});
        QVERIFY(!failed);
        QCOMPARE(pf.readFile(path), QByteArray());
    }

    void steppedOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("stepped");
        // Order wraps within 0 to 99. An empty or non-numeric order counts as 0, so stepping up
        // gives 1 and stepping down gives 99. Blanks around the number are ignored.
        QTest::newRow("99 up") << QStringLiteral("99") << true << QStringLiteral("0");
        QTest::newRow("0 down") << QStringLiteral("0") << false << QStringLiteral("99");
        QTest::newRow("empty up") << QStringLiteral("") << true << QStringLiteral("1");
        QTest::newRow("empty down") << QStringLiteral("") << false << QStringLiteral("99");
        QTest::newRow("5 up") << QStringLiteral("5") << true << QStringLiteral("6");
        QTest::newRow("blanks around") << QStringLiteral(" 12 ") << false << QStringLiteral("11");
        QTest::newRow("not a number") << QStringLiteral("x") << true << QStringLiteral("1");
    }
    void steppedOrder()
    {
        QFETCH(QString, order);
        QFETCH(bool, up);
        QFETCH(QString, stepped);
        QCOMPARE(scriptlist::steppedOrder(order, up), stepped);
    }

    void groupEdits_data()
    {
        QTest::addColumn<int>("clickedRow");
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<int>("written");
        // Tools under two main menus, tools (another group), none.
        QTest::newRow("Tools") << 1 << L({"7", "7", "3", "4", "5"}) << 2;
        QTest::newRow("tools") << 3 << L({"1", "2", "7", "4", "5"}) << 1;
        // A row without a sub menu has no group, so only that row is written.
        QTest::newRow("no sub menu") << 4 << L({"1", "2", "3", "7", "5"}) << 1;
    }
    void groupEdits()
    {
        QFETCH(int, clickedRow);
        QFETCH(QStringList, orders);
        QFETCH(int, written);
        const auto owned = gridOf({row({"1", "A", "", "Scripts", "Tools", "", "1"}),
            row({"1", "B", "", "Draw", " Tools ", "", "2"}), row({"1", "C", "", "Scripts", "tools", "", "3"}),
            row({"1", "D", "", "Scripts", "", "", "4"}), row({"1", "E", "", "Scripts", "Tools2", "", "5"})});
        Spread& s = *owned;
        // setRows leaves the grid unchanged as far as ChangeMade is concerned; the group edit sets
        // it.
        QVERIFY(!s.ChangeMade());
        QCOMPARE(setGroupCell(s, clickedRow, colOrder, QStringLiteral("7")), written);
        QCOMPARE(column(s, colOrder), orders);
        QVERIFY(s.ChangeMade());
    }

    void menuSortOrdersByNumberThenMenuThenSubMenu()
    {
        // The expected order is f, with its empty order, first; then the 9s, d and c under Draw
        // (Alpha before Beta) and b under Scripts; then the 10s, e under Aaa before a under Tools.
        // Unticked e is sorted like any other row.
        const auto owned = gridOf({row({"1", "a", "Zed", "Scripts", "Tools", "", "10"}),
            row({"1", "b", "Alpha", "Scripts", "Tools", "", "9"}), row({"1", "c", "Beta", "Draw", "", "", "9"}),
            row({"1", "d", "Alpha", "Draw", "", "", "9"}), row({"0", "e", "", "Scripts", "Aaa", "", "10"}),
            row({"1", "f", "", "Scripts", "Aaa", "", ""})});
        Spread& s = *owned;
        sortForMenuFragment(s);
        QCOMPARE(column(s, colName), L({"f", "d", "c", "b", "e", "a"}));
    }

    void firstMissingDescription()
    {
        // The result is the 1-based row of the first ticked row whose description is empty or
        // blank. Row 1 is unticked, so row 3, with its "  " description, is found.
        const auto owned
            = gridOf({row({"0", "a", ""}), row({"1", "b", "B"}), row({"1", "c", "  "}), row({"1", "d", ""})});
        Spread& s = *owned;
        QCOMPARE(scriptlist::firstMissingDescription(s), 3);
        // Once row 3 is unticked and row 4's Use is emptied, no ticked row lacks a description and
        // the result is 0; an empty Use does not count as ticked.
        s.SetText(colUse, 3, QStringLiteral("0"));
        s.SetText(colUse, 4, QString());
        QCOMPARE(scriptlist::firstMissingDescription(s), 0);
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestScriptList)
#include "tst_ScriptList.moc"
