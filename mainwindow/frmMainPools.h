#pragma once

#include "setspools/PoolWindow.h"

#include <QObject>
#include <QString>

#include <functional>

class ImageView;
class PoolTools;
class QAction;
class QMenu;
class frmMain;
class frmMainPoolFiles;
class frmMainStrips;

namespace modFrmMain {
class PoolScanBar;
}

// The pool frame's behaviour: which pool the pool view shows (the pool strip's choice, Clear
// Pool Area, Insert Other Pool, the pool button's right-click menu), the pool view with its
// drops and tools, Add Icons and Save Pool. The strip and the header's widgets are
// frmMainStrips'; the pool reader and writer work through frmMainPoolFiles.
class frmMainPools : public QObject, public PoolWindow
{
    Q_OBJECT
public:
    // The Pools menu's items of the pool tools go into poolsMenu when one is given (the
    // window's menus controller places them itself).
    frmMainPools(frmMain& form, frmMainStrips& strips, frmMainPoolFiles& files, modFrmMain::PoolScanBar& front,
        QMenu* poolsMenu = nullptr);
    ~frmMainPools() override;

    ImageView* PoolImageView = nullptr;
    PoolTools* tools = nullptr;
    QMenu* mnuRightClickPoolMenu = nullptr;
    QAction* popmnuRestorePoolBackup = nullptr;
    QAction* popmnuClearPool = nullptr;
    QAction* popmnuAddPoolToPool = nullptr;
    QAction* mnuOpenMnuPoolFile = nullptr;
    QAction* popmnuPoolExit = nullptr;
    QMenu* mnuRightClickAddIconMenu = nullptr;
    QAction* popmnuAddIconGotoCC2 = nullptr;
    QAction* popmnuAddIconGotoQVN = nullptr;
    QAction* popmnuAddIconHelp = nullptr;
    QAction* popmnuAddIconIconExit = nullptr;

    // Runs after the pool view was laid out over the frame (the brief strip goes under it).
    std::function<void()> poolViewPlaced;

    // Pool selection allowed; other parts clear it for a moment while their dialogs run.
    bool mbIconBarPool_Reload = true;
    // The main window is still loading: a custom pool is read by the start-up itself.
    bool mbLoading = false;

    void optIconPoolClick(qint16 Index);
    void UnClickAllOptPool(qint16 iExclude);
    void optIconPool_MouseDown(qint16 Index, Qt::MouseButton Button);
    void popmnuAddPoolToPool_Click();
    // "Clear Pool Area" (also the Pools menu's item and the scans).
    void popmnuClearPool_Click();
    void mnuOpenMnuPoolFile_Click();
    void popmnuRestorePoolBackup_Click();
    // "&Missing Icons List" of the Pools menu: the pool's pictures whose file is missing.
    void mnuPoolMissingIcons_Click();
    void cmdSavePool_Click();
    void cmdAddPoolIcons_Click();
    void ShowAddIconsDlg(const QString& sStartDir);
    // What the shown pool allows of Add Icons and Save Pool: ALL takes pictures but has no
    // file to save, an application's pool and the library's take neither, a custom pool
    // both. Whatever brings a pool into the view says so here, and nothing else sets them.
    void setPoolButtons(bool addIcons, bool savePool);
    // The blank custom pool as the pool shown: the panel and the pool button say "Blank", the
    // view takes drops as the custom pool does, and Add Icons and Save Pool are on. The pool
    // reader and the pool's choice do the same for a pool read.
    void showBlankPool();
    // Multi-delete locks the two buttons; unlocked they show what the shown pool allows
    // again, not a fixed enabled state.
    void lockPoolButtons(bool locked);

    // PoolWindow
    ImageView& poolView() override { return *PoolImageView; }
    PoolsWindow& poolFiles() override;
    QImage sourcePicture(const QString& src, const QString& bar, const QString& idx) override;
    void setMainEnabled(bool enabled) override;
    void saveCurrentPool() override;
    void savePool() override;
    QWidget* questionOwner() override;

private:
    QString currentPoolFile() const;
    // The pool reader on the pool view, which takes the host's picture library first.
    bool readPool(qint16 Index, QString& file);
    // Leaving a pool whose pictures have no file of their own (a combined pool, a blank one
    // pictures were dropped into) loses them: the exit's question, True when the user keeps
    // the pool.
    bool keepsUnsavedPool(const QString& sAction) const;
    void applyPoolButtons();
    // The pool view's first place, before the window's frame layout gives it its size.
    void placePoolView();
    void createMenus();

    frmMain& m_form;
    frmMainStrips& m_strips;
    frmMainPoolFiles& m_files;
    modFrmMain::PoolScanBar& m_front;
    QString m_addIconsFolder;
    bool m_addIconsAllowed = false;
    bool m_savePoolAllowed = false;
    bool m_poolButtonsLocked = false;
};
