/*
 * Starts and ends multi-delete for the icon bars or the pool, and opens the swap-bars dialog.
 * begin opens the list window, routes the panel's addToMultiDeleteList to it, locks the window and
 * presses the current set or pool button. close undoes the lock and the routing and presses that
 * button again. The global gbMultiDeleteMode makes a second begin, or a close without a begin, do
 * nothing, and it keeps the swap dialog shut.
 */
#include "buttonedit/frmMainMultiDelete.h"

#include "buttonedit/RemoveWindow.h"
#include "buttonedit/core/globals.h"
#include "buttonedit/frmMainButtonInfo.h"
#include "buttonedit/frmMultiDelete.h"
#include "buttonedit/frmSwapIconBars.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/modPrompt.h"

#include <QCoreApplication>

frmMainMultiDelete::frmMainMultiDelete(
    RemoveWindow& window, frmMainRemove& remove, frmMainButtonInfo& panel, QObject* parent)
    : QObject(parent), m_window(window), m_remove(remove), m_panel(panel)
{ }

frmMainMultiDelete::~frmMainMultiDelete()
{
    if (m_dialog) {
        // The callback is cleared first so that deleting the dialog cannot call close on this
        // object while it is being destroyed.
        m_dialog->closed = nullptr;
        delete m_dialog.data();
    }
}

frmMultiDelete* frmMainMultiDelete::multiDeleteWindow() const { return m_dialog.data(); }

void frmMainMultiDelete::BeginMultiDeleteFromIconBarSet() { begin(false); }

void frmMainMultiDelete::BeginMultiDeleteFromPool() { begin(true); }

void frmMainMultiDelete::CloseMultiDeleteFromIconBarSet() { close(false); }

void frmMainMultiDelete::CloseMultiDeleteFromPool() { close(true); }

void frmMainMultiDelete::begin(bool fromPool)
{
    if (gbMultiDeleteMode)
        return;
    // Only the ALL and custom pools are the user's own to remove pictures from.
    if (fromPool && giCurPool != 51 && giCurPool != 52) {
        msgHandler().Message(QStringLiteral("Multi-Delete works only in the ALL pool and in a custom pool."),
            modPrompt::vbInformation, QStringLiteral("Multi-Delete"));
        return;
    }
    gbMultiDeleteMode = true;
    gbMultiDeleteCommitRunning = false;
    auto* dialog = new frmMultiDelete(m_window, m_remove, m_panel, m_window.mainWindow());
    m_dialog = dialog;
    // The dialog deletes itself when closed, and m_dialog, a QPointer, then reads nullptr.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The clicks that locking the window and pressing the set's button again raise are not
    // the user's.
    dialog->ignoreOffers = true;
    dialog->closed = [this, fromPool] { close(fromPool); };
    m_panel.addToMultiDeleteList = [dialog](const QString& item, qint32 index) { dialog->AddToList(item, index); };
    m_window.setMultiDeleteLock(fromPool, true);
    dialog->InitForm(fromPool);
    if (fromPool)
        m_window.pressCurrentPool();
    else
        m_window.pressCurrentSet();
    // The clicks raised by the presses run now, while offers are still ignored; the dialog may
    // have closed meanwhile, hence the check before offers are turned back on.
    QCoreApplication::processEvents();
    if (m_dialog)
        m_dialog->ignoreOffers = false;
}

void frmMainMultiDelete::close(bool fromPool)
{
    if (!gbMultiDeleteMode)
        return;
    m_window.setMultiDeleteLock(fromPool, false);
    gbMultiDeleteMode = false;
    gbMultiDeleteCommitRunning = false;
    m_panel.addToMultiDeleteList = nullptr;
    if (fromPool)
        m_window.pressCurrentPool();
    else
        m_window.pressCurrentSet();
}

void frmMainMultiDelete::mnuSwapIconBars_Click()
{
    if (gbMultiDeleteMode)
        return;
    // Shown modally as a local object, so the dialog is gone when the call returns.
    frmSwapIconBars dialog(m_window, m_window.mainWindow());
    modPrompt::showModal(dialog);
}
