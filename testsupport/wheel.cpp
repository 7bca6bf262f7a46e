/*
 * Turns the wheel over a widget in one of two ways, and counts with an application-wide event
 * filter the spontaneous wheel events that reach a window. With the X test extension, the server
 * moves the pointer and turns the wheel, and the call waits up to kWindowManagerWaitMs for every
 * notch. Offscreen, it builds one QWheelEvent per notch, marks it spontaneous and hands it to the
 * window through notify.
 */
#include "testsupport/wheel.h"

#include "testsupport/windowmanager.h"
#include "testsupport/xinput.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace qvtest {

namespace {

// Counts the wheel events the window system hands to the program's windows.
class WheelCount : public QObject
{
public:
    WheelCount() { qApp->installEventFilter(this); }
    ~WheelCount() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only events on windows count, so the same event passed on to widgets and their parents
        // is not counted again.
        if (event->type() == QEvent::Wheel && event->spontaneous() && watched->isWindowType())
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

bool turnWheel(QWidget* over, int notches)
{
    if (!over || notches == 0)
        return notches == 0;
    QWindow* window = over->window()->windowHandle();
    if (!window)
        return false;
    const QPoint global = over->mapToGlobal(over->rect().center());
    WheelCount arrived;
    XInput hand;
    if (hand.ok()) {
        hand.moveTo(global);
        hand.wheel(notches);
        hand.sync();
        const QDeadlineTimer deadline(kWindowManagerWaitMs);
        // The wait ends once as many events as notches arrived; a surplus makes the result false.
        while (arrived.count < std::abs(notches) && !deadline.hasExpired())
            QTest::qWait(5);
        return arrived.count == std::abs(notches);
    }
    // On an X server the wheel is the server's to turn: made-up events there would pass
    // for a wheel the server never turned.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        qWarning("the wheel needs the X server's test extension: %s", qPrintable(hand.whyNot()));
        return false;
    }
    const QPointF local = window->mapFromGlobal(QPointF(global));
    // 120 is one notch in Qt's angle delta, which counts eighths of a degree: 15 degrees a notch.
    const int delta = notches > 0 ? 120 : -120;
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent e(local, QPointF(global), QPoint(), QPoint(0, delta), QGuiApplication::mouseButtons(),
            QGuiApplication::keyboardModifiers(), Qt::NoScrollPhase, false);
        // Marked spontaneous, the event passes for the window system's, and WheelCount counts it.
        QSpontaneKeyEvent::setSpontaneous(&e);
        QCoreApplication::instance()->notify(window, &e);
        // Posted work the event set going runs before the next notch, as between real wheel
        // events.
        QCoreApplication::processEvents();
    }
    return arrived.count == std::abs(notches);
}

}  // namespace qvtest
