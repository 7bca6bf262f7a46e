#pragma once

#include "files/scanfronts.h"

#include <QList>
#include <QMainWindow>

#include <memory>

class IconBar;
class IconBarsSetHost;
class SetsWindow;
class frmMainSets;
class frmMainPoolFiles;
class frmMainMenus;
class PoolsWindow;
class frmMainStrips;
class frmMainTabOrder;
class frmMainButtonInfoHost;
class frmMainRemoveHost;
class frmMainFrames;
class frmMainHolder;
class frmMainPools;
class frmMainCommands;
class frmMainDock;
class frmMainIconProps;
class frmMainStartup;
class frmMainUpkeep;
class QAction;
class QCloseEvent;
class QImage;
class QLabel;
class QProgressBar;

namespace modFrmMain {
class PoolScanBar;
}

// The main window. For now it stands up, titled with the program's name and version, in
// its remembered placement; holds its eight icon bars with their docking and the view
// items of its Sets menu; ends the first run, and ends the program when it is closed.
// It is the scans' front of the window (enabled state, repainting, the status panel "Misc")
// and holds the pool's front (its progress bar and view) until the pool frame does.
class frmMain : public QMainWindow, public modFrmMain::ScanStatus
{
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The main window while it exists (the last one made), else nullptr.
    static frmMain* instance();

    // The icon bars "cc2IconBar(0)" to "cc2IconBar(7)"; an element's index is its icon bar
    // index.
    QList<IconBar*> cc2IconBar;

    // Docks the bars at the window's edges by their codes in giBarAlign and gives every
    // placed bar the visibility bVisible; nothing while the window is minimised.
    void AlignBars(bool bVisible);
    // True: every placed bar shown; false: every bar hidden.
    void ShowIconBars(bool bVisible);
    // The bar name pictures shown or hidden ("Toggle IconBar Names"); placeBarNames has them
    // follow the bars while shown, as the frame layout's last step.
    void cmdShowIconBarNames_Click();
    void placeBarNames();
    // "IconBar Alignment... [F2]": the alignment dialog, modal.
    void mnuAlignment_Click();
    // The stored view mode shown (SetViewStatus with [ALIGNMENT] View).
    void SetAlignStatus();
    // Shows the view mode (upper-cased) in the status panel "View" and by the check mark
    // of its item in the Sets menu.
    void SetViewStatus(const QString& sAlign);
    // The full re-layout the window's resize runs.
    void ResizeForm();
    // The frame layout in the space the docked bars leave (frmMainFrames).
    void CenterFrames(int iLeftBars, int iTopBars, int iRightBars, int iBottomBars);
    frmMainFrames& frames() const { return *m_frames; }

    // The set reader (setspools/setreader.h): the set of application slot Index (0-52;
    // sMnuPath for the custom slot 52, empty asks) into the bars.
    bool bLoadIconBarSet(qint16 Index, const QString& sMnuPath);
    // Shrink Icons and Zoom Icons of the Sets menu.
    void mnuShrinkIcons_Click();
    void mnuZoomIcons_Click();
    // The window as the set reader and the set menu items see it.
    SetsWindow& setsWindow();
    // The option "Show Missing Icons on Load" of the Sets menu.
    bool mbShowMissingIconsOnLoadSet = false;
    // True from the window's initialisation to the end of its load.
    bool mbLoading = true;
    // The set selection (setspools/SetSelection.h, held by frmMainSets).
    void optIconBarSetClick(qint16 Index);
    void UnClickAllOptSet(qint16 iExclude);

    // The pool reader (setspools/poolreader.h): the pool of application slot Index (0-53;
    // sFile for the custom slot 52, empty asks) into the pool view; sFile returns the path.
    bool bLoadIconPoolImages(qint16 Index, QString& sFile);
    // The pool writer (setspools/poolwriter.h): the Save Pool dialog, and the quiet save of
    // the current pool to its own file.
    bool SavePool();
    bool SaveCurrentPool();
    // The window as the pool reader and writer see it.
    PoolsWindow& poolsWindow();

    // The handlers of the scan and pool upkeep menu items.
    void mnuScanAllPics_Click();
    void mnuUpdateInternalBitmaps_Click();
    void mnuRemoveMissingIcons_Click();

    // The scans' view of the window.
    void setMainEnabled(bool enabled) override;
    void refreshMain() override;
    void setMiscStatus(const QString& text) override;
    void resizeForm() override;

    // What the set writer reads of the window: the eight bars and the current set.
    IconBarsSetHost& setWriterHost() const;
    frmMainSets& sets() const { return *m_sets; }

    // The application registry rebuilt into both strips (frmMainStrips), and the pool
    // strip's choice, which the pool selection carries out.
    void SetupValidApps();
    void optIconPoolClick(qint16 Index);
    frmMainStrips& strips() const { return *m_strips; }
    // The pool selection, the pool view with its drops and tools, Add Icons, Save Pool.
    frmMainPools& pools() const { return *m_pools; }
    // The bars' docking, their name pictures and the alignment dialog.
    frmMainDock& dock() const { return *m_dock; }
    // The Button Info panel (buttonedit/frmMainButtonInfo.h: selection, editing, split mode).
    frmMainButtonInfoHost& buttonInfo() const { return *m_buttonInfo; }
    // The icon properties views (buttonedit/frmMainIconProps.h): the brief strip under the
    // pool view (F3) and the Button Properties window (F4).
    void ToggleIconPropertiesBrief();
    void ShowIconProperties();
    frmMainIconProps& iconProps() const { return *m_iconProps; }
    // Removing, the trash, command-row drops, multi-delete and the swap (frmMainRemoveHost).
    frmMainRemoveHost& removal() const { return *m_removal; }
    void RemoveIconBarIcon(int nBar, int nBtn, bool bQuiet);
    void RemovePoolIcon(qint32 nIdx, bool bQuiet);
    void BeginMultiDeleteFromIconBarSet();
    void BeginMultiDeleteFromPool();
    void mnuSwapIconBars_Click();
    // The picture a drop takes from the bar or pool view it was dragged from (SRC "BAR"
    // with the bar's index in bar, or "POOL"); none when that control does not exist.
    QImage sourcePicture(const QString& src, const QString& bar, const QString& idx) const;

    // Start-up and shutdown (frmMainStartup); first run and Restore Original (frmMainUpkeep).
    void InitVars();
    void SetStartupDisplay();
    void WriteStartupDisplay();
    void DoVirginRun();
    void mnuRestoreOriginalMnuItem_Click(QAction* item);
    frmMainStartup& startup() const { return *m_startup; }
    // The holder view and the Pools help button (frmMainHolder); the main panels hidden or
    // shown around the resize's re-layout (frmMainStartup).
    void SetupHolder();
    void ShowMainPanels(bool bVisible);
    frmMainHolder& holder() const { return *m_holder; }
    frmMainUpkeep& upkeep() const { return *m_upkeep; }
    // The command builder panel (commands/frmMainCommands.h), shown by F5.
    frmMainCommands& commands() const { return *m_commands; }
    // The menu bar, option toggles, shortcut keys and wheel routing.
    frmMainMenus& menus() const { return *m_menus; }
    // The window as the pool reader and writer see it, with the pool's load option.
    frmMainPoolFiles& poolFiles() const { return *m_poolFiles; }

    // The pool's front: its progress bar and the pool view, once the window has one.
    modFrmMain::PoolScanBar& poolFront() const { return *m_poolFront; }
    // Tab and Backtab over the frames.
    frmMainTabOrder& tabOrder() const { return *m_tabOrder; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Form_Load();
    bool Form_QueryUnload();

    QWidget* m_barArea = nullptr;
    QLabel* m_viewPanel = nullptr;
    QLabel* m_mnuFilePanel = nullptr;
    std::unique_ptr<frmMainSets> m_sets;
    std::unique_ptr<frmMainPoolFiles> m_poolFiles;
    frmMainStrips* m_strips = nullptr;
    frmMainPools* m_pools = nullptr;
    frmMainButtonInfoHost* m_buttonInfo = nullptr;
    frmMainIconProps* m_iconProps = nullptr;
    frmMainRemoveHost* m_removal = nullptr;
    frmMainFrames* m_frames = nullptr;
    frmMainHolder* m_holder = nullptr;
    frmMainDock* m_dock = nullptr;
    frmMainUpkeep* m_upkeep = nullptr;
    frmMainStartup* m_startup = nullptr;
    QLabel* m_miscPanel = nullptr;
    QProgressBar* pbScanNewPoolProgress = nullptr;
    std::unique_ptr<modFrmMain::PoolScanBar> m_poolFront;
    frmMainMenus* m_menus = nullptr;
    frmMainCommands* m_commands = nullptr;
    std::unique_ptr<frmMainTabOrder> m_tabOrder;
};
