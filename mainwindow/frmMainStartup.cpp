#include "mainwindow/frmMainStartup.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "mainwindow/frmMainFrames.h"
#include "mainwindow/frmMainPoolFiles.h"
#include "mainwindow/frmMainMenus.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainSets.h"
#include "mainwindow/frmMainStartupProbe.h"
#include "mainwindow/frmMainStrips.h"
#include "mainwindow/frmMainUpkeep.h"
#include "mainwindow/modFrmMainStartup.h"
#include "mainwindow/modFrmMainUpkeep.h"
#include "mainwindow/modMainStartup.h"
#include "mainwindow/modMainViews.h"

#include "buttonedit/frmMainButtonInfo.h"
#include "commands/scriptlists.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/vbruntime.h"
#include "services/modHelp.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"
#include "setspools/SetSelection.h"
#include "setspools/modFrmMainSetQuestions.h"
#include "setspools/pooltools.h"

#include "platform/fileops.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

const QString kStartup = QStringLiteral("STARTUP");

// An option key as the start-up reads it: "True" or "False" in any case, or a number (0 is
// False). Anything else is reported and the mirror keeps its value, which is written back.
void readToggle(const char* key, const char* def, const char* section, bool& mirror)
{
    const QString name = QLatin1String(key);
    const QString sect = QLatin1String(section);
    const QString text = vb::trim(modIniUtil::sGetStringFromIni(name, QLatin1String(def), sect));
    bool ok = true;
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        mirror = true;
    } else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        mirror = false;
    } else {
        const double n = vb::toDouble(text, &ok);
        if (ok)
            mirror = n != 0;
        else
            msgHandler().ErrorHandler(plat::VbError(plat::vbErrTypeMismatch), QStringLiteral("frmMain.InitVars"),
                u'[' + sect + QStringLiteral("] ") + name + u'=' + text);
    }
    const QString stored = mirror ? QStringLiteral("True") : QStringLiteral("False");
    if (text != stored)
        modIniUtil::WriteToIni(name, stored, sect);
}

frmMainPoolFiles& poolFiles(frmMain& form) { return form.poolFiles(); }

// The set and pool slots a start begins with, before it has shown any: the remembered set and
// pool are read from these.
void startingSlots() { giCurPool = giPrevPool = giPrevSet = giCurSet = 51; }

}  // namespace

frmMainStartup::frmMainStartup(frmMain& form, frmMainUpkeep& upkeep) : QObject(&form), m_form(form), m_upkeep(upkeep)
{
    m_form.installEventFilter(this);
    // The exit asks about the set and the pool of whichever main window is open, and then
    // the windows it owns; the questions go in together, as the exit holds them together.
    modMain::setUnsavedChangeQuestions(
        [](const QString& sAction) {
            frmMain* f = frmMain::instance();
            return f && modFrmMain::bIsIconBarChangedMsg(f->setsWindow(), sAction);
        },
        [](const QString& sAction) {
            frmMain* f = frmMain::instance();
            if (!f)
                return false;
            // A pool edit still waiting for a pause in typing goes into its file first.
            f->buttonInfo().controller().flushPoolWrite();
            return modFrmMain::bIsPoolChangedMsg(
                f->poolsWindow().poolButtonFile(giCurPool), f->pools().PoolImageView->ImageCount(), sAction);
        },
        [] {
            QStringList work;
            frmMain* f = frmMain::instance();
            if (!f)
                return work;
            if (modFrmMain::bIsIconBarChanged(f->setsWindow()))
                work << QStringLiteral("The IconBar Set ") + f->sets().setButtonFile(giCurSet);
            f->buttonInfo().controller().flushPoolWrite();
            const QString pool = f->poolsWindow().poolButtonFile(giCurPool);
            if (modFrmMain::bIsPoolChanged(pool, f->pools().PoolImageView->ImageCount()))
                work << QStringLiteral("The pool (") + pool + u')';
            return work + scriptlists::unsavedLists();
        },
        // The script list windows belong to the main window and would go with it unasked.
        [](const QString&) { return frmMain::instance() && scriptlists::bKeepsUnsavedLists(); });
}

frmMainStartup::~frmMainStartup() = default;

void frmMainStartup::Form_Load()
{
    // A settings file that cannot be written says so once for the whole load.
    const modIniUtil::CIniWrite writes;
    const QString program = services::appInfo().programFolder;
    modFrmMain::LoadSplashForm(QStringLiteral("Loading..."));
    InitVars();
    modFrmMain::KillWorkFiles();

    // The list of all pictures keeps its previous state beside it. Without a list name
    // there is nothing to copy.
    const QString allPics = modIniUtil::sGetStringFromIni(QStringLiteral("AllPics"), QString(), QStringLiteral("PICS"));
    if (!allPics.isEmpty()) {
        const QString list = program + u'\\'
            + modIniUtil::sGetStringFromIni(QStringLiteral("CustomPoolDirDefault"), QString(), QStringLiteral("POOLS"))
            + u'\\' + allPics;
        if (modUtilFile::bFileExist(list))
            plat::copyFile(list, list + QStringLiteral(".bak"));  // a failed copy is silent
    }

    m_form.SetupValidApps();
    mbShowFirstRunHint = false;

    if (modMain::bHostFolderMissing())
        showBlank();
    else
        loadHost();
    m_form.SetupHolder();

    const QString view = modIniUtil::sGetStringFromIni(QStringLiteral("View"), QString(), QStringLiteral("ALIGNMENT"));
    m_form.SetAlignStatus();
    if (view.toUpper() == QLatin1String("LOADED"))
        modMain::ShowLoadedIconBars();

    // A first run whose data copies failed stays open, so the next start tries again; so
    // does one without its host, which did none of the host's part.
    if (!modMain::bFirstRunUnfinished() && !modMain::bHostFolderMissing())
        modIniUtil::WriteToIni(QStringLiteral("Virgin"), QStringLiteral("0"), QStringLiteral("MAIN"));
    m_form.mbLoading = false;
    m_form.pools().mbLoading = false;
    ImageView* pool = m_form.pools().PoolImageView;
    pool->setSelectedIndex(pool->SelectedIndex());
    modFrmMain::UnloadSplashForm();
}

void frmMainStartup::loadHost(bool showRemembered)
{
    // A settings file set aside keeps to itself what was done of the first run and the
    // upkeep steps, and which set and pool were shown: nothing is done again over the
    // user's files, and nothing is read that the settings would have named.
    if (modIniUtil::bSettingsFileSetAside()) {
        if (showRemembered)
            showBlank();
        return;
    }
    const QString virgin
        = modIniUtil::sGetStringFromIni(QStringLiteral("Virgin"), QStringLiteral("1"), QStringLiteral("MAIN"));
    bool numeric = false;
    const double v = vb::toDouble(virgin, &numeric);
    if (!numeric)
        msgHandler().ErrorHandler(plat::VbError(plat::vbErrTypeMismatch), QStringLiteral("frmMain.Form_Load"),
            QStringLiteral("[MAIN] Virgin=") + virgin);
    if (!numeric || v == 1.0) {
        mbShowFirstRunHint = true;
        m_upkeep.DoVirginRun();
    } else {
        m_form.AlignBars(true);
    }

    modFrmMain::RunUpkeepSteps();
    modIniUtil::WriteToIni(QStringLiteral("IconPoolCC2"), QStringLiteral("fcw32.mnu"), QStringLiteral("APPS"));
    modFrmMain::RepaintSplash();
    if (showRemembered)
        SetStartupDisplay();
}

void frmMainStartup::showBlank()
{
    // No set, a blank pool, and [STARTUP] kept for a start that can read them (mbDisplayShown
    // stays false).
    m_form.AlignBars(true);
    giCurSet = 51;
    m_form.sets().clearBarsQuietly();
    m_form.sets().setPanelText(QStringLiteral("MnuFile"), QStringLiteral("IconBar Set: Blank"));
    m_form.UnClickAllOptSet(giCurSet);
    frmMainPools& pools = m_form.pools();
    giCurPool = 52;
    pools.UnClickAllOptPool(giCurPool);
    pools.showBlankPool();
}

void frmMainStartup::LoadHostDisplay()
{
    const modIniUtil::CIniWrite writes;
    frmMainPools& pools = m_form.pools();
    m_form.mbLoading = true;
    pools.mbLoading = true;
    pools.PoolImageView->setBitmapDll(gsPicDll);
    pools.PoolImageView->setIconDir(gsCC2IconDir);
    m_form.SetupValidApps();
    // A set or pool the user chose while the host was missing stays, unsaved edits and
    // all: only the blank display the start showed gives way to the remembered ones.
    const bool blank = giCurSet == 51 && giCurPool == 52
        && m_form.poolsWindow().poolButtonFile(52) == QLatin1String("Blank");
    // The blank display stood for no choice at all: the remembered ones are read from the
    // slots a start begins with, or the pool selection would take the blank custom pool for
    // one the start reads itself and show nothing.
    if (blank)
        startingSlots();
    loadHost(blank);
    // The holder's stand-in pictures are the host's: they come from the found folder now.
    m_form.SetupHolder();
    if (!modMain::bFirstRunUnfinished())
        modIniUtil::WriteToIni(QStringLiteral("Virgin"), QStringLiteral("0"), QStringLiteral("MAIN"));
    m_form.mbLoading = false;
    pools.mbLoading = false;
    m_form.ResizeForm();
}

void frmMainStartup::InitVars()
{
    frmMainPools& pools = m_form.pools();
    m_form.mbLoading = true;
    pools.mbLoading = true;
    m_form.sets().selection().mbStartupSetLoad = false;
    m_form.sets().selection().mbIconBarSet_Reload = true;
    pools.mbIconBarPool_Reload = true;
    poolFiles(m_form).mbAddPoolToPool = false;
    gbMultiDeleteMode = false;
    giNumApps = 0;

    // The option toggles of the menus, each run once from its stored value.
    m_form.menus().InitToggles();

    for (const int bar : {5, 7, 6})
        m_form.cc2IconBar[bar]->hide();
    if (const plat::Status s = modUtilPos::GetFormPosition(m_form, QString(), true); !s)
        msgHandler().ErrorHandler(s.error(), QStringLiteral("frmMain.InitVars"));
    startingSlots();

    ImageView* view = pools.PoolImageView;
    const qint32 size = modIniUtil::nGetLongFromIni(QStringLiteral("ImageSize"), 18, QStringLiteral("POOLS"));
    view->setImageSizeH(size);
    view->setImageSizeV(size);
    view->setBitmapDll(gsPicDll);
    view->setIconDir(gsCC2IconDir);
    bool showLabels = true;
    readToggle("ShowLabels", "True", "POOLS", showLabels);
    // The labels toggle applies the stored state when it starts from the opposite one.
    pools.tools->setLabelsTag(!showLabels);
    pools.tools->cmdShowLabels_Click();
}

void frmMainStartup::SetStartupDisplay()
{
    frmMainPools& pools = m_form.pools();
    const qint16 p = modFrmMain::startupSlot(
        modIniUtil::sGetStringFromIni(QStringLiteral("PoolOpt"), QStringLiteral("-1"), kStartup), true);
    if (p == 52) {
        giPrevPool = giCurPool;
        giCurPool = 52;
        QString f = modIniUtil::sGetStringFromIni(QStringLiteral("PoolFile"), QString(), kStartup);
        if (!f.isEmpty() && f != QLatin1String("Blank")) {
            if (m_form.bLoadIconPoolImages(52, f)) {
                pools.setPoolButtons(true, true);
                giPrevPool = giCurPool;
                giCurPool = 52;
                pools.UnClickAllOptPool(52);
            } else {
                pools.popmnuClearPool_Click();
            }
        } else {
            pools.showBlankPool();
        }
    }
    pools.UnClickAllOptPool(p);
    pools.optIconPoolClick(p);
    if (pools.PoolImageView->ImageCount() > 0)
        pools.PoolImageView->setSelectedIndex(1);

    const qint16 s = modFrmMain::startupSlot(
        modIniUtil::sGetStringFromIni(QStringLiteral("SetOpt"), QStringLiteral("-1"), kStartup), false);
    if (s == 52) {
        const QString f = modIniUtil::sGetStringFromIni(QStringLiteral("SetFile"), QString(), kStartup);
        giPrevSet = giCurSet;
        bool read = false;
        if (!f.isEmpty() && modUtilFile::bFileExist(f)) {
            giCurSet = 52;
            gbLoadOnTop = false;
            read = m_form.bLoadIconBarSet(52, f);
        }
        if (!read) {
            // No custom set to show: the blank set, without reading anything.
            giCurSet = 51;
            m_form.sets().clearBarsQuietly();
            m_form.sets().setPanelText(QStringLiteral("MnuFile"), QStringLiteral("IconBar Set: Blank"));
        }
        m_form.UnClickAllOptSet(giCurSet);
        m_form.AlignBars(true);
    } else {
        SetSelection& selection = m_form.sets().selection();
        selection.mbStartupSetLoad = true;
        m_form.UnClickAllOptSet(s);
        m_form.optIconBarSetClick(s);
        selection.mbStartupSetLoad = false;
    }
    mbDisplayShown = true;
}

void frmMainStartup::WriteStartupDisplay()
{
    // Only a start that completed has a window worth remembering; one that ended half-way
    // keeps what the last complete run remembered.
    if (bStartingUp)
        return;
    const modIniUtil::CIniWrite writes;
    modUtilPos::SaveFormPosition(m_form, QString());
    // A window that still shows the blank display it started with (no host folder, no
    // settings) leaves the remembered set and pool for a start that can show them.
    if (!mbDisplayShown && giCurSet == 51 && giCurPool == 52
        && m_form.poolsWindow().poolButtonFile(52) == QLatin1String("Blank"))
        return;
    // A cancelled custom pool choice leaves the pool shown before it current.
    const qint16 pool = giCurPool;
    modIniUtil::WriteToIni(
        QStringLiteral("PoolFile"), modFrmMain::startupFile(m_form.poolsWindow().poolButtonFile(pool)), kStartup);
    modIniUtil::WriteToIni(QStringLiteral("PoolOpt"), QString::number(pool), kStartup);
    const qint16 set = gsCustomSetFile == QLatin1String("CANCEL") ? giPrevSet : giCurSet;
    modIniUtil::WriteToIni(
        QStringLiteral("SetFile"), modFrmMain::startupFile(m_form.sets().setButtonFile(set)), kStartup);
    modIniUtil::WriteToIni(QStringLiteral("SetOpt"), QString::number(set), kStartup);
}

bool frmMainStartup::Form_QueryUnload()
{
    WriteStartupDisplay();
    return modMain::Cleanup(QStringLiteral("frmMain.Form_QueryUnload"));
}

void frmMainStartup::Form_Resize()
{
    if (m_form.mbLoading)
        return;
    // The drawing lock: the window is drawn once, after the re-layout. A caller that has
    // locked it already keeps it locked.
    const bool drawing = m_form.updatesEnabled();
    if (drawing)
        m_form.setUpdatesEnabled(false);
    ImageView* pool = m_form.pools().PoolImageView;
    // Hiding the pool view takes the focus from it; it gets it back after.
    const bool hadFocus = pool->mbHasFocus;
    ShowMainPanels(false);
    m_form.AlignBars(false);
    ShowMainPanels(true);
    pool->mbHasFocus = hadFocus;
    pool->ResetFocus();
    if (drawing)
        m_form.setUpdatesEnabled(true);
}

void frmMainStartup::ShowMainPanels(bool bVisible)
{
    // The frames and the exit button stay shown: hiding them as well belonged to an older
    // family of Windows alone.
    m_form.pools().PoolImageView->setVisible(bVisible);
    m_form.ShowIconBars(bVisible);
    m_form.statusBar()->setVisible(bVisible);
    m_form.frames().lineTop->setVisible(bVisible);
    if (!bVisible)
        m_form.update();
    m_form.frames().cmdExit->update();
}

bool frmMainStartup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_form || m_form.mbLoading)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        if (mbShowFirstRunHint) {
            mbShowFirstRunHint = false;
            // After the re-layout, outside the resize: a box inside it would stall it.
            QTimer::singleShot(0, this, [this] { showFirstRunHint(); });
        }
        break;
    case QEvent::WindowDeactivate:
        modUtilPos::SaveFormPosition(m_form, QString());
        break;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && mouse->modifiers() == Qt::ControlModifier)
            modUtilPos::CenterFormInWorkArea(m_form);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void frmMainStartup::showFirstRunHint()
{
    msgHandler().Message(QStringLiteral("You may want to scan for new icons right away.\r\n\r\n")
            + QStringLiteral("In the Pools menu, choose 'Scan for new Pool icons'."),
        modPrompt::vbInformation);
    // A run measured to its first paint ends there, the hint's box with it: the help
    // viewer it would open next would only meet a display that is already gone.
    if (startupprobe::quitWhenShownAsked())
        return;
    modHelp::RunHelp(QStringLiteral("Overview"), QStringLiteral("Quorvane Overview"));
}
