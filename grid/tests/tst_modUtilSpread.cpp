/*
 * Exercises the free functions of modUtilSpread on a one- or two-column Spread built by the shared
 * fixture, whose rows count from 1. Each slot sets a selection with SelectSprRow, calls one
 * function, then checks the remaining column text, SelectedRows, ActiveRow or TopRow.
 * qvtest::Prompts captures message boxes, so failed searches and refused filters can be checked
 * without user input. The filter and sort slots pair these functions with a FilterEngine
 * initialised on the same spread.
 */
#include "grid/core/FilterEngine.h"
#include "grid/core/Spread.h"
#include "grid/core/modUtilSpread.h"
#include "grid/tests/gridfixture.h"

#include "testsupport/qvtest.h"

#include <QTest>

using namespace modUtilSpread;

class TestModUtilSpread : public QObject
{
    Q_OBJECT

private slots:
    void deleteRowSelectsTheNext_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QList<int>>("selected");
        // Row -1 deletes the active row, and rows 0 and 4 lie outside rows 1 to 3 and delete
        // nothing. Deleting a middle row selects the row that moves into its place; deleting the
        // last row leaves nothing selected.
        QTest::newRow("middle") << 2 << L({"a", "c"}) << QList<int>{2};
        QTest::newRow("last") << 3 << L({"a", "b"}) << QList<int>{};
        QTest::newRow("active row") << -1 << L({"b", "c"}) << QList<int>{1};
        QTest::newRow("row 0 nothing") << 0 << L({"a", "b", "c"}) << QList<int>{1};
        QTest::newRow("past the end nothing") << 4 << L({"a", "b", "c"}) << QList<int>{1};
    }
    void deleteRowSelectsTheNext()
    {
        QFETCH(int, row);
        QFETCH(QStringList, left);
        QFETCH(QList<int>, selected);
        Spread s;
        fillSpread(s, L({"Name"}), oneColumn(L({"a", "b", "c"})));
        // Callers delete the active row.
        SelectSprRow(s, row >= 1 && row <= 3 ? row : 1, -1, false);
        // With row -1 the selection falls back to row 1, so a is the row deleted.
        DeleteRow(s, row, false, false);
        QCOMPARE(columnOf(s, 1), left);
        QCOMPARE(s.SelectedRows(), selected);
        // Redrawing must be on again when DeleteRow returns.
        QVERIFY(s.ReDraw());
    }

    void selectRowByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("selected");  // after selecting rows 1 then 3
        // Modes 4 and 5 add to the selection, read-only mode 1 selects nothing, and the other
        // modes replace it.
        QTest::newRow("normal") << 0 << QList<int>{3};
        QTest::newRow("read only") << 1 << QList<int>{};
        QTest::newRow("row mode") << 2 << QList<int>{3};
        QTest::newRow("single") << 3 << QList<int>{3};
        QTest::newRow("multiple adds") << 4 << QList<int>{1, 3};
        QTest::newRow("extended adds") << 5 << QList<int>{1, 3};
    }
    void selectRowByMode()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, selected);
        Spread s;
        fillSpread(s, L({"Name"}), oneColumn(L({"a", "b", "c"})));
        s.setOperationMode(mode);
        SelectSprRow(s, 1, -1, false);
        SelectSprRow(s, 3, -1, false);
        // Rows 0 and 4 lie outside the three rows and must leave the selection as it was.
        SelectSprRow(s, 0, -1, false);
        SelectSprRow(s, 4, -1, false);
        QCOMPARE(s.SelectedRows(), selected);
    }

    void find_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("like");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<int>("found");
        const QStringList cells = L({"arc", "Arc ", "  ", "Arc", "bridge"});
        // With an exact, case-sensitive match, row 2 fails because Arc has a trailing space there,
        // so row 4 is the first hit. Ignoring case, row 1's arc comes first.
        QTest::newRow("exact case-sensitive") << cells << QStringLiteral("Arc") << false << true << 4;
        QTest::newRow("exact ignoring case") << cells << QStringLiteral("Arc") << false << false << 1;
        QTest::newRow("exact untrimmed") << L({"Arc "}) << QStringLiteral("Arc") << false << false << 0;
        QTest::newRow("like contains") << cells << QStringLiteral("rid") << true << false << 5;
        // An empty like pattern finds row 3, which holds only spaces.
        QTest::newRow("like empty text finds a blank cell") << cells << QString() << true << false << 3;
        // An invalid pattern finds nothing and shows exactly one message box.
        QTest::newRow("like invalid pattern") << cells << QStringLiteral("[") << true << false << 0;
    }
    void find()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, text);
        QFETCH(bool, like);
        QFETCH(bool, caseSensitive);
        QFETCH(int, found);
        qvtest::Prompts prompts;
        Spread s;
        fillSpread(s, L({"Name"}), oneColumn(cells));
        // Searches column 1 from row 1 with the like and case flags; a hit must also be selected
        // and scrolled to the top.
        QCOMPARE(nFindAndSelectInSpread(s, 1, text, 1, like, caseSensitive, true, true), found);
        if (found) {
            QCOMPARE(s.SelectedRows(), QList<int>{found});
            QCOMPARE(s.TopRow(), found);
        } else {
            QVERIFY(s.SelectedRows().isEmpty());
        }
        QCOMPARE(prompts.boxes.size(), text == QStringLiteral("[") ? 1 : 0);
    }

    void findNextWraps_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selected");
        const QStringList cells = L({"line", "arc", "circle", "arc2"});
        // The search starts below the active row, ignores case and finds cells that contain the
        // text (ARC finds arc2), wrapping to the top; no hit leaves the selection alone.
        QTest::newRow("next below") << 2 << QStringLiteral("ARC") << 4;
        QTest::newRow("wraps to the top") << 4 << QStringLiteral("arc") << 2;
        QTest::newRow("only above") << 3 << QStringLiteral("lin") << 1;
        QTest::newRow("nowhere keeps the row") << 3 << QStringLiteral("zz") << 3;
    }
    void findNextWraps()
    {
        QFETCH(int, active);
        QFETCH(QString, text);
        QFETCH(int, selected);
        Spread s;
        fillSpread(s, L({"Name"}), oneColumn(L({"line", "arc", "circle", "arc2"})));
        SelectSprRow(s, active, -1, false);
        FindNextInSpreadLike(s, text, 1);
        QCOMPARE(s.SelectedRows(), QList<int>{selected});
        QCOMPARE(s.ActiveRow(), selected);
    }

    void firstCharacter_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("found");
        // Leading blanks are skipped, so b finds "  bridge"; from row 3, b finds Box; starting
        // past the end gives 0 and leaves row 1 active.
        QTest::newRow("leading blanks ignored") << 1 << QStringLiteral("b") << 2;
        QTest::newRow("either case") << 3 << QStringLiteral("b") << 4;
        QTest::newRow("none below") << 5 << QStringLiteral("b") << 0;
    }
    void firstCharacter()
    {
        QFETCH(int, start);
        QFETCH(QString, key);
        QFETCH(int, found);
        Spread s;
        fillSpread(s, L({"Name"}), oneColumn(L({"arc", "  bridge", "circle", "Box"})));
        SelectSprRow(s, 1, -1, false);
        QCOMPARE(nFindFirstCharacterAndSelectInSpread(s, 1, key, start, true), found);
        QCOMPARE(s.ActiveRow(), found ? found : 1);
    }

    // After a filter the row active before is selected again when it survives, else row 1;
    // the corner shows the count. "BLANK: No Category" filters on the empty text.
    void filterByColumn_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowEmpty");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("selected");
        // draw matches Draw and Draw:Lines, ignoring case. Row C was 3 and is 2 after the filter;
        // a vanished active row falls back to 1, and an empty result to 0.
        QTest::newRow("active survives") << 3 << QStringLiteral("draw") << false << L({"A", "C"}) << 2;
        QTest::newRow("active gone") << 2 << QStringLiteral("draw") << false << L({"A", "C"}) << 1;
        QTest::newRow("empty category") << 2 << QString() << true << L({"B", "D"}) << 1;
        QTest::newRow("nothing left") << 2 << QStringLiteral("zz") << false << QStringList() << 0;
        QTest::newRow("empty refused") << 2 << QString() << false << L({"A", "B", "C", "D"}) << 2;
    }
    void filterByColumn()
    {
        QFETCH(int, active);
        QFETCH(QString, text);
        QFETCH(bool, allowEmpty);
        QFETCH(QStringList, kept);
        QFETCH(int, selected);
        qvtest::Prompts prompts;
        Spread s;
        fillSpread(
            s, L({"Command", "Category"}), {L({"A", "Draw"}), L({"B", ""}), L({"C", "Draw:Lines"}), L({"D", ""})});
        FilterEngine tool;
        // There is no owner; the engine starts on column 1, while the filter itself runs on column
        // 2.
        tool.InitData(nullptr, &s, 1);
        SelectSprRow(s, active, -1, false);
        tool.setAllowEmptyString(allowEmpty);
        FilterSpreadByColumn(s, tool, text, 2);
        QCOMPARE(columnOf(s, 1), kept);
        QCOMPARE(s.ActiveRow(), selected);
        QCOMPARE(s.GetText(0, 0), QString::number(kept.size()));
        QCOMPARE(prompts.texts(),
            text.isEmpty() && !allowEmpty ? QStringList{QStringLiteral("Enter something in Text box")} : QStringList());
    }

    // After a header sort the row that was active is found again by its text; of two equal
    // texts the first.
    void reselectAfterSort()
    {
        Spread s;
        fillSpread(s, L({"Command"}), oneColumn(L({"b", "x", "a", "x"})));
        FilterEngine tool;
        tool.InitData(nullptr, &s, 1);
        SelectSprRow(s, 4, -1, false);
        const QString remembered = s.GetText(1, s.ActiveRow());
        // Column 0 and row 1 become current; one toggle gives descending order, as x, x, b, a
        // shows.
        tool.SetCurColAndRow(0, 1);
        tool.ToggleSortOrder();
        tool.SortSprByRow();
        // The remembered x came from row 4, but the first of the two x rows, row 1, is the one
        // selected.
        QVERIFY(bFindAndSelectInSpread(s, 1, remembered, 1, true, true, true));
        QCOMPARE(columnOf(s, 1), L({"x", "x", "b", "a"}));
        QCOMPARE(s.SelectedRows(), QList<int>{1});
    }
};

QTEST_MAIN(TestModUtilSpread)
#include "tst_modUtilSpread.moc"
