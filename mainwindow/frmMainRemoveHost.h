#pragma once

#include "buttonedit/RemoveWindow.h"

#include <QObject>

class frmMain;
class frmMainCommandDrop;
class frmMainMultiDelete;
class frmMainRemove;

// Removing, the trash, command-row drops on the Button Info panel, multi-delete and the
// swap of two bars in the main window: makes their controllers and gives them the window
// (bars, views, trash pictures, the current set and pool files, the lock of the window's
// other tools while multi-delete runs).
class frmMainRemoveHost : public QObject, public RemoveWindow
{
    Q_OBJECT
public:
    explicit frmMainRemoveHost(frmMain& form);
    ~frmMainRemoveHost() override;

    frmMainRemove& remove() const { return *m_remove; }
    frmMainCommandDrop& commandDrop() const { return *m_commandDrop; }
    frmMainMultiDelete& multiDelete() const { return *m_multiDelete; }

    // RemoveWindow
    IconBar* iconBar(int index) override;
    ImageView* poolImageView() override;
    ImageView* imageViewHolder() override;
    QWidget* trash(int index) override;
    QWidget* mainWindow() override;
    void removePoolIcon(qint32 nIdx, bool bQuiet) override;
    bool saveCurrentPool() override;
    void showIconProperties() override;
    QString currentSetFile() override;
    QString currentPoolFile() override;
    bool nothingLoaded() override;
    void setMultiDeleteLock(bool poolMode, bool locked) override;
    void pressCurrentSet() override;
    void pressCurrentPool() override;

private:
    frmMain& m_form;
    frmMainRemove* m_remove;
    frmMainCommandDrop* m_commandDrop;
    frmMainMultiDelete* m_multiDelete;
};
