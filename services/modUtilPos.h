#pragma once

#include "platform/vberror.h"

#include <QString>

class QWidget;

// Window placement in twips: centring in the screen area beside the task bar, moving
// against a screen edge, and the window state and placement kept under [POSITION] of the
// program's settings file.
//
// The task bar is whatever the desktop reserves along one screen edge: the screen's
// rectangle less its available rectangle. A window manager may ignore the positions asked
// for; the rules here are rectangle arithmetic on the window's own geometry.
namespace modUtilPos {

// Edge codes of the task bar and of MoveFormToScreenEdge (5 centres).
enum Edge : qint16 { edgeNone = 0, edgeBottom = 1, edgeTop = 2, edgeLeft = 3, edgeRight = 4, edgeCenter = 5 };

// Window state numbers as the settings file stores them.
enum WindowState : qint16 { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

qint16 formWindowState(const QWidget& form);
// Error 380 for a number outside 0 to 2.
plat::Status setFormWindowState(QWidget& form, qint32 state);

// A window's outer rectangle (frame included) in twips from the primary screen's top-left
// corner; a child widget's rectangle in its parent.
struct TwipsRect {
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
};
TwipsRect formRect(const QWidget& form);
// Moves the window's outer top-left corner; the size stays. An explicit placement: a
// centring that waits for the window to be shown is dropped. While the window has no frame
// yet and a placement that waits for it runs (placewatch::placeWhenShown), formRect counts
// the frame it is expected to get and moveForm puts that frame where asked.
void moveForm(QWidget& form, double left, double top);
// Moves and sizes the outer rectangle in one step. A window not shown yet has no frame:
// its outer size is made good once the frame is known.
void moveForm(QWidget& form, double left, double top, double width, double height);

// The task bar's rectangle in screen pixels (left, top, right, bottom; right and bottom
// exclusive), relative to the screen's top-left corner; all zero when the desktop reserves
// nothing.
struct BarRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
BarRect taskBarRect();

// A stored outer rectangle moved into the free part of the screens there are now: one that
// lies wholly on them comes back as it is; any other goes on the screen showing most of it
// (else the primary one), no larger than that screen's free part. A monitor removed or a
// changed scale since the placement was saved would otherwise open the window off screen.
TwipsRect fitOnScreens(const TwipsRect& stored);

// Restores the window state and, with bSize, the placement ("" = the form's own name); a
// placement that lies off the screens is moved onto them first (fitOnScreens).
// A stored value that is not a number comes back as the error for the caller to report.
plat::Status GetFormPosition(QWidget& form, const QString& sName, bool bSize);
// Writes the window state and, for a normal window, the placement.
void SaveFormPosition(const QWidget& form, const QString& sName);
void MoveFormToScreenEdge(qint16 eSide, QWidget& form);
// The edge the task bar lies on, with its width and height in twips.
qint16 eGetPositionOfTaskBar(qint32& nWidth, qint32& nHeight);
// Centres a normal window in the screen area beside the task bar, or puts it against the
// chosen edges of that area. A window not shown yet is placed again as it is shown, by the
// size its layout gives it then and with its frame, unless it was placed otherwise meanwhile
// (moveForm, GetFormPosition): a form centres itself as it loads, before it has its size.
void CenterFormInWorkArea(
    QWidget& form, bool bTop = false, bool bRight = false, bool bBottom = false, bool bLeft = false);
// The centring of CenterFormInWorkArea made once, now, by the size and frame the window has:
// a placement to hand to placewatch::placeWhenShown with more to do each time it is made.
void centreInWorkAreaNow(QWidget& form, bool bTop, bool bRight, bool bBottom, bool bLeft);
qint32 nGetHeightOfHorizontalTaskBar();
qint32 nGetWidthOfVerticalTaskBar();
// Moves inner to the offset that centres it in outer's size (outer's position is not added);
// an inner window not shown yet is placed again as it is shown, as CenterFormInWorkArea does.
void CenterObjectInObject(const QWidget& outer, QWidget& inner, bool bTopZero, bool bLeftZero);
qint32 nGetTitleBarHeight();
qint32 nGetWindowBorderHeight();
// The width in pixels a window needs for its title bar to show its whole title: the title
// in the bold form of the application's font, as window managers draw titles, beside the
// close box and a margin at each end.
int titleBarWidth(const QWidget& form);
// Freezes the window's drawing, or releases the window frozen last (window may then be
// null). One window is frozen at a time.
void LockWindow(QWidget* window, bool bLock);

}  // namespace modUtilPos
