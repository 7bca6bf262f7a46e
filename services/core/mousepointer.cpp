/*
 * Shows or clears a wait pointer; without a GUI application both calls do nothing.
 */
#include "services/core/mousepointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace services {

void setHourglass(bool on)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        restoreDefaultPointer();
}

void restoreDefaultPointer()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Override cursors stack, so this pops every one, clearing nested hourglasses at once.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace services
