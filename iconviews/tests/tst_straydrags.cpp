// Drags from another program that no button holds: an editor whose drag began as the pointer
// left its window starts the same drag again by itself once each ends, and the user's next
// click drops it wherever the pointer is. The desktop's drag reaches a window first (with
// the pointer's buttons as they are), and the window hands it to its widgets; the events
// here go to the window as the desktop's do.
#include "iconviews/straydrags.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A target that takes every drag it gets, as a view or a bar takes one it likes; counts the
// drag events that reached it.
class Catcher : public QWidget
{
public:
    Catcher() { setAcceptDrops(true); }
    int seen = 0;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override { take(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { take(e); }
    void dropEvent(QDropEvent* e) override { take(e); }

private:
    void take(QDropEvent* e)
    {
        ++seen;
        e->setDropAction(Qt::CopyAction);
        e->accept();
    }
};

// A window holding a text box over a catcher, the guard on the application.
struct Desk {
    StrayDragGuard guard;
    QWidget window;
    QLineEdit* box = new QLineEdit(QStringLiteral("kept"));
    Catcher* catcher = new Catcher;

    Desk()
    {
        qApp->installEventFilter(&guard);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(catcher);
        window.resize(240, 160);
        window.show();
    }
    ~Desk() { qApp->removeEventFilter(&guard); }

    QPoint on(QWidget* w) const { return w->mapTo(&window, w->rect().center()); }
};

struct Answers {
    bool enter = false;
    bool move = false;
    bool drop = false;
    bool any() const { return enter || move || drop; }
};

// Another program's drag over the window as the desktop delivers it: its entry at `at` with
// the buttons held then, a move with those held then, and the drop, by which the button is up.
Answers dragOver(Desk& d, const QPoint& at, Qt::MouseButtons atEntry, Qt::MouseButtons atMove, bool drop = true)
{
    QMimeData data;
    data.setText(QStringLiteral("some words"));
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QWindow* w = d.window.windowHandle();
    Answers a;
    QDragEnterEvent enter(at, offered, &data, atEntry, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    a.enter = enter.isAccepted();
    QDragMoveEvent move(at + QPoint(1, 0), offered, &data, atMove, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    a.move = move.isAccepted();
    if (drop) {
        QDropEvent dropped(QPointF(at + QPoint(1, 0)), offered, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &dropped);
        a.drop = dropped.isAccepted();
    } else {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(w, &leave);
    }
    return a;
}

}  // namespace

class TestStrayDrags : public QObject
{
    Q_OBJECT
private slots:
    // A drag whose entry comes with a button held is the user's, whatever the buttons are
    // later (a busy program reads them late, after the release); one that enters with none
    // held is refused to the end, even where a click on its way holds a button for a move.
    void judgedAsItEnters_data()
    {
        QTest::addColumn<int>("atEntry");
        QTest::addColumn<int>("atMove");
        QTest::addColumn<bool>("taken");
        QTest::newRow("left button held") << int(Qt::LeftButton) << int(Qt::LeftButton) << true;
        QTest::newRow("right button held") << int(Qt::RightButton) << int(Qt::RightButton) << true;
        QTest::newRow("middle button held") << int(Qt::MiddleButton) << int(Qt::MiddleButton) << true;
        QTest::newRow("held as it enters, read up later") << int(Qt::LeftButton) << int(Qt::NoButton) << true;
        QTest::newRow("no button held") << int(Qt::NoButton) << int(Qt::NoButton) << false;
        QTest::newRow("none as it enters, a click on its way")
            << int(Qt::NoButton) << int(Qt::LeftButton) << false;
    }
    void judgedAsItEnters()
    {
        QFETCH(int, atEntry);
        QFETCH(int, atMove);
        QFETCH(bool, taken);
        for (const bool onBox : {true, false}) {
            Desk d;
            QVERIFY(QTest::qWaitForWindowExposed(&d.window));
            const QPoint at = onBox ? d.on(d.box) : d.on(d.catcher);
            const Answers a = dragOver(d, at, Qt::MouseButtons(atEntry), Qt::MouseButtons(atMove));
            if (taken) {
                QVERIFY(a.enter && a.move && a.drop);
            } else {
                // Refused at every step, and no widget heard of it.
                QVERIFY(!a.any());
                QCOMPARE(d.catcher->seen, 0);
            }
            if (onBox)
                QCOMPARE(d.box->text(), taken ? QStringLiteral("keptsome words") : QStringLiteral("kept"));
            else
                QCOMPARE(d.catcher->seen > 0, taken);
        }
    }

    // Each drag is judged on its own: a stray drag that leaves or ends does not make the next
    // one stray, nor does a user's drag let the stray one after it through.
    void eachDragIsJudgedOnItsOwn()
    {
        Desk d;
        QVERIFY(QTest::qWaitForWindowExposed(&d.window));
        const QPoint at = d.on(d.catcher);
        QVERIFY(!dragOver(d, at, Qt::NoButton, Qt::NoButton, false).any());
        QVERIFY(dragOver(d, at, Qt::LeftButton, Qt::LeftButton).drop);
        QVERIFY(!dragOver(d, at, Qt::NoButton, Qt::NoButton).any());
        QVERIFY(dragOver(d, at, Qt::LeftButton, Qt::LeftButton, false).move);
        QVERIFY(!dragOver(d, at, Qt::NoButton, Qt::LeftButton).any());
        const int seen = d.catcher->seen;
        QCOMPARE(seen, 5);
        QVERIFY(dragOver(d, d.on(d.box), Qt::LeftButton, Qt::LeftButton).drop);
        QCOMPARE(d.box->text(), QStringLiteral("keptsome words"));
        QCOMPARE(d.catcher->seen, seen);
    }
};

QTEST_MAIN(TestStrayDrags)
#include "tst_straydrags.moc"
