#pragma once

#include <QByteArray>

class QWidget;

// Start-up measured from outside the process: with QUORVANE_QUIT_WHEN_SHOWN set to a
// non-empty value, the program leaves its event loop as soon as the main window has been
// painted for the first time, after printing one line on standard output:
//   shown 900x640 peak=38412kB set=1 buttons=96 pool=2 pictures=12
// (the window's size, the process's peak resident memory so far, the set and pool slots
// shown, the buttons in all eight bars and the pictures in the pool view). Nothing else happens at that end: no close request, so
// [STARTUP] and the placement are not written, and a first run's hint opens no help viewer. A program that shows no main window exits
// with code 1. Without the variable nothing changes.
namespace startupprobe {

inline const char* const kQuitWhenShown = "QUORVANE_QUIT_WHEN_SHOWN";

// Whether this run was asked to end at its first paint.
bool quitWhenShownAsked();

// Called once the main window is shown (or start-up made none): ends the run at the
// window's first paint when asked. describe gives the line's text after "shown WxH".
void quitAtFirstPaint(QWidget* window, QByteArray (*describe)(QWidget*));

}  // namespace startupprobe
