/*
 * Builds the main window and routes most of its work to helper objects, each of which owns one
 * part of it. The constructor creates the central bar area with eight hidden IconBars, the status
 * bar panels and the pool progress bar. It then wires the helpers in dependency order, each taking
 * widgets or callbacks from helpers made before it, registers the window as the instance and as
 * the scans' status front, and finally runs the start-up load. Most public methods forward to a
 * helper; the window itself resolves drag source pictures, sets the view status, guards closing,
 * and flushes the pending pool write and removes event filters as it is destroyed.
 */
#include "mainwindow/frmMain.h"

#include "buttonedit/frmMainIconProps.h"
#include "buttonedit/fraButtonInfo.h"
#include "buttonedit/frmMainButtonInfo.h"
#include "buttonedit/frmMainCommandDrop.h"
#include "buttonedit/frmMainMultiDelete.h"
#include "buttonedit/frmMainRemove.h"
#include "buttonedit/modFrmMainPopup.h"
#include "commands/frmMainCommands.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "mainwindow/frmMainDock.h"
#include "mainwindow/frmMainFrames.h"
#include "mainwindow/frmMainHolder.h"
#include "mainwindow/frmMainMenus.h"
#include "mainwindow/frmMainPoolFiles.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainRemoveHost.h"
#include "mainwindow/frmMainSets.h"
#include "mainwindow/frmMainStartup.h"
#include "mainwindow/frmMainStrips.h"
#include "mainwindow/frmMainTabOrder.h"
#include "mainwindow/frmMainUpkeep.h"

#include "mainwindow/modMainStartup.h"
#include "mainwindow/modMainViews.h"

#include "services/core/CMessageHandler.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "setspools/AppStrip.h"
#include "setspools/IconBarsSetHost.h"
#include "setspools/SetSelection.h"
#include "files/scanbars.h"
#include "files/modFrmMainScans.h"
#include "services/dropguards.h"
#include "services/modPrompt.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/vbruntime.h"
#include "services/modUtilPos.h"
#include "platform/screen.h"
#include "services/twipsgeometry.h"
#include "setspools/poolreader.h"
#include "setspools/poolwriter.h"
#include "setspools/setreader.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Tracks the current main window for instance(); the destructor clears it before the window's
// members are destroyed.
QPointer<frmMain> gInstance;

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(services::appInfo().title + QLatin1Char(' ') + services::versionText());
    // On the application, so that the boxes of every dialog the window opens refuse the
    // program's own drags too; it goes with the window.
    dropguards::install(this);

    // Bars, strips, frames and the progress bar are all children of this area, and its resizes
    // drive the re-layout through eventFilter.
    m_barArea = new QWidget(this);
    setCentralWidget(m_barArea);
    // Eight bars, appended in order so that cc2IconBar[i] is bar i; they stay hidden until docking
    // shows them.
    for (int i = 0; i < 8; ++i) {
        auto* bar = new IconBar(m_barArea);
        bar->setObjectName(QStringLiteral("cc2IconBar(%1)").arg(i));
        bar->hide();
        cc2IconBar.append(bar);
    }
    m_strips = new frmMainStrips(m_barArea);
    // The dock takes the window, the bar area and the strips' set selector, so the strips must be
    // made first.
    m_dock = new frmMainDock(*this, m_barArea, m_strips->fraSelectIconBarSet);
    m_dock->keepRoomFor(0, 0);
    m_barArea->installEventFilter(this);

    statusBar()->setObjectName(QStringLiteral("sbMain"));
    m_mnuFilePanel = new QLabel(statusBar());
    m_mnuFilePanel->setObjectName(QStringLiteral("MnuFile"));
    statusBar()->addWidget(m_mnuFilePanel);
    // The sets helper takes the MnuFile panel, so that label must exist first.
    m_sets = std::make_unique<frmMainSets>(*this, m_mnuFilePanel);
    m_viewPanel = new QLabel(statusBar());
    m_viewPanel->setObjectName(QStringLiteral("View"));
    statusBar()->addWidget(m_viewPanel);
    m_miscPanel = new QLabel(statusBar());
    m_miscPanel->setObjectName(QStringLiteral("Misc"));
    // A stretch of 1 gives the Misc panel the leftover width; the scan and upkeep messages appear
    // there.
    statusBar()->addWidget(m_miscPanel, 1);

    // Hidden until a scan shows it; it is handed to the pool front below.
    pbScanNewPoolProgress = new QProgressBar(m_barArea);
    pbScanNewPoolProgress->setObjectName(QStringLiteral("pbScanNewPoolProgress"));
    pbScanNewPoolProgress->setTextVisible(false);
    pbScanNewPoolProgress->hide();

    m_poolFront = std::make_unique<modFrmMain::PoolScanBar>(m_barArea, pbScanNewPoolProgress);
    m_poolFiles = std::make_unique<frmMainPoolFiles>(*this);
    // The pool front saves the pool through the window's quiet save of the current pool.
    m_poolFront->setSaveCurrentPool([this] { SaveCurrentPool(); });
    for (IconBar* bar : std::as_const(cc2IconBar))
        bar->hooks().sourcePicture = [this](const QString& src, const QString& barIndex, const QString& idx) {
            return sourcePicture(src, barIndex, idx);
        };

    // From here the order carries the dependencies: the frames need the pools' view, the holder
    // sits in the strips' pool frame, the icon properties need the Button Info frame, and the
    // commands need the pool view and the commands checkbox. Moving a helper above one it takes
    // from would pass an object not yet made.
    m_pools = new frmMainPools(*this, *m_strips, *m_poolFiles, *m_poolFront);
    m_frames = new frmMainFrames(m_barArea, *m_strips, m_pools->PoolImageView, this);
    m_holder = new frmMainHolder(m_strips->fraPool);
    m_frames->setHolder(m_holder->ImageViewHolder, m_holder->cmdHelpIconPool);
    m_frames->setNamesToggle(m_dock->cmdShowIconBarNames, [this] { placeBarNames(); });
    m_buttonInfo = new frmMainButtonInfoHost(*this, m_barArea);
    m_iconProps = new frmMainIconProps(*m_strips->fraPool, *m_pools->PoolImageView, this);
    // Both the pools and the frames notify the icon properties when the pool view is placed, so
    // the brief strip follows it either way.
    m_pools->poolViewPlaced = [this] { m_iconProps->poolViewPlaced(); };
    m_frames->poolViewPlaced = [this] { m_iconProps->poolViewPlaced(); };
    m_iconProps->attachPanel(m_buttonInfo->frame(), m_buttonInfo->controller());
    modFrmMain::setPopupPoolFrame(m_strips->fraPool);
    // The command builder gets a callback into AlignBars, so it can re-dock the bars with a chosen
    // visibility.
    m_commands = new frmMainCommands({m_strips->fraPool, m_pools->PoolImageView, m_buttonInfo->frame().chkCommands,
                                         [this](bool bVisible) { AlignBars(bVisible); }},
        this);
    m_frames->attachBuilder(*m_commands);
    m_iconProps->wideCommandBuilderShown = [this] { return m_commands->wideModeOpen(); };
    m_menus = new frmMainMenus(*this);
    m_buttonInfo->connectSplitItem(m_menus->mnuSplitCommandLines);
    m_removal = new frmMainRemoveHost(*this);
    m_commands->attachDropTarget(m_removal->commandDrop());
    m_upkeep = new frmMainUpkeep(*this);
    m_upkeep->connectRestoreMenu(m_menus->mnuRestoreOriginalMnu);
    m_startup = new frmMainStartup(*this, *m_upkeep);
    m_tabOrder = std::make_unique<frmMainTabOrder>(*this);
    m_strips->setStrip->setTabStops(true);
    // Set only after every helper exists, so code that reaches the window through instance() finds
    // the helpers in place; the window then becomes the scans' status front and receives the pool
    // front.
    gInstance = this;
    modFrmMain::setScanStatus(this);
    modFrmMain::setPoolFront(m_poolFront.get());
    // A default size, applied before the start-up load runs.
    resize(900, 640);
    Form_Load();
}

void frmMain::Form_Load() { m_startup->Form_Load(); }

void frmMain::InitVars() { m_startup->InitVars(); }

void frmMain::SetStartupDisplay() { m_startup->SetStartupDisplay(); }

void frmMain::WriteStartupDisplay() { m_startup->WriteStartupDisplay(); }

void frmMain::SetupHolder() { m_holder->SetupHolder(); }

void frmMain::ShowMainPanels(bool bVisible) { m_startup->ShowMainPanels(bVisible); }

void frmMain::DoVirginRun() { m_upkeep->DoVirginRun(); }

void frmMain::mnuRestoreOriginalMnuItem_Click(QAction* item) { m_upkeep->mnuRestoreOriginalMnuItem_Click(item); }

QImage frmMain::sourcePicture(const QString& src, const QString& bar, const QString& idx) const
{
    // idx is converted with vb::val, and the result is the picture index in either the pool view
    // or the bar.
    const qint32 n = vb::toInt32(vb::val(idx));
    // A pool source gives an empty image while the pool front has no view.
    if (src == QLatin1String("POOL")) {
        const ImageView* pool = m_poolFront->poolImageView();
        return pool ? pool->pGetImgPic(n) : QImage();
    }
    // A bar writes its index as a plain number; any other spelling names no bar.
    bool ok = false;
    const int index = bar.toInt(&ok);
    // The round trip rejects other spellings: "3" passes, while "03" parses to 3 but prints back
    // as "3" and fails, and "8" is past the last bar. Any src other than POOL reaches this check,
    // not only BAR.
    if (!ok || index < 0 || index >= cc2IconBar.size() || QString::number(index) != bar)
        return QImage();
    return cc2IconBar[index]->pGetImgPic(n);
}

bool frmMain::Form_QueryUnload()
{
    // An exit while the window is still being built (a box of its load answered No, a TERM
    // while one waited) closes a window that has nothing to save yet.
    if (!m_startup)
        return modMain::Cleanup(QStringLiteral("frmMain.Form_QueryUnload"));
    return m_startup->Form_QueryUnload();
}

bool frmMain::focusNextPrevChild(bool next)
{
    // The tab-order helper handles Tab and Backtab over the frames first, and Qt's own focus chain
    // runs only when it declines; m_tabOrder is null until near the end of the constructor.
    if (m_tabOrder && m_tabOrder->focusNextPrevChild(next))
        return true;
    return QMainWindow::focusNextPrevChild(next);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // A scan keeps the window disabled while it runs and lets events through to stay
    // alive; closing then would end the program in the middle of it.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // Form_QueryUnload says whether the close may go ahead; false keeps the window open.
    if (Form_QueryUnload())
        event->accept();
    else
        event->ignore();
}

frmMain::~frmMain()
{
    // Cleared here, and only while it still points at this window, because a QPointer would reset
    // only when the QObject base is destroyed, after the members below are gone.
    if (gInstance == this)
        gInstance = nullptr;
    // A pool edit still waiting for a pause in typing goes into its file while the pool's
    // writer exists: the focus leaving its box as the window goes would come too late.
    m_buttonInfo->controller().flushPoolWrite();
    // The window's own destruction still sends events (hiding, its children going); the
    // controllers that watch them read this window, which is no frmMain by then.
    removeEventFilter(m_startup);
    // The menus helper filters application-wide events, so it must be removed from qApp before
    // this window's destruction events pass through it.
    qApp->removeEventFilter(m_menus);
    // Removing and the trash watch the bars and trash pictures, which go with the window.
    delete m_removal;
}

// Null when no window has registered, or once the last one has been destroyed.
frmMain* frmMain::instance() { return gInstance.data(); }

bool frmMain::bLoadIconBarSet(qint16 Index, const QString& sMnuPath)
{
    return setreader::bLoadIconBarSet(*m_sets, Index, sMnuPath);
}

// The shrink and zoom handlers differ only in the step passed to ChangeIconSize: -1 here and 1
// below.
void frmMain::mnuShrinkIcons_Click() { modFrmMain::ChangeIconSize(*m_sets, -1); }

void frmMain::mnuZoomIcons_Click() { modFrmMain::ChangeIconSize(*m_sets, 1); }

SetsWindow& frmMain::setsWindow() { return *m_sets; }

bool frmMain::bLoadIconPoolImages(qint16 Index, QString& sFile)
{
    return poolreader::bLoadIconPoolImages(*m_poolFiles, Index, sFile);
}

bool frmMain::SavePool() { return modFrmMain::SavePool(*m_poolFiles); }

bool frmMain::SaveCurrentPool() { return modFrmMain::SaveCurrentPool(*m_poolFiles); }

PoolsWindow& frmMain::poolsWindow() { return *m_poolFiles; }

IconBarsSetHost& frmMain::setWriterHost() const { return m_sets->writerHost(); }

void frmMain::optIconBarSetClick(qint16 Index) { m_sets->selection().optIconBarSetClick(Index); }

void frmMain::UnClickAllOptSet(qint16 iExclude) { m_sets->UnClickAllOptSet(iExclude); }

void frmMain::SetupValidApps()
{
    const QList<appregistry::AppSlot> apps = m_strips->SetupValidApps();
    // The restore menu is rebuilt from the same application list the strips were just given, so
    // the two stay in step.
    m_upkeep->SetupRestoreItems(m_menus->mnuRestoreOriginalMnu, apps);
}

void frmMain::optIconPoolClick(qint16 Index) { m_pools->optIconPoolClick(Index); }

void frmMain::ToggleIconPropertiesBrief() { m_iconProps->ToggleIconPropertiesBrief(); }

void frmMain::ShowIconProperties() { m_iconProps->ShowIconProperties(); }

void frmMain::RemoveIconBarIcon(int nBar, int nBtn, bool bQuiet)
{
    m_removal->remove().RemoveIconBarIcon(nBar, nBtn, bQuiet);
}

void frmMain::RemovePoolIcon(qint32 nIdx, bool bQuiet) { m_removal->remove().RemovePoolIcon(nIdx, bQuiet); }

void frmMain::BeginMultiDeleteFromIconBarSet() { m_removal->multiDelete().BeginMultiDeleteFromIconBarSet(); }

void frmMain::BeginMultiDeleteFromPool() { m_removal->multiDelete().BeginMultiDeleteFromPool(); }

void frmMain::mnuSwapIconBars_Click() { m_removal->multiDelete().mnuSwapIconBars_Click(); }

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The bars follow the space between the menu bar and the status bar.
    if (watched == m_barArea && event->type() == QEvent::Resize)
        m_startup->Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::AlignBars(bool bVisible) { m_dock->AlignBars(bVisible); }

void frmMain::ShowIconBars(bool bVisible) { m_dock->ShowIconBars(bVisible); }

void frmMain::cmdShowIconBarNames_Click() { m_dock->cmdShowIconBarNames_Click(); }

void frmMain::placeBarNames() { m_dock->placeBarNames(); }

void frmMain::mnuAlignment_Click() { m_dock->mnuAlignment_Click(); }

void frmMain::SetAlignStatus()
{
    // SetViewStatus upper-cases the text again, so a stored view in any case is matched.
    SetViewStatus(
        modIniUtil::sGetStringFromIni(QStringLiteral("View"), QString(), QStringLiteral("ALIGNMENT")).toUpper());
}

void frmMain::CenterFrames(int iLeftBars, int iTopBars, int iRightBars, int iBottomBars)
{
    // CenterFrames can be reached before the frames helper exists, and then does nothing.
    if (!m_frames)
        return;
    // Bar 0's smaller side, whichever edge it is docked at.
    const int thickness = qMin(cc2IconBar[0]->ButtonWidth(), cc2IconBar[0]->ButtonHeight()) + 60;
    // mbLoading is passed through; it stays true until the window's load ends.
    m_frames->CenterFrames(iLeftBars, iTopBars, iRightBars, iBottomBars, thickness, mbLoading);
}

void frmMain::SetViewStatus(const QString& sAlign)
{
    struct ViewItem {
        QLatin1String mode;
        QLatin1String status;
        QAction* item;
    };
    // Each mode pairs its status text with its Sets menu item; LOADED shows "View: Visible".
    const ViewItem items[] = {
        {QLatin1String("CUSTOM"), QLatin1String("View: Custom"), m_menus->mnuMyIconBarAlignment},
        {QLatin1String("CC2"), QLatin1String("View: CC2"), m_menus->mnuCC2IconBarAlignment},
        {QLatin1String("ALL"), QLatin1String("View: All"), m_menus->mnuShowAllIconBars},
        {QLatin1String("HIDE"), QLatin1String("View: Hide"), m_menus->mnuHideAllIconBars},
        {QLatin1String("LOADED"), QLatin1String("View: Visible"), m_menus->mnuShowLoadedIconBars},
    };
    const QString mode = sAlign.toUpper();
    QString status = QStringLiteral("View: Default");
    // Every item is set, and checked only for the matching mode, so the previous check is cleared.
    // With no match, such as an empty view, all items are unchecked and the panel reads "View:
    // Default". For example, "loaded" becomes "LOADED", checks the Show Loaded item and shows
    // "View: Visible".
    for (const ViewItem& v : items) {
        const bool chosen = mode == v.mode;
        v.item->setChecked(chosen);
        if (chosen)
            status = v.status;
    }
    m_viewPanel->setText(status);
}

void frmMain::ResizeForm() { m_startup->Form_Resize(); }

void frmMain::mnuScanAllPics_Click()
{
    // bScanAllPics reports failure by returning false, and only then is the error box shown.
    if (!modFrmMain::bScanAllPics())
        msgHandler().Message(QStringLiteral("An error ocurred while scanning for AllPics"), modPrompt::vbCritical);
}

void frmMain::mnuUpdateInternalBitmaps_Click()
{
    // Any answer but Yes cancels before the status text changes.
    if (msgHandler().Message(
            QStringLiteral("This will add any missing or new internal CC2 bitmaps to the DLL and All pools.")
                + QStringLiteral("\r\n\r\nContinue?"),
            modPrompt::vbYesNo + modPrompt::vbQuestion)
        != modPrompt::vbYes)
        return;
    setMiscStatus(QStringLiteral("Updating Internal Bitmaps..."));
    // repaint paints immediately rather than scheduling a paint, so the status text is on screen
    // before the update starts.
    refreshMain();
    modFrmMain::UpdateInternalBitmaps();
    // Cleared afterwards so the Misc panel goes blank again.
    setMiscStatus(QString());
}

void frmMain::mnuRemoveMissingIcons_Click()
{
    if (msgHandler().Message(QStringLiteral("This will remove any missing bitmaps from the current pool.")
                + QStringLiteral("\r\n\r\nContinue?"),
            modPrompt::vbYesNo + modPrompt::vbQuestion)
        != modPrompt::vbYes)
        return;
    setMiscStatus(QStringLiteral("Updating Pool..."));
    // Painted immediately for the same reason, before the pool is changed.
    refreshMain();
    modFrmMain::RemoveMissingPoolIcons();
    setMiscStatus(QString());
}

// These four are the window's side of ScanStatus, which the scans reach through setScanStatus.
void frmMain::setMainEnabled(bool enabled) { setEnabled(enabled); }

void frmMain::refreshMain() { repaint(); }

void frmMain::setMiscStatus(const QString& text) { m_miscPanel->setText(text); }

void frmMain::resizeForm() { ResizeForm(); }
