#pragma once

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

    // Each step runs on its own: a failing one is reported and the next still runs. True
    // when every step succeeded.
    bool DoVirginRun();
    // A Restore Original item: its menu file is the action's data, its slot its "Tag".
    void mnuRestoreOriginalMnuItem_Click(QAction* item);
    // Every item of the sub menu, present and later, runs the restore.
    void connectRestoreMenu(QMenu* mnuRestoreOriginalMnu);

private:
    frmMain& m_form;
};
