// Drags from another program that no button holds: an editor whose drag began as the pointer
// left its window starts the same drag again by itself once each ends, and the user's next
// click drops it wherever the pointer is. The guard refuses such a drag only on a sure sign
// from the platform (on X11, the server's record of the buttons at the drag's entry); what the
// drag's events say of the buttons is no sign (Wayland reports none for another program's
// drag, and a busy program reads them after the release). The desktop's drag reaches a window
// first and the window hands it to its widgets; the events here go to the window as the
// desktop's do.
#include "services/straydrags.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>
#include <utility>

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

// The platform's answer, as the test sets it for each drag; how often it was asked; and
// whether it tells that another drag entered (the window heard of no entry).
struct Answer {
    std::optional<bool> held;
    int asked = 0;
    bool entered = false;
};

class SetSign : public straydrags::EntrySign
{
public:
    explicit SetSign(Answer* answer) : m_answer(answer) { }
    std::optional<bool> heldAtEntry() override
    {
        ++m_answer->asked;
        return m_answer->held;
    }
    bool anotherDragEntered() override { return std::exchange(m_answer->entered, false); }

private:
    Answer* m_answer;
};

// A window holding a text box over a catcher, the guard on the application: with the sign
// the test sets, or the platform's.
struct Desk {
    Answer answer;
    StrayDragGuard guard;
    QWidget window;
    QLineEdit* box = new QLineEdit(QStringLiteral("kept"));
    Catcher* catcher = new Catcher;

    explicit Desk(bool platformSign = false)
        : guard(platformSign ? straydrags::platformSign() : std::make_unique<SetSign>(&answer))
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

// Another program's drag over the window as the desktop delivers it: its entry at `at` and a
// move, each with the buttons the platform reports, and the drop (or its leaving, or neither
// where its source went away as it was there). With no entry, as a drag comes after one
// that never left: moves alone.
enum class End { Drop, Leave, None };
Answers dragOver(Desk& d, const QPoint& at, Qt::MouseButtons reported, End end = End::Drop, bool entry = true)
{
    QMimeData data;
    data.setText(QStringLiteral("some words"));
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QWindow* w = d.window.windowHandle();
    Answers a;
    if (entry) {
        QDragEnterEvent enter(at, offered, &data, reported, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &enter);
        a.enter = enter.isAccepted();
    }
    QDragMoveEvent move(at + QPoint(1, 0), offered, &data, reported, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    a.move = move.isAccepted();
    if (end == End::Drop) {
        QDropEvent dropped(QPointF(at + QPoint(1, 0)), offered, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &dropped);
        a.drop = dropped.isAccepted();
    } else if (end == End::Leave) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(w, &leave);
    }
    return a;
}

// One step of the server's record: a press or release of a button, a drop on the program, or
// a drag leaving it (with no time).
struct Step {
    char kind;  // 'p', 'r', 'd' or 'l'
    quint32 time = 0;
};

}  // namespace

Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(std::optional<bool>)

class TestStrayDrags : public QObject
{
    Q_OBJECT
private slots:
    // Whether a drag entering at a time of the server may be held by a press made after the
    // last drag from outside ended here: the record as the X server reports it, the question
    // as a drag's entry asks.
    void heldAt_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<quint32>("at");
        QTest::addColumn<std::optional<bool>>("held");
        const std::optional<bool> unknown;
        QTest::newRow("no press seen yet") << QList<Step>{{'r', 100}} << 150u << unknown;
        QTest::newRow("pressed, not let go") << QList<Step>{{'p', 100}} << 150u << std::optional(true);
        // The time a drag's entry carries may be its source's latest, after the release that
        // followed the entry: nothing tells such a drag from one started again by itself after
        // a drop elsewhere, and it is taken.
        QTest::newRow("let go before the time the entry carries")
            << QList<Step>{{'p', 100}, {'r', 140}} << 150u << std::optional(true);
        QTest::newRow("let go as the pointer arrived")
            << QList<Step>{{'p', 100}, {'r', 150}} << 150u << std::optional(true);
        // A Qt editor's drag over the program, let go as the pointer arrived, read by a busy
        // program (as the X server reported it): the press on the words, the release, then
        // the drag's entry stamped with the time of a server event the editor read after the
        // release (its latest), not with that of the move that brought the pointer.
        QTest::newRow("let go as the pointer arrived, the source's time a moment later")
            << QList<Step>{{'p', 8125638}, {'r', 8125741}} << 8125742u << std::optional(true);
        QTest::newRow("let go after, read by a busy program")
            << QList<Step>{{'p', 100}, {'r', 200}} << 150u << std::optional(true);
        QTest::newRow("pressed only later") << QList<Step>{{'p', 200}} << 150u << std::optional(false);
        QTest::newRow("a second button pressed, the first let go")
            << QList<Step>{{'p', 100}, {'p', 110}, {'r', 120}} << 150u << std::optional(true);
        QTest::newRow("started again at its drop")
            << QList<Step>{{'p', 100}, {'r', 150}, {'d', 150}} << 150u << std::optional(false);
        QTest::newRow("started again after a click that dropped the last one")
            << QList<Step>{{'p', 100}, {'r', 150}, {'d', 150}, {'p', 300}, {'r', 300}, {'d', 300}} << 300u
            << std::optional(false);
        QTest::newRow("started again after a click that ended the last one refused")
            << QList<Step>{{'p', 100}, {'r', 150}, {'d', 150}, {'p', 300}, {'r', 300}, {'l'}} << 300u
            << std::optional(false);
        QTest::newRow("a user's drag that left and came back")
            << QList<Step>{{'p', 20}, {'r', 50}, {'p', 100}, {'l'}} << 200u << std::optional(true);
        QTest::newRow("a new press after the drop")
            << QList<Step>{{'p', 100}, {'r', 150}, {'d', 150}, {'p', 400}} << 450u << std::optional(true);
        QTest::newRow("the drop told after later presses")
            << QList<Step>{{'p', 100}, {'r', 150}, {'p', 400}, {'d', 150}} << 450u << std::optional(true);
        QTest::newRow("held across the server's clock turning")
            << QList<Step>{{'p', 0xffffff00u}, {'r', 0x10u}} << 0xfffffff0u << std::optional(true);
        QTest::newRow("let go as it arrived, across the server's clock turning")
            << QList<Step>{{'p', 0xffffff00u}, {'r', 0xfffffff0u}} << 0x10u << std::optional(true);
        QTest::newRow("pressed only after the server's clock turned")
            << QList<Step>{{'p', 0x10u}} << 0xfffffff0u << std::optional(false);
        QTest::newRow("started again at its drop after the server's clock turned")
            << QList<Step>{{'p', 0xffffff00u}, {'r', 0x10u}, {'d', 0x10u}} << 0x20u << std::optional(false);
        // The round before ended away from the program (let go on the bare desktop): no end
        // is told here; the next round comes in as the hand brings the pointer over, long
        // after that release, with no press since.
        const quint32 late = straydrags::PressRecord::kLateEntry;
        QTest::newRow("started again after a release elsewhere")
            << QList<Step>{{'p', 100}, {'r', 200}} << 200 + late + 1 << std::optional(false);
        QTest::newRow("started again after a release elsewhere, much later")
            << QList<Step>{{'p', 100}, {'r', 200}} << 200 + 20 * late << std::optional(false);
        QTest::newRow("started again after a release elsewhere, across the server's clock turning")
            << QList<Step>{{'p', 0xfffff000u}, {'r', 0xfffffff0u}} << late + 0x10u << std::optional(false);
        QTest::newRow("started again after a click elsewhere that ended the round before")
            << QList<Step>{{'p', 100}, {'r', 200}, {'p', 3000}, {'r', 3010}} << 3010 + 2 * late << std::optional(false);
        // Weeks with no press on the display (the record full of the steps before): the
        // server's clock has gone more than half round since, and a press then holds the drag
        // it makes.
        QList<Step> weeksAgo;
        quint32 t = 1000;
        for (int click = 0; click < 400; ++click, t += 1000)
            weeksAgo << Step{'p', t} << Step{'r', t + 50} << Step{'d', t + 50};
        const quint32 weeksLater = t + 0x80000000u + 1000;
        QTest::newRow("pressed weeks after the last step")
            << (weeksAgo + QList<Step>{{'p', weeksLater}}) << weeksLater + 100 << std::optional(true);
        QTest::newRow("pressed and let go as the pointer arrived, weeks after the last step")
            << (weeksAgo + QList<Step>{{'p', weeksLater}, {'r', weeksLater + 300}}) << weeksLater + 300
            << std::optional(true);
    }
    void heldAt()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(quint32, at);
        QFETCH(std::optional<bool>, held);
        straydrags::PressRecord record;
        for (const Step& s : steps) {
            if (s.kind == 'p')
                record.press(s.time);
            else if (s.kind == 'r')
                record.release(s.time);
            else if (s.kind == 'd')
                record.dropped(s.time);
            else
                record.left();
        }
        QCOMPARE(record.heldAt(at), held);
    }

    // A drag from outside is refused, at every step and before any widget hears of it, only
    // where the platform is sure no button held it as it entered; where it says one did, or
    // cannot say, the drag is taken, whatever buttons its events report. So is a drag that
    // reaches the window as moves alone, since the one before it, judged the other way, never
    // left (its source ended as it was there): the platform tells that another drag came.
    void judgedByThePlatformsSign_data()
    {
        QTest::addColumn<std::optional<bool>>("held");
        QTest::addColumn<int>("reported");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("afterOneThatNeverLeft");
        for (const int reported : {int(Qt::NoButton), int(Qt::LeftButton)}) {
            const char* as = reported ? "a button reported" : "no button reported";
            QTest::addRow("held, %s", as) << std::optional(true) << reported << true << false;
            QTest::addRow("none held, %s", as) << std::optional(false) << reported << false << false;
            QTest::addRow("no sign, %s", as) << std::optional<bool>() << reported << true << false;
            QTest::addRow("held, after a stray one that never left, %s", as)
                << std::optional(true) << reported << true << true;
            QTest::addRow("none held, after a user's one that never left, %s", as)
                << std::optional(false) << reported << false << true;
        }
    }
    void judgedByThePlatformsSign()
    {
        QFETCH(std::optional<bool>, held);
        QFETCH(int, reported);
        QFETCH(bool, taken);
        QFETCH(bool, afterOneThatNeverLeft);
        for (const bool onBox : {true, false}) {
            Desk d;
            QVERIFY(QTest::qWaitForWindowExposed(&d.window));
            const QPoint at = onBox ? d.on(d.box) : d.on(d.catcher);
            if (afterOneThatNeverLeft) {
                d.answer.held = !taken;
                dragOver(d, d.on(d.catcher), Qt::MouseButtons(reported), End::None);
                d.answer.entered = true;
            }
            const int seenBefore = d.catcher->seen;
            d.answer.held = held;
            const Answers a = dragOver(d, at, Qt::MouseButtons(reported), End::Drop, !afterOneThatNeverLeft);
            // Asked once for each drag, as it came.
            QCOMPARE(d.answer.asked, afterOneThatNeverLeft ? 2 : 1);
            if (taken) {
                QVERIFY((a.enter || afterOneThatNeverLeft) && a.move && a.drop);
            } else {
                QVERIFY(!a.any());
                QCOMPARE(d.catcher->seen, seenBefore);
            }
            if (onBox)
                QCOMPARE(d.box->text(), taken ? QStringLiteral("keptsome words") : QStringLiteral("kept"));
            else
                QCOMPARE(d.catcher->seen > seenBefore, taken);
        }
    }

    // Where the platform gives no sign (here offscreen, as on Wayland), another program's drag
    // whose events report no button is taken.
    void noSignTakesTheDrag()
    {
        Desk d(true);
        QVERIFY(QTest::qWaitForWindowExposed(&d.window));
        QVERIFY(dragOver(d, d.on(d.box), Qt::NoButton).drop);
        QCOMPARE(d.box->text(), QStringLiteral("keptsome words"));
        QVERIFY(dragOver(d, d.on(d.catcher), Qt::NoButton).drop);
        QVERIFY(d.catcher->seen > 0);
    }

    // The platform's sign: on an X server the server's record of the buttons; none on an X
    // server of a Wayland desktop, which never sees a Wayland program's press, nor offscreen
    // or on Wayland (the X server's runs give the first, the Wayland desktop's X server the
    // second, as a program started where WAYLAND_DISPLAY is not set sees it, every run the
    // others).
    void platformSigns()
    {
        const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
        const bool xwayland = qEnvironmentVariableIntValue("QV_TEST_XWAYLAND") == 1;
        QVERIFY(!xwayland || (x11 && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")));
        QCOMPARE(straydrags::platformSign() != nullptr, x11 && !xwayland);
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        const auto unset = qScopeGuard([] { qunsetenv("WAYLAND_DISPLAY"); });
        QVERIFY(!straydrags::platformSign());
    }

    // An editor's drag turned away as stray, whose source ended as it was over the window
    // (the editor closed): the window never hears it leave, and the program's own next drag
    // reaches it as moves alone. That drag is the user's: it is never judged, nor turned
    // away for the one before it; and the next drag from outside is judged as it enters.
    // The program's drag is a real one of the platform, so that its events have their source
    // here; offscreen the platform's drag ends as it begins (the X server's run makes it).
    void theProgramsOwnDragAfterAStrayOneThatNeverLeftIsTaken()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("offscreen the platform's drag ends as it begins: no drag of the program runs");
        Desk d;
        QVERIFY(QTest::qWaitForWindowExposed(&d.window));
        // The pointer away from the window: the drag looks where it is as it starts.
        const QRect screen = d.window.screen()->geometry();
        d.window.move(screen.topLeft() + QPoint(40, 40));
        QCursor::setPos(screen.bottomRight() - QPoint(5, 5));
        QVERIFY(!d.window.frameGeometry().contains(QCursor::pos()));
        const QPoint at = d.on(d.catcher);
        d.answer.held = false;
        QVERIFY(!dragOver(d, at, Qt::NoButton, End::None).any());
        QCOMPARE(d.answer.asked, 1);

        // Inside the drag's own loop, its moves and drop as the window gets them.
        auto* drag = new QDrag(d.catcher);
        auto* data = new QMimeData;
        data->setText(QStringLiteral("the program's own"));
        drag->setMimeData(data);
        Answers own;
        bool hadSource = false;
        int seenByTheDrag = 0;
        QWindow* w = d.window.windowHandle();
        QTimer::singleShot(0, d.catcher, [&] {
            const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
            QDragMoveEvent move(at, offered, data, Qt::LeftButton, Qt::NoModifier);
            hadSource = move.source() == d.catcher;
            QCoreApplication::sendEvent(w, &move);
            own.move = move.isAccepted();
            QDropEvent dropped(QPointF(at), offered, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &dropped);
            own.drop = dropped.isAccepted();
            seenByTheDrag = d.catcher->seen;
            QDrag::cancel();
        });
        drag->exec(Qt::CopyAction | Qt::MoveAction);
        QVERIFY(hadSource);
        QVERIFY(own.move);
        QVERIFY(own.drop);
        QVERIFY(seenByTheDrag > 0);
        // Never asked of the program's own drag.
        QCOMPARE(d.answer.asked, 1);

        d.answer.held = true;
        QVERIFY(dragOver(d, at, Qt::NoButton).drop);
        QCOMPARE(d.answer.asked, 2);
        QCOMPARE(d.box->text(), QStringLiteral("kept"));
    }

    // Each drag is judged on its own: a stray drag that leaves or ends does not make the next
    // one stray, nor does a user's drag let the stray one after it through.
    void eachDragIsJudgedOnItsOwn()
    {
        Desk d;
        QVERIFY(QTest::qWaitForWindowExposed(&d.window));
        const QPoint at = d.on(d.catcher);
        const auto drag = [&](bool held, bool drop) {
            d.answer.held = held;
            return dragOver(d, at, Qt::NoButton, drop ? End::Drop : End::Leave);
        };
        QVERIFY(!drag(false, false).any());
        QVERIFY(drag(true, true).drop);
        QVERIFY(!drag(false, true).any());
        QVERIFY(drag(true, false).move);
        QVERIFY(!drag(false, true).any());
        const int seen = d.catcher->seen;
        QCOMPARE(seen, 5);
        d.answer.held = true;
        QVERIFY(dragOver(d, d.on(d.box), Qt::NoButton).drop);
        QCOMPARE(d.box->text(), QStringLiteral("keptsome words"));
        QCOMPARE(d.catcher->seen, seen);
        QCOMPARE(d.answer.asked, 6);
    }
};

QTEST_MAIN(TestStrayDrags)
#include "tst_straydrags.moc"
