// Lexovia's Find and Filter boxes and other programs' drags, as Quorvane's boxes answer them
// (one guard for both programs, services/dropguards.h): another program's text is taken as a
// copy, whatever the drag proposes, so the other program keeps it; a drag of Quorvane's is
// no text to look for; and nothing is taken from an editor's drag that started again by
// itself, holding the pointer, after its drop (the `_wm` run, with the X server's pointer and
// another program's text box).
#include "helpviewer/tests/viewerfixture.h"

#include "services/dragkinds.h"
#include "services/straydrags.h"
#include "testsupport/otherprograms.h"
#include "testsupport/windowmanager.h"
#include "testsupport/xinput.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

namespace {

QLineEdit* box(frmHelp& list, const QString& name)
{
    auto* b = list.findChild<QLineEdit*>(name);
    if (!b)
        qFatal("no box %s", qPrintable(name));
    return b;
}

// A drag over the box, sent to its window as the desktop sends it: its entry, a move and the
// drop at the box's middle. The action the drop was answered with (none where refused).
Qt::DropAction dropOn(QLineEdit* target, const QMimeData& data, Qt::KeyboardModifiers keys)
{
    QWindow* window = target->window()->windowHandle();
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(window, &move);
    QDropEvent drop(QPointF(at), offered, &data, Qt::NoButton, keys);
    QCoreApplication::sendEvent(window, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

}  // namespace

class TestBoxDrops : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The drags with the X server's pointer run only on one (the `_wm` run).
        const QByteArray test = QTest::currentTestFunction();
        if (test.startsWith("onTheDesk") && !m_hand.ok())
            QSKIP(qPrintable(QStringLiteral("drags need the X server's pointer: ") + m_hand.whyNot()));
    }

    // Another program's text dropped on the Find or the Filter box, with no key (a copy
    // proposed) or with Shift (a move proposed): the box takes it, and answers a copy.
    void anotherProgramsTextIsTakenAsACopy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("keys");
        for (const char* name : {"txtFind", "txtFilter"}) {
            QTest::addRow("%s", name) << QString::fromLatin1(name) << int(Qt::NoModifier);
            QTest::addRow("%s, Shift", name) << QString::fromLatin1(name) << int(Qt::ShiftModifier);
        }
    }
    void anotherProgramsTextIsTakenAsACopy()
    {
        QFETCH(QString, name);
        QFETCH(int, keys);
        ViewerFixture v;
        frmHelp& list = v.list();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QLineEdit* target = box(list, name);
        QMimeData data;
        data.setText(QStringLiteral("words"));
        QCOMPARE(dropOn(target, data, Qt::KeyboardModifiers(keys)), Qt::CopyAction);
        QCOMPARE(target->text(), QStringLiteral("words"));
    }

    // A bar button dragged from Quorvane carries its record as a text: no words to look for.
    void aDragOfQuorvanesIsNoText()
    {
        ViewerFixture v;
        frmHelp& list = v.list();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        for (const char* name : {"txtFind", "txtFilter"}) {
            QLineEdit* target = box(list, QString::fromLatin1(name));
            QMimeData data;
            data.setText(QStringLiteral("KEY:CASTLE;IDX:1;TIP:Walls;SRC:POOL;"));
            data.setData(QString::fromLatin1(dragkinds::kEffectFormat), "20");
            QCOMPARE(dropOn(target, data, Qt::NoModifier), Qt::IgnoreAction);
            QCOMPARE(target->text(), QString());
        }
    }

    // The user drags the words of another program's text box onto the Find box: they are
    // taken as a copy, and the other program keeps them. With a quick hand, gone from the
    // editor's window before it saw the pointer move there, a Qt editor then starts its drag
    // again by itself after the drop, holding the pointer: the clicks on the Find and the Filter
    // box that end those drags take nothing, and the editor is told so; a click where its drag
    // began ends it. So too where the quick hand let go on the bare desktop, and then went over
    // the boxes: nothing is taken at all.
    void onTheDeskAnEditorsWordsAreTakenOnceAsACopy_data()
    {
        QTest::addColumn<bool>("quick");
        QTest::addColumn<bool>("onDesktop");
        QTest::newRow("a drag begun inside the editor") << false << false;
        QTest::newRow("a quick hand, the drag started again by itself") << true << false;
        QTest::newRow("a quick hand let go on the bare desktop, the drag started again by itself") << true << true;
    }
    void onTheDeskAnEditorsWordsAreTakenOnceAsACopy()
    {
        QFETCH(bool, quick);
        QFETCH(bool, onDesktop);
        ViewerFixture v;
        frmHelp& list = v.list();
        list.move(20, 20);
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(qvtest::waitForWindowManager());
        QLineEdit* find = box(list, QStringLiteral("txtFind"));
        QLineEdit* filter = box(list, QStringLiteral("txtFilter"));
        const QString words = QStringLiteral("hello from outside");
        QPoint press;
        const QRect frame = list.frameGeometry();
        std::unique_ptr<QProcess> other = qvtest::startOtherProgram(qvtest::dragSource(), QStringLiteral("textedit"),
            words, QPoint(frame.right() + 40, frame.top() + 40), &press);
        QVERIFY2(other, "the other program did not show its window");
        QVERIFY(!frame.contains(press));
        const auto endOther = qScopeGuard([&] { qvtest::endOtherProgram(*other); });
        QByteArray said;

        qvtest::RealDrag drag;
        drag.from = press;
        drag.to = find->mapToGlobal(find->rect().center());
        if (onDesktop) {
            // Down, out of the editor's window, onto the bare desktop below it.
            drag.firstMove = QPoint(press.x(), press.y() + 200);
            QVERIFY(!frame.contains(*drag.firstMove));
            drag.to = *drag.firstMove + QPoint(10, 10);
            drag.toThisProgram = false;
            drag.pointerComesBack = false;
        } else if (quick) {
            drag.firstMove = QPoint(frame.right() - 10, drag.to.y() + 40);
            drag.pointerComesBack = false;
        } else {
            drag.started = qvtest::dragBegun(*other);
        }
        QVERIFY2(qvtest::runRealDrag(m_hand, drag), "the drag did not reach the program");
        QVERIFY2(qvtest::otherProgramSaidTimes(*other, &said, "dropped", 1), said.constData());
        QCOMPARE(qvtest::lastSaid(said, "dropped"), onDesktop ? QByteArray("dropped 0") : QByteArray("dropped 1"));
        QCOMPARE(qvtest::otherProgramsText(*other, &said), words);
        const QString found = onDesktop ? QString() : words;
        QCOMPARE(find->text(), found);
        QCOMPARE(filter->text(), QString());

        const bool again = quick && qvtest::otherProgramSaidTimes(*other, &said, "dragging", 2);
        if (onDesktop) {
            QVERIFY2(again, said.constData());
            // A moment's look before going on: the editor's next round comes in long after
            // the release.
            QTest::qWait(int(straydrags::PressRecord::kLateEntry) + 1000);
        }
        if (again) {
            int ended = 1;
            for (QLineEdit* at : {find, filter}) {
                QVERIFY(qvtest::clickWhileADragHolds(m_hand, at->mapToGlobal(at->rect().center()), true));
                QVERIFY2(qvtest::otherProgramSaidTimes(*other, &said, "dropped", ++ended), said.constData());
                QCOMPARE(qvtest::lastSaid(said, "dropped"), QByteArray("dropped 0"));
                QCOMPARE(find->text(), found);
                QCOMPARE(filter->text(), QString());
            }
            qvtest::clickWhileADragHolds(m_hand, press, false);
            QVERIFY2(qvtest::otherProgramSaidTimes(*other, &said, "dropped", ++ended), said.constData());
        }
        QVERIFY2(qvtest::endOtherProgram(*other), "the other program did not end when asked");
    }

private:
    qvtest::XInput m_hand;
};

QTEST_MAIN(TestBoxDrops)
#include "tst_boxdrops.moc"
