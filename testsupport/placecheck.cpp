/*
 * Checks where a shown window lies on the screen and returns one line per fault: off the screen,
 * not centred in the free area, not in its top right corner, not spread across it, or not centred
 * within another window's size. outerOf measures the frame a window manager put around the window.
 * settledFaults waits for that frame and then retries a check until it passes or time runs out.
 * placementScreens and pinScreen give fixed screen sizes to runs without a desktop, while on a
 * desktop the real screen is used.
 */
#include "testsupport/placecheck.h"
#include "testsupport/windowmanager.h"

#include "platform/screen.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace qvtest {
namespace {

// Formats a rectangle at 10,20 of size 300x200 as "10,20 300x200".
QString rectPlace(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString placedName(const QWidget& window)
{
    return window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : window.objectName();
}

// Within a pixel each way.
bool near(const QPoint& a, const QPoint& b) { return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1; }

// A frame more than a pixel from `expected` in either direction is a fault, and rule names that
// place in the message, e.g. "centred in the free area 0,0 1280x1000 it is 440,350".
QStringList placeFaults(const QWidget& window, const QPoint& expected, const QString& rule)
{
    QStringList out = offScreenFaults(window);
    const QRect frame = outerOf(window);
    if (!near(frame.topLeft(), expected))
        out << QStringLiteral("%1: frame at %2, %3 at %4,%5")
                   .arg(placedName(window), rectPlace(frame), rule)
                   .arg(expected.x())
                   .arg(expected.y());
    return out;
}

}  // namespace

// Before the window is exposed, its native window may have no frame yet, so the widget's own frame
// geometry is used instead.
QRect outerOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle && handle->isExposed() ? handle->frameGeometry() : window.frameGeometry();
}

QStringList offScreenFaults(const QWidget& window)
{
    const QRect screen = plat::screenGeometry();
    const QRect frame = outerOf(window);
    if (screen.contains(frame))
        return {};
    return {QStringLiteral("%1: frame %2 reaches outside the screen %3")
                .arg(placedName(window), rectPlace(frame), rectPlace(screen))};
}

QStringList centringFaults(const QWidget& window)
{
    const QRect free = plat::availableGeometry();
    const QRect frame = outerOf(window);
    // A frame larger than the free area starts at the free area's edge rather than before it. A
    // free area of 0,0 1280x1000 and a frame of 400x300 give 440,350.
    const QPoint centred(free.x() + qMax(0, (free.width() - frame.width()) / 2),
        free.y() + qMax(0, (free.height() - frame.height()) / 2));
    return placeFaults(window, centred, QStringLiteral("centred in the free area %1 it is").arg(rectPlace(free)));
}

QStringList topRightFaults(const QWidget& window)
{
    const QRect free = plat::availableGeometry();
    // There is no clamp here, so a frame wider than the free area is expected to start left of it.
    const QPoint corner(free.x() + free.width() - outerOf(window).width(), free.y());
    return placeFaults(
        window, corner, QStringLiteral("in the top right corner of the free area %1 it is").arg(rectPlace(free)));
}

QStringList acrossFaults(const QWidget& window)
{
    QStringList out = offScreenFaults(window);
    const QRect free = plat::availableGeometry();
    const QRect frame = outerOf(window);
    // Only the left edge and the width are held to the free area, each within a pixel; the top and
    // the height may be anything.
    if (qAbs(frame.left() - free.left()) > 1 || qAbs(frame.width() - free.width()) > 1)
        out << QStringLiteral("%1: frame %2, across the free area %3 it is")
                   .arg(placedName(window), rectPlace(frame), rectPlace(free));
    return out;
}

QStringList centredInFaults(const QWidget& window, const QWidget& outer, bool topZero)
{
    const QRect o = outerOf(outer);
    const QRect frame = outerOf(window);
    // The offset is taken from the screen's top left rather than from where outer lies, so only
    // outer's size counts. topZero puts the top at the screen's top, and a window larger than
    // outer gives a negative offset.
    const QPoint offset((o.width() - frame.width()) / 2, topZero ? 0 : (o.height() - frame.height()) / 2);
    return placeFaults(window, plat::screenGeometry().topLeft() + offset,
        QStringLiteral("centred in the size of %1 (%2) it is").arg(placedName(outer), rectPlace(o)));
}

namespace {

// Only the xcb platform counts as a desktop with a window manager.
bool onADesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace

QList<QSize> placementScreens()
{
    if (onADesktop())
        return {plat::screenGeometry().size()};
    // Without a desktop, each check runs on both of these sizes.
    return {QSize(1280, 1024), QSize(1024, 768)};
}

void pinScreen(const QSize& size)
{
    if (onADesktop())
        return;
    const QRect screen(QPoint(0, 0), size);
    // The same rectangle at 0,0 goes in as both arguments.
    plat::setScreenForTests(screen, screen);
}

QStringList settledFaults(const std::function<QStringList()>& faults, const QWidget& window)
{
    // On a desktop the frame comes after the window is shown; judge the window with it. A
    // desktop on a busy machine was seen to take seconds.
    const bool framed = onADesktop() && !window.windowFlags().testFlag(Qt::FramelessWindowHint);
    // A frame has come once outerOf differs from the window's geometry; frameless windows skip
    // this wait.
    if (framed && !QTest::qWaitFor([&] { return outerOf(window) != window.geometry(); }, kWindowManagerWaitMs)) {
        const QWindow* h = window.windowHandle();
        const QMargins m = h ? h->frameMargins() : QMargins();
        return {QStringLiteral("%1: no frame came around the window (exposed %2, margins %3 %4 %5 %6, geometry %7)")
                    .arg(placedName(window))
                    .arg(h && h->isExposed())
                    .arg(m.left())
                    .arg(m.top())
                    .arg(m.right())
                    .arg(m.bottom())
                    .arg(rectPlace(window.geometry()))};
    }
    // The check is retried until it finds nothing. On timeout it runs once more, and that last
    // answer is returned.
    if (QTest::qWaitFor([&] { return faults().isEmpty(); }, kWindowManagerWaitMs))
        return {};
    return faults();
}

}  // namespace qvtest
