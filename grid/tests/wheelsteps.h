#pragma once

#include "grid/GridView.h"
#include "grid/core/Spread.h"

#include "testsupport/wheel.h"

#include <QScrollBar>
#include <QTest>

// What the wheel over a grid of a shown window must do, checked after each step: the
// grid's top row is the first row the view shows, and at the end of the list the last row
// shows whole at the bottom. Used by the grids' owners' tests.
namespace wheelsteps {

// The top row is the first row shown; the view is at its end when atEnd.
inline void checkTop(GridView* grid, bool atEnd)
{
    QScrollBar* bar = grid->verticalScrollBar();
    QCOMPARE(grid->spread().TopRow(), grid->rowAt(0) + 1);
    if (atEnd) {
        QVERIFY2(bar->maximum() > 0, "the list is short enough to show whole");
        QCOMPARE(bar->value(), bar->maximum());
        const int last = grid->spread().MaxRows();
        const QRect lastRow = grid->visualRect(grid->model()->index(last - 1, 0));
        QVERIFY(lastRow.top() >= 0 && lastRow.bottom() < grid->viewport()->height());
    }
}

// At the end of the list: one notch away from the user moves the list one row at once,
// one notch back brings it to the end again.
inline void oneNotchBackFromTheEnd(GridView* grid)
{
    checkTop(grid, true);
    if (QTest::currentTestFailed())
        return;
    const int end = grid->spread().TopRow();
    QVERIFY(qvtest::turnWheel(grid->viewport(), 1));
    QCOMPARE(grid->spread().TopRow(), end - 1);
    checkTop(grid, false);
    QVERIFY(grid->verticalScrollBar()->value() < grid->verticalScrollBar()->maximum());
    QVERIFY(qvtest::turnWheel(grid->viewport(), -1));
    QCOMPARE(grid->spread().TopRow(), end);
    checkTop(grid, true);
}

}  // namespace wheelsteps
