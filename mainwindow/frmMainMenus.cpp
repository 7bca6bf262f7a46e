/*
 * Builds the main window's menu bar (File, Sets, Pools, Commands, Options, Help) and connects each
 * action to a handler on the form, on one of its parts, or on a click method of this class. On/off
 * items are recorded by addToggle while the menus are built; InitToggles later reads their stored
 * values from the ini and applies them through runToggle, the same path a click takes. An
 * application-wide event filter turns presses of the main window's command keys into Form_KeyDown
 * calls, which trigger the matching enabled action or move the form to a screen edge, and then
 * hands the press on to the focused control. A Rotavex wheel source sends wheel turns to the
 * registered grids and image views that lie under the pointer.
 */
#include "mainwindow/frmMainMenus.h"

#include "mainwindow/frmAddApp.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPoolFiles.h"
#include "mainwindow/frmMainHolder.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainSets.h"
#include "mainwindow/frmMainStrips.h"
#include "mainwindow/mainkeys.h"
#include "mainwindow/modMainStartup.h"
#include "mainwindow/modMainViews.h"

#include "buttonedit/fraButtonInfo.h"
#include "commands/frmMainCommands.h"
#include "grid/GridView.h"
#include "grid/core/Spread.h"
#include "commands/scriptlists.h"
#include "files/frmExlusionList.h"
#include "files/modFrmMainScans.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "iconviews/frmBarInfo.h"
#include "iconviews/frmZoomPoolImageSize.h"
#include "platform/shell.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/mousepointer.h"
#include "services/core/vbkeys.h"
#include "services/frmAbout.h"
#include "services/modHelp.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"
#include "setspools/AppStrip.h"
#include "setspools/IconBarsSetHost.h"
#include "setspools/SetSelection.h"
#include "setspools/modFrmMainSaveSet.h"
#include "setspools/pooltools.h"
#include "setspools/setreader.h"
#include "wheelcontrol/Rotavex.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace {

// Set index that stands for "no set loaded": clearing passes it to pressSetButton and
// optIconBarSetClick, and Swap Pull-Down refuses to run while giCurSet equals it.
constexpr qint16 kNoSet = 51;

// The text a toggle writes to the ini; storedToggle reads it back.
QString trueFalse(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// A stored toggle: "True" or "1" is on, "False" or "0" off (older files hold the numbers);
// anything else counts as the default.
bool storedToggle(const QString& stored, const QString& def)
{
    // Trimmed first, so a stored " True " still counts as on.
    const QString v = stored.trimmed();
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1"))
        return true;
    if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0"))
        return false;
    // Anything unrecognised falls back to the default: stored "yes" with default "True" gives on,
    // with default "False" gives off. The default itself is compared exactly, so only "True" makes
    // it on.
    return def == QLatin1String("True");
}

}  // namespace

// Menus are built first so that every toggle is in m_toggles before InitToggles runs. The wheel
// registration that follows reaches the commands' grids, the pool view and the holder view, so
// those parts of the form must already exist; a null view is skipped by the register methods.
frmMainMenus::frmMainMenus(frmMain& form) : QObject(&form), m_form(form)
{
    setObjectName(QStringLiteral("frmMainMenus"));
    createFileMenu();
    createSetsMenu();
    createPoolsMenu();
    createCommandsMenu();
    createOptionsMenu();
    createHelpMenu();

    rvMain = new Rotavex(&m_form);
    rvMain->setObjectName(QStringLiteral("rvMain"));
    connect(rvMain, &Rotavex::WheelRotate, this,
        [this](qint16 amount, int keys, int x, int y, QWidget* over) { rvMain_WheelRotate(amount, keys, x, y, over); });
    for (GridView* grid : m_form.commands().grids())
        registerWheelGrid(grid);
    registerWheelImageView(m_form.pools().PoolImageView);
    registerWheelImageView(m_form.holder().ImageViewHolder);

    // Installed on the application, not on the form, so a key press reaches eventFilter before
    // whichever widget has the focus; eventFilter itself drops the presses of other windows.
    qApp->installEventFilter(this);
}

frmMainMenus::~frmMainMenus()
{
    // At shutdown the application object may already be gone, and the filter is removed only while
    // it still exists.
    if (qApp)
        qApp->removeEventFilter(this);
}

// Appends an action to the end of the menu and gives it an object name, so that it can be looked
// up by name.
QAction* frmMainMenus::item(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Adds an item that shows but starts disabled, so neither a menu click nor Form_KeyDown's run can
// trigger it.
QAction* frmMainMenus::later(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = item(menu, name, caption);
    a->setEnabled(false);
    return a;
}

void frmMainMenus::createFileMenu()
{
    // Each item is kept in a member so that Form_KeyDown can trigger it by key and other code can
    // reach it by name.
    mnuFile = m_form.menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuSaveSet = item(mnuFile, "mnuSaveSet", QStringLiteral("&Save Set"));
    connect(mnuSaveSet, &QAction::triggered, this, [this] { m_form.sets().mnuSaveSet_Click(); });
    mnuDeleteSet = item(mnuFile, "mnuDeleteSet", QStringLiteral("&Delete Set"));
    connect(mnuDeleteSet, &QAction::triggered, this, [this] { mnuDeleteSet_Click(); });
    mnuFile->addSeparator();
    mnuSavePool = item(mnuFile, "mnuSavePool", QStringLiteral("S&ave Pool"));
    connect(mnuSavePool, &QAction::triggered, this, [this] { m_form.SavePool(); });
    mnuDeletePool = item(mnuFile, "mnuDeletePool", QStringLiteral("D&elete Pool"));
    connect(mnuDeletePool, &QAction::triggered, this, [this] { mnuDeletePool_Click(); });
    mnuFile->addSeparator();
    mnuLaunchCC2 = item(mnuFile, "mnuLaunchCC2", QStringLiteral("Launch &CC2"));
    connect(mnuLaunchCC2, &QAction::triggered, this, [this] { mnuLaunchCC2_Click(); });
    mnuFile->addSeparator();
    mnuIconPropertiesBrief = item(mnuFile, "mnuIconPropertiesBrief", QStringLiteral("Icon &Properties - Brief [F3]"));
    connect(mnuIconPropertiesBrief, &QAction::triggered, &m_form, &frmMain::ToggleIconPropertiesBrief);
    mnuIconProperties = item(mnuFile, "mnuIconProperties", QStringLiteral("Icon &Properties - Full [F4]"));
    connect(mnuIconProperties, &QAction::triggered, &m_form, &frmMain::ShowIconProperties);
    mnuFile->addSeparator();
    mnuExit = item(mnuFile, "mnuExit", QStringLiteral("E&xit"));
    connect(mnuExit, &QAction::triggered, this, [this] { m_form.close(); });
}

void frmMainMenus::createSetsMenu()
{
    mnuSets = m_form.menuBar()->addMenu(QStringLiteral("&Sets"));
    mnuSets->setObjectName(QStringLiteral("mnuSets"));
    mnuNumberOfButtons = item(mnuSets, "mnuNumberOfButtons", QStringLiteral("IconBars Icons &Count [F11]"));
    connect(mnuNumberOfButtons, &QAction::triggered, this, [this] { mnuNumberOfButtons_Click(); });
    mnuSetMissingIcons = item(mnuSets, "mnuSetMissingIcons", QStringLiteral("&Missing Icons List"));
    connect(mnuSetMissingIcons, &QAction::triggered, this, [this] { m_form.sets().mnuSetMissingIcons_Click(); });
    mnuSets->addSeparator();
    mnuZoomIcons = item(mnuSets, "mnuZoomIcons", QStringLiteral("&Zoom Icons"));
    connect(mnuZoomIcons, &QAction::triggered, &m_form, &frmMain::mnuZoomIcons_Click);
    mnuShrinkIcons = item(mnuSets, "mnuShrinkIcons", QStringLiteral("Shrin&k Icons"));
    connect(mnuShrinkIcons, &QAction::triggered, &m_form, &frmMain::mnuShrinkIcons_Click);
    mnuSets->addSeparator();
    // Toggles start with no caption: addToggle sets the caption and check mark from the current
    // mirror value.
    mnuAutoClear = item(mnuSets, "mnuAutoClear", QString());
    // The arguments are the ini key, ini section, default text and the global flag the item
    // mirrors.
    addToggle(mnuAutoClear, "AutoClear", "SETS", "False", gbAutoClear, QStringLiteral("Au&to-Clear IconBar Sets"),
        QStringLiteral("Don't Au&to-Clear IconBar Sets"));
    mnuAskToOverwriteChanges = item(mnuSets, "mnuAskToOverwriteChanges", QString());
    addToggle(mnuAskToOverwriteChanges, "AskToOverwriteChanges", "MAIN", "True", gbAskToOverwriteChanges,
        QStringLiteral("Ask to &Overwrite Changes"), QStringLiteral("Don't Ask to &Overwrite Changes"));
    mnuShowMissingIconsOnLoadSet = item(mnuSets, "mnuShowMissingIconsOnLoadSet", QString());
    addToggle(mnuShowMissingIconsOnLoadSet, "ShowMissingIconsOnLoadSet", "SETS", "True",
        m_form.mbShowMissingIconsOnLoadSet, QStringLiteral("S&how Missing Icons on Load"),
        QStringLiteral("Don't S&how Missing Icons on Load"));
    mnuSets->addSeparator();
    mnuReloadCurrentIconBarSet
        = item(mnuSets, "mnuReloadCurrentIconBarSet", QStringLiteral("&Reload Current IconBar Set"));
    // Reload goes through the ordinary set click with the current set index, so it loads the set
    // the same way a set button does.
    connect(mnuReloadCurrentIconBarSet, &QAction::triggered, this, [this] { m_form.optIconBarSetClick(giCurSet); });
    mnuClearCurrentIconBarSet
        = item(mnuSets, "mnuClearCurrentIconBarSet", QStringLiteral("Cl&ear Current IconBar Set"));
    connect(mnuClearCurrentIconBarSet, &QAction::triggered, this, [this] { mnuClearCurrentIconBarSet_Click(); });
    mnuMultiDeleteFromIconBarSet
        = item(mnuSets, "mnuMultiDeleteFromIconBarSet", QStringLiteral("Multi-&Delete - IconBars [F7]"));
    connect(mnuMultiDeleteFromIconBarSet, &QAction::triggered, &m_form, &frmMain::BeginMultiDeleteFromIconBarSet);
    mnuSets->addSeparator();
    mnuSwapPullDownMenuStructure
        = item(mnuSets, "mnuSwapPullDownMenuStructure", QStringLiteral("Swap &Pull-Down Menu Structure [F10]"));
    connect(mnuSwapPullDownMenuStructure, &QAction::triggered, this, [this] { mnuSwapPullDownMenuStructure_Click(); });
    mnuSwapIconBars = item(mnuSets, "mnuSwapIconBars", QStringLiteral("S&wap IconBars [F9]"));
    connect(mnuSwapIconBars, &QAction::triggered, &m_form, &frmMain::mnuSwapIconBars_Click);
    mnuAlignment = item(mnuSets, "mnuAlignment", QStringLiteral("IconBar &Alignment... [F2]"));
    connect(mnuAlignment, &QAction::triggered, this, [this] { m_form.mnuAlignment_Click(); });
    mnuSets->addSeparator();

    // The view modes carry a check mark: the window's view status sets it.
    const auto view = [this](const char* name, const QString& caption, void (*mode)()) {
        // Each view mode calls a free function through a plain pointer; the lambda copies the
        // pointer, so nothing from this call has to outlive it.
        QAction* a = item(mnuSets, name, caption);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [mode] { mode(); });
        return a;
    };
    mnuShowLoadedIconBars
        = view("mnuShowLoadedIconBars", QStringLiteral("Show &Loaded IconBars"), &modMain::ShowLoadedIconBars);
    mnuShowAllIconBars = view("mnuShowAllIconBars", QStringLiteral("&Show All IconBars"), &modMain::ShowAllIconBars);
    mnuHideAllIconBars = view("mnuHideAllIconBars", QStringLiteral("&Hide All IconBars"), &modMain::HideAllIconBars);
    mnuMyIconBarAlignment = view("mnuMyIconBarAlignment", QStringLiteral("C&ustom IconBar Alignment"),
        &modMain::GetAndSetCustomIconBarAlignment);
    mnuCC2IconBarAlignment = view(
        "mnuCC2IconBarAlignment", QStringLiteral("CC&2 IconBar Alignment"), &modMain::GetAndSetCC2IconBarAlignment);
}

void frmMainMenus::createPoolsMenu()
{
    mnuPools = m_form.menuBar()->addMenu(QStringLiteral("&Pools"));
    mnuPools->setObjectName(QStringLiteral("mnuPools"));
    // The pool tools own these actions and the same QAction objects are added here as well, so the
    // header buttons and the menu share one caption and state.
    PoolTools& tools = *m_form.pools().tools;
    mnuCountPoolPics = item(mnuPools, "mnuCountPoolPics", QStringLiteral("Pool Icons &Count [F12]"));
    connect(mnuCountPoolPics, &QAction::triggered, this, [this] { mnuCountPoolPics_Click(); });
    mnuPoolMissingIcons = item(mnuPools, "mnuPoolMissingIcons", QStringLiteral("&Missing Icons List"));
    connect(mnuPoolMissingIcons, &QAction::triggered, this, [this] { m_form.pools().mnuPoolMissingIcons_Click(); });
    mnuPools->addSeparator();
    // The pool tools' own items keep their captions in step with the header's buttons.
    mnuPoolSortOrder = tools.mnuPoolSortOrder;
    mnuShowLabels = tools.mnuShowLabels;
    mnuPools->addActions({mnuPoolSortOrder, mnuShowLabels});
    mnuZoomPoolIcons = item(mnuPools, "mnuZoomPoolIcons", QStringLiteral("&Zoom Pool Icons  [F6]"));
    connect(mnuZoomPoolIcons, &QAction::triggered, this, [this] { mnuZoomPoolIcons_Click(); });
    mnuUnSelectAll = tools.mnuUnSelectAll;
    mnuPools->addAction(mnuUnSelectAll);
    mnuPools->addSeparator();
    // Its mirror is a member of the pool files part, so that part must outlive this object.
    mnuShowMissingIconsOnLoadPool = item(mnuPools, "mnuShowMissingIconsOnLoadPool", QString());
    addToggle(mnuShowMissingIconsOnLoadPool, "ShowMissingIconsOnLoadPool", "POOLS", "True",
        m_form.poolFiles().mbShowMissingIconsOnLoadPool, QStringLiteral("S&how Missing Icons on Load"),
        QStringLiteral("Don't S&how Missing Icons on Load"));
    mnuPools->addSeparator();
    mnuClearCurrentPool = item(mnuPools, "mnuClearCurrentPool", QStringLiteral("Cl&ear Pool Area"));
    connect(mnuClearCurrentPool, &QAction::triggered, this, [this] { m_form.pools().popmnuClearPool_Click(); });
    mnuMultiDeleteFromPool = item(mnuPools, "mnuMultiDeleteFromPool", QStringLiteral("Multi-&Delete - Pool [F8]"));
    connect(mnuMultiDeleteFromPool, &QAction::triggered, &m_form, &frmMain::BeginMultiDeleteFromPool);
    mnuPools->addSeparator();
    mnuRemoveMissingIcons = item(mnuPools, "mnuRemoveMissingIcons", QStringLiteral("&Remove Missing Icons"));
    connect(mnuRemoveMissingIcons, &QAction::triggered, &m_form, &frmMain::mnuRemoveMissingIcons_Click);
    mnuUpdateInternalBitmaps = item(mnuPools, "mnuUpdateInternalBitmaps", QStringLiteral("Update &Internal Bitmaps"));
    connect(mnuUpdateInternalBitmaps, &QAction::triggered, &m_form, &frmMain::mnuUpdateInternalBitmaps_Click);
    mnuScanAllPics = item(mnuPools, "mnuScanAllPics", QStringLiteral("&Scan For New Pool Icons"));
    connect(mnuScanAllPics, &QAction::triggered, &m_form, &frmMain::mnuScanAllPics_Click);
}

void frmMainMenus::createCommandsMenu()
{
    mnuCommands = m_form.menuBar()->addMenu(QStringLiteral("&Commands"));
    mnuCommands->setObjectName(QStringLiteral("mnuCommands"));
    mnuCommandList = item(mnuCommands, "mnuCommandList", QStringLiteral("&Command Lines List [F5]"));
    // The commands part connects this item itself; nothing is connected to it here.
    m_form.commands().attachMenuItem(mnuCommandList);
    mnuConfirmCommandListDeletes = item(mnuCommands, "mnuConfirmCommandListDeletes", QString());
    addToggle(mnuConfirmCommandListDeletes, "ConfirmCommandListDeletes", "CMDBLDR", "True", gbConfirmCommandListDeletes,
        QStringLiteral("Confirm Command List &Deletes"), QStringLiteral("Don't Confirm Command List &Deletes"));
    // Starts disabled by later, so its opener runs only after something enables the item.
    mnuScriptCommandsList = later(mnuCommands, "mnuScriptCommandsList", QStringLiteral("&Script Commands List"));
    scriptlists::connectOpener(mnuScriptCommandsList, &m_form, true);
    mnuSplitCommandLines = later(mnuCommands, "mnuSplitCommandLines", QStringLiteral("Split Co&mmand Line"));
}

void frmMainMenus::createOptionsMenu()
{
    mnuOptions = m_form.menuBar()->addMenu(QStringLiteral("&Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuScanFileExclusionList
        = item(mnuOptions, "mnuScanFileExclusionList", QStringLiteral("Scan File &Exclusion List"));
    connect(mnuScanFileExclusionList, &QAction::triggered, this, [this] {
        // The dialog lives on the stack for the length of the modal run and is destroyed when the
        // handler returns.
        frmExlusionList dialog(&m_form);
        modPrompt::showModal(dialog);
    });
    mnuInternalCC2PicSupport = item(mnuOptions, "mnuInternalCC2PicSupport", QString());
    // The mirror of this toggle is bPicsAreIcons; runToggle sends this one item through
    // picsAreIconsChanged instead of setting its mark and caption directly.
    addToggle(mnuInternalCC2PicSupport, "InternalCC2PicsAreIcons", "MAIN", "False", bPicsAreIcons,
        QStringLiteral("Internal CC2 &Pics - CC2 Pro"), QStringLiteral("Internal CC2 &Pics - Bitmaps"));
    mnuAddApplication = item(mnuOptions, "mnuAddApplication", QStringLiteral("Add &Application"));
    connect(mnuAddApplication, &QAction::triggered, this, [this] {
        // The dialog is given the callbacks from addAppHost, through which it reaches back into
        // the form.
        frmAddApp dialog(addAppHost(), &m_form);
        modPrompt::showModal(dialog);
    });
    // A submenu holding one placeholder item, with no handler connected to it.
    mnuRestoreOriginalMnu = mnuOptions->addMenu(QStringLiteral("&Restore Original mnu"));
    mnuRestoreOriginalMnu->setObjectName(QStringLiteral("mnuRestoreOriginalMnu"));
    item(mnuRestoreOriginalMnu, "mnuRestoreOriginalMnuItem(0)", QStringLiteral("No MNUs"));
    mnuFindCC2Directory = item(mnuOptions, "mnuFindCC2Directory", QStringLiteral("&Find CC2 Folder"));
    connect(mnuFindCC2Directory, &QAction::triggered, this, [] { modMain::FindCC2Folder(); });
    mnuOptions->addSeparator();
    mnuCenterForm = item(mnuOptions, "mnuCenterForm", QStringLiteral("Center Form (Ctrl+Alt+C)"));
    connect(mnuCenterForm, &QAction::triggered, this, [this] { modUtilPos::CenterFormInWorkArea(m_form); });
    mnuLoadIniFile = item(mnuOptions, "mnuLoadIniFile", QStringLiteral("&Ini File (Ctrl+Alt+I)"));
    connect(mnuLoadIniFile, &QAction::triggered, this, [] { modIniUtil::LoadIniFile(QString()); });
    mnuViewLog = item(mnuOptions, "mnuViewLog", QStringLiteral("Today's Lo&g (Ctrl+Alt+G)"));
    connect(mnuViewLog, &QAction::triggered, this, [] { msgHandler().LoadLogFile(); });
}

// Builds the two callbacks the Add Application dialog uses: one reloads the valid applications and
// resizes the form, the other presses the current pool and set buttons again.
AddAppHost frmMainMenus::addAppHost()
{
    AddAppHost host;
    host.SetupValidApps = [this] {
        m_form.SetupValidApps();
        m_form.ResizeForm();
    };
    // The buttons are pressed again while selection is blocked: nothing is reloaded.
    host.pressCurrentButtons = [this] {
        frmMainPools& pools = m_form.pools();
        // With the reload flag off, changing the checked button does not reload the pool; the flag
        // is set back on once the buttons are updated.
        pools.mbIconBarPool_Reload = false;
        const StripButton* pool = m_form.strips().poolStrip->button(giCurPool);
        // The current pool's slot is used only when its button exists and is visible; otherwise
        // slot 53 is used instead.
        const qint16 poolSlot = pool && pool->isVisible() ? giCurPool : qint16(53);
        // Checks exactly the button whose index equals poolSlot and unchecks all others; when no
        // button has that index, every button ends up unchecked.
        for (StripButton* b : m_form.strips().poolStrip->elements())
            b->setChecked(b->index() == poolSlot);
        pools.mbIconBarPool_Reload = true;
        SetSelection& sets = m_form.sets().selection();
        sets.mbIconBarSet_Reload = false;
        const StripButton* set = m_form.strips().setStrip->button(giCurSet);
        // The same for sets: a hidden or absent current set button makes pressSetButton press
        // kNoSet, with set reloading held off around the call.
        m_form.sets().pressSetButton(set && set->isVisible() ? giCurSet : kNoSet);
        sets.mbIconBarSet_Reload = true;
    };
    return host;
}

void frmMainMenus::createHelpMenu()
{
    mnuHelp = m_form.menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    // Each help item copies its two strings into its own handler, so the strings do not depend on
    // this call.
    const auto help = [this](const char* name, const QString& caption, const QString& related, const QString& topic) {
        QAction* a = item(mnuHelp, name, caption);
        connect(a, &QAction::triggered, this, [related, topic] { modHelp::RunHelp(related, topic); });
        return a;
    };
    mnuIconBarSets
        = help("mnuIconBarSets", QStringLiteral("Icon&Bar Sets"), QStringLiteral("Set"), QStringLiteral("IconBar Set"));
    mnuIconPools
        = help("mnuIconPools", QStringLiteral("Icon &Pools"), QStringLiteral("Pool"), QStringLiteral("IconBar Pool"));
    mnuIssuesAndFixes = help("mnuIssuesAndFixes", QStringLiteral("&Issues And Fixes"), QStringLiteral("Overview"),
        QStringLiteral("Issues And Fixes"));
    // Help Topics passes two empty strings to RunHelp.
    mnuAllHelpTopics = help("mnuAllHelpTopics", QStringLiteral("&Help Topics [F1]"), QString(), QString());
    mnuHelp->addSeparator();
    mnuAbout = item(mnuHelp, "mnuAbout", QStringLiteral("&About"));
    // Shown modally from the stack, like the other dialogs of these menus.
    connect(mnuAbout, &QAction::triggered, this, [this] {
        frmAbout about(&m_form);
        modPrompt::showModal(about);
    });
}

// Records a two-state item. The mirror is referenced by pointer, so it must outlive this object;
// the flags passed in are globals or members of the form's parts.
void frmMainMenus::addToggle(QAction* action, const char* key, const char* section, const char* def, bool& mirror,
    const QString& onText, const QString& offText)
{
    // The caption and check mark are taken from the mirror's current value; InitToggles later
    // replaces that value with the stored one.
    action->setCheckable(true);
    action->setChecked(mirror);
    action->setText(mirror ? onText : offText);
    // The handler captures the toggle's index, not a pointer into m_toggles, because appending
    // later toggles may move the list's elements while an index stays valid.
    const int index = int(m_toggles.size());
    m_toggles.append({action, QString::fromLatin1(key), QString::fromLatin1(section), QString::fromLatin1(def), &mirror,
        onText, offText});
    // The handler sets the mark itself: Qt's own flip on a click would undo it.
    connect(action, &QAction::triggered, this, [this, index] { runToggle(index); });
}

// Flips the mirror, writes the new value to the ini, then shows it. For example, a mirror that is
// false becomes true, "True" is written under the toggle's key and section, and the item is
// checked and shows its on caption.
void frmMainMenus::runToggle(int index)
{
    const Toggle& t = m_toggles.at(index);
    *t.mirror = !*t.mirror;
    const bool on = *t.mirror;
    modIniUtil::WriteToIni(t.key, trueFalse(on), t.section);
    // The pics toggle has its mark and caption set by picsAreIconsChanged, which also realigns the
    // bars.
    if (t.action == mnuInternalCC2PicSupport) {
        picsAreIconsChanged();
        return;
    }
    t.action->setChecked(on);
    t.action->setText(on ? t.onText : t.offText);
}

// Finds the pics toggle's record to get its two captions; if that item was never added, nothing
// changes.
void frmMainMenus::picsAreIconsChanged()
{
    const Toggle* t = nullptr;
    for (const Toggle& candidate : std::as_const(m_toggles))
        if (candidate.action == mnuInternalCC2PicSupport)
            t = &candidate;
    if (!t)
        return;
    mnuInternalCC2PicSupport->setText(bPicsAreIcons ? t->onText : t->offText);
    mnuInternalCC2PicSupport->setChecked(bPicsAreIcons);
    // While the form is loading, as during InitToggles at startup, only the caption and check mark
    // change: no realign and no restart message.
    if (!m_form.mbLoading) {
        m_form.AlignBars(true);
        msgHandler().Message(
            services::appInfo().title + QStringLiteral(" may have to be restarted to see all pictures"),
            modPrompt::vbInformation);
    }
}

// Each mirror is set to the opposite of its stored value and runToggle flips it back. The mirror
// therefore ends at the stored value, the ini is rewritten in the "True"/"False" form, and the
// item is shown through the same path as a click. For example, a stored "1" reads as on, the
// mirror is set to off, and runToggle turns it on and writes "True".
void frmMainMenus::InitToggles()
{
    // Held for the whole loop, so every write made by runToggle happens while it exists.
    const modIniUtil::CIniWrite operation;
    for (int i = 0; i < m_toggles.size(); ++i) {
        const Toggle& t = m_toggles.at(i);
        const QString stored = modIniUtil::sGetStringFromIni(t.key, t.def, t.section);
        *t.mirror = !storedToggle(stored, t.def);
        runToggle(i);
    }
}

// Deletes the current set's file through the shared prompt.
void frmMainMenus::mnuDeleteSet_Click()
{
    const QString file = m_form.sets().setButtonFile(giCurSet);
    modFrmMain::DeleteMnuFile(file, QStringLiteral("Delete IconBar Set"), QStringLiteral("*.mnu"));
    // If the file is still there after the prompt (declined or failed), nothing more happens. When
    // the file is gone, or no file name was found, the startup set entry is cleared and the set
    // area is emptied.
    if (!file.isEmpty() && modUtilFile::bFileExist(file))
        return;
    modIniUtil::WriteToIni(QStringLiteral("SetFile"), QString(), QStringLiteral("STARTUP"));
    mnuClearCurrentIconBarSet_Click();
}

void frmMainMenus::mnuDeletePool_Click()
{
    // Same pattern as mnuDeleteSet_Click, for the current pool's file: the startup pool entry is
    // cleared and the pool area is emptied only when the file is gone or was never named.
    const QString file = m_form.poolFiles().poolButtonFile(giCurPool);
    modFrmMain::DeleteMnuFile(file, QStringLiteral("Delete Icon Pool"), QStringLiteral("*.pool"));
    if (!file.isEmpty() && modUtilFile::bFileExist(file))
        return;
    modIniUtil::WriteToIni(QStringLiteral("PoolFile"), QString(), QStringLiteral("STARTUP"));
    m_form.pools().popmnuClearPool_Click();
}

void frmMainMenus::mnuLaunchCC2_Click()
{
    // The host runs under Wine: the shell layer starts its executable through wine with an
    // argument list, in the host folder. A host file that is not there would still start
    // wine, which then fails out of sight; so it is looked for first.
    const QString exe = gsCC2Path + QStringLiteral("\\fcw32.exe");
    // The checks short-circuit: an empty host path skips the file check, and a missing executable
    // skips the start; in each case the not-found message is shown.
    const bool started = !gsCC2Path.isEmpty() && modUtilFile::bFileExist(exe)
        && plat::shell().startProgram(exe, QStringList(), gsCC2Path);
    if (!started)
        msgHandler().Message(
            QStringLiteral("Could not load CC2"), modPrompt::vbExclamation, QStringLiteral("CC2 Not Found"));
}

void frmMainMenus::mnuNumberOfButtons_Click()
{
    // The dialog always gets eight slots; when the form has fewer bars, the remaining slots stay
    // null from the {} initialiser. For example, five bars fill slots 0 to 4 and leave slots 5 to
    // 7 null.
    std::array<const IconBarModel*, 8> bars{};
    for (int i = 0; i < 8 && i < m_form.cc2IconBar.size(); ++i)
        bars[std::size_t(i)] = &m_form.cc2IconBar[i]->model();
    frmBarInfo dialog(bars, &m_form);
    modPrompt::showModal(dialog);
}

// Unpresses every set button by pressing kNoSet, then loads "no set", which empties the bars.
void frmMainMenus::mnuClearCurrentIconBarSet_Click()
{
    m_form.sets().pressSetButton(kNoSet);
    m_form.optIconBarSetClick(kNoSet);
}

// Needs a loaded set; without one only an information message is shown.
void frmMainMenus::mnuSwapPullDownMenuStructure_Click()
{
    if (giCurSet == kNoSet) {
        msgHandler().Message(QStringLiteral("Load an IconBar Set first"), modPrompt::vbInformation);
        return;
    }
    modFrmMain::SaveSetNoForm(m_form.setWriterHost(), true);
}

void frmMainMenus::mnuCountPoolPics_Click()
{
    const ImageView* pool = m_form.pools().PoolImageView;
    // A missing pool view counts as zero icons.
    const qint32 n = pool ? pool->ImageCount() : 0;
    // The pool name is looked up only for a slot inside 0 to kPoolSlots-1; otherwise it is empty,
    // giving for example "0 Icons in the  pool".
    const QString name = giCurPool >= 0 && giCurPool < kPoolSlots ? gsPoolName[std::size_t(giCurPool)] : QString();
    msgHandler().Message(QString::number(n) + QStringLiteral(" Icons in the ") + name + QStringLiteral(" pool"),
        modPrompt::vbInformation);
}

void frmMainMenus::mnuZoomPoolIcons_Click()
{
    // Without a pool view there is nothing to size, and no window opens.
    ImageView* pool = m_form.pools().PoolImageView;
    if (!pool)
        return;
    // One size window at a time, as the host's single form instance behaves.
    if (m_zoom) {
        m_zoom->raise();
        m_zoom->activateWindow();
        return;
    }
    // The zoom view over the pool is made on first use and kept for later openings.
    if (!m_zoomView)
        m_zoomView = std::make_unique<ZoomPoolViewOf<ImageView>>(*pool);
    // It opens over the Button Info frame.
    QWidget* anchor = &m_form.buttonInfo().frame();
    ZoomPlacement placement;
    // frameGeometry includes the window's frame, while mainScaleHeight below uses the client
    // height; all values are converted from pixels to twips.
    const QRect frame = m_form.frameGeometry();
    placement.mainWindow = QRect(qint32(services::twipsX(frame.x())), qint32(services::twipsY(frame.y())),
        qint32(services::twipsX(frame.width())), qint32(services::twipsY(frame.height())));
    placement.mainScaleHeight = qint32(services::twipsY(m_form.height()));
    // mapTo gives the Button Info frame's top-left in the form's own coordinates, not the
    // screen's.
    const QPoint at = anchor->mapTo(&m_form, QPoint(0, 0));
    placement.buttonInfo = QRect(qint32(services::twipsX(at.x())), qint32(services::twipsY(at.y())),
        qint32(services::twipsX(anchor->width())), qint32(services::twipsY(anchor->height())));
    m_zoom = new frmZoomPoolImageSize(*m_zoomView, placement, &m_form);
    m_zoom->show();
    // A window manager gives a newly shown tool window no keyboard focus: its Esc and F7
    // would go on to the main window (F7 there starts Multi-Delete).
    m_zoom->activateWindow();
}

// run triggers an action only when it exists and is enabled, so a disabled menu item cannot be
// reached by its key either.
void frmMainMenus::Form_KeyDown(int KeyCode, int Shift)
{
    const auto run = [](QAction* a) {
        if (a && a->isEnabled())
            a->trigger();
    };
    switch (mainkeys::command(KeyCode, Shift)) {
    case mainkeys::Command::None:
        break;
    case mainkeys::Command::CenterForm:
        run(mnuCenterForm);
        break;
    case mainkeys::Command::EdgeRight:
        // The edge moves call the positioning code directly, with 4 for right, 3 for left, 2 for
        // top and 1 for bottom.
        modUtilPos::MoveFormToScreenEdge(4, m_form);
        break;
    case mainkeys::Command::EdgeLeft:
        modUtilPos::MoveFormToScreenEdge(3, m_form);
        break;
    case mainkeys::Command::EdgeTop:
        modUtilPos::MoveFormToScreenEdge(2, m_form);
        break;
    case mainkeys::Command::EdgeBottom:
        modUtilPos::MoveFormToScreenEdge(1, m_form);
        break;
    case mainkeys::Command::IniFile:
        run(mnuLoadIniFile);
        break;
    case mainkeys::Command::TodaysLog:
        run(mnuViewLog);
        break;
    case mainkeys::Command::ZoomIcons:
        run(mnuZoomIcons);
        break;
    case mainkeys::Command::ShrinkIcons:
        run(mnuShrinkIcons);
        break;
    case mainkeys::Command::HelpTopics:
        run(mnuAllHelpTopics);
        break;
    case mainkeys::Command::Alignment:
        run(mnuAlignment);
        break;
    case mainkeys::Command::IconPropertiesBrief:
        run(mnuIconPropertiesBrief);
        break;
    case mainkeys::Command::IconProperties:
        run(mnuIconProperties);
        break;
    case mainkeys::Command::CommandList:
        run(mnuCommandList);
        break;
    case mainkeys::Command::ZoomPoolIcons:
        run(mnuZoomPoolIcons);
        break;
    case mainkeys::Command::MultiDeleteSet:
        run(mnuMultiDeleteFromIconBarSet);
        break;
    case mainkeys::Command::MultiDeletePool:
        run(mnuMultiDeleteFromPool);
        break;
    case mainkeys::Command::SwapIconBars:
        run(mnuSwapIconBars);
        break;
    case mainkeys::Command::SwapPullDown:
        run(mnuSwapPullDownMenuStructure);
        break;
    case mainkeys::Command::NumberOfButtons:
        run(mnuNumberOfButtons);
        break;
    case mainkeys::Command::CountPoolPics:
        run(mnuCountPoolPics);
        break;
    }
    // The pointer is reset after every key, including one that maps to no command.
    services::restoreDefaultPointer();
}

bool frmMainMenus::eventFilter(QObject* watched, QEvent* event)
{
    // Qt hands a press its first receiver ignores on to the parents right after that
    // receiver, with no other event in between. The press delivered below, hand-on
    // included, ends there.
    if (m_deliveredPress) {
        // When the press delivered below is ignored by its control, Qt passes that same event on
        // to the parent, and it is swallowed here so that it cannot run the command a second time;
        // any other event clears the mark.
        if (event == m_deliveredPress && event->type() == QEvent::KeyPress)
            return true;
        m_deliveredPress = nullptr;
    }
    // A press that this filter is delivering itself passes through untouched; without this, the
    // notify below would come back here and run the command again.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || m_deliveringPresses.contains(event))
        return QObject::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    // Only keys of the main window itself: its dialogs and other windows have their own.
    if (w->window() != &m_form)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int keyCode = vbkeys::keyCode(*key);
    const int shift = vbkeys::shiftState(key->modifiers());
    // Keys that are not main-window commands go on as normal.
    if (mainkeys::command(keyCode, shift) == mainkeys::Command::None)
        return QObject::eventFilter(watched, event);
    // A command may run a dialog of its own, during which the control the key was for can
    // go away: the key then has nobody left to go to.
    const QPointer<QWidget> receiver(w);
    Form_KeyDown(keyCode, shift);
    // The receiver was destroyed while the command ran, so the press is eaten.
    if (!receiver)
        return true;
    // The control with the focus still gets the key, and its parents when it ignores it.
    // The command let events run (a dialog's own loop, the command builder's repaint), so
    // the key's release or other keys may have come meanwhile: the press is delivered here
    // and now, and its hand-on is known by the event itself, not by what came since.
    m_deliveringPresses.append(event);
    if (key->modifiers().testFlag(Qt::ControlModifier) && key->modifiers().testFlag(Qt::KeypadModifier)) {
        // Ctrl with a keypad key types nothing on the host's system, but Qt hands a text box
        // the key's "+" or "-": Zoom Icons pressed in the Tooltip box would add it to the
        // tooltip the user is editing. The control gets the key without its character.
        QKeyEvent bare(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
            key->nativeModifiers(), QString(), key->isAutoRepeat(), key->count(), key->device());
        // The copy is marked as being delivered too, so the filter lets it through when notify
        // sends it to the control.
        m_deliveringPresses.append(&bare);
        QCoreApplication::instance()->notify(w, &bare);
        m_deliveringPresses.removeOne(&bare);
        // The copy's accepted state is passed back to the original event, so the original reports
        // the control's answer.
        event->setAccepted(bare.isAccepted());
    } else {
        QCoreApplication::instance()->notify(w, event);
    }
    m_deliveringPresses.removeOne(event);
    // Returning true stops Qt from delivering the original again; m_deliveredPress catches its
    // hand-on to the parents, if any.
    m_deliveredPress = event;
    return true;
}

// Grids and views are kept as guarded pointers, so a widget that has been destroyed compares as
// null and can no longer match a wheel target.
void frmMainMenus::registerWheelGrid(GridView* grid)
{
    if (!grid)
        return;
    m_wheelGrids.append(grid);
    rvMain->registerControl(grid);
}

void frmMainMenus::registerWheelImageView(ImageView* view)
{
    if (!view)
        return;
    m_wheelViews.append(view);
    rvMain->registerControl(view);
}

// Only the widget under the pointer is used; a turn over anything that is not registered is
// ignored.
void frmMainMenus::rvMain_WheelRotate(qint16 iRotationAmount, int, int, int, QWidget* hWndRotatingOver)
{
    if (!hWndRotatingOver)
        return;
    for (const QPointer<GridView>& g : std::as_const(m_wheelGrids)) {
        if (g != hWndRotatingOver)
            continue;
        // For example, a turn of 3 with top row 10 asks for row 7. A grid with no rows is left
        // alone, but the turn still ends at that grid.
        Spread& spr = g->spread();
        // A turn away from the user (positive) moves towards the first row; the grid
        // itself stops at its first row and with its last row whole at the bottom.
        if (spr.MaxRows() > 0)
            spr.setTopRow(spr.TopRow() - iRotationAmount);
        return;
    }
    for (const QPointer<ImageView>& v : std::as_const(m_wheelViews)) {
        if (v == hWndRotatingOver) {
            // Image views scroll themselves by the raw amount; the first matching view takes the
            // turn.
            v->RotavexScroll(iRotationAmount);
            return;
        }
    }
}
