#pragma once

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

namespace qvtest {

// The right button as a desktop gives it: the press, the context menu request the window
// system sends with the press, and the release, with the event loop running between them.
// QTest's press alone sends no context menu request.
inline void rightClick(QWidget* widget, Qt::KeyboardModifiers modifiers, QPoint at)
{
    QTest::mousePress(widget, Qt::RightButton, modifiers, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at), modifiers);
    QCoreApplication::sendEvent(widget, &request);
    QCoreApplication::processEvents();
    QTest::mouseRelease(widget, Qt::RightButton, modifiers, at);
    QCoreApplication::processEvents();
}

// The same in the widget's middle, without modifiers.
inline void rightClick(QWidget* widget)
{
    rightClick(widget, {}, widget->rect().center());
}

// Clicks an item of a shown popup menu where the menu draws it. False when the menu is not
// shown or does not show the item.
inline bool clickMenuItem(QMenu* menu, QAction* item)
{
    if (!menu->isVisible() || !item->isVisible() || !menu->actions().contains(item))
        return false;
    const QPoint at = menu->actionGeometry(item).center();
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    return true;
}

}  // namespace qvtest
