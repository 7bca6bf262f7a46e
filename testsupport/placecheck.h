#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <functional>

class QWidget;

// Where a shown window opens against where it belongs, as a user sees it: its outer frame
// (the title bar and borders the desktop puts around it) against the primary screen and the
// part of it the task bar leaves free. Positions are kept in twips, so a pixel either way
// counts as in place. One line per fault, naming the window and the rectangles.
namespace qvtest {

// The window's frame as the window system has it (a widget's own record of it may date from
// before the desktop framed the window).
QRect outerOf(const QWidget& window);

// Outside the primary screen, wholly or in part.
QStringList offScreenFaults(const QWidget& window);

// Not centred in the free part of the screen (or, larger than it, not at its top-left
// corner), or not wholly on the screen.
QStringList centringFaults(const QWidget& window);

// Not in the top right corner of the free part of the screen (its frame against the free
// area's top and right edges), or not wholly on the screen.
QStringList topRightFaults(const QWidget& window);

// Not across the whole width of the free part of the screen (its frame from the free area's
// left edge to its right edge), or not wholly on the screen.
QStringList acrossFaults(const QWidget& window);

// Not at the offset from the screen's corner that centres it in the outer window's size (the
// swap-bars and multi-delete dialogs over the main window; topZero puts it at the top), or
// not wholly on the screen.
QStringList centredInFaults(const QWidget& window, const QWidget& outer, bool topZero = false);

// The screen sizes a placement is judged on: the desktop's own under a window manager, else
// 1280 x 1024 and 1024 x 768, each pinned in turn with pinScreen.
QList<QSize> placementScreens();
// Pins the primary screen to that size, all of it free, where no desktop decides it (the
// program folder fixture puts the screen back).
void pinScreen(const QSize& size);

// Waits until the window has its frame and the faults are gone, up to some seconds (the
// desktop frames and places a window some time after it is shown); gives the faults left.
QStringList settledFaults(const std::function<QStringList()>& faults, const QWidget& window);

}  // namespace qvtest
