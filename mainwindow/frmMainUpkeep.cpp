#include "mainwindow/frmMainUpkeep.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainSets.h"
#include "mainwindow/frmMainStrips.h"
#include "mainwindow/modFrmMainStartup.h"
#include "mainwindow/modFrmMainUpkeep.h"

#include "files/modFrmMainScans.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/modUtilPos.h"
#include "setspools/AppStrip.h"

#include "platform/fileops.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>

#include <algorithm>

frmMainUpkeep::frmMainUpkeep(frmMain& form) : QObject(&form), m_form(form) { }

void frmMainUpkeep::DoVirginRun()
{
    const QString program = services::appInfo().programFolder;
    msgHandler().LogMessage(QStringLiteral("Virgin Run, app path = ") + program);

    m_form.setWindowState(m_form.windowState() | Qt::WindowMaximized);
    modUtilPos::SaveFormPosition(m_form, QString());

    // Everything the first run writes into the host folder is one operation: a host folder
    // it may not write into, whole or in part, is said once, after the last of its writes.
    modFrmMain::CHostWrites hostWrites;
    modFrmMain::BackupStandardMenus(&hostWrites);
    // A host with many pictures takes a while to back up: the splash says how far it is, a
    // few times a second.
    QElapsedTimer shown;
    const auto progress = [&shown](int done, int total) {
        if (done != 0 && done != total && shown.isValid() && shown.elapsed() < 250)
            return;
        shown.start();
        modFrmMain::SplashProgress(QStringLiteral("Backing up icons: %1 of %2").arg(done).arg(total));
    };
    modFrmMain::BackupCC2Icons(QStringLiteral("*.bmp"), progress, &hostWrites);
    modFrmMain::BackupCC2Icons(QStringLiteral("*.dib"), progress, &hostWrites);
    modFrmMain::SplashProgress(QString());

    m_form.setMiscStatus(QStringLiteral("Updating DLL Bitmaps (first time)..."));
    m_form.refreshMain();
    modFrmMain::UpdateInternalBitmaps();
    m_form.setMiscStatus(QString());

    modIniUtil::WriteToIni(QStringLiteral("SetOpt"), QStringLiteral("0"), QStringLiteral("STARTUP"));
    const QString menu = modFrmMain::virginMenuFile(modIniUtil::sGetStringFromIni(
        QStringLiteral("IconPoolCC2"), QStringLiteral("FCW32.mnu"), QStringLiteral("APPS")));
    modIniUtil::WriteToIni(QStringLiteral("SetFile"), gsCC2Path + u'\\' + menu, QStringLiteral("STARTUP"));

    // Each copy is tried whatever became of the one before.
    modFrmMain::CopyMissingBmp(program + u'\\'
            + modIniUtil::sGetStringFromIni(
                QStringLiteral("AppPics"), QStringLiteral("ExePics"), QStringLiteral("PICS"))
            + QStringLiteral("\\Missing.gif"),
        QStringLiteral("frmMain.Form_Load"), hostWrites);
    modFrmMain::CopySymSet1Bmp(&hostWrites);
    modFrmMain::CopyIconsToCC2(&hostWrites);
    hostWrites.sayFailures();
    modIniUtil::WriteToIni(QStringLiteral("CopyIconsToCC2"), QStringLiteral("False"), QStringLiteral("MAIN"));
}

void frmMainUpkeep::mnuRestoreOriginalMnuItem_Click(QAction* item)
{
    if (!item)
        return;
    const QString file = item->data().toString();
    // The item that stands in an empty sub menu names no file.
    if (file.isEmpty())
        return;
    const qint16 slot = qint16(item->property("Tag").toInt());
    modFrmMain::RestoreStandardMenu(file, slot, [this, slot] {
        m_form.sets().pressSetButton(slot);
        m_form.optIconBarSetClick(slot);
    });
    if (StripButton* b = m_form.strips().poolStrip->button(slot))
        b->setEnabled(true);
}

void frmMainUpkeep::SetupRestoreItems(QMenu* mnuRestoreOriginalMnu, const QList<appregistry::AppSlot>& apps)
{
    if (!mnuRestoreOriginalMnu)
        return;
    QList<QAction*> items = mnuRestoreOriginalMnu->actions();
    const qsizetype wanted = std::max<qsizetype>(1, apps.size());
    while (items.size() > wanted)
        delete items.takeLast();
    for (qsizetype k = 0; k < wanted; ++k) {
        QAction* item = k < items.size() ? items[k] : mnuRestoreOriginalMnu->addAction(QString());
        item->setObjectName(QStringLiteral("mnuRestoreOriginalMnuItem(%1)").arg(k));
        if (apps.isEmpty()) {
            item->setText(QStringLiteral("No MNUs"));
            item->setData(QVariant());
            item->setProperty("Tag", QVariant());
            continue;
        }
        const QString file = apps[k].entry.menuFile;
        // A menu shows "&" as the mark of its shortcut letter; the file's own "&" is doubled
        // to be seen. The item's data keeps the file name as it is.
        QString shown = apps[k].restoreCaption();
        item->setText(shown.replace(u'&', QStringLiteral("&&")));
        item->setData(file);
        item->setProperty("Tag", int(k));
    }
}

void frmMainUpkeep::connectRestoreMenu(QMenu* mnuRestoreOriginalMnu)
{
    if (mnuRestoreOriginalMnu)
        connect(mnuRestoreOriginalMnu, &QMenu::triggered, this,
            [this](QAction* item) { mnuRestoreOriginalMnuItem_Click(item); });
}
