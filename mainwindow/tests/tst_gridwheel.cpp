// The wheel over the grids of the main program: the command builder's command grid (F5) and
// the script list window's grid. Turned past the end of a list, a grid stops with its last
// row at the bottom, so the first notch back moves it at once, however it got to its end:
// the wheel, the keys, a find, a filter or a taller window. After each step the grid's top
// row is the first row its view shows. The windows are shown as a desk shows them, and the
// wheel turns as a hand turns it (under a window manager in the _wm run).
#include "builderdesk.h"

#include "grid/tests/wheelsteps.h"
#include "testsupport/wheel.h"

namespace {

constexpr int kRows = 60;

// Sixty commands "CMD001" ... with the tooltips "Tip 001" ...
QByteArray longCommandList()
{
    QByteArray list;
    for (int i = 1; i <= kRows; ++i)
        list += QStringLiteral("Tip %1`CMD%1`Draw`\r\n").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    return list;
}

struct Desk : BuilderDesk {
    Desk() : BuilderDesk(longCommandList()) { }

    // The Script Commands List window, shown with sixty scripts in its grid.
    GridView* openScriptList() const
    {
        trigger("mnuScriptCommandsList");
        frmScriptCommandsList* list = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<frmScriptCommandsList*>(w); shown && shown->isVisible())
                list = shown;
        if (!list || !QTest::qWaitForWindowExposed(list, qvtest::kWindowManagerWaitMs))
            return nullptr;
        Spread& spr = list->spread();
        spr.setMaxRows(kRows);
        for (int r = 1; r <= kRows; ++r) {
            spr.SetText(1, r, QStringLiteral("1"));
            spr.SetText(2, r, QStringLiteral("Script%1").arg(r, 3, 10, QLatin1Char('0')));
        }
        QCoreApplication::processEvents();
        return list->findChild<GridView*>(QStringLiteral("sprCmds"));
    }
};

}  // namespace

class TestGridWheel : public QObject
{
    Q_OBJECT
private slots:
    void commandGridAtItsEnd_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("150 notches towards the user") << "wheel";
        QTest::newRow("Ctrl+End") << "keys";
        QTest::newRow("a find as the last command is typed") << "typedFind";
        QTest::newRow("Find Command") << "findButton";
        QTest::newRow("the wheel, then a taller window") << "taller";
        QTest::newRow("the wheel, then a filter that keeps forty") << "filter";
    }
    void commandGridAtItsEnd()
    {
        QFETCH(QString, how);
        Desk d;
        d.openBuilder();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(d.commands().MaxRows(), kRows);
        GridView* grid = d.commandGrid();
        wheelsteps::checkTop(grid, false);
        const QString last = QStringLiteral("CMD%1").arg(kRows, 3, 10, QLatin1Char('0'));
        if (how == QLatin1String("wheel") || how == QLatin1String("taller") || how == QLatin1String("filter")) {
            QVERIFY(qvtest::turnWheel(grid->viewport(), -150));
        } else if (how == QLatin1String("keys")) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        } else if (how == QLatin1String("typedFind")) {
            d.panel()->txtFindCommand->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(d.panel()->txtFindCommand, last);
        } else {
            d.panel()->txtFindCommand->setText(QStringLiteral("CMD05"));
            QTest::mouseClick(d.panel()->cmdFindCommand, Qt::LeftButton);
            d.panel()->txtFindCommand->setText(last);
            QTest::mouseClick(d.panel()->cmdFindCommand, Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        if (how != QLatin1String("keys"))
            QCOMPARE(d.commands().ActiveRow() == kRows, how.contains(QLatin1String("ind")));
        if (how == QLatin1String("taller")) {
            const int before = grid->viewport()->height();
            d.form->resize(d.form->width(), d.form->height() + 120);
            QTRY_VERIFY(grid->viewport()->height() > before);
        } else if (how == QLatin1String("filter")) {
            d.panel()->txtFindCommand->setText(QStringLiteral("CMD02;CMD03;CMD04;CMD05"));
            QTest::mouseClick(d.panel()->cmdFilterCommand, Qt::LeftButton);
            QCOMPARE(d.commands().MaxRows(), 40);
            // The filter shows the first rows it kept; the wheel goes to the end again.
            QCoreApplication::processEvents();
            wheelsteps::checkTop(grid, false);
            QVERIFY(qvtest::turnWheel(grid->viewport(), -150));
        }
        QCoreApplication::processEvents();
        wheelsteps::oneNotchBackFromTheEnd(grid);
    }

    // After the columns were scrolled sideways, a notch either way moves the rows alone: the
    // columns stay where they were scrolled to.
    void aNotchKeepsTheColumnsWhereTheyAre_data()
    {
        QTest::addColumn<bool>("scriptList");
        QTest::newRow("the command grid") << false;
        QTest::newRow("the script list's grid") << true;
    }
    void aNotchKeepsTheColumnsWhereTheyAre()
    {
        QFETCH(bool, scriptList);
        Desk d;
        GridView* grid = nullptr;
        if (scriptList) {
            grid = d.openScriptList();
        } else {
            d.openBuilder();
            grid = d.commandGrid();
        }
        QVERIFY(grid);
        Spread& spr = grid->spread();
        // The second column wider than the grid, and the rows turned to the middle.
        spr.setColWidth(2, 200);
        QVERIFY(qvtest::turnWheel(grid->viewport(), -20));
        const int top = spr.TopRow();
        QVERIFY(top > 1 && top < spr.lastTopRow());
        QScrollBar* across = grid->horizontalScrollBar();
        QVERIFY(across->maximum() > 0);
        across->setValue(across->maximum());
        const int sideways = across->value();
        QVERIFY(sideways > 0);
        QVERIFY(qvtest::turnWheel(grid->viewport(), -1));
        QCOMPARE(spr.TopRow(), top + 1);
        QCOMPARE(across->value(), sideways);
        wheelsteps::checkTop(grid, false);
        QVERIFY(qvtest::turnWheel(grid->viewport(), 1));
        QCOMPARE(spr.TopRow(), top);
        QCOMPARE(across->value(), sideways);
        wheelsteps::checkTop(grid, false);
    }

    void scriptListGridAtItsEnd_data()
    {
        QTest::addColumn<bool>("keys");
        QTest::newRow("150 notches towards the user") << false;
        QTest::newRow("Ctrl+End") << true;
    }
    void scriptListGridAtItsEnd()
    {
        QFETCH(bool, keys);
        Desk d;
        GridView* grid = d.openScriptList();
        QVERIFY(grid);
        wheelsteps::checkTop(grid, false);
        if (keys) {
            // A click on a cell would open its editor: the first row made current instead.
            grid->spread().SetActiveCell(2, 1);
            grid->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        } else {
            QVERIFY(qvtest::turnWheel(grid->viewport(), -150));
        }
        QCoreApplication::processEvents();
        wheelsteps::oneNotchBackFromTheEnd(grid);
    }
};

QTEST_MAIN(TestGridWheel)
#include "tst_gridwheel.moc"
