/*
 * Drives Rotavex on host forms with hand-built wheel and mouse events that are marked spontaneous
 * and sent through QCoreApplication::notify, then checks its signals with QSignalSpy. HostForm
 * builds a form with registered and unregistered widgets, attaches a Rotavex and spies on
 * WheelRotate. Most tests build a fresh HostForm, so the notch carry starts at zero, and show it
 * only where layout or the active window matters. They cover rounding and carry, key bits, which
 * control is reported, consumption, raising each event once, per-form state, the middle button,
 * throwing or form-closing handlers, properties and where the shared object is loaded from.
 */
#include "wheelcontrol/Rotavex.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTableWidget>
#include <QTest>

#include <dlfcn.h>

#include <memory>
#include <stdexcept>

namespace {

// A turn of the wheel as the window system delivers it: a spontaneous event to the widget
// under the pointer, which Qt then hands on to the parents that do not take it.
bool turnWheel(QWidget* target, int deltaY, Qt::MouseButtons buttons = Qt::NoButton,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier, int deltaX = 0)
{
    // The event's global position is this centre mapped to the screen, which is the X and Y that
    // WheelRotate reports.
    const QPoint local = target->rect().center();
    // An empty pixel delta and an angle delta of (deltaX, deltaY), with no scroll phase and no
    // inversion, as a notched mouse wheel sends them.
    QWheelEvent e(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(deltaX, deltaY), buttons,
        modifiers, Qt::NoScrollPhase, false);
    // Rotavex::eventFilter ignores anything not spontaneous, so without this mark no turn would be
    // raised.
    QSpontaneKeyEvent::setSpontaneous(&e);
    // notify, unlike calling the widget directly, passes the event through the application's event
    // filters, where Rotavex sits, and on to the parents that leave it.
    QCoreApplication::instance()->notify(target, &e);
    // True when some widget or Rotavex accepted the turn; a turn over a registered control is
    // accepted by the filter.
    return e.isAccepted();
}

// On a release no button is held any more, so `held` is empty; for a press or double click it is
// the button itself.
void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button)
{
    const QPoint local = target->rect().center();
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::instance()->notify(target, &e);
}

// A plain widget that records the middle-button presses reaching it and, like any plain
// widget, leaves them to its parent.
class PressRecorder : public QWidget
{
public:
    using QWidget::QWidget;
    // Counts presses that reach this widget, which shows that Rotavex does not hold middle presses
    // back.
    int middlePresses = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::MiddleButton)
            ++middlePresses;
        // The base handler ignores the press, so Qt hands it on to the panel and the form; the
        // filter must still raise it once.
        QWidget::mousePressEvent(e);
    }
};

// A host form as the programs build theirs: a grid and a frame it scrolls from WheelRotate,
// and controls it leaves alone.
struct HostForm {
    // The form owns every widget below and the Rotavex, so all of them go when the HostForm goes.
    QWidget form;
    QTableWidget* grid;
    QFrame* frame;
    QLabel* label;
    QLineEdit* textBox;
    QTableWidget* plainView;
    QWidget* panel;
    PressRecorder* inner;
    Rotavex* rv;
    // Declared last, so it is destroyed first, before the form deletes the Rotavex the spy
    // watches.
    std::unique_ptr<QSignalSpy> rotations;

    explicit HostForm(const QString& name)
    {
        form.setObjectName(name);
        form.setGeometry(20, 20, 400, 320);
        // Sixty rows give the view a vertical scroll range once it is shown and laid out.
        grid = new QTableWidget(60, 2, &form);
        grid->setObjectName("sprCommands");
        grid->setGeometry(10, 10, 180, 200);
        frame = new QFrame(&form);
        frame->setObjectName("fraPool");
        frame->setGeometry(200, 10, 190, 120);
        label = new QLabel(QStringLiteral("pool"), frame);
        label->setGeometry(10, 10, 100, 40);
        textBox = new QLineEdit(&form);
        textBox->setGeometry(200, 140, 190, 30);
        // The same kind of view as the grid but never registered, so Qt's own wheel handling
        // scrolls it.
        plainView = new QTableWidget(60, 2, &form);
        plainView->setGeometry(200, 180, 190, 130);
        panel = new QWidget(&form);
        panel->setGeometry(10, 220, 180, 60);
        inner = new PressRecorder(panel);
        inner->setGeometry(10, 10, 100, 40);

        // Only the grid and the frame are registered; the label counts as the frame through its
        // parent chain, while the text box, the plain view and the panel's child do not count.
        rv = new Rotavex(&form);
        rv->setObjectName("rvMain");
        rv->registerControl(grid);
        rv->registerControl(frame);
        // Connected at construction, so the spy records every WheelRotate of this form from its
        // first turn.
        rotations = std::make_unique<QSignalSpy>(rv, &Rotavex::WheelRotate);
    }

    // Returns false instead of failing, because QVERIFY can only return from a void function; the
    // tests wrap the call in QVERIFY.
    bool show()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return false;
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            return false;
        // Let the views lay out their rows so their scroll bars have a range.
        QCoreApplication::processEvents();
        return true;
    }

    // Maps the keys of controlUnderPointer's rows to widgets; "plain view" means its viewport, the
    // widget under the pointer over the rows.
    QWidget* widget(const QString& key)
    {
        if (key == QLatin1String("grid viewport"))
            return grid->viewport();
        if (key == QLatin1String("grid scroll bar"))
            return grid->verticalScrollBar();
        if (key == QLatin1String("frame"))
            return frame;
        if (key == QLatin1String("label in frame"))
            return label;
        if (key == QLatin1String("text box"))
            return textBox;
        if (key == QLatin1String("plain view"))
            return plainView->viewport();
        if (key == QLatin1String("bare form"))
            return &form;
        if (key == QLatin1String("inner"))
            return inner;
        return nullptr;
    }

    // The first argument of each recorded WheelRotate, a qint16 held in a QVariant.
    QList<int> notches() const
    {
        QList<int> n;
        for (const QList<QVariant>& args : *rotations)
            n << args.at(0).value<qint16>();
        return n;
    }
    // The fifth argument of the last recorded signal; at least one WheelRotate must have been
    // raised.
    QWidget* lastOver() const { return rotations->last().at(4).value<QWidget*>(); }
};

}  // namespace

class TestRotavex : public QObject
{
    Q_OBJECT

private slots:
    // 180 is one notch with 60 left, a half, and 1 is odd, so 2; 300 is 2 with 60 left and stays
    // 2. For -60 floor division gives -1 and 60, and -1 is odd, so 0. 2000000000 rounds to
    // 16666667 notches, clamped to 32767.
    void notches_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("notches");
        QTest::newRow("one notch") << 120 << 1;
        QTest::newRow("one notch back") << -120 << -1;
        QTest::newRow("two back") << -240 << -2;
        QTest::newRow("three") << 360 << 3;
        QTest::newRow("half rounds to even 0") << 60 << 0;
        QTest::newRow("half back rounds to even 0") << -60 << 0;
        QTest::newRow("one and a half rounds to 2") << 180 << 2;
        QTest::newRow("two and a half rounds to 2") << 300 << 2;
        QTest::newRow("beyond a 16-bit count") << 2000000000 << 32767;
    }
    // The form is never shown; the filter checks only that the receiver lies inside the form.
    void notches()
    {
        QFETCH(int, delta);
        QFETCH(int, notches);
        HostForm h(QStringLiteral("frmMain"));
        QWidget* over = h.grid->viewport();
        turnWheel(over, delta);
        QCOMPARE(h.notches(), QList<int>{notches});
        const QList<QVariant> args = h.rotations->first();
        const QPoint at = over->mapToGlobal(over->rect().center());
        QCOMPARE(args.at(2).toInt(), at.x());
        QCOMPARE(args.at(3).toInt(), at.y());
        QCOMPARE(h.lastOver(), h.grid);
    }

    // Fine-grained wheels and touchpads send parts of a notch; what a turn leaves over is
    // carried to the next, while a wheel turning in steps of 120 gets one notch per step.
    void partsOfNotchesAddUp_data()
    {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<QList<int>>("notches");
        // Carry runs 30, 60 (a half with an even 0, so 0), then 90 rounds up to 1 leaving -30, and
        // -30 + 30 gives 0.
        QTest::newRow("four quarters") << QList<int>{30, 30, 30, 30} << QList<int>{0, 0, 1, 0};
        QTest::newRow("four quarters back") << QList<int>{-30, -30, -30, -30} << QList<int>{0, 0, -1, 0};
        QTest::newRow("eighths") << QList<int>{15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15}
                                 << QList<int>{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
        QTest::newRow("two halves") << QList<int>{60, 60} << QList<int>{0, 1};
        // 180 gives 2 and leaves -60; -60 + 180 is exactly 120, so 1 with nothing left; the last
        // 120 gives 1.
        QTest::newRow("rounded up, then taken back") << QList<int>{180, 180, 120} << QList<int>{2, 1, 1};
        QTest::newRow("whole notches after a quarter") << QList<int>{30, 120, 120, -120} << QList<int>{0, 1, 1, -1};
        // 90 rounds up to 1 leaving -30; -30 - 90 is -120, exactly one notch back.
        QTest::newRow("turned back") << QList<int>{90, -90} << QList<int>{1, -1};
        QTest::newRow("whole notches") << QList<int>{120, 120, -360} << QList<int>{1, 1, -3};
    }
    void partsOfNotchesAddUp()
    {
        QFETCH(QList<int>, deltas);
        QFETCH(QList<int>, notches);
        HostForm h(QStringLiteral("frmMain"));
        for (int delta : deltas)
            turnWheel(h.grid->viewport(), delta);
        QCOMPARE(h.notches(), notches);
    }

    void keysHeld_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("keys");
        QTest::newRow("none") << 0 << 0 << 0;
        QTest::newRow("left") << int(Qt::LeftButton) << 0 << 1;
        QTest::newRow("right") << int(Qt::RightButton) << 0 << 2;
        QTest::newRow("middle") << int(Qt::MiddleButton) << 0 << 16;
        QTest::newRow("back") << int(Qt::BackButton) << 0 << 32;
        QTest::newRow("forward") << int(Qt::ForwardButton) << 0 << 64;
        QTest::newRow("shift") << 0 << int(Qt::ShiftModifier) << 4;
        QTest::newRow("ctrl and shift") << 0 << int(Qt::ControlModifier | Qt::ShiftModifier) << 12;
        // Alt has no VirtualKeys bit, so nothing is set.
        QTest::newRow("alt is not a key of the set") << 0 << int(Qt::AltModifier) << 0;
        // vkControl 8 plus vkLButton 1 gives 9.
        QTest::newRow("ctrl with left") << int(Qt::LeftButton) << int(Qt::ControlModifier) << 9;
    }
    void keysHeld()
    {
        QFETCH(int, buttons);
        QFETCH(int, modifiers);
        QFETCH(int, keys);
        HostForm h(QStringLiteral("frmMain"));
        // The text box is not registered; WheelRotate is raised anyway, with the keys but no
        // control.
        turnWheel(h.textBox, 120, Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(h.rotations->count(), 1);
        QCOMPARE(h.rotations->first().at(1).toInt(), keys);
    }

    void controlUnderPointer_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("control");
        QTest::newRow("grid's rows") << "grid viewport"
                                     << "sprCommands";
        QTest::newRow("grid's scroll bar") << "grid scroll bar"
                                           << "sprCommands";
        QTest::newRow("registered frame") << "frame"
                                          << "fraPool";
        QTest::newRow("label inside the frame") << "label in frame"
                                                << "fraPool";
        // An empty text, since no control gives a null QString, which compares equal to an empty
        // one.
        QTest::newRow("bare form") << "bare form"
                                   << "";
        QTest::newRow("unregistered text box") << "text box"
                                               << "";
        QTest::newRow("unregistered view") << "plain view"
                                           << "";
        QTest::newRow("plain child of a plain panel") << "inner"
                                                      << "";
    }
    void controlUnderPointer()
    {
        QFETCH(QString, target);
        QFETCH(QString, control);
        HostForm h(QStringLiteral("frmMain"));
        QVERIFY(h.show());
        turnWheel(h.widget(target), 120);
        QCOMPARE(h.rotations->count(), 1);
        QWidget* over = h.lastOver();
        QCOMPARE(over ? over->objectName() : QString(), control);
    }

    void unregisteringAndDestroyedControls()
    {
        HostForm h(QStringLiteral("frmMain"));
        // After unregistering, the grid no longer counts, so its viewport reports no control.
        h.rv->unregisterControl(h.grid);
        turnWheel(h.grid->viewport(), 120);
        QCOMPARE(h.lastOver(), nullptr);
        // Deleting the frame emits destroyed, which drops it from the registered set by itself.
        delete h.frame;
        turnWheel(&h.form, 120);
        // Both turns were raised, each with no control.
        QCOMPARE(h.rotations->count(), 2);
        QCOMPARE(h.lastOver(), nullptr);
    }

    // The host scrolls a registered control by notches; Qt's own handling must not scroll
    // it as well. Any other widget keeps its own wheel handling.
    void turnOverRegisteredControlIsConsumed()
    {
        HostForm h(QStringLiteral("frmMain"));
        QVERIFY(h.show());
        QScrollBar* gridBar = h.grid->verticalScrollBar();
        QScrollBar* plainBar = h.plainView->verticalScrollBar();
        // Without a range the later check that the grid stayed at 0 would prove nothing.
        QVERIFY(gridBar->maximum() > 0);
        QVERIFY(plainBar->maximum() > 0);

        // -120 turns toward the user; the filter accepts it, so the grid's view never scrolls
        // itself.
        QVERIFY(turnWheel(h.grid->viewport(), -120));
        // Sent straight to the scroll bar, whose parent chain reaches the grid, so it counts as
        // the grid and is consumed too.
        QVERIFY(turnWheel(gridBar, -120));
        QCOMPARE(gridBar->value(), 0);

        turnWheel(h.plainView->viewport(), -120);
        QVERIFY(plainBar->value() > 0);
        // Three turns, each raised once as one notch back; the last was over an unregistered view.
        QCOMPARE(h.notches(), (QList<int>{-1, -1, -1}));
        QCOMPARE(h.lastOver(), nullptr);
    }

    // Qt hands a turn or press that a widget leaves on to its parents, and a view hands a
    // turn to its scroll bar; each must be raised once. An event sent from code, not by
    // the window system, raises nothing.
    void eachEventRaisedOnce()
    {
        HostForm h(QStringLiteral("frmMain"));
        QVERIFY(h.show());
        QSignalSpy downs(h.rv, &Rotavex::WheelButtonDown);
        QSignalSpy ups(h.rv, &Rotavex::WheelButtonUp);

        // The plain child leaves the turn to the panel and form, and the plain view hands its turn
        // to its scroll bar; neither copy is spontaneous, so two turns give two signals.
        turnWheel(h.inner, 120);
        turnWheel(h.plainView->viewport(), 120);
        QCOMPARE(h.rotations->count(), 2);
        sendMouse(h.inner, QEvent::MouseButtonPress, Qt::MiddleButton);
        sendMouse(h.inner, QEvent::MouseButtonRelease, Qt::MiddleButton);
        QCOMPARE(downs.count(), 1);
        QCOMPARE(ups.count(), 1);

        // Not marked spontaneous, so sendEvent delivers it without any signal.
        QWheelEvent fromCode(QPointF(5, 5), QPointF(h.inner->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(h.inner, &fromCode);
        QCOMPARE(h.rotations->count(), 2);
    }

    // Only a vertical turn is a wheel turn.
    void sidewaysTiltRaisesNothing()
    {
        HostForm h(QStringLiteral("frmMain"));
        // A sideways tilt has no vertical delta, so the filter returns before raising.
        turnWheel(h.grid->viewport(), 0, Qt::NoButton, Qt::NoModifier, 120);
        QCOMPARE(h.rotations->count(), 0);
    }

    void twoFormsEachGetTheirOwn()
    {
        // Held in a unique_ptr so it can be destroyed halfway through the test.
        auto a = std::make_unique<HostForm>(QStringLiteral("frmCmds(1)"));
        HostForm b(QStringLiteral("frmCmds(2)"));
        a->form.move(20, 20);
        b.form.move(500, 20);

        turnWheel(a->grid->viewport(), 60);
        turnWheel(b.grid->viewport(), 30);
        turnWheel(a->grid->viewport(), 60);
        turnWheel(b.textBox, 30);
        // a carries 60, and its second 60 makes 120, one notch; b's 30 and 30 make 60, a half that
        // rounds to the even 0.
        QCOMPARE(a->notches(), (QList<int>{0, 1}));
        QCOMPARE(b.notches(), (QList<int>{0, 0}));
        QCOMPARE(a->lastOver(), a->grid);
        // b's first turn was over its grid, the second over its unregistered text box, which
        // reports nothing.
        QCOMPARE(b.rotations->first().at(4).value<QWidget*>(), b.grid);

        // b still holds its own half notch.
        a.reset();
        turnWheel(b.grid->viewport(), 60);
        // b's 60 plus its carried 60 is one whole notch.
        QCOMPARE(b.notches(), (QList<int>{0, 0, 1}));
        QCOMPARE(b.lastOver(), b.grid);
    }

    void middleButton()
    {
        HostForm h(QStringLiteral("frmMain"));
        QVERIFY(h.show());
        QSignalSpy downs(h.rv, &Rotavex::WheelButtonDown);
        QSignalSpy ups(h.rv, &Rotavex::WheelButtonUp);
        QSignalSpy doubles(h.rv, &Rotavex::WheelButtonDoubleClick);

        sendMouse(h.inner, QEvent::MouseButtonPress, Qt::MiddleButton);
        QCOMPARE(downs.count(), 1);
        const QPoint at = h.inner->mapToGlobal(h.inner->rect().center());
        QCOMPARE(downs.first(), (QList<QVariant>{at.x(), at.y()}));
        // The press is never held back from its widget.
        QCOMPARE(h.inner->middlePresses, 1);
        sendMouse(h.inner, QEvent::MouseButtonRelease, Qt::MiddleButton);
        QCOMPARE(ups.count(), 1);
        QCOMPARE(ups.first(), (QList<QVariant>{at.x(), at.y()}));

        // The double-click message itself raises nothing.
        sendMouse(h.inner, QEvent::MouseButtonDblClick, Qt::MiddleButton);
        sendMouse(h.inner, QEvent::MouseButtonRelease, Qt::MiddleButton);
        QCOMPARE(downs.count(), 1);
        QCOMPARE(ups.count(), 2);
        QCOMPARE(doubles.count(), 0);

        // Only the middle button is raised; left presses and releases are ignored.
        sendMouse(h.inner, QEvent::MouseButtonPress, Qt::LeftButton);
        sendMouse(h.inner, QEvent::MouseButtonRelease, Qt::LeftButton);
        QCOMPARE(downs.count(), 1);
        QCOMPARE(ups.count(), 2);
        QCOMPARE(h.rotations->count(), 0);
    }

    void middleButtonWhileAnotherWindowIsActive()
    {
        HostForm h(QStringLiteral("frmMain"));
        QVERIFY(h.show());
        QWidget other;
        other.setGeometry(500, 20, 200, 100);
        other.show();
        // With another window active, QApplication::activeWindow is no longer the form's window.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QSignalSpy downs(h.rv, &Rotavex::WheelButtonDown);
        QSignalSpy ups(h.rv, &Rotavex::WheelButtonUp);

        sendMouse(h.inner, QEvent::MouseButtonPress, Qt::MiddleButton);
        sendMouse(h.inner, QEvent::MouseButtonRelease, Qt::MiddleButton);
        QCOMPARE(downs.count(), 0);
        QCOMPARE(ups.count(), 0);
        // The press still reaches its widget; only the signal is held back.
        QCOMPARE(h.inner->middlePresses, 1);
        // The wheel does not depend on the active window.
        turnWheel(h.grid->viewport(), 120);
        QCOMPARE(h.rotations->count(), 1);
    }

    void handlersThatThrowOrCloseTheForm()
    {
        HostForm h(QStringLiteral("frmMain"));
        QVERIFY(h.show());
        // The filter catches what this handler throws, and the turn goes on to the unregistered
        // view.
        const QMetaObject::Connection thrower = connect(h.rv, &Rotavex::WheelRotate, this,
            [](qint16, int, int, int, QWidget*) { throw std::runtime_error("host fault"); });
        turnWheel(h.plainView->viewport(), -120);
        QVERIFY(h.plainView->verticalScrollBar()->value() > 0);
        disconnect(thrower);

        auto* doomed = new QWidget;
        doomed->resize(100, 100);
        auto* child = new QWidget(doomed);
        child->resize(50, 50);
        // This Rotavex is a child of doomed, so the handler's delete takes it too, inside its own
        // emit.
        auto* rv = new Rotavex(doomed);
        QPointer<Rotavex> rvAlive(rv);
        connect(rv, &Rotavex::WheelRotate, this, [doomed](qint16, int, int, int, QWidget*) { delete doomed; });
        turnWheel(child, 120);
        // The filter saw its receiver gone and stopped the event; the other form's Rotavex still
        // works afterwards.
        QVERIFY(rvAlive.isNull());
        turnWheel(h.grid->viewport(), 120);
        // Two turns on h in this test: the one over the plain view and this one.
        QCOMPARE(h.rotations->count(), 2);
    }

    void properties()
    {
        HostForm h(QStringLiteral("frmMain"));
        Rotavex* rv = h.rv;
        QCOMPARE(rv->ScrollLines(), qint16(0));
        // Any value is kept as it is, a negative one too.
        rv->setScrollLines(-5);
        QCOMPARE(rv->ScrollLines(), qint16(-5));
        QVERIFY(rv->setProperty("ScrollLines", QVariant::fromValue(qint16(7))));
        QCOMPARE(rv->property("ScrollLines").value<qint16>(), qint16(7));
        QCOMPARE(rv->WheelPresent(), true);
        QCOMPARE(rv->property("WheelPresent").toBool(), true);
        // The system value read through the style hints is cut to 16 bits.
        QCOMPARE(rv->DefaultScrollLines(), qint16(QApplication::wheelScrollLines()));
        QCOMPARE(rv->property("DefaultScrollLines").value<qint16>(), rv->DefaultScrollLines());
        QCOMPARE(rv->Parent(), &h.form);
        QCOMPARE(rv->property("Parent").value<QWidget*>(), &h.form);
        QCOMPARE(h.form.findChild<Rotavex*>(QStringLiteral("rvMain")), rv);
        // WheelPresent and DefaultScrollLines have no WRITE accessor, so setProperty fails for
        // them.
        QVERIFY(!rv->setProperty("WheelPresent", false));
        QVERIFY(!rv->setProperty("DefaultScrollLines", QVariant::fromValue(qint16(1))));

        // Without a form no event filter is installed, so the next turn is raised by h's Rotavex
        // only.
        Rotavex loose(nullptr);
        QCOMPARE(loose.Parent(), nullptr);
        QSignalSpy none(&loose, &Rotavex::WheelRotate);
        turnWheel(h.textBox, 120);
        QCOMPARE(none.count(), 0);
    }

    // The programs load the component as a shared object from the program folder, not as
    // code compiled into them.
    void hostLoadsTheSharedObject()
    {
        Dl_info info{};
        // dladdr names the loaded file that holds Rotavex's static meta object; the test then
        // checks that file's name and folder.
        QVERIFY(dladdr(static_cast<const void*>(&Rotavex::staticMetaObject), &info) != 0);
        const QFileInfo file(QString::fromLocal8Bit(info.dli_fname));
        QCOMPARE(file.fileName(), QStringLiteral("librotavex.so"));
        QCOMPARE(file.canonicalPath(), QFileInfo(QStringLiteral(QV_BINARY_DIR "/program")).canonicalFilePath());
    }
};

QTEST_MAIN(TestRotavex)
#include "tst_rotavex.moc"
