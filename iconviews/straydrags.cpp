#include "iconviews/straydrags.h"

#include "iconviews/dragprotocol.h"

#include <QDropEvent>

StrayDragGuard::StrayDragGuard(QObject* parent) : QObject(parent) { }

bool StrayDragGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop && type != QEvent::DragLeave)
        return QObject::eventFilter(watched, event);
    // The desktop's drag reaches a window first, and the window hands it to its widgets: a
    // drag refused at the window never reaches them.
    if (!watched->isWindowType())
        return QObject::eventFilter(watched, event);
    if (type == QEvent::DragLeave) {
        m_stray = false;
        return QObject::eventFilter(watched, event);
    }
    auto* e = static_cast<QDropEvent*>(event);
    if (type == QEvent::DragEnter)
        m_stray = iconviews::dragprotocol::fromOutside(*e) && e->buttons() == Qt::NoButton;
    if (!m_stray)
        return QObject::eventFilter(watched, event);
    iconviews::dragprotocol::refuseDrop(*e);
    // A drop ends the drag; the next one is judged as it enters.
    if (type == QEvent::Drop)
        m_stray = false;
    return true;
}
