/*
 * Converts window geometry between pixels and twips, measured from the primary screen's top-left
 * corner. It uses that to save and restore a form's state and outer rectangle in the POSITION
 * section of the settings file, to centre forms beside the task bar and to push them against
 * screen edges. Every move goes through place(), which puts the outer frame where asked using
 * placewatch's record of the frame, or the frame a window is expected to get while a placement
 * waits for it to be shown. taskBarRect derives the bar in pixels from the screen and available
 * geometry, and its callers turn it into twips. LockWindow keeps the one frozen window in a static
 * pointer shared by all calls.
 */
#include "services/modUtilPos.h"

#include "services/core/modIniUtil.h"
#include "services/core/vbruntime.h"
#include "services/placewatch.h"
#include "services/sysmetrics.h"
#include "services/twipsgeometry.h"

#include "platform/screen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMargins>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace modUtilPos {
namespace {

// Every key this file reads or writes lives in this one section.
const QString kSection = QStringLiteral("POSITION");

double tppX() { return double(plat::twipsPerPixelX()); }
double tppY() { return double(plat::twipsPerPixelY()); }

qint64 nearest(double x) { return qint64(vb::roundHalfEven(x)); }

// A given name wins, then the object name, then the class name, so unnamed forms of one class
// share one set of keys.
QString formName(const QWidget& form, const QString& sName)
{
    if (!sName.isEmpty())
        return sName;
    return form.objectName().isEmpty() ? QString::fromLatin1(form.metaObject()->className()) : form.objectName();
}

// The language's whole-number conversion of a stored text: error 13 for a text that is
// no number, 6 when it does not fit.
plat::Result<qint32> toLong(const QString& text)
{
    bool ok = false;
    const double d = vb::toDouble(text, &ok);
    if (!ok)
        return plat::VbError(plat::vbErrTypeMismatch);
    const qint32 n = vb::toInt32(d, &ok);
    if (!ok)
        return plat::VbError(plat::vbErrOverflow);
    return n;
}

// The default text is returned when the key is absent and then goes through the same conversion,
// so a bad default fails the same way a bad stored value would.
plat::Result<qint32> readLong(const QString& key, const QString& def)
{
    return toLong(modIniUtil::sGetStringFromIni(key, def, kSection));
}

struct ScreenTwips {
    double width = 0;
    double height = 0;
};

// The primary screen's size in twips: for example, 1920 pixels at 15 twips per pixel gives 28800.
ScreenTwips screenTwips()
{
    const QRect s = plat::screenGeometry();
    return {s.width() * tppX(), s.height() * tppY()};
}

// The primary screen's top-left corner: positions in twips are relative to it, as the
// screen and task bar measures are.
QPoint screenOrigin() { return plat::screenGeometry().topLeft(); }

// Places the outer top-left corner.
void place(QWidget& form, double left, double top)
{
    // A child widget is moved in its parent's pixel coordinates, with no screen origin and no
    // frame.
    QPoint p(services::pixelsX(left), services::pixelsY(top));
    if (!form.isWindow()) {
        form.move(p);
        return;
    }
    // The client area goes inside the frame (a window without one yet puts its client area
    // where asked: it is moved by the frame it will get, so that the frame comes where
    // asked). The widget takes a position as its frame's by its own record of the frame.
    const QMargins frame = placewatch::frameForPlacing(form);
    const QPoint client = p + screenOrigin() + QPoint(frame.left(), frame.top());
    // Qt's move() takes a window position as its frame's, offset by Qt's own frame record
    // (geometry minus pos). Subtracting that record makes the client area land at p plus origin
    // plus frame. For example, asked for 100,100 with a 4,30 frame, the client goes to 104,130. If
    // Qt has no frame recorded yet, move() gets 104,130 as it is.
    form.move(client - (form.geometry().topLeft() - form.pos()));
}

}  // namespace

TwipsRect fitOnScreens(const TwipsRect& stored)
{
    const QList<QRect> areas = plat::availableAreas();
    // With no screen information there is nothing to fit against, so the stored rectangle is used
    // unchanged.
    if (areas.isEmpty() || areas.first().isEmpty())
        return stored;
    const QPoint origin = screenOrigin();
    // Sizes below zero are clamped to zero before the rectangle is built.
    const QRect want(origin + QPoint(services::pixelsX(stored.left), services::pixelsY(stored.top)),
        QSize(qMax(0, services::pixelsX(stored.width)), qMax(0, services::pixelsY(stored.height))));

    // The free parts of all screens are merged into one region, so a window that spans two screens
    // still counts as wholly shown.
    QRegion free;
    for (const QRect& a : areas)
        free += a;
    // A window wholly on the screens stays where the user left it, across screens too.
    if (QRegion(want).subtracted(free).isEmpty())
        return stored;

    // Otherwise it goes on the screen that shows most of it (the primary one when none
    // shows any of it), shrunk to that screen's free part where it is larger.
    QRect area = areas.first();
    // A strict comparison keeps the first (primary) area on ties, and when no area overlaps at
    // all.
    qint64 best = 0;
    for (const QRect& a : areas) {
        const QRect common = a.intersected(want);
        const qint64 shown = qint64(common.width()) * common.height();
        if (shown > best) {
            best = shown;
            area = a;
        }
    }
    const int w = qMin(want.width(), area.width());
    const int h = qMin(want.height(), area.height());
    // The size is first capped to the area; then the corner is clamped so the whole rectangle
    // fits. For example, with an area of 0,0,1920x1040 and a window of 400x300 at 1800,100, x is
    // clamped to at most 1520 and y stays 100. The result goes back to twips, relative to the
    // origin.
    const int x = qBound(area.left(), want.left(), area.left() + area.width() - w);
    const int y = qBound(area.top(), want.top(), area.top() + area.height() - h);
    return {qint32(nearest((x - origin.x()) * tppX())), qint32(nearest((y - origin.y()) * tppY())),
        qint32(nearest(w * tppX())), qint32(nearest(h * tppY()))};
}

qint16 formWindowState(const QWidget& form)
{
    const Qt::WindowStates st = form.windowState();
    // Minimised is tested first, so a window that is both minimised and maximised reports as
    // minimised.
    if (st & Qt::WindowMinimized)
        return vbMinimized;
    // Full screen is reported as maximised, so it is saved and restored as 2.
    if (st & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return vbMaximized;
    return vbNormal;
}

plat::Status setFormWindowState(QWidget& form, qint32 state)
{
    switch (state) {
    case vbNormal:
        // Each case clears only the conflicting state flags and keeps any others the window has.
        form.setWindowState(form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        return {};
    case vbMinimized:
        form.setWindowState((form.windowState() & ~Qt::WindowFullScreen) | Qt::WindowMinimized);
        return {};
    case vbMaximized:
        form.setWindowState((form.windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) | Qt::WindowMaximized);
        return {};
    default:
        return plat::VbError(plat::vbErrInvalidPropertyValue);
    }
}

TwipsRect formRect(const QWidget& form)
{
    // A window's rectangle includes its frame, or the expected frame during a placement, and is
    // made relative to the primary origin. A child's is its plain geometry in its parent.
    const QRect r = form.isWindow()
        ? form.geometry().marginsAdded(placewatch::frameForPlacing(form)).translated(-screenOrigin())
        : form.geometry();
    return {qint32(nearest(r.x() * tppX())), qint32(nearest(r.y() * tppY())), qint32(nearest(r.width() * tppX())),
        qint32(nearest(r.height() * tppY()))};
}

void moveForm(QWidget& form, double left, double top)
{
    // A placement of its own, unless made by the placement that waits for the window.
    if (!placewatch::placing(form))
        placewatch::stopPlacing(form);
    place(form, left, top);
}

void moveForm(QWidget& form, double left, double top, double width, double height)
{
    const QSize outer(qMax(0, services::pixelsX(width)), qMax(0, services::pixelsY(height)));
    // The outer size includes the window frame; the client area is what is left inside it.
    QSize frameExtra(0, 0);
    if (form.isWindow())
        frameExtra = placewatch::outerRect(form).size() - form.geometry().size();
    // The move comes before the resize, so an explicit move also cancels any waiting centring
    // first.
    moveForm(form, left, top);
    form.resize(qMax(0, outer.width() - frameExtra.width()), qMax(0, outer.height() - frameExtra.height()));
    placewatch::fitFrameWhenKnown(form, outer, !frameExtra.isNull());
}

BarRect taskBarRect()
{
    const QRect s = plat::screenGeometry();
    const QRect a = plat::availableGeometry();
    // All-zero is returned when either rectangle is empty, when the available area is not inside
    // the screen, or when nothing is reserved.
    if (s.isEmpty() || a.isEmpty() || !s.contains(a) || a == s)
        return {};
    const int sw = s.width();
    const int sh = s.height();
    // These are the thickness reserved at each edge. For example, a 1920x1080 screen with
    // 1920x1040 available at 0,0 gives bottom 40 and returns {0,1040,1920,1080}.
    const int top = a.top() - s.top();
    const int bottom = (s.y() + sh) - (a.y() + a.height());
    const int left = a.left() - s.left();
    const int right = (s.x() + sw) - (a.x() + a.width());
    // Several panels may reserve edges (a top bar and a dock); the thickest stands for
    // the task bar, the bottom first on a tie as on a default Windows desktop.
    const int thickest = qMax(qMax(bottom, top), qMax(left, right));
    if (thickest <= 0)
        return {};
    if (bottom == thickest)
        return {0, sh - bottom, sw, sh};
    if (top == thickest)
        return {0, 0, sw, top};
    if (left == thickest)
        return {0, 0, left, sh};
    return {sw - right, 0, sw, sh};
}

plat::Status GetFormPosition(QWidget& form, const QString& sName, bool bSize)
{
    const QString n = formName(form, sName);
    // The current state is the default, so a missing key leaves the state as it is.
    const plat::Result<qint32> state = toLong(modIniUtil::sGetStringFromIni(
        n + QStringLiteral("WindowState"), QString::number(formWindowState(form)), kSection));
    if (!state)
        return state.error();
    // The stored state must fit in 16 bits, like the saved qint16; otherwise the result is an
    // overflow error.
    if (state.value() < -32768 || state.value() > 32767)
        return plat::VbError(plat::vbErrOverflow);
    if (const plat::Status s = setFormWindowState(form, state.value()); !s)
        return s;
    // The state is checked after it is applied, so a minimised or maximised restore skips the
    // stored rectangle.
    if (formWindowState(form) != vbNormal || !bSize)
        return {};

    // Values are read in the order width, height, left, top. The first one that fails returns its
    // error, and nothing is moved.
    const plat::Result<qint32> width = readLong(n + QStringLiteral("Width"), QStringLiteral("9255"));
    if (!width)
        return width.error();
    const plat::Result<qint32> height = readLong(n + QStringLiteral("Height"), QStringLiteral("8310"));
    if (!height)
        return height.error();
    const plat::Result<qint32> left = readLong(n + QStringLiteral("Left"), QStringLiteral("3270"));
    if (!left)
        return left.error();
    const plat::Result<qint32> top = readLong(n + QStringLiteral("Top"), QStringLiteral("1000"));
    if (!top)
        return top.error();
    const TwipsRect placed = fitOnScreens({left.value(), top.value(), width.value(), height.value()});
    moveForm(form, placed.left, placed.top, placed.width, placed.height);
    return {};
}

void SaveFormPosition(const QWidget& form, const QString& sName)
{
    const QString n = formName(form, sName);
    const qint16 state = formWindowState(form);
    // The write object stays alive across every write of this save.
    const modIniUtil::CIniWrite operation;
    modIniUtil::WriteToIni(n + QStringLiteral("WindowState"), QString::number(state), kSection);
    // The rectangle is saved only for a normal window, so a later restore uses the last normal
    // placement.
    if (state != vbNormal)
        return;
    const TwipsRect r = formRect(form);
    modIniUtil::WriteToIni(n + QStringLiteral("Left"), QString::number(r.left), kSection);
    modIniUtil::WriteToIni(n + QStringLiteral("Top"), QString::number(r.top), kSection);
    modIniUtil::WriteToIni(n + QStringLiteral("Width"), QString::number(r.width), kSection);
    modIniUtil::WriteToIni(n + QStringLiteral("Height"), QString::number(r.height), kSection);
}

qint16 eGetPositionOfTaskBar(qint32& nWidth, qint32& nHeight)
{
    const BarRect r = taskBarRect();
    nWidth = qint32(nearest((r.right - r.left) * tppX()));
    nHeight = qint32(nearest((r.bottom - r.top) * tppY()));
    // A bar wider than tall is horizontal, and it lies at the bottom when it does not start at the
    // screen top. With no bar, all fields are zero, neither test passes, and the result is
    // edgeLeft with zero sizes.
    if (r.right - r.left > r.bottom - r.top)
        return r.top <= 0 ? edgeTop : edgeBottom;
    return r.left > 0 ? edgeRight : edgeLeft;
}

qint32 nGetHeightOfHorizontalTaskBar()
{
    const BarRect r = taskBarRect();
    // The height is reported only for a bar wider than tall. A vertical bar, or none, gives 0.
    if (r.bottom - r.top < r.right - r.left)
        return qint32(nearest((r.bottom - r.top) * tppY()));
    return 0;
}

qint32 nGetWidthOfVerticalTaskBar()
{
    const BarRect r = taskBarRect();
    if (r.right - r.left < r.bottom - r.top)
        return qint32(nearest((r.right - r.left) * tppX()));
    return 0;
}

void centreInWorkAreaNow(QWidget& form, bool bTop, bool bRight, bool bBottom, bool bLeft)
{
    if (formWindowState(form) != vbNormal)
        return;
    const BarRect r = taskBarRect();
    const ScreenTwips s = screenTwips();
    const TwipsRect f = formRect(form);
    const double fw = f.width;
    const double fh = f.height;
    qint64 x = 0;
    qint64 y = 0;
    qint64 bh = 0;
    qint64 bw = 0;

    // With a horizontal bar, the form is centred across the full width, and its vertical centre is
    // shifted by half the bar's thickness away from the bar. Each halving divides a 64-bit whole
    // number, so it truncates.
    if (r.right - r.left > r.bottom - r.top) {
        x = nearest(s.width - fw) / 2;
        const qint64 y0 = nearest(s.height - fh) / 2;
        if (r.top > 0) {
            // For example, with a screen height of 16200, a form of 6000 and a 600 bottom bar: y0
            // = 5100, and y = 5100 - 300 = 4800.
            y = y0 - nearest(tppY() * (r.bottom - r.top)) / 2;
            if (bBottom)
                bh = nearest(tppY() * (r.bottom - r.top));
        } else {
            // A top bar starts at zero, so its bottom edge is its thickness.
            y = y0 + nearest(tppY() * r.bottom) / 2;
            if (bTop)
                bh = nearest(tppY() * r.bottom);
        }
    } else {
        y = nearest(s.height - fh) / 2;
        const qint64 x0 = nearest(s.width - fw) / 2;
        if (r.left > 0) {
            x = x0 - nearest(tppX() * (r.right - r.left)) / 2;
            if (bRight)
                bw = nearest(tppX() * (r.right - r.left));
        } else {
            x = x0 + nearest(tppX() * r.right) / 2;
            if (bLeft)
                bw = nearest(tppX() * r.right);
        }
    }

    // The edge flags override the centring. The bar offset bh or bw is set only when the bar lies
    // on that edge, so asking for the top with a bottom bar gives y = 0.
    if (bTop)
        y = bh;
    if (bLeft)
        x = bw;
    if (bRight)
        x = nearest(s.width - fw - double(bw));
    if (bBottom)
        y = nearest(s.height - fh - double(bh));
    // Negative results, from a form larger than the screen, are clamped to zero.
    moveForm(form, double(qMax<qint64>(x, 0)), double(qMax<qint64>(y, 0)));
}

namespace {

void centreInObject(const QWidget& outer, QWidget& inner, bool bTopZero, bool bLeftZero)
{
    const TwipsRect o = formRect(outer);
    const TwipsRect i = formRect(inner);
    // This is an offset within outer's size, negative when inner is larger; outer's own position
    // is not added.
    qint64 left = (qint64(o.width) - i.width) / 2;
    qint64 top = (qint64(o.height) - i.height) / 2;
    if (bTopZero)
        top = 0;
    if (bLeftZero)
        left = 0;
    moveForm(inner, double(left), double(top));
}

}  // namespace

void CenterFormInWorkArea(QWidget& form, bool bTop, bool bRight, bool bBottom, bool bLeft)
{
    // The lambda holds the form by reference. placewatch's watcher is a child of the form, so it
    // is destroyed along with it.
    placewatch::placeWhenShown(
        form, [&form, bTop, bRight, bBottom, bLeft] { centreInWorkAreaNow(form, bTop, bRight, bBottom, bLeft); });
}

void MoveFormToScreenEdge(qint16 eSide, QWidget& form)
{
    qint32 bw = 0;
    qint32 bh = 0;
    const qint16 bar = eGetPositionOfTaskBar(bw, bh);
    // The border sizes in twips. The form overlaps the bar by two borders when it is pushed
    // against the bar's edge.
    const double cx = services::systemMetric(services::SM_CXBORDER) * tppX();
    const double cy = services::systemMetric(services::SM_CYBORDER) * tppY();
    const ScreenTwips s = screenTwips();
    const TwipsRect f = formRect(form);
    switch (eSide) {
    case edgeBottom:
        // Only the side where the bar lies gives up the bar's thickness. Every other side goes
        // flush with the screen edge. For example, with a bottom bar of 600 and borders of 15, top
        // = height - formHeight - 600 + 30.
        moveForm(form, f.left, bar == edgeBottom ? s.height - f.height - bh + 2 * cy : s.height - f.height);
        break;
    case edgeTop:
        moveForm(form, f.left, bar == edgeTop ? bh - 2 * cy : 0.0);
        break;
    case edgeLeft:
        moveForm(form, bar == edgeLeft ? bw - 2 * cx : 0.0, f.top);
        break;
    case edgeRight:
        moveForm(form, bar == edgeRight ? s.width - f.width - bw + 2 * cx : s.width - f.width, f.top);
        break;
    case edgeCenter:
        CenterFormInWorkArea(form, false, false, false, false);
        break;
    // Any other code leaves the form where it is.
    default:
        break;
    }
}

void CenterObjectInObject(const QWidget& outer, QWidget& inner, bool bTopZero, bool bLeftZero)
{
    // The outer form may be gone by the time the inner one is shown: then it stays placed.
    const QPointer<const QWidget> from(&outer);
    placewatch::placeWhenShown(inner, [from, &inner, bTopZero, bLeftZero] {
        // The QPointer empties when outer is destroyed, so the placement then does nothing.
        if (from)
            centreInObject(*from, inner, bTopZero, bLeftZero);
    });
}

qint32 nGetTitleBarHeight()
{
    using namespace services;
    // Each metric is converted to twips first, and the sum is rounded once.
    return qint32(nearest(
        tppY() * systemMetric(SM_CYBORDER) + tppY() * systemMetric(SM_CYFRAME) + tppY() * systemMetric(SM_CYCAPTION)));
}

int titleBarWidth(const QWidget& form)
{
    // Generous for the usual window managers' title bars: their title fonts run a little
    // larger than the application's, their close boxes up to 30 pixels wide.
    constexpr int kMargin = 12;
    constexpr int kCloseBox = 30;
    QFont bold = QApplication::font();
    bold.setBold(true);
    // For example, a title 100 pixels wide gives 100 + 24 + 30 = 154.
    return QFontMetrics(bold).horizontalAdvance(form.windowTitle()) + 2 * kMargin + kCloseBox;
}

qint32 nGetWindowBorderHeight()
{
    using namespace services;
    return qint32(nearest(tppY() * systemMetric(SM_CYBORDER) + tppY() * systemMetric(SM_CYFRAME)));
}

void LockWindow(QWidget* window, bool bLock)
{
    // The static pointer empties if the frozen window is destroyed, so a later unlock then does
    // nothing.
    static QPointer<QWidget> locked;
    if (bLock) {
        // A lock request for a second window is ignored while another one is frozen. Locking the
        // same window again is allowed.
        if (!window || (locked && locked != window))
            return;
        locked = window;
        window->setUpdatesEnabled(false);
        return;
    }
    // Unlocking ignores the window argument and releases whichever window is frozen.
    if (locked)
        locked->setUpdatesEnabled(true);
    locked = nullptr;
}

}  // namespace modUtilPos
