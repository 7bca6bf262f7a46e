// The wheel over Lexovia's topic list. Turned past the end of the list, the list stops with
// its last topic at the bottom, so the first notch back moves it at once; the same after a
// find, a related view, Back and All have put a topic near the end in view. After each step
// the list's top row is the first row it shows. The window is shown as a desk shows it, and
// the wheel turns as a hand turns it (under a window manager in the _wm run).
#include "helpviewer/tests/viewerfixture.h"

#include "grid/GridView.h"
#include "grid/core/Spread.h"
#include "grid/tests/wheelsteps.h"
#include "testsupport/wheel.h"
#include "testsupport/windowmanager.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int kTopics = 60;

frmHelp& shownList(const ViewerFixture& v)
{
    v.help(numberedTopics(kTopics));
    frmHelp& list = v.list();
    if (!QTest::qWaitForWindowExposed(&list, qvtest::kWindowManagerWaitMs))
        qWarning("the topic list was not exposed");
    QCoreApplication::processEvents();
    return list;
}

QPushButton* button(frmHelp& list, const char* name) { return list.findChild<QPushButton*>(QLatin1String(name)); }

}  // namespace

class TestTopicWheel : public QObject
{
    Q_OBJECT
private slots:
    void wheelPastTheEnd()
    {
        ViewerFixture v;
        frmHelp& list = shownList(v);
        QCOMPARE(list.spread().MaxRows(), kTopics);
        wheelsteps::checkTop(list.grid(), false);
        QVERIFY(qvtest::turnWheel(list.grid()->viewport(), -150));
        wheelsteps::oneNotchBackFromTheEnd(list.grid());
    }

    // Topic 58 found, its related topics shown, Back, then All: the topic stands near the end,
    // and the list as far down as it goes.
    void afterFindRelatedBackAndAll()
    {
        ViewerFixture v;
        frmHelp& list = shownList(v);
        GridView* grid = list.grid();
        list.findChild<QLineEdit*>(QStringLiteral("txtFind"))->setText(QStringLiteral("Topic 58"));
        QTest::mouseClick(button(list, "cmdFind"), Qt::LeftButton);
        QCOMPARE(list.spread().ActiveRow(), 58);
        wheelsteps::oneNotchBackFromTheEnd(grid);
        if (QTest::currentTestFailed())
            return;

        // The found topic clicked: the current topic.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(57, 0)).center());
        QCOMPARE(list.msTopic, QStringLiteral("Topic 58"));
        QTest::mouseClick(button(list, "cmdRelatedTopics"), Qt::LeftButton);
        QCOMPARE(list.spread().MaxRows(), kTopics / 3);
        wheelsteps::checkTop(grid, false);
        list.RunBack();
        QCOMPARE(list.spread().MaxRows(), kTopics / 3);
        wheelsteps::checkTop(grid, false);

        QTest::mouseClick(button(list, "cmdShowAll"), Qt::LeftButton);
        QCOMPARE(list.spread().MaxRows(), kTopics);
        QCOMPARE(list.spread().GetText(1, list.spread().ActiveRow()), QStringLiteral("Topic 58"));
        wheelsteps::oneNotchBackFromTheEnd(grid);
    }
};

QTEST_MAIN(TestTopicWheel)
#include "tst_topicwheel.moc"
