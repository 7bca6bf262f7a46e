#pragma once

// What the Wayland desktop of the `_wayland` runs (scripts/under-weston.sh) shows: its
// windows as the compositor stacks them. A Wayland program cannot ask where its windows
// lie or which lies over which; weston tells it through its debug protocol, which the
// script turns on, as the scene graph `weston-debug scene-graph` prints.
#include <QList>
#include <QRect>
#include <QString>

namespace qvtest {

struct DesktopWindow {
    qint64 pid = 0;
    QString title;
    QRect rect;  // in the compositor's output, which lies at the top left of its X server
};

// The compositor's top-level windows, from the top of its stack down. Empty with the reason
// in whyNot where it could not be asked (weston-debug missing, no debug protocol).
QList<DesktopWindow> desktopWindows(QString* whyNot = nullptr);

// Where the window of this program of that size lies in the list (0 at the top); -1 where
// none does.
qsizetype placeInStack(const QList<DesktopWindow>& windows, const QSize& size);

// The list, one window a line, for a failure's message.
QString describe(const QList<DesktopWindow>& windows);

}  // namespace qvtest
