/*
 * Drives GridView, a table view bound to a Spread, through Qt Test. Each test builds a Spread with
 * fillSpread, wraps it in a GridView, shows it, then changes one side and checks that the other
 * follows. Spread rows and columns count from 1, with 0 for the header row and the corner, while
 * the view counts from 0. So spread column c is view column c - 1, and TopRow() equals rowAt(0) +
 * 1. Later slots check scrolling and top-row clamping, the key and mouse signals handed to the
 * owner, and the frmFilterOptions window driving its engine.
 */
#include "grid/GridView.h"
#include "grid/core/Spread.h"
#include "grid/frmFilterOptions.h"
#include "grid/tests/gridfixture.h"

#include "testsupport/qvtest.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <vector>

// Each private slot is one Qt Test case; a slot with a _data partner runs once for every row that
// partner adds.
class TestGridView : public QObject
{
    Q_OBJECT

private slots:
    void followsTheColumns()
    {
        Spread s;
        fillSpread(s, {QStringLiteral("Usr"), QStringLiteral("Command"), QStringLiteral("Line")},
            {{QString(), QStringLiteral("a"), QStringLiteral("1")}});
        // Spread column 3 (Line) is view column 2, because Usr is view column 0; it is hidden
        // before the view exists and must already be hidden once shown.
        s.setColHidden(3, true);
        GridView v(s);
        v.resize(400, 200);
        v.show();
        QVERIFY(v.isColumnHidden(2));
        // Unhiding after construction checks that the view follows later changes, not only the
        // state it started from.
        s.setColHidden(3, false);
        QVERIFY(!v.isColumnHidden(2));
        // Spread column 2 is view column 1; 10 units become ten widths of the digit 0 in the
        // view's font, as the next check pins down.
        s.setColWidth(2, 10);
        QCOMPARE(v.columnWidth(1), v.unitsToPixels(10));
        QCOMPARE(v.unitsToPixels(10), 10 * v.fontMetrics().horizontalAdvance(QLatin1Char('0')));
        // Twips and column units convert both ways; 7 units need not survive exactly, so only a
        // round trip within half a unit is required.
        QVERIFY(qAbs(v.twipsToColWidth(v.colWidthToTwips(7)) - 7) < 0.5);
        // The header row and the corner's text.
        QCOMPARE(v.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Command"));
        // Writing the corner cell (row 0, column 0) must still let the view paint; grab() renders
        // the widget and must give an image.
        s.SetText(0, 0, QStringLiteral("1"));
        const QImage shot = v.grab().toImage();
        QVERIFY(!shot.isNull());
        // The view must own at least one button child.
        QVERIFY(v.findChild<QAbstractButton*>() != nullptr);
    }

    // A big list is shown row by row as it scrolls: fixed row heights, nothing sized to
    // its contents, and the top row follows the grid.
    void bigListScrolls()
    {
        Spread s;
        QList<QStringList> rows;
        // Each row's text is its 1-based spread row number, so a row's text tells which spread row
        // it is.
        for (int i = 1; i <= 20000; ++i)
            rows << QStringList{QString::number(i)};
        fillSpread(s, {QStringLiteral("Name")}, rows);
        GridView v(s);
        v.resize(300, 300);
        v.show();
        // Fixed row heights spare the view from measuring all 20000 rows; columns stay
        // user-sizable and are not sized to their contents.
        QCOMPARE(v.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(v.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        // Spread row 15000 becomes view row 14999 at the top.
        s.setTopRow(15000);
        QCOMPARE(v.rowAt(0), 14999);
        // The other direction: moving the scroll bar updates the spread's TopRow.
        v.verticalScrollBar()->setValue(100);
        QCOMPARE(s.TopRow(), v.rowAt(0) + 1);
        // A filter that leaves every other row: the view follows at once.
        std::vector<bool> keep(20000);
        // Keeps 0-based indices 0, 2, 4 ..., that is spread rows 1, 3, 5 ..., 10000 rows in all.
        for (std::size_t i = 0; i < keep.size(); ++i)
            keep[i] = i % 2 == 0;
        s.model().keepRows(keep);
        QCOMPARE(v.verticalHeader()->count(), 10000);
        // Top row 5000 is view row 4999, the 5000th kept row, which was spread row 2 × 5000 − 1 =
        // 9999.
        s.setTopRow(5000);
        QCOMPARE(v.model()->index(v.rowAt(0), 0).data().toString(), QStringLiteral("9999"));
    }

    // However the top row is set or the list under it changes, it stays where the view can
    // bring it: the first row the view shows. So the wheel's one step back from the end
    // (the owners set one row less) moves the list at once.
    void topRowStaysWhereTheViewCanShow_data()
    {
        // how names which setup the test slot runs; the slot matches each tag by string.
        QTest::addColumn<QString>("how");
        // The first row shown afterwards; 0: the one that shows the last row at the bottom.
        QTest::addColumn<int>("top");
        // Only the case set within reach keeps its value (20); every other case must end with the
        // last row at the bottom.
        QTest::newRow("set past the end") << "past" << 0;
        QTest::newRow("set to the last row") << "last" << 0;
        QTest::newRow("rows removed below the top row") << "removed" << 0;
        QTest::newRow("a filter leaving every other row") << "filtered" << 0;
        QTest::newRow("a load of fewer rows") << "reloaded" << 0;
        QTest::newRow("the view made taller at the end") << "taller" << 0;
        QTest::newRow("set past the end before the view shows") << "beforeShown" << 0;
        QTest::newRow("set within reach before the view shows") << "withinBeforeShown" << 20;
        QTest::newRow("set past the end while the view is hidden") << "whileHidden" << 0;
    }
    // The view sits inside a 320×320 window, so its 300×300 geometry and its exposure are those of
    // a real child widget.
    void topRowStaysWhereTheViewCanShow()
    {
        QFETCH(QString, how);
        QFETCH(int, top);
        Spread s;
        QList<QStringList> rows;
        for (int i = 1; i <= 100; ++i)
            rows << QStringList{QString::number(i)};
        fillSpread(s, {QStringLiteral("Name")}, rows);
        QWidget window;
        window.resize(320, 320);
        GridView v(s, &window);
        v.setGeometry(0, 0, 300, 300);
        // Waiting for exposure gives real row geometry before rowAt and visualRect are read.
        const auto show = [&] {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        };
        // Both cases set the top row before the view is shown: 95 cannot stay at the top of 100
        // rows and must settle at the end, while 20 can and must stay.
        if (how == QLatin1String("beforeShown") || how == QLatin1String("withinBeforeShown")) {
            s.setTopRow(how == QLatin1String("beforeShown") ? 95 : 20);
            show();
        } else {
            show();
            // A top row set while the view is hidden must still take effect when it is shown
            // again.
            if (how == QLatin1String("whileHidden")) {
                v.hide();
                s.setTopRow(100);
                v.show();
            } else if (how == QLatin1String("last")) {
                s.setTopRow(s.MaxRows());
            } else {
                // 250 is past the 100 rows; 60 is within them and is the start that the later list
                // changes act on.
                s.setTopRow(how == QLatin1String("past") ? 250 : 60);
            }
        }
        // Deleting the last row 30 times leaves 70 rows, and top row 60 must then be pulled back
        // to the end.
        if (how == QLatin1String("removed")) {
            for (int i = 0; i < 30; ++i)
                s.DeleteRow(s.MaxRows());
        } else if (how == QLatin1String("filtered")) {
            // Keeping every other row leaves 50, so row 60 no longer exists.
            std::vector<bool> keep(100);
            for (std::size_t i = 0; i < keep.size(); ++i)
                keep[i] = i % 2 == 0;
            s.model().keepRows(keep);
        } else if (how == QLatin1String("reloaded")) {
            // Loading 40 empty rows replaces the list, and top row 60 lies past its end.
            s.model().setRows(std::vector<QString>(40), 40);
        } else if (how == QLatin1String("taller")) {
            // Already at the end, a taller view shows more rows, so keeping the same top row would
            // leave space below the last row.
            s.setTopRow(s.MaxRows());
            v.setGeometry(0, 0, 300, 320);
        }
        // Lets queued layout and scroll updates run before any position is read.
        QCoreApplication::processEvents();
        QScrollBar* bar = v.verticalScrollBar();
        const int first = v.rowAt(0) + 1;
        // top 0 stands for the end: the bar is at its maximum and the last row lies wholly inside
        // the viewport.
        if (top == 0) {
            // At the end: the last row whole at the bottom.
            QCOMPARE(bar->value(), bar->maximum());
            const QRect last = v.visualRect(s.model().index(s.MaxRows() - 1, 0));
            QVERIFY(last.top() >= 0 && last.bottom() < v.viewport()->height());
        } else {
            QCOMPARE(first, top);
        }
        // In every case the spread's TopRow must agree with the view's first shown row.
        QCOMPARE(s.TopRow(), first);
        // One row back, as a notch of the wheel asks: the list moves at once.
        s.setTopRow(s.TopRow() - 1);
        // One row back from the end must move the view at once, not be swallowed by clamping.
        QCOMPARE(v.rowAt(0) + 1, first - 1);
        QCOMPARE(s.TopRow(), first - 1);
    }

    // The top row moves the rows alone: after the columns were scrolled sideways, a new top
    // row (a notch of the wheel, a find) keeps them where they are, also when the top row is
    // the last one the view can bring to the top.
    void aNewTopRowKeepsTheColumnsWhereTheyAre_data()
    {
        // from and to are spread top rows; 100 is past the last row the view can bring to the top,
        // so it must clamp to lastTopRow().
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("one row down") << 20 << 21;
        QTest::newRow("one row up") << 20 << 19;
        QTest::newRow("to the first row") << 20 << 1;
        QTest::newRow("to the end") << 20 << 100;
    }
    void aNewTopRowKeepsTheColumnsWhereTheyAre()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        Spread s;
        QStringList headers;
        for (int c = 1; c <= 12; ++c)
            headers << QStringLiteral("Column %1").arg(c);
        QList<QStringList> rows;
        for (int r = 1; r <= 100; ++r) {
            QStringList row;
            for (int c = 1; c <= 12; ++c)
                row << QStringLiteral("r%1c%2").arg(r).arg(c);
            rows << row;
        }
        fillSpread(s, headers, rows);
        // Twelve columns of 12 units each are wider than the 300-pixel view, so there is sideways
        // scrolling to keep.
        for (int c = 1; c <= 12; ++c)
            s.setColWidth(c, 12);
        QWidget window;
        window.resize(320, 320);
        GridView v(s, &window);
        v.setGeometry(0, 0, 300, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        s.setTopRow(from);
        QScrollBar* across = v.horizontalScrollBar();
        QVERIFY(across->maximum() > 0);
        // Scrolled fully right, the first visible column lies beyond view column 1, as the next
        // check requires.
        across->setValue(across->maximum());
        const int sideways = across->value();
        const int firstColumn = v.columnAt(0);
        QVERIFY(firstColumn > 1);

        // Only the rows may move: the horizontal bar and the first visible column must stay
        // unchanged.
        s.setTopRow(to);
        QCoreApplication::processEvents();
        QCOMPARE(across->value(), sideways);
        QCOMPARE(v.columnAt(0), firstColumn);
        QCOMPARE(s.TopRow(), v.rowAt(0) + 1);
        // For "to the end", 100 clamps to lastTopRow(); the other targets are within reach and are
        // kept as asked.
        QCOMPARE(s.TopRow(), std::min(to, s.lastTopRow()));
    }

    void typedLetter_data()
    {
        // A key counts as a letter only when its text is one: shifted and accented letters pass
        // through as typed, while F5, digits (keypad or not) and Control combinations, whose text
        // is a control character, give nothing.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("letter");
        QTest::newRow("letter") << int(Qt::Key_B) << 0 << QStringLiteral("b") << QStringLiteral("b");
        QTest::newRow("capital") << int(Qt::Key_B) << int(Qt::ShiftModifier) << QStringLiteral("B")
                                 << QStringLiteral("B");
        QTest::newRow("accented") << int(Qt::Key_Eacute) << 0 << QStringLiteral("é") << QStringLiteral("é");
        QTest::newRow("F5 is no letter") << int(Qt::Key_F5) << 0 << QString() << QString();
        QTest::newRow("keypad digit") << int(Qt::Key_5) << int(Qt::KeypadModifier) << QStringLiteral("5") << QString();
        QTest::newRow("digit") << int(Qt::Key_5) << 0 << QStringLiteral("5") << QString();
        QTest::newRow("ctrl letter") << int(Qt::Key_X) << int(Qt::ControlModifier) << QStringLiteral("\x18")
                                     << QString();
    }
    void typedLetter()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, letter);
        const QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        // typedLetter returns a null QChar for no letter, which is compared here as an empty
        // string.
        const QChar got = GridView::typedLetter(e);
        QCOMPARE(got.isNull() ? QString() : QString(got), letter);
    }

    void keysAndClicksReachTheOwner()
    {
        Spread s;
        // Operation mode 3 is set first, and the click below must then make its row active.
        s.setOperationMode(3);
        fillSpread(s, {QStringLiteral("Name")}, {{QStringLiteral("a")}, {QStringLiteral("b")}});
        GridView v(s);
        v.resize(300, 200);
        v.show();
        QSignalSpy letters(&v, &GridView::LetterTyped);
        QSignalSpy keys(&v, &GridView::KeyDown);
        QSignalSpy clicks(&v, &GridView::Click);
        v.setFocus();
        // Both keys raise KeyDown, but only B raises LetterTyped.
        QTest::keyClick(&v, Qt::Key_B);
        QTest::keyClick(&v, Qt::Key_Delete);
        QCOMPARE(letters.count(), 1);
        QCOMPARE(keys.count(), 2);
        // KeyDown's first argument is a numeric key code, 46 for Delete.
        QCOMPARE(keys.at(1).at(0).toInt(), 46);
        // No built-in jump by letter: the owner decides.
        QCOMPARE(s.ActiveRow() == 2, false);
        // View row 1 is spread row 2; Click's second argument carries the spread row.
        QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, v.visualRect(v.model()->index(1, 0)).center());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(1).toInt(), 2);
        QCOMPARE(s.ActiveRow(), 2);
        // A header click arrives as Click with row 0, the header row.
        emit v.horizontalHeader()->sectionClicked(0);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(1).at(1).toInt(), 0);
    }

    // Quick clicks go through the window, so Qt itself turns the second press into a
    // double-click, as it does for a user. A header section's right-click is its owner's
    // sort and filter tool: two quick ones are two, as on a cell, and no double-click (which
    // sorts the column, or on the section's edge sizes it to its contents).
    void quickClicks_data()
    {
        // where picks a cell, the middle of the second column's header section, or that section's
        // last pixel at its right edge.
        QTest::addColumn<QString>("where");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("rightClicks");
        QTest::addColumn<int>("dblClicks");
        QTest::newRow("cell: two right-clicks are two") << "cell" << Qt::RightButton << 2 << 0;
        QTest::newRow("cell: a left double-click stays one") << "cell" << Qt::LeftButton << 0 << 1;
        QTest::newRow("header: two right-clicks are two") << "header" << Qt::RightButton << 2 << 0;
        QTest::newRow("header: a left double-click stays one") << "header" << Qt::LeftButton << 0 << 1;
        QTest::newRow("section edge: two right-clicks are two") << "edge" << Qt::RightButton << 2 << 0;
    }
    void quickClicks()
    {
        QFETCH(QString, where);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, rightClicks);
        QFETCH(int, dblClicks);
        Spread s;
        fillSpread(s, {QStringLiteral("Name"), QStringLiteral("Menu")},
            {{QStringLiteral("a"), QStringLiteral("x")}, {QStringLiteral("b"), QStringLiteral("y")}});
        s.setColWidth(2, 20);
        GridView v(s);
        v.resize(400, 200);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QSignalSpy right(&v, &GridView::RightClick);
        QSignalSpy dbl(&v, &GridView::DblClick);
        // The second column's second row, its header section, or the section's right edge.
        const QHeaderView* header = v.horizontalHeader();
        // Points are mapped into the view's own coordinates, because the double-click goes to the
        // top-level view's window.
        const int left = header->sectionViewportPosition(1);
        QPoint at;
        if (where == QLatin1String("cell"))
            at = v.viewport()->mapTo(&v, v.visualRect(v.model()->index(1, 1)).center());
        else
            at = header->viewport()->mapTo(&v,
                QPoint(where == QLatin1String("edge") ? left + header->sectionSize(1) - 1
                                                      : left + header->sectionSize(1) / 2,
                    header->height() / 2));
        // The expected column and row in RightClick and DblClick are spread column 2, with row 2
        // on a cell and row 0 on the header.
        const QList<int> clicked{2, where == QLatin1String("cell") ? 2 : 0};
        // Sending through the window handle lets Qt's own double-click detection apply, as for a
        // user.
        QTest::mouseDClick(v.windowHandle(), button, {}, at);
        QCOMPARE(right.count(), rightClicks);
        for (const QList<QVariant>& call : right) {
            QCOMPARE((QList<int>{call.at(0).toInt(), call.at(1).toInt()}), clicked);
            // RightClick's third argument is the click in global coordinates.
            QCOMPARE(call.at(2).toPoint(), v.mapToGlobal(at));
        }
        QCOMPARE(dbl.count(), dblClicks);
        if (dblClicks > 0)
            QCOMPARE((QList<int>{dbl.at(0).at(0).toInt(), dbl.at(0).at(1).toInt()}), clicked);
        // The column keeps its 20 units, so a double-click at the edge did not size it to its
        // contents.
        QCOMPARE(v.columnWidth(1), v.unitsToPixels(20));
    }

    // The tool's window: found by its control names, driving the same engine.
    void filterWindow()
    {
        // Prompts records every message box the form would show; the last check requires none.
        qvtest::Prompts prompts;
        Spread s;
        fillSpread(s, {QStringLiteral("Name"), QStringLiteral("Menu")},
            {{QStringLiteral("arc"), QStringLiteral("Draw")}, {QStringLiteral("line"), QStringLiteral("Edit")}});
        frmFilterOptions form;
        TestOwner owner;
        // The form works on column 1, Name, which its title names.
        form.InitData(&owner, &s, 1);
        QCOMPARE(form.windowTitle(), QStringLiteral("Find, Filter & Sort Name"));
        auto* advanced = form.findChild<QPushButton*>(QStringLiteral("chkAdvanced"));
        auto* sort = form.findChild<QPushButton*>(QStringLiteral("chkSort"));
        auto* combo = form.findChild<QComboBox*>(QStringLiteral("cmbCurCol"));
        QVERIFY(advanced && sort && combo);
        QCOMPARE(sort->text(), QStringLiteral("Ascending"));
        // The column combo lists both columns.
        QCOMPARE(combo->count(), 2);
        form.show();
        // The sort button belongs to the advanced part, which stays hidden until Advanced is
        // clicked.
        QVERIFY(!sort->isVisible());
        advanced->click();
        QCOMPARE(advanced->text(), QStringLiteral("<< &Advanced"));
        QVERIFY(sort->isVisible());
        // Each click toggles the sort order, which the engine holds as an upper-case word.
        sort->click();
        QCOMPARE(sort->text(), QStringLiteral("Descending"));
        QCOMPARE(form.engine().m_sSprSortOrder, QStringLiteral("DESCENDING"));
        form.findChild<QLineEdit*>(QStringLiteral("txtSearchText"))->setText(QStringLiteral("lin"));
        // Filtering on lin leaves only the line row in the spread.
        form.findChild<QPushButton*>(QStringLiteral("cmdFilter"))->click();
        QCOMPARE(s.MaxRows(), 1);
        QCOMPARE(s.GetText(1, 1), QStringLiteral("line"));
        auto* exact = form.findChild<QPushButton*>(QStringLiteral("chkFindExactMatch"));
        exact->click();
        QCOMPARE(exact->text(), QStringLiteral("Exact"));
        QVERIFY(form.engine().m_bExactFind);
        // Escape closes the form.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QVERIFY(prompts.boxes.isEmpty());
    }
};

// QTEST_MAIN creates a full application here, which the tests need because they show widgets.
QTEST_MAIN(TestGridView)
#include "tst_GridView.moc"
