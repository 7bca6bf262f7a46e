/*
 * Tests GridModel, and for keepRows the Spread around it. Cells are addressed as (column, row)
 * from 1, and row 0 and column 0 also hold text. The tests cover reads and writes outside the
 * grid, user edits against writes from code, edits refused by operation mode, row deletion,
 * keeping rows while the selection follows, the multi-key stable sort, and column hiding and
 * widths. Most tests attach a QAbstractItemModelTester so the model's signals and counts are
 * checked as rows change.
 */
#include "grid/core/GridModel.h"
#include "grid/core/Spread.h"

#include "testsupport/qvtest.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// A grid of one column per list, rows from the lists' entries.
void fill(GridModel& m, const QList<QStringList>& columns)
{
    // The row count comes from the first list, so every list must be at least that long.
    const int rows = columns.isEmpty() ? 0 : int(columns.first().size());
    m.setMaxCols(int(columns.size()));
    m.setMaxRows(rows);
    for (int c = 0; c < columns.size(); ++c)
        for (int r = 0; r < rows; ++r)
            m.setText(c + 1, r + 1, columns.at(c).at(r));
}

QStringList column(const GridModel& m, int col)
{
    QStringList out;
    // Row 1 to maxRows of one column, read with text.
    for (int r = 1; r <= m.maxRows(); ++r)
        out << m.text(col, r);
    return out;
}

}  // namespace

class TestGridModel : public QObject
{
    Q_OBJECT

private slots:
    void cellsCountFromOne()
    {
        // The argument gives the column count; rows are set apart from it.
        GridModel m(3);
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setMaxRows(2);
        m.setText(1, 0, QStringLiteral("Usr"));
        m.setText(0, 0, QStringLiteral("2"));
        m.setText(2, 1, QStringLiteral("a"));
        m.setText(3, 2, QStringLiteral("b"));
        QCOMPARE(m.text(1, 0), QStringLiteral("Usr"));
        // Row 0 of column 1 is the first horizontal header, and cell (2,1) is model index (0,1):
        // model row and column are each one less.
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Usr"));
        QCOMPARE(m.text(0, 0), QStringLiteral("2"));
        QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("a"));
        QCOMPARE(m.text(3, 2), QStringLiteral("b"));
        // Outside the grid: empty, and nothing written.
        m.setText(4, 1, QStringLiteral("x"));
        m.setText(1, 3, QStringLiteral("x"));
        QCOMPARE(m.text(4, 1), QString());
        QCOMPARE(m.text(1, 3), QString());
        QCOMPARE(m.text(-1, 1), QString());
        // Growing the rows keeps the cells already written, and the new cells read empty. Cutting
        // the columns to 2 keeps column 2.
        m.setMaxRows(5);
        QCOMPARE(m.text(2, 1), QStringLiteral("a"));
        QCOMPARE(m.text(2, 5), QString());
        m.setMaxCols(2);
        QCOMPARE(m.text(2, 1), QStringLiteral("a"));
        QCOMPARE(m.columnCount(), 2);
        m.setMaxRows(1);
        QCOMPARE(m.rowCount(), 1);
    }

    // Only a user's edit raises the flag and Change; code's writes never do.
    void changeOnlyForUserEdits()
    {
        qvtest::Prompts prompts;
        GridModel m(2);
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setColCheckBox(1, true);
        m.setMaxRows(2);
        QSignalSpy change(&m, &GridModel::Change);
        // Writes from code emit no Change and leave changeMade false, even on a check-box column,
        // where "1" reads as Checked.
        m.setText(2, 1, QStringLiteral("code"));
        m.setText(1, 1, QStringLiteral("1"));
        QCOMPARE(change.count(), 0);
        QVERIFY(!m.changeMade());
        QCOMPARE(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // Model index (1,1) is cell (2,2), so Change carries 2 and 2.
        QVERIFY(m.setData(m.index(1, 1), QStringLiteral("typed")));
        QCOMPARE(change.count(), 1);
        QCOMPARE(change.at(0).at(0).toInt(), 2);
        QCOMPARE(change.at(0).at(1).toInt(), 2);
        QVERIFY(m.changeMade());
        // Unticking a box stores "0"; a cell never ticked reads "".
        QVERIFY(m.setData(m.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(m.text(1, 1), QStringLiteral("0"));
        QCOMPARE(m.text(1, 2), QString());
        QCOMPARE(change.count(), 2);
        QCOMPARE(change.at(1).at(0).toInt(), 1);
        // A check-box cell can be ticked but not edited as text.
        QVERIFY(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
        QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(prompts.boxes.isEmpty());
    }

    void backtickRefusedWithOneMessage()
    {
        qvtest::Prompts prompts;
        GridModel m(1);
        m.setMaxRows(1);
        m.setText(1, 1, QStringLiteral("kept"));
        QSignalSpy change(&m, &GridModel::Change);
        // The text with backticks is refused. The old text stays, no Change is emitted, changeMade
        // stays false, and one message mentions the backtick.
        QVERIFY(!m.setData(m.index(0, 0), QStringLiteral("a`b`c")));
        QCOMPARE(m.text(1, 1), QStringLiteral("kept"));
        QCOMPARE(change.count(), 0);
        QVERIFY(!m.changeMade());
        QCOMPARE(prompts.boxes.size(), 1);
        QVERIFY(prompts.boxes.first().text.contains(QLatin1Char('`')));
    }

    void readOnlyModesRefuseEdits_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("editable");
        // Modes 0 and 2 accept edits; modes 1, 3, 4 and 5 refuse them, and then the cell stays
        // empty.
        QTest::newRow("normal") << 0 << true;
        QTest::newRow("read only") << 1 << false;
        QTest::newRow("row mode") << 2 << true;
        QTest::newRow("single selection") << 3 << false;
        QTest::newRow("multiple selection") << 4 << false;
        QTest::newRow("extended selection") << 5 << false;
    }
    void readOnlyModesRefuseEdits()
    {
        QFETCH(int, mode);
        QFETCH(bool, editable);
        GridModel m(1);
        m.setMaxRows(1);
        m.setOperationMode(mode);
        QCOMPARE(m.setData(m.index(0, 0), QStringLiteral("x")), editable);
        QCOMPARE(m.text(1, 1), editable ? QStringLiteral("x") : QString());
    }

    void deleteRowMovesTheRestUp()
    {
        GridModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(m, {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}});
        // Deleting row 2 of a, b, c leaves a, c. Row 0 and row 3, now past the end, are ignored.
        m.deleteRow(2);
        QCOMPARE(column(m, 1), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        m.deleteRow(0);
        m.deleteRow(3);
        QCOMPARE(m.maxRows(), 2);
        m.removeAllRows();
        QCOMPARE(m.maxRows(), 0);
    }

    // Kept rows keep their order; a selection on a kept row follows it.
    void keepRows()
    {
        Spread s(1);
        QAbstractItemModelTester tester(&s.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList values;
        for (int i = 1; i <= 150; ++i)
            values << QString::number(i);
        fill(s.model(), {values});
        // Row 100 is selected and made active before the filter runs.
        s.SelectBlock(-1, -1, 100, 100);
        s.SetActiveCell(1, 100);
        // keep[i] is for row i+1. Every third row from row 1 is kept, 50 rows in all: 1, 4, …,
        // 148.
        std::vector<bool> keep(150);
        for (int i = 0; i < 150; ++i)
            keep[std::size_t(i)] = i % 3 == 0;  // rows 1, 4, 7, ...
        s.model().keepRows(keep);
        QCOMPARE(s.MaxRows(), 50);
        QCOMPARE(s.GetText(1, 1), QStringLiteral("1"));
        QCOMPARE(s.GetText(1, 2), QStringLiteral("4"));
        QCOMPARE(s.GetText(1, 50), QStringLiteral("148"));
        QCOMPARE(s.ActiveRow(), 34);  // row 100 is the 34th kept
        QCOMPARE(s.SelectedRows(), QList<int>{34});
    }

    void sort_data()
    {
        QTest::addColumn<QList<QStringList>>("columns");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("firstColumn");
        const auto L = [](std::initializer_list<const char*> items) {
            QStringList l;
            for (const char* i : items)
                l << QString::fromUtf8(i);
            return l;
        };
        // Cells that both read as numbers compare by value: -2, 9, 10, 100.
        QTest::newRow("numbers as numbers") << QList<QStringList>{L({"10", "9", "100", "-2"})} << QList<int>{1, 0, 0}
                                            << true << L({"-2", "9", "10", "100"});
        QTest::newRow("text without regard to case")
            << QList<QStringList>{L({"beta", "Alpha", "gamma", "ALPHA2"})} << QList<int>{1, 0, 0} << true
            << L({"Alpha", "ALPHA2", "beta", "gamma"});
        // 9 and 10 still compare as numbers with each other, but each compares with a or b as
        // text, so the digits come first.
        QTest::newRow("a number against text compares as text")
            << QList<QStringList>{L({"b", "10", "a", "9"})} << QList<int>{1, 0, 0} << true << L({"9", "10", "a", "b"});
        QTest::newRow("descending") << QList<QStringList>{L({"1", "3", "2"})} << QList<int>{1, 0, 0} << false
                                    << L({"3", "2", "1"});
        // Equal keys keep their order in either direction.
        QTest::newRow("stable ascending") << QList<QStringList>{L({"x", "X", "a", "x"}), L({"1", "2", "3", "4"})}
                                          << QList<int>{1, 0, 0} << true << L({"a", "x", "X", "x"});
        QTest::newRow("stable descending") << QList<QStringList>{L({"x", "X", "a", "x"}), L({"1", "2", "3", "4"})}
                                           << QList<int>{1, 0, 0} << false << L({"x", "X", "x", "a"});
        // The second key decides between equal first keys, in the same direction.
        QTest::newRow("second key descending") << QList<QStringList>{L({"a", "b", "a", "b"}), L({"1", "2", "3", "4"})}
                                               << QList<int>{1, 2, 0} << false << L({"b", "b", "a", "a"});
        // Keys 2, 3, 1: s has 0 and comes first. Among the 1s, column 3 puts q and r (a) before p
        // (b), and column 1 puts q before r.
        QTest::newRow("three keys") << QList<QStringList>{L({"p", "q", "r", "s"}), L({"1", "1", "1", "0"}),
            L({"b", "a", "a", "z"})} << QList<int>{2, 3, 1}
                                    << true << L({"s", "q", "r", "p"});
        QTest::newRow("empty cells first")
            << QList<QStringList>{L({"b", "", "a"})} << QList<int>{1, 0, 0} << true << L({"", "a", "b"});
        // A leading + or - still reads as a number.
        QTest::newRow("signs") << QList<QStringList>{L({"+5", "4", "-1"})} << QList<int>{1, 0, 0} << true
                               << L({"-1", "4", "+5"});
        // A space makes the cell text, so all three compare as text: " 3" < "12" < "3 ".
        QTest::newRow("digits and blanks are text")
            << QList<QStringList>{L({"12", " 3", "3 "})} << QList<int>{1, 0, 0} << true << L({" 3", "12", "3 "});
    }
    void sort()
    {
        QFETCH(QList<QStringList>, columns);
        QFETCH(QList<int>, keys);
        QFETCH(bool, ascending);
        QFETCH(QStringList, firstColumn);
        GridModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(m, columns);
        m.sortRows({keys.at(0), keys.at(1), keys.at(2)},
            ascending ? GridModel::SortOrder::Ascending : GridModel::SortOrder::Descending);
        QCOMPARE(column(m, 1), firstColumn);
        // With two columns, every sorted row must be one of the input rows, so no cells were
        // parted from their row.
        if (columns.size() > 1) {
            // Rows move as wholes.
            for (int r = 1; r <= m.maxRows(); ++r) {
                bool found = false;
                for (qsizetype i = 0; i < columns.at(0).size() && !found; ++i)
                    found = columns.at(0).at(i) == m.text(1, r) && columns.at(1).at(i) == m.text(2, r);
                QVERIFY(found);
            }
        }
    }

    void hiddenColumnsAndWidths()
    {
        GridModel m(3);
        QSignalSpy hidden(&m, &GridModel::columnHiddenChanged);
        m.setColHidden(3, true);
        // Hiding a column that is already hidden emits nothing more.
        m.setColHidden(3, true);
        QCOMPARE(hidden.count(), 1);
        QVERIFY(m.colHidden(3));
        QVERIFY(!m.colHidden(2));
        m.setColWidth(2, 12.5);
        QCOMPARE(m.colWidth(2), 12.5);
        // A negative width is stored as 0.
        m.setColWidth(2, -3);
        QCOMPARE(m.colWidth(2), 0.0);
    }
};

QTEST_MAIN(TestGridModel)
#include "tst_GridModel.moc"
