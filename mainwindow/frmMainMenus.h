#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class GridView;
class ImageView;
class QAction;
class QMenu;
class QWidget;
class Rotavex;
class frmMain;
struct AddAppHost;
class ZoomPoolView;

// The main window's menu bar, its option toggles, its shortcut keys and the routing of the
// mouse wheel. Every item is a public member named as the window's control; most only start
// a routine that another controller owns. An item whose routine is not built yet exists
// with its caption, disabled, and is connected by whoever builds it:
//   File  mnuIconPropertiesBrief (F3), mnuIconProperties (F4)
//   Sets  mnuAlignment (F2)
//   Commands mnuSplitCommandLines
// Connect to the item's triggered signal and enable it: the keys trigger the same item.
class frmMainMenus : public QObject
{
    Q_OBJECT
public:
    explicit frmMainMenus(frmMain& form);
    ~frmMainMenus() override;

    QMenu* mnuFile = nullptr;
    QAction* mnuSaveSet = nullptr;
    QAction* mnuDeleteSet = nullptr;
    QAction* mnuSavePool = nullptr;
    QAction* mnuDeletePool = nullptr;
    QAction* mnuLaunchCC2 = nullptr;
    QAction* mnuIconPropertiesBrief = nullptr;
    QAction* mnuIconProperties = nullptr;
    QAction* mnuExit = nullptr;

    QMenu* mnuSets = nullptr;
    QAction* mnuNumberOfButtons = nullptr;
    QAction* mnuSetMissingIcons = nullptr;
    QAction* mnuZoomIcons = nullptr;
    QAction* mnuShrinkIcons = nullptr;
    QAction* mnuAutoClear = nullptr;
    QAction* mnuAskToOverwriteChanges = nullptr;
    QAction* mnuShowMissingIconsOnLoadSet = nullptr;
    QAction* mnuReloadCurrentIconBarSet = nullptr;
    QAction* mnuClearCurrentIconBarSet = nullptr;
    QAction* mnuMultiDeleteFromIconBarSet = nullptr;
    QAction* mnuSwapPullDownMenuStructure = nullptr;
    QAction* mnuSwapIconBars = nullptr;
    QAction* mnuAlignment = nullptr;
    QAction* mnuShowLoadedIconBars = nullptr;
    QAction* mnuShowAllIconBars = nullptr;
    QAction* mnuHideAllIconBars = nullptr;
    QAction* mnuMyIconBarAlignment = nullptr;
    QAction* mnuCC2IconBarAlignment = nullptr;

    QMenu* mnuPools = nullptr;
    QAction* mnuCountPoolPics = nullptr;
    QAction* mnuPoolMissingIcons = nullptr;
    QAction* mnuPoolSortOrder = nullptr;  // the pool tools' item
    QAction* mnuShowLabels = nullptr;  // the pool tools' item
    QAction* mnuZoomPoolIcons = nullptr;
    QAction* mnuUnSelectAll = nullptr;  // the pool tools' item
    QAction* mnuShowMissingIconsOnLoadPool = nullptr;
    QAction* mnuClearCurrentPool = nullptr;
    QAction* mnuMultiDeleteFromPool = nullptr;
    QAction* mnuRemoveMissingIcons = nullptr;
    QAction* mnuUpdateInternalBitmaps = nullptr;
    QAction* mnuScanAllPics = nullptr;

    QMenu* mnuCommands = nullptr;
    QAction* mnuCommandList = nullptr;
    QAction* mnuConfirmCommandListDeletes = nullptr;
    QAction* mnuScriptCommandsList = nullptr;
    QAction* mnuSplitCommandLines = nullptr;

    QMenu* mnuOptions = nullptr;
    QAction* mnuScanFileExclusionList = nullptr;
    QAction* mnuInternalCC2PicSupport = nullptr;
    QAction* mnuAddApplication = nullptr;
    // The sub menu of one "Restore Original <file>" item per application; its design item
    // "No MNUs" (mnuRestoreOriginalMnuItem(0)) stands there until the items are built.
    QMenu* mnuRestoreOriginalMnu = nullptr;
    QAction* mnuFindCC2Directory = nullptr;
    QAction* mnuCenterForm = nullptr;
    QAction* mnuLoadIniFile = nullptr;
    QAction* mnuViewLog = nullptr;

    QMenu* mnuHelp = nullptr;
    QAction* mnuIconBarSets = nullptr;
    QAction* mnuIconPools = nullptr;
    QAction* mnuIssuesAndFixes = nullptr;
    QAction* mnuAllHelpTopics = nullptr;
    QAction* mnuAbout = nullptr;

    // The wheel control "rvMain".
    Rotavex* rvMain = nullptr;

    // The start-up run of every option toggle: each setting is read (a stored "1" or "0"
    // counts as "True" or "False"), its mirror set to the opposite and the toggle run once,
    // so mirror, stored "True"/"False", check mark and caption agree. Run once per start.
    void InitToggles();

    // Click handlers with more than one line.
    void mnuDeleteSet_Click();
    void mnuDeletePool_Click();
    void mnuLaunchCC2_Click();
    void mnuNumberOfButtons_Click();
    void mnuClearCurrentIconBarSet_Click();
    void mnuSwapPullDownMenuStructure_Click();
    void mnuCountPoolPics_Click();
    void mnuZoomPoolIcons_Click();

    // The form's KeyDown (KeyPreview): runs the key's command; the key goes on.
    void Form_KeyDown(int KeyCode, int Shift);

    // Controls the wheel scrolls, compared in the order grids first, then image views,
    // each in the order registered (the pool view is registered by the window).
    void registerWheelGrid(GridView* grid);
    void registerWheelImageView(ImageView* view);
    // The WheelRotate handler of rvMain.
    void rvMain_WheelRotate(qint16 iRotationAmount, int VirtualKeysDown, int X, int Y, QWidget* hWndRotatingOver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createFileMenu();
    void createSetsMenu();
    void createPoolsMenu();
    void createCommandsMenu();
    void createOptionsMenu();
    void createHelpMenu();
    QAction* item(QMenu* menu, const char* name, const QString& caption);
    // An item whose routine comes with a later piece of work: there, but disabled.
    QAction* later(QMenu* menu, const char* name, const QString& caption);
    void addToggle(QAction* action, const char* key, const char* section, const char* def, bool& mirror,
        const QString& onText, const QString& offText);
    void runToggle(int index);
    // The picture-library toggle sets its caption before its mark, and once the window has
    // loaded, docks the bars again and says a restart may be needed.
    void picsAreIconsChanged();
    AddAppHost addAppHost();

    struct Toggle {
        QAction* action;
        QString key;
        QString section;
        QString def;
        bool* mirror;
        QString onText;
        QString offText;
    };

    frmMain& m_form;
    QList<Toggle> m_toggles;
    QList<QPointer<GridView>> m_wheelGrids;
    QList<QPointer<ImageView>> m_wheelViews;
    // The pool picture size window while it is open, and the pool view as it sees it.
    QPointer<QWidget> m_zoom;
    std::unique_ptr<ZoomPoolView> m_zoomView;
    // The command keys' presses the preview delivers itself (more than one when a command
    // lets another key run), and the one delivered last, whose hand-on to the parents of its
    // first receiver is already done: the preview runs once per press.
    QList<const QEvent*> m_deliveringPresses;
    const QEvent* m_deliveredPress = nullptr;
};
