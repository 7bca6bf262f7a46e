#pragma once

#include "commands/frmScriptCommandsList.h"

#include <QApplication>
#include <QPointer>

// Closes every script list window a test opened, its list taken as saved.
inline void closeScriptListWindows()
{
    // Closing a list window deletes its filter tool, another top-level window.
    QList<QPointer<frmScriptCommandsList>> lists;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* list = qobject_cast<frmScriptCommandsList*>(w))
            lists << list;
    for (const QPointer<frmScriptCommandsList>& list : lists)
        if (list) {
            list->spread().setChangeMade(false);
            list->close();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
