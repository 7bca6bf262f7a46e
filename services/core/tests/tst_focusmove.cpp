#include "services/core/focusmove.h"

#include <QFocusEvent>
#include <QTest>

// The focus leaves a control for another one by the mouse, the keyboard or the program; a
// box, another window or a popup menu only borrows the keyboard.
class TestFocusMove : public QObject
{
    Q_OBJECT
private slots:
    void leavesTheControl_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << true;
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("a shortcut") << int(Qt::ShortcutFocusReason) << true;
        QTest::newRow("the menu bar") << int(Qt::MenuBarFocusReason) << true;
        QTest::newRow("the program") << int(Qt::OtherFocusReason) << true;
        QTest::newRow("another window or a box") << int(Qt::ActiveWindowFocusReason) << false;
        QTest::newRow("a popup menu") << int(Qt::PopupFocusReason) << false;
    }
    void leavesTheControl()
    {
        QFETCH(int, reason);
        QFETCH(bool, leaves);
        const QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
        QCOMPARE(focusmove::leavesTheControl(out), leaves);
    }
};

QTEST_GUILESS_MAIN(TestFocusMove)
#include "tst_focusmove.moc"
