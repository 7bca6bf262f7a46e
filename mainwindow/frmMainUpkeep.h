#pragma once

#include "setspools/AppRegistry.h"

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class frmMain;

// The first run's setup of the host (its menu files and icons kept in "QVN Backup", the
// start-up set, the program's pictures copied into the host) and the Restore Original items
// that copy a kept menu file back.
class frmMainUpkeep : public QObject
{
    Q_OBJECT
public:
    explicit frmMainUpkeep(frmMain& form);

    // Each step runs on its own: a failing one is reported and the next still runs. What
    // the host folder refused of it is said once, at the end of its writes there.
    void DoVirginRun();
    // A Restore Original item: its menu file is the action's data, its slot its "Tag".
    void mnuRestoreOriginalMnuItem_Click(QAction* item);
    // Every item of the sub menu, present and later, runs the restore.
    void connectRestoreMenu(QMenu* mnuRestoreOriginalMnu);
    // One item per application, in slot order: "Restore Original " + its menu file, its
    // slot as Tag. Items of a longer registry go; with no application the design item
    // "No MNUs" stays.
    static void SetupRestoreItems(QMenu* mnuRestoreOriginalMnu, const QList<appregistry::AppSlot>& apps);

private:
    frmMain& m_form;
};
