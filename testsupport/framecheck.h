#pragma once

#include <QStringList>

class QWidget;

// What a user cannot see of a window as it opens: every shown control that reaches outside
// the window or outside the control that holds it, every caption wider or taller than the
// room its control gives it, and a title wider than the window's title bar can show. One
// line per fault, naming the control (its objectName, else its class) and the sizes.
// Controls inside a scrolling view's viewport are left to the view: they scroll into sight.
namespace qvtest {

QStringList frameFaults(const QWidget& window);

// A window's faults as one message for a failed check, naming the window.
QString frameFaultText(const QWidget& window, const QStringList& faults);

}  // namespace qvtest
