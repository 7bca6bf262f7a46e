#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// What window placement waits for. A window is sized by its layout only as it is shown, and
// the desktop frames it only after that, some time later and not always with an event of the
// window's own; a window placed or sized before then is placed by the wrong size and frame.
// These watch a window until it is shown and framed and make such a placement good then.
// Positions are screen pixels; modUtilPos gives the placements in twips.
namespace placewatch {

// The frame the desktop put around a window: asked of the window system while the window is
// on the screen (the widget's own record of it may date from before the frame came), else
// the widget's record (for a hidden window, the frame of its last showing). None for a child
// widget.
QMargins frameOf(const QWidget& form);
// The frame a window has or, while it has none yet and a placement made by placeWhenShown
// runs for it, the one it is expected to get (the one around the window it belongs to).
QMargins frameForPlacing(const QWidget& form);
// The window's rectangle with the frame it has.
QRect outerRect(const QWidget& form);
// How much wider and taller than its client area the window is with its frame: the frame of
// frameForPlacing.
QSize frameSize(const QWidget& form);

// Runs a placement of a window (made with modUtilPos's formRect and moveForm) now and, for a
// window not shown yet, again as it is shown and once more when the desktop has framed it,
// unless it was placed otherwise meanwhile (stopPlacing). While the window has no frame yet,
// the placement counts the frame it is expected to get (frameForPlacing). A placement
// placeWhenShown gave the window earlier is dropped.
void placeWhenShown(QWidget& form, const std::function<void()>& placement);
// Whether a placement made by placeWhenShown runs for the window now.
bool placing(const QWidget& form);
// Drops the placement waiting for the window to be shown or framed: the window was placed
// otherwise.
void stopPlacing(QWidget& form);

// A window not shown yet has no frame, so an outer size given then became its client size.
// For such a window (one with a frame to come, the size not counting one: frameCounted
// false), the frame is taken off the client size once it is known, so that the outer size is
// the one asked for, unless the window was sized otherwise or left the normal state
// meanwhile. A fitting started earlier is dropped.
void fitFrameWhenKnown(QWidget& form, QSize outer, bool frameCounted);

}  // namespace placewatch
