/*
 * Adapts the main window to the RemoveWindow interface so the remove, command-drop and
 * multi-delete controllers it creates can reach the window's bars, views, trash pictures and
 * current files. The constructor builds the three controllers as QObject children of this host, so
 * Qt deletes them with it. Multi-delete takes the remove controller by reference, which works
 * because m_remove is declared, and so built, before it. Most methods forward to one part of
 * frmMain; setMultiDeleteLock is the only one that changes many widgets at once.
 */
#include "mainwindow/frmMainRemoveHost.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "mainwindow/frmMainDock.h"
#include "mainwindow/frmMainFrames.h"
#include "mainwindow/frmMainMenus.h"
#include "mainwindow/frmMainPoolFiles.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"

#include "buttonedit/fraButtonInfo.h"
#include "buttonedit/frmMainButtonInfo.h"
#include "buttonedit/frmMainCommandDrop.h"
#include "buttonedit/frmMainMultiDelete.h"
#include "buttonedit/frmMainRemove.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "setspools/SetsWindow.h"
#include "setspools/pooltools.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

frmMainRemoveHost::frmMainRemoveHost(frmMain& form)
    : QObject(&form), m_form(form), m_remove(new frmMainRemove(*this, form.buttonInfo().controller(), this)),
      m_commandDrop(new frmMainCommandDrop(form.buttonInfo().controller(), this)),
      m_multiDelete(new frmMainMultiDelete(*this, *m_remove, form.buttonInfo().controller(), this))
{
    // The drop controller asks through this callback whether the window shows nothing; the lambda
    // captures this, and the controller is a child of this host.
    m_commandDrop->nothingLoaded = [this] { return nothingLoaded(); };
}

frmMainRemoveHost::~frmMainRemoveHost() = default;

IconBar* frmMainRemoveHost::iconBar(int index)
{
    // Only indexes 0 to 7 that also fall inside the bar list give a bar; index 8 gives nullptr
    // even when the list is longer.
    return index >= 0 && index < 8 && index < m_form.cc2IconBar.size() ? m_form.cc2IconBar[index] : nullptr;
}

ImageView* frmMainRemoveHost::poolImageView() { return m_form.pools().PoolImageView; }

ImageView* frmMainRemoveHost::imageViewHolder() { return m_form.buttonInfo().imageViewHolder(); }

QWidget* frmMainRemoveHost::trash(int index)
{
    // Only trash pictures 0 and 1 exist; any other index gives nullptr.
    if (index == 0)
        return m_form.frames().picTrash0;
    return index == 1 ? m_form.frames().picTrash1 : nullptr;
}

QWidget* frmMainRemoveHost::mainWindow() { return &m_form; }

void frmMainRemoveHost::removePoolIcon(qint32 nIdx, bool bQuiet)
{
    // With no pool view built yet, the removal is skipped.
    if (m_form.pools().PoolImageView)
        pooltools::RemovePoolIcon(m_form.pools(), nIdx, bQuiet);
}

bool frmMainRemoveHost::saveCurrentPool() { return m_form.SaveCurrentPool(); }

void frmMainRemoveHost::showIconProperties() { m_form.ShowIconProperties(); }

QString frmMainRemoveHost::currentSetFile() { return m_form.setsWindow().setButtonFile(giCurSet); }

QString frmMainRemoveHost::currentPoolFile() { return m_form.poolsWindow().poolButtonFile(giCurPool); }

bool frmMainRemoveHost::nothingLoaded()
{
    // True only in the state showBlank leaves: the pool panel reads "Pool: Blank", the set slot is
    // 51 and the pool slot is 52.
    return m_form.poolFiles().poolFilePanelText() == QLatin1String("Pool: Blank") && giCurSet == 51 && giCurPool == 52;
}

void frmMainRemoveHost::setMultiDeleteLock(bool poolMode, bool locked)
{
    frmMainStrips& strips = m_form.strips();
    const fraButtonInfo& panel = m_form.buttonInfo().frame();
    frmMainMenus& menus = m_form.menus();
    // The application buttons keep their own enabled state (a missing menu file stays
    // greyed); their strips are locked as a whole.
    QList<QWidget*> widgets = {&m_form.buttonInfo().frame(), m_form.frames().builderFrame(), strips.poolStrip->window(),
        strips.setStrip->window(), panel.chkCommands, panel.cmdSplitCommandLines, strips.cmdHelpIconBarSet};
    // The fixed slots of both strips are locked one by one; button() can give null, which the loop
    // below skips.
    for (int slot : {51, 52, 53})
        widgets << strips.poolStrip->button(slot);
    for (int slot : {51, 52})
        widgets << strips.setStrip->button(slot);
    // Pool mode locks the bars and the set selector; set mode locks the pool view instead.
    if (poolMode) {
        widgets << strips.fraSelectIconBarSet << m_form.dock().cmdShowIconBarNames;
        for (IconBar* bar : std::as_const(m_form.cc2IconBar))
            widgets << bar;
    } else {
        widgets << m_form.pools().PoolImageView;
    }
    // Entries can be null, for example a strip button that does not exist, so each is checked
    // first.
    for (QWidget* w : std::as_const(widgets)) {
        if (w)
            w->setEnabled(!locked);
    }
    // Add Icons and Save Pool come back as the shown pool allows them (the library's pool
    // and an application's keep both greyed).
    m_form.pools().lockPoolButtons(locked);
    // Disabling a menu's action greys its title in the menu bar as well as the menu itself.
    for (QMenu* m : {menus.mnuFile, menus.mnuSets, menus.mnuPools, menus.mnuOptions}) {
        if (m)
            m->menuAction()->setEnabled(!locked);
    }
    // While the window is locked the holder hides its pictures, and it shows them again on unlock.
    if (ImageView* holder = imageViewHolder()) {
        holder->setEnabled(!locked);
        if (locked)
            holder->HideVisibleImages(false);
        else
            holder->ShowVisibleImages();
    }
    // repaint() draws at once, so the locked or unlocked state is visible before control returns.
    m_form.repaint();
}

// Presses the current set's button again and releases the others.
void frmMainRemoveHost::pressCurrentSet() { m_form.UnClickAllOptSet(giCurSet); }

void frmMainRemoveHost::pressCurrentPool() { m_form.pools().UnClickAllOptPool(giCurPool); }
